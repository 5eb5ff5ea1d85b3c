// Reader and writer of lookup-table files.
#include "framework/Fg_LutFileParser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "mox/mox_types.h"
#include "parser_text.h"
#include "regular_file/regular_file.h"

namespace parsing = dorn::tools::parsing;

namespace {

// Each title and section marker is written with no newline of its own; the blank-line text written
// next to it supplies the line breaks.
constexpr const char kLutTitle[] = "# Lut data file v1.1";
// This title carries its own blank line, so the single knee table can follow with only its
// caller's text in between.
constexpr const char kKneeTitle[] = "# KneeLut data file v1.0\n\n";
constexpr const char kKneeTripleTitle[] = "# KneeLut data file v1.1";
constexpr const char kEmptyLine[] = "\n\n";
// A key line may use either '=' or '\'' between key and value, because findToken splits at any of
// these characters.
constexpr const char kKeySeparators[] = "='";
constexpr const char* kColourSections[] = {"[red]", "[green]", "[blue]"};
// Text written by part() is held to one less than the line buffer's size, so that a line read back
// later fits in parsing's line buffer.
constexpr size_t kPartLimit = parsing::kLineBufferSize - 1;

// A null pointer gives an empty string; any other text is cut to at most kPartLimit characters.
std::string part(const char* text) {
  return text == nullptr ? std::string() : std::string(text, strnlen(text, kPartLimit));
}

// A table that can be written or filled: its values are there for every entry it counts.
template <typename Table>
bool usable(const Table* table) {
  // Writers cast counts and indexes to int, so a table with more than INT_MAX entries is refused;
  // a null values pointer is only accepted with zero entries.
  return table != nullptr && table->nrOfElements <= INT_MAX &&
         (table->values != nullptr || table->nrOfElements == 0);
}

// Reads the red, green and blue tables in this order; the first failure ends the read.
template <typename Table, typename Read>
int readColourTables(Table* red, Table* green, Table* blue, Read read) {
  // The order red, green, blue here matches kColourSections, which names the section read into
  // each table.
  Table* tables[] = {red, green, blue};
  int result = ERR_NONE;
  for (int i = 0; i < 3 && result == ERR_NONE; ++i) result = read(tables[i], kColourSections[i]);
  return result;
}

}  // namespace

// Closing here means a save still open when the parser is destroyed is committed or discarded by
// the rules in closeFile.
Fg_LutFileParser::~Fg_LutFileParser() {
  closeFile();
}

void Fg_LutFileParser::closeFile() {
  if (file == nullptr) return;
  // A file from setOpenFile is just closed; a file from setSaveFile goes through the save object
  // instead.
  if (!save.isOpen()) {
    fclose(file);
  } else if (writeFailed || std::uncaught_exceptions() > exceptionsAtSave) {
    save.discard();
  } else {
    save.commit();
  }
  file = nullptr;
}

// Used by every save method to end a save: the file pointer is cleared first, so a later closeFile
// leaves the save object alone.
int Fg_LutFileParser::closeAfterSave(int result) {
  file = nullptr;
  // writeFailed stays set even if a caller ignored one write error, so a success result is turned
  // into ERR_FILE_ACCESS here.
  if (result == ERR_NONE && writeFailed) result = ERR_FILE_ACCESS;
  if (result != ERR_NONE) {
    save.discard();
    return result;
  }
  // The save is committed only when every step succeeded; a failed commit is reported as
  // ERR_FILE_ACCESS.
  return save.commit() ? ERR_NONE : ERR_FILE_ACCESS;
}

bool Fg_LutFileParser::checkFileExist(const char* path) const {
  // Only a regular file counts; a directory or other kind of entry at the path gives false.
  return kor::fileKind(path) == kor::FileKind::kRegular;
}

bool Fg_LutFileParser::checkFileType(const char* path) const {
  // Only a null path is rejected; the path's name or contents are not looked at.
  return path != nullptr;
}

