// Reader and writer of the applet's configuration file (".mcf").
#include "framework/Fg_ConfigFileParser.h"

#include <charconv>
#include <cstring>
#include <exception>

#include "mox/mox_types.h"
#include "parser_text.h"
#include "regular_file/regular_file.h"

namespace parsing = dorn::tools::parsing;

namespace {

// The header section, written by writeConfigFileHeader and searched by parseIntKeyFromHeader.
constexpr const char kHeaderSection[] = "[Kamerasektion]\n";
// parseKey skips these after '=' and stops a value at any of them, so a stored value can hold none
// of '=', ';' or a quote.
constexpr const char kValueDelimiters[] = "=;'";
// parseKeyFromLine splits a line at '=' and quotes and takes token 1 as the value.
constexpr const char kLineTokenDelimiters[] = "='";

bool isValueEnd(char c) {
  return c == '\0' || c == '\r' || c == '\n' || strchr(kValueDelimiters, c) != nullptr;
}

template <typename T>
std::string integerText(T value) {
  // 32 characters hold any 64-bit integer with its sign; to_chars writes no terminator, so the
  // string is cut at result.ptr.
  char buffer[32];
  std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Copies text[begin, end) into out; false when it does not fit with its terminator.
bool copyValue(const char* text, size_t begin, size_t end, char* out, size_t outSize) {
  // A length equal to outSize is refused because the terminator needs one more byte: "abc" needs
  // outSize 4.
  size_t length = end - begin;
  if (out == nullptr || length >= outSize) return false;
  memcpy(out, text + begin, length);
  out[length] = '\0';
  return true;
}

}  // namespace

Fg_ConfigFileParser::Fg_ConfigFileParser(const char* path, bool readOnly) {
  // A path without ".mcf" opens nothing; the stream stays null, and every read then answers not
  // found.
  if (checkFileType(path)) stream = kor::openRegularFile(path, readOnly);
}

Fg_ConfigFileParser::~Fg_ConfigFileParser() {
  // Destruction during unwinding from an exception thrown after setSaveFile discards the save;
  // otherwise close below commits it.
  if (save.isOpen() && std::uncaught_exceptions() > exceptionsAtSave) {
    save.discard();  // an unfinished save keeps the old file
    stream = nullptr;
  }
  close();
}

bool Fg_ConfigFileParser::checkFileType(const char* path) const {
  // ".mcf" may stand anywhere in the path, so "a.mcf.bak" passes too.
  return path != nullptr && strstr(path, ".mcf") != nullptr;
}

bool Fg_ConfigFileParser::checkFileExist(const char* path) const {
  return kor::fileKind(path) == kor::FileKind::kRegular;
}

bool Fg_ConfigFileParser::setSaveFile(const char* path) {
  if (!checkFileType(path)) return false;
  // Any earlier stream is closed first, and the stored error is reset so the new save starts
  // clean.
  close();
  firstWriteError = 0;
  if (!save.open(path)) return false;
  stream = save.stream();
  // The destructor compares against this count to tell an unwinding exception from a normal end.
  exceptionsAtSave = std::uncaught_exceptions();
  return true;
}

int Fg_ConfigFileParser::close() {
  // A repeated close does nothing more and answers the stored result.
  if (stream == nullptr) return firstWriteError;
  if (!save.isOpen()) {
    // The stream that the constructor opened.
    const bool closed = fclose(stream) == 0;
    stream = nullptr;
    // A failed fclose counts only when no earlier write failed, so the first error is the one
    // reported.
    if (firstWriteError == 0 && !closed) firstWriteError = ERR_FILE_ACCESS;
    return firstWriteError;
  }
  stream = nullptr;
  // Any failed write discards the save, so the old file stays; a failed commit is recorded as
  // ERR_FILE_ACCESS.
  if (firstWriteError != 0) {
    save.discard();
  } else if (!save.commit()) {
    firstWriteError = ERR_FILE_ACCESS;
  }
  return firstWriteError;
}

int Fg_ConfigFileParser::writeBlock(const std::string& text) {
  if (parsing::writeAll(stream, text)) return ERR_NONE;
  // The first error sticks for close; later failures are still returned but do not replace it.
  if (firstWriteError == 0) firstWriteError = ERR_FILE_ACCESS;
  return ERR_FILE_ACCESS;
}

int Fg_ConfigFileParser::writeKeyLine(const char* key, const char* value, bool quoted) {
  std::string line;
  // A null key or value, or a value with CR or LF, leaves the line empty and is refused, since a
  // line break would split the entry on reading.
  if (key != nullptr && value != nullptr && strpbrk(value, "\r\n") == nullptr) {
    const char* quote = quoted ? "'" : "";
    line = std::string(key) + "=" + quote + value + quote + ";";
  }
  // The line must be shorter than kLineBufferSize, because the newline is added after it.
  if (line.empty() || line.size() > parsing::kLineBufferSize - 1) {
    if (firstWriteError == 0) firstWriteError = ERR_OUT_OF_RANGE;
    return ERR_OUT_OF_RANGE;
  }
  return writeBlock(line + "\n");
}

bool Fg_ConfigFileParser::readsBackWhole(const char* text) {
  // True only when the text holds none of CR, LF, '=', ';' or a quote; an empty string passes.
  if (text == nullptr) return false;
  // parseKey ends a value at the first character isValueEnd takes.
  for (const char* p = text; *p != '\0'; ++p) {
    if (isValueEnd(*p)) return false;
  }
  return true;
}

size_t Fg_ConfigFileParser::longestText(const char* key) {
  // key='text'; within the characters of one read.
  const size_t frame = (key != nullptr ? strlen(key) : 0) + 4;
  return frame < parsing::kLineBufferSize - 1 ? parsing::kLineBufferSize - 1 - frame : 0;
}

int Fg_ConfigFileParser::writeConfigFileHeader() {
  // The section line, a blank line, then the format version.
  return writeBlock(std::string(kHeaderSection) + "\nConfigFileVersion=2.0;\n");
}

int Fg_ConfigFileParser::writeConfigFileByPort(int port) {
  // Each port section is preceded by a blank line.
  return writeBlock("\n" + getPortString(port) + "\n");
}

int Fg_ConfigFileParser::writeConfigFile(const char* key, const char* text) {
  return writeKeyLine(key, text, true);
}

int Fg_ConfigFileParser::writeConfigFileValue(const char* key, const char* text) {
  return writeKeyLine(key, text, false);
}

int Fg_ConfigFileParser::writeConfigFileIntKey(const char* key, int32_t value) {
  return writeConfigFileValue(key, integerText(value).c_str());
}

int Fg_ConfigFileParser::writeConfigFileDoubleKey(const char* key, double value) {
  return writeConfigFileValue(key, parsing::formatGeneral(value, 12).c_str());
}

int Fg_ConfigFileParser::writeConfigFileExactDoubleKey(const char* key, double value) {
  std::string text = parsing::formatGeneral(value, 12);
  // Starts at 12 significant digits and adds digits until the text reads back as the same double,
  // stopping at 17 in any case.
  for (int precision = 13; precision <= 17 && parsing::readDouble(text.c_str()) != value; ++precision)
    text = parsing::formatGeneral(value, precision);
  return writeConfigFileValue(key, text.c_str());
}

int Fg_ConfigFileParser::writeConfigFileUInt64Key(const char* key, uint64_t value) {
  return writeConfigFileValue(key, integerText(value).c_str());
}

int Fg_ConfigFileParser::writeConfigFileInt64Key(const char* key, int64_t value) {
  return writeConfigFileValue(key, integerText(value).c_str());
}

int Fg_ConfigFileParser::writeConfigFilePortA() {
  return writeConfigFileByPort(0);
}

int Fg_ConfigFileParser::writeConfigFilePortB() {
  return writeConfigFileByPort(1);
}

std::string Fg_ConfigFileParser::getPortString(int port) const {
  // Port 0 gives "[Port A]" and 1 gives "[Port B]"; the port is cut to 8 bits first.
  char letter = static_cast<char>(static_cast<uint8_t>(port) + 'A');
  return std::string("[Port ") + letter + "]";
}

int Fg_ConfigFileParser::notFound(char* out, size_t outSize) {
  // Fills out with the parsing library's not-found text, so a caller that ignores the code still
  // sees that text.
  parsing::setNotFoundText(out, outSize);
  return ERR_KEY_NOT_FOUND;
}

int Fg_ConfigFileParser::parseKey(const char* section, const char* key, char* out, size_t outSize) {
  if (stream == nullptr || section == nullptr || key == nullptr) return notFound(out, outSize);
  // Each lookup rewinds and reads from the start, so keys may be asked for in any order.
  parsing::rewindStream(stream);
  parsing::Line line;
  bool inSection = false;
  size_t keyLength = strlen(key);
  while (parsing::readLine(stream, line)) {
    if (!inSection) {
      // The search for keys starts after the first line that contains the section text.
      inSection = strstr(line.text, section) != nullptr;
      continue;
    }
    // The key must open the line and be followed at once by '=', so "Typ" does not match "Type=".
    if (strncmp(line.text, key, keyLength) != 0 || line.text[keyLength] != '=') continue;
    size_t begin = keyLength + 1;
    while (line.text[begin] != '\0' && strchr(kValueDelimiters, line.text[begin]) != nullptr) ++begin;
    size_t end = begin;
    while (!isValueEnd(line.text[end])) ++end;
    // A value that reaches the cut of an over-long line, or does not fit out, ends the search as
    // not found instead of giving partial text.
    if (parsing::runsIntoCut(line, end) || !copyValue(line.text, begin, end, out, outSize)) break;
    return ERR_NONE;
  }
  return notFound(out, outSize);
}

int Fg_ConfigFileParser::parseKeyFromLine(const char* key, char* out, size_t outSize) {
  if (stream == nullptr || key == nullptr) return notFound(out, outSize);
  parsing::rewindStream(stream);
  parsing::Line line;
  parsing::Token value;
  while (parsing::readLine(stream, line)) {
    // The key may stand anywhere in the line, in any section; the first line that holds it and has
    // a token wins.
    if (strstr(line.text, key) == nullptr) continue;
    if (!parsing::findToken(line.text, line.length, kLineTokenDelimiters, 1, value)) continue;
    if (parsing::runsIntoCut(line, value.end) || !copyValue(line.text, value.begin, value.end, out, outSize))
      break;
    return ERR_NONE;
  }
  return notFound(out, outSize);
}

namespace {

// Reads the key's text and converts it; the output stays untouched when the key is missing.
template <typename T>
int parseTyped(Fg_ConfigFileParser& parser, const char* section, const char* key, T& out,
               int (*convert)(const char*, T&)) {
  char text[Fg_ConfigFileParser::kValueBufferSize] = {};
  if (parser.parseKey(section, key, text, sizeof text) != ERR_NONE) return ERR_FAILED;
  // A value that reads as the not-found text counts as missing, and out is left untouched.
  if (strstr(text, parsing::kNotFoundText) != nullptr) return ERR_FAILED;
  return convert(text, out);
}

}  // namespace

int Fg_ConfigFileParser::parseIntKey(const char* section, const char* key, int32_t& out) {
  return parseTyped(*this, section, key, out, &getIntValue);
}

int Fg_ConfigFileParser::parseDoubleKey(const char* section, const char* key, double& out) {
  return parseTyped(*this, section, key, out, &getDoubleValue);
}

int Fg_ConfigFileParser::parseUInt64Key(const char* section, const char* key, uint64_t& out) {
  return parseTyped(*this, section, key, out, &getUInt64Value);
}

int Fg_ConfigFileParser::parseInt64Key(const char* section, const char* key, int64_t& out) {
  return parseTyped(*this, section, key, out, &getInt64Value);
}

int Fg_ConfigFileParser::parseKeySection(int port, const char* key, char* out, size_t outSize) {
  if (key == nullptr) return ERR_FAILED;
  return parseKey(getPortString(port).c_str(), key, out, outSize);
}

int Fg_ConfigFileParser::parseIntKeySection(int port, const char* key, int32_t& out) {
  return key == nullptr ? ERR_FAILED : parseIntKey(getPortString(port).c_str(), key, out);
}

int Fg_ConfigFileParser::parseDoubleKeySection(int port, const char* key, double& out) {
  return key == nullptr ? ERR_FAILED : parseDoubleKey(getPortString(port).c_str(), key, out);
}

int Fg_ConfigFileParser::parseUInt64KeySection(int port, const char* key, uint64_t& out) {
  return key == nullptr ? ERR_FAILED : parseUInt64Key(getPortString(port).c_str(), key, out);
}

int Fg_ConfigFileParser::parseInt64KeySection(int port, const char* key, int64_t& out) {
  return key == nullptr ? ERR_FAILED : parseInt64Key(getPortString(port).c_str(), key, out);
}

int Fg_ConfigFileParser::parseIntKeyFromHeader(const char* key, int32_t& out) {
  return parseIntKey(kHeaderSection, key, out);
}

int Fg_ConfigFileParser::getIntValue(const char* text, int32_t& out) {
  // A null text gives 0; these converters always report ERR_NONE.
  out = text == nullptr ? 0 : parsing::readInt32(text);
  return ERR_NONE;
}

int Fg_ConfigFileParser::getDoubleValue(const char* text, double& out) {
  out = text == nullptr ? 0.0 : parsing::readDouble(text);
  return ERR_NONE;
}

int Fg_ConfigFileParser::getUInt64Value(const char* text, uint64_t& out) {
  // A null text leaves out as it was.
  if (text != nullptr) parsing::readUInt64(text, out);
  return ERR_NONE;
}

int Fg_ConfigFileParser::getInt64Value(const char* text, int64_t& out) {
  if (text != nullptr) parsing::readInt64(text, out);
  return ERR_NONE;
}
