// Reader and writer of the applet's configuration file (".mcf"): sections, key lines, value forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/ReplacingFile.h"

// The file is text in lines, each ended by a single line feed. A section starts at the line
// that holds its name ("[Kamerasektion]", "[Port A]"); a key line reads key=value; with the
// text values in apostrophes. Numbers are written and read in the C locale.
//
// One parser serves one save or one load and holds at most one open stream. Every lookup
// starts again at the first line. A line is looked at 255 characters at a time; the rest of
// a longer line is skipped, so it never starts a key match, and a value that runs into that
// rest cannot be read (the key reads as missing).
class Fg_ConfigFileParser {
 public:
  // Size of the caller's buffer for a text value: a value has at most 255 characters.
  static constexpr size_t kValueBufferSize = 256;

  // Opens the file when the path holds ".mcf" and names a regular file: mode "r" when
  // read-only, else "r+". A null path, or one that names a pipe, a device or a directory,
  // opens nothing (kor::openRegularFile).
  Fg_ConfigFileParser(const char* path, bool readOnly);
  ~Fg_ConfigFileParser();  // flushes and closes the open stream
  Fg_ConfigFileParser(const Fg_ConfigFileParser&) = delete;
  Fg_ConfigFileParser& operator=(const Fg_ConfigFileParser&) = delete;

  // File checks. Type: ".mcf" anywhere in the path (case-sensitive). Exist: the path names
  // a regular file that opens for reading.
  bool checkFileType(const char* path) const;
  bool checkFileExist(const char* path) const;

  // Starts a save of the path (a ReplacingFile: the new file is written beside it), closing
  // a stream it held; false for a path without ".mcf" or one where no file can be made. The
  // file at the path is not touched before close().
  bool setSaveFile(const char* path);

  // Ends a save: when every writer succeeded, the new file is flushed and renamed over the
  // path; otherwise it is removed and the file at the path stays as it was. Returns the first
  // failure of a writer since the save began, else ERR_FILE_ACCESS when the flush,
  // close or rename fails, else 0. A read stream is closed (0). The destructor closes the
  // same way, but a save left by an exception is removed.
  int close();

  // Writers: each writes one block into the stream's buffer. 0, or ERR_FILE_ACCESS when the
  // write fails or no file is open, or ERR_OUT_OF_RANGE (nothing written) for a null key or
  // text, a text holding CR or LF, or a key line longer than 255 characters (see
  // longestText). A failure is also kept for close(), which then keeps the old file.
  int writeConfigFileHeader();                             // "[Kamerasektion]\n" "\nConfigFileVersion=2.0;\n"
  int writeConfigFileByPort(int port);                     // "\n[Port A]\n" for port 0
  int writeConfigFile(const char* key, const char* text);  // key='text';
  int writeConfigFileValue(const char* key, const char* text);  // key=text;
  int writeConfigFileIntKey(const char* key, int32_t value);    // "%d"
  int writeConfigFileDoubleKey(const char* key, double value);  // "%.12g"
  // "%.12g" too where that text reads back to exactly the value; else the shortest "%.Ng"
  // (N from 13 to 17) that does, so that every double reads back as it was written.
  int writeConfigFileExactDoubleKey(const char* key, double value);
  int writeConfigFileUInt64Key(const char* key, uint64_t value);  // "%llu"
  int writeConfigFileInt64Key(const char* key, int64_t value);    // "%lli"
  int writeConfigFilePortA();
  int writeConfigFilePortB();
  int writeStatus() const { return firstWriteError; }

  // The longest text that writeConfigFile writes for `key`: its key line fits the 255
  // characters a reader looks at. 0 for a key that leaves no room.
  static size_t longestText(const char* key);

  // True when `text` reads back whole as a text value: it holds neither CR nor LF nor a
  // character at which parseKey ends a value ('=', ';', the apostrophe). The setters of the
  // texts that a save writes refuse any other text. False for null.
  static bool readsBackWhole(const char* text);

  // "[Port " + ('A' + low byte of the port) + "]".
  std::string getPortString(int port) const;

  // The value of the first line after the section line that begins with key=; leading
  // '=', ';' and apostrophes are skipped and the value ends at the next one of them, at a
  // CR or LF, or at the end of the line. 0, or ERR_KEY_NOT_FOUND with out = "Error" (also
  // when the value does not fit outSize or runs past the first 255 characters of its line).
  int parseKey(const char* section, const char* key, char* out, size_t outSize = kValueBufferSize);
  // Typed: 0, or ERR_FAILED with out untouched when the key is missing or its text holds "Error".
  int parseIntKey(const char* section, const char* key, int32_t& out);
  int parseDoubleKey(const char* section, const char* key, double& out);
  int parseUInt64Key(const char* section, const char* key, uint64_t& out);
  int parseInt64Key(const char* section, const char* key, int64_t& out);

  // The same in the section of a port; a null key gives ERR_FAILED without reading.
  int parseKeySection(int port, const char* key, char* out, size_t outSize = kValueBufferSize);
  int parseIntKeySection(int port, const char* key, int32_t& out);
  int parseDoubleKeySection(int port, const char* key, double& out);
  int parseUInt64KeySection(int port, const char* key, uint64_t& out);
  int parseInt64KeySection(int port, const char* key, int64_t& out);

  // parseIntKey in the section "[Kamerasektion]\n" (line feed included).
  int parseIntKeyFromHeader(const char* key, int32_t& out);

  // The second token, split at '=' and apostrophes, of the first line that holds the key
  // anywhere and has a second token; semicolons and line feeds belong to the token.
  // 0, or ERR_KEY_NOT_FOUND with out = "Error".
  int parseKeyFromLine(const char* key, char* out, size_t outSize = kValueBufferSize);

  // Conversions of the typed readers, always 0: int32 as strtol in base 10 (saturated to
  // the int32 range), double as strtod, uint64 as "%llu" and int64 as "%lli" (out kept when
  // nothing matches).
  static int getIntValue(const char* text, int32_t& out);
  static int getDoubleValue(const char* text, double& out);
  static int getUInt64Value(const char* text, uint64_t& out);
  static int getInt64Value(const char* text, int64_t& out);

 private:
  int writeBlock(const std::string& text);
  int writeKeyLine(const char* key, const char* value, bool quoted);
  int notFound(char* out, size_t outSize);

  FILE* stream = nullptr;  // the read stream, or the save's stream
  ReplacingFile save;
  int exceptionsAtSave = 0;
  int firstWriteError = 0;
};