bool Fg_LutFileParser::setSaveFile(const char* path) {
  // Any earlier open or save file is closed first, by the rules in closeFile.
  closeFile();
  writeFailed = false;
  if (!save.open(path)) return false;
  file = save.stream();
  // The count of uncaught exceptions at this point lets closeFile tell an exception that began
  // during the save from one already in flight.
  exceptionsAtSave = std::uncaught_exceptions();
  return true;
}

bool Fg_LutFileParser::setOpenFile(const char* path, bool readOnly) {
  closeFile();
  // The readOnly flag is passed to kor::openRegularFile as it stands.
  file = kor::openRegularFile(path, readOnly);
  return file != nullptr;
}

// ---- Line writers ----

int Fg_LutFileParser::writeText(std::string_view text) {
  // writeFailed is set on the first failed write and only cleared by the next setSaveFile.
  if (parsing::writeAll(file, text)) return ERR_NONE;
  writeFailed = true;
  return ERR_FILE_ACCESS;
}

int Fg_LutFileParser::writeLutFileHeader(const char* text) {
  return writeText(part(text));
}

int Fg_LutFileParser::writeLutFileValue(const char* key, const char* valueText, const char* separator) {
  return writeText(part(key) + part(separator) + part(valueText) + ";\n");
}

int Fg_LutFileParser::writeIntKey(const char* key, int value, const char* separator) {
  return writeLutFileValue(key, std::to_string(value).c_str(), separator);
}

int Fg_LutFileParser::writeIntInt(int index, int value, const char* separator) {
  // One line per table entry: made in place, without a string of its own.
  char line[2 * 12 + kPartLimit + 2];
  // Each number is at most 11 characters ("-2147483648"), so 12 bytes per number, the separator's
  // at most kPartLimit bytes, and ';' and '\n' fit the buffer. Example: index 3, value -7,
  // separator "," gives "3,-7;\n".
  char* end = std::to_chars(line, line + 12, index).ptr;
  const size_t separatorLength = separator != nullptr ? strnlen(separator, kPartLimit) : 0;
  memcpy(end, separator, separatorLength);
  end = std::to_chars(end + separatorLength, end + separatorLength + 12, value).ptr;
  *end++ = ';';
  *end++ = '\n';
  return writeText(std::string_view(line, static_cast<size_t>(end - line)));
}

int Fg_LutFileParser::writeDoubleKey(const char* key, double value, const char* separator) {
  // The value is formatted by parsing::formatGeneral with 12, and written as a key line like
  // writeIntKey's.
  return writeLutFileValue(key, parsing::formatGeneral(value, 12).c_str(), separator);
}

// ---- Whole files ----

int Fg_LutFileParser::writeTable(const LookupTable_s* table, const char* section) {
  // Each step runs only if the one before succeeded, so the first error is returned and nothing
  // after it is written.
  int result = writeLutFileHeader(kEmptyLine);
  if (result == ERR_NONE) result = writeLutFileHeader(section);
  if (result == ERR_NONE) result = writeLutFileHeader(kEmptyLine);
  if (result == ERR_NONE) result = writeIntKey("id", table->id, "=");
  if (result == ERR_NONE) result = writeIntKey("nrOfElements", static_cast<int>(table->nrOfElements), "=");
  if (result == ERR_NONE) result = writeIntKey("format", table->format, "=");
  if (result == ERR_NONE) result = writeIntKey("number", table->number, "=");
  // Entries follow the four key lines as "index,value;" lines, starting at index 0; readEntries
  // finds them by the same "index," prefix.
  for (uint32_t i = 0; i < table->nrOfElements && result == ERR_NONE; ++i) {
    result = writeIntInt(static_cast<int>(i), table->values[i], ",");
  }
  return result;
}

int Fg_LutFileParser::saveLutToFile(const char* path, const LookupTable_s* gray) {
  // Tables are checked before setSaveFile, so an unusable table opens no save file; both cases
  // give ERR_FAILED.
  if (!usable(gray) || !setSaveFile(path)) return ERR_FAILED;
  int result = writeLutFileHeader(kLutTitle);
  if (result == ERR_NONE) result = writeLutFileHeader(kEmptyLine);
  if (result == ERR_NONE) result = writeTable(gray, "[gray]");
  return closeAfterSave(result);
}

