// Line reading, token splitting and C-locale number texts shared by the file parsers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace dorn::tools::parsing {

// A line is looked at 255 characters at a time (a 256-byte buffer with its terminator).
constexpr size_t kLineBufferSize = 256;

// One line of a text file as the parsers see it: its first 255 bytes, the line feed
// included when it fits. The rest of a longer line is skipped, so it never counts as a
// line of its own; `cut` tells that characters other than CR and LF were skipped.
struct Line {
  char text[kLineBufferSize];
  size_t length = 0;
  bool cut = false;
};

// The text a reader hands out for a key it could not read.
constexpr const char kNotFoundText[] = "Error";

// Puts kNotFoundText into out, cut to outSize with its terminator.
void setNotFoundText(char* out, size_t outSize);

// Reads the next line; false at the end of the file (or a read error) with nothing read.
bool readLine(FILE* file, Line& line);

// Sets the stream back to its first byte and clears its end and error marks.
void rewindStream(FILE* file);

// The n-th token (0-based) of text[0, length) as strtok would give it: runs of the
// delimiter characters separate tokens and never form one. Text ends at a NUL.
struct Token {
  size_t begin = 0;
  size_t end = 0;
};
bool findToken(const char* text, size_t length, const char* delimiters, int n, Token& token);

// True when a field that stops at `end` of `line` may go on in the skipped part of it.
inline bool runsIntoCut(const Line& line, size_t end) {
  return line.cut && end >= line.length;
}

// Numbers as strtol/strtod/sscanf read them in the C locale, whatever the host's locale.
int32_t readInt32(const char* text);               // base 10, saturated to the int32 range, 0 without digits
double readDouble(const char* text);               // strtod, 0 without a number
bool readUInt64(const char* text, uint64_t& out);  // "%llu"; false when nothing matches
bool readInt64(const char* text, int64_t& out);    // "%lli" (0x hexadecimal, 0 octal)

// printf's "%.*g" with the given precision and "%.*f", in the C locale.
std::string formatGeneral(double value, int precision);
std::string formatFixed(double value, int precision);

// Writes the bytes into the stream's buffer; false when the write fails or the stream is
// missing. A failure that shows only when the buffer is flushed is the stream's error mark.
bool writeAll(FILE* file, std::string_view text);

}  // namespace dorn::tools::parsing
