// Line reading, token splitting and C-locale number texts shared by the file parsers.
#include "parser_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace dorn::tools::parsing {

namespace {

// The C locale as an object of its own: the conversions use it explicitly, so neither
// the process locale nor the thread's locale is consulted or changed.
locale_t cLocale() {
  // The locale is made once, on the first call, and kept for the life of the process; each
  // conversion below passes it to an _l function.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

bool isLineEnd(int c) {
  return c == '\n' || c == '\r';
}

}  // namespace

bool readLine(FILE* file, Line& line) {
  // The line is reset first, so a false return leaves an empty, terminated text.
  line.length = 0;
  line.cut = false;
  line.text[0] = '\0';
  if (file == nullptr) return false;
  int c = EOF;
  // At most 255 bytes are stored, keeping one for the terminator. The line feed is stored when it
  // fits. For example, a 300-byte line fills 255 bytes, and the loop below skips the other 45
  // bytes and the LF.
  while (line.length < kLineBufferSize - 1 && (c = getc_unlocked(file)) != EOF) {
    line.text[line.length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  line.text[line.length] = '\0';
  // Only a read that got no byte counts as the end. A last line without a line feed still returns
  // true.
  if (line.length == 0) return false;
  // The buffer is full without a line feed. The rest of the line is consumed so that the next call
  // starts on the next line.
  if (c != '\n' && line.length == kLineBufferSize - 1) {
    // Over-long line: skip its rest up to and including the line feed.
    while ((c = getc_unlocked(file)) != EOF && c != '\n') {
      // A rest made only of CR (255 text bytes followed by CRLF) leaves cut false.
      if (!isLineEnd(c)) line.cut = true;
    }
  }
  return true;
}

void setNotFoundText(char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return;
  // At most outSize-1 bytes are copied, so an outSize of 4 gives "Err".
  size_t length = std::min(outSize - 1, sizeof kNotFoundText - 1);
  memcpy(out, kNotFoundText, length);
  out[length] = '\0';
}

void rewindStream(FILE* file) {
  if (file != nullptr) rewind(file);
}

bool findToken(const char* text, size_t length, const char* delimiters, int n, Token& token) {
  // The scan stops at length or at the first NUL, whichever comes first.
  size_t end = strnlen(text, length);
  size_t pos = 0;
  for (int index = 0;; ++index) {
    while (pos < end && strchr(delimiters, text[pos]) != nullptr) ++pos;
    if (pos >= end) return false;
    size_t begin = pos;
    while (pos < end && strchr(delimiters, text[pos]) == nullptr) ++pos;
    if (index == n) {
      token.begin = begin;
      token.end = pos;
      return true;
    }
  }
}

int32_t readInt32(const char* text) {
  // strtoll_l already limits an overflow to the long long range, and the checks then clamp it to
  // int32. "3000000000" gives INT32_MAX.
  long long value = strtoll_l(text, nullptr, 10, cLocale());
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

double readDouble(const char* text) {
  return strtod_l(text, nullptr, cLocale());
}

bool readUInt64(const char* text, uint64_t& out) {
  char* end = nullptr;
  unsigned long long value = strtoull_l(text, &end, 10, cLocale());
  // end stays at text only when no number was parsed, so leading spaces before digits still
  // succeed.
  if (end == text) return false;
  out = value;
  return true;
}

bool readInt64(const char* text, int64_t& out) {
  char* end = nullptr;
  // Base 0 reads a 0x prefix as hexadecimal and a leading 0 as octal: "0x1F" gives 31 and "010"
  // gives 8.
  long long value = strtoll_l(text, &end, 0, cLocale());
  if (end == text) return false;
  out = value;
  return true;
}

namespace {

std::string formatDouble(double value, std::chars_format format, int precision) {
  char buffer[512];
  std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  // A text that does not fit the 512-byte buffer comes back as an empty string.
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string formatGeneral(double value, int precision) {
  return formatDouble(value, std::chars_format::general, precision);
}

std::string formatFixed(double value, int precision) {
  return formatDouble(value, std::chars_format::fixed, precision);
}

bool writeAll(FILE* file, std::string_view text) {
  // The count of written bytes is compared, so a short write returns false.
  return file != nullptr && fwrite(text.data(), 1, text.size(), file) == text.size();
}

}  // namespace dorn::tools::parsing