int Fg_LutFileParser::saveLutToFile(const char* path, const LookupTable_s* red, const LookupTable_s* green,
                                    const LookupTable_s* blue) {
  if (!usable(red) || !usable(green) || !usable(blue) || !setSaveFile(path)) {
    return ERR_FAILED;
  }
  int result = writeLutFileHeader(kLutTitle);
  const LookupTable_s* tables[] = {red, green, blue};
  // Unlike the single-table form, no blank line follows the title here, since writeTable starts
  // each section with one.
  for (int t = 0; t < 3 && result == ERR_NONE; ++t) result = writeTable(tables[t], kColourSections[t]);
  return closeAfterSave(result);
}

void Fg_LutFileParser::releaseValues(LookupTable_s* table) {
  if (table == nullptr) return;
  // The array is freed with delete[], so values must be null or come from new[], as getLutFromFile
  // makes it.
  delete[] table->values;
  table->values = nullptr;
}

int Fg_LutFileParser::getLutFromFile(const char* path, LookupTable_s* table, const char* section) {
  if (table == nullptr) return ERR_FAILED;
  releaseValues(table);
  // The caller's nrOfElements is the capacity: at most that many entries are read, whatever count
  // the file gives.
  uint32_t capacity = table->nrOfElements;
  if (section == nullptr || !setOpenFile(path, true)) return ERR_FAILED;

  int id = 0, count = 0, format = 0, number = 0;
  // Only ERR_FAILED ends the read; a missing key gives ERR_KEY_NOT_FOUND, and the value is then
  // parsed from whatever text parseKeyFromLine left in the buffer.
  if (parseIntKey("id", id, kKeySeparators) == ERR_FAILED) return ERR_FAILED;
  table->id = id;
  if (parseIntKey("nrOfElements", count, kKeySeparators) == ERR_FAILED || count < 0) return ERR_FAILED;
  // Example: capacity 256 and a file count of 1024 leave nrOfElements at 256, and only entries 0
  // to 255 are read.
  table->nrOfElements = std::min(static_cast<uint32_t>(count), capacity);
  // The array is zero-filled, so an entry the file lacks stays 0.
  table->values = new (std::nothrow) int32_t[table->nrOfElements]();
  if (table->values == nullptr) return ERR_FAILED;
  if (parseIntKey("format", format, kKeySeparators) == ERR_FAILED ||
      parseIntKey("number", number, kKeySeparators) == ERR_FAILED ||
      parseIntInt(table->values, table->nrOfElements, ",", section) != ERR_NONE) {
    // On a failure after allocation the new array is freed again; id and nrOfElements keep the
    // values already stored.
    releaseValues(table);
    return ERR_FAILED;
  }
  table->format = format;
  // Only the low 8 bits of number are kept: a file value of 300 is stored as 44.
  table->number = static_cast<uint8_t>(number);
  return ERR_NONE;
}

int Fg_LutFileParser::getLutFromFile(const char* path, LookupTable_s* red, LookupTable_s* green,
                                     LookupTable_s* blue) {
  return readColourTables(red, green, blue, [&](LookupTable_s* table, const char* section) {
    return getLutFromFile(path, table, section);
  });
}

// ---- Knee tables and matrices ----

int Fg_LutFileParser::writeKneeEntries(const KneeLookupTable_s* table) {
  // Each entry is written as "index,value;" with the value from parsing::formatFixed with 12.
  int result = ERR_NONE;
  for (uint32_t i = 0; i < table->nrOfElements && result == ERR_NONE; ++i) {
    result =
        writeLutFileValue(std::to_string(i).c_str(), parsing::formatFixed(table->values[i], 12).c_str(), ",");
  }
  return result;
}

int Fg_LutFileParser::saveKneeLutToFile(const char* path, const KneeLookupTable_s* table, const char* text) {
  if (!usable(table) || !setSaveFile(path)) return ERR_FAILED;
  // Unlike the three-table form, the caller's text follows the title directly and no section
  // marker is written.
  int result = writeLutFileHeader(kKneeTitle);
  if (result == ERR_NONE) result = writeLutFileHeader(text);
  if (result == ERR_NONE) result = writeLutFileHeader(kEmptyLine);
  if (result == ERR_NONE) result = writeKneeEntries(table);
  return closeAfterSave(result);
}

int Fg_LutFileParser::saveKneeLutToFile(const char* path, const KneeLookupTable_s* red,
                                        const KneeLookupTable_s* green, const KneeLookupTable_s* blue) {
  if (!usable(red) || !usable(green) || !usable(blue) || !setSaveFile(path)) return ERR_FAILED;
  // This title has no blank line of its own; each colour section below starts with one.
  int result = writeLutFileHeader(kKneeTripleTitle);
  const KneeLookupTable_s* tables[] = {red, green, blue};
  for (int t = 0; t < 3 && result == ERR_NONE; ++t) {
    result = writeLutFileHeader(kEmptyLine);
    if (result == ERR_NONE) result = writeLutFileHeader(kColourSections[t]);
    if (result == ERR_NONE) result = writeLutFileHeader(kEmptyLine);
    if (result == ERR_NONE) result = writeKneeEntries(tables[t]);
  }
  return closeAfterSave(result);
}

int Fg_LutFileParser::getKneeLutFromFile(const char* path, KneeLookupTable_s* table, const char* section) {
  // No array is made here: entries are read into the caller's values, at most nrOfElements of
  // them, and entries the file lacks keep their old values.
  if (!usable(table) || section == nullptr || !setOpenFile(path, true)) return ERR_FAILED;
  // A knee file without the section reads no entries and succeeds.
  const int result = parseDoubleInt(table->values, table->nrOfElements, ",", section);
  return result == ERR_KEY_NOT_FOUND ? ERR_NONE : result;
}

int Fg_LutFileParser::getKneeLutFromFile(const char* path, KneeLookupTable_s* red, KneeLookupTable_s* green,
                                         KneeLookupTable_s* blue) {
  return readColourTables(red, green, blue, [&](KneeLookupTable_s* table, const char* section) {
    return getKneeLutFromFile(path, table, section);
  });
}

int Fg_LutFileParser::saveMatrixToFile(const char* path, const int32_t* values, uint32_t count,
                                       const char* title) {
  // The same rules as usable() apply to the bare array: at most INT_MAX entries, and a null
  // pointer only with none.
  if (count > INT_MAX || (values == nullptr && count > 0) || !setSaveFile(path)) return ERR_FAILED;
  int result = writeLutFileHeader(title);
  if (result == ERR_NONE) result = writeIntKey("nrOfElements", static_cast<int>(count), "=");
  for (uint32_t i = 0; i < count && result == ERR_NONE; ++i) {
    result = writeIntInt(static_cast<int>(i), values[i], ",");
  }
  return closeAfterSave(result);
}

int Fg_LutFileParser::getMatrixFromFile(const char*, int32_t*, uint32_t) {
  return ERR_FAILED;
}

// ---- Line readers ----

int Fg_LutFileParser::parseKeyFromLine(const char* key, char* out, const char* separators, size_t outSize) {
  // The result stays ERR_KEY_NOT_FOUND when no line holds the key, or when the first line holding
  // it has no value field.
  int result = ERR_KEY_NOT_FOUND;
  if (file != nullptr && key != nullptr && separators != nullptr) {
    // The stream is rewound on each call, so keys can be asked for in any order.
    parsing::rewindStream(file);
    parsing::Line line;
    while (parsing::readLine(file, line)) {
      // The first line holding the key anywhere in its text is taken.
      if (strstr(line.text, key) == nullptr) continue;
      parsing::Token value;
      // The value is field 1 of the line as split by findToken at any of the separator characters.
      if (!parsing::findToken(line.text, line.length, separators, 1, value)) break;
      size_t length = value.end - value.begin;
      // A value that runsIntoCut reports as reaching the line's cut, or one that leaves no room
      // for the terminating '\0' in out, fails the read.
      if (parsing::runsIntoCut(line, value.end) || out == nullptr || length >= outSize) {
        result = ERR_FAILED;
        break;
      }
      memcpy(out, line.text + value.begin, length);
      out[length] = '\0';
      return ERR_NONE;
    }
  }
  // Reached on every failure or miss: out gets the not-found text, which the typed readers then
  // parse.
  parsing::setNotFoundText(out, outSize);
  return result;
}

int Fg_LutFileParser::parseIntKey(const char* key, int& out, const char* separators) {
  char text[kValueBufferSize];
  // The key's result is returned, but out is set in any case from the text left in the buffer.
  int result = parseKeyFromLine(key, text, separators, sizeof text);
  getIntValue(text, out);
  return result;
}

int Fg_LutFileParser::parseDoubleKey(const char* key, double& out, const char* separators) {
  char text[kValueBufferSize];
  int result = parseKeyFromLine(key, text, separators, sizeof text);
  out = parsing::readDouble(text);
  return result;
}

// The section's line is looked for even when no entry is to be read: a file without it holds
// no such table.
template <typename Store>
int Fg_LutFileParser::readEntries(uint32_t count, const char* separator, const char* section, Store store) {
  // Each entry is found by a line holding "index" plus the separator, starting after the first
  // line that holds the section text.
  if (file == nullptr || separator == nullptr || section == nullptr) return ERR_FAILED;
  parsing::rewindStream(file);
  parsing::Line line;
  bool inSection = false;
  uint32_t index = 0;
  // Example: with separator "," entry 0 is looked for as "0,", then the marker moves to "1,", "2,"
  // and so on.
  std::string marker = "0" + part(separator);
  // Before the section is found the whole file may be scanned; once inside, reading stops after
  // count entries or at end of file.
  while ((!inSection || index < count) && parsing::readLine(file, line)) {
    if (!inSection) {
      if (strstr(line.text, section) == nullptr) continue;
      inSection = true;
      // With no entries to read, finding the section is enough for success.
      if (count == 0) break;
    }
    if (strstr(line.text, marker.c_str()) == nullptr) continue;
    parsing::Token value;
    // A marker line with no value field still uses up its index, and that slot keeps what it held.
    if (parsing::findToken(line.text, line.length, separator, 1, value)) {
      if (parsing::runsIntoCut(line, value.end)) return ERR_FAILED;
      // The value is cut off in the line buffer itself before store reads it.
      line.text[value.end] = '\0';
      store(index, line.text + value.begin);
    }
    ++index;
    marker = std::to_string(index) + part(separator);
  }
  // Finding the section is success even when fewer than count entries were found.
  return inSection ? ERR_NONE : ERR_KEY_NOT_FOUND;
}

int Fg_LutFileParser::parseIntInt(int32_t* values, uint32_t count, const char* separator,
                                  const char* section) {
  // A null array is only accepted when no entry is to be stored.
  if (values == nullptr && count > 0) return ERR_FAILED;
  return readEntries(count, separator, section,
                     [values](uint32_t i, const char* text) { values[i] = parsing::readInt32(text); });
}

int Fg_LutFileParser::parseDoubleInt(double* values, uint32_t count, const char* separator,
                                     const char* section) {
  if (values == nullptr && count > 0) return ERR_FAILED;
  return readEntries(count, separator, section,
                     [values](uint32_t i, const char* text) { values[i] = parsing::readDouble(text); });
}

int Fg_LutFileParser::getIntValue(const char* text, int& out) {
  // A null text gives 0; the result is always ERR_NONE.
  out = text == nullptr ? 0 : parsing::readInt32(text);
  return ERR_NONE;
}
