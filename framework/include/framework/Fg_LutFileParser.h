// Reader and writer of lookup-table files: "[red]"/"[green]"/"[blue]" or "[gray]" sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "framework/ReplacingFile.h"

// One lookup table in memory. The reader allocates `values` with new[]; the caller
// releases it with delete[] (or Fg_LutFileParser::releaseValues).
struct LookupTable_s {
  int32_t* values;
  int32_t id;             // 0 red, 1 green, 2 blue, 3 gray
  uint32_t nrOfElements;  // number of entries
  int32_t format;         // written and read back, not interpreted
  uint8_t number;         // written and read back, not interpreted
};

// A table of doubles; the caller owns `values`, which holds nrOfElements entries.
struct KneeLookupTable_s {
  double* values;
  int32_t reserved0;
  int32_t reserved1;
  uint32_t nrOfElements;
};

// The file: "# Lut data file v1.1", then per table its section name, the key lines id=,
// nrOfElements=, format=, number= and one entry line "index,value;" per entry; every line
// ends with a line feed. Numbers are decimal, written and read in the C locale.
//
// One parser serves one save or one load; it holds at most one open file (opening another
// closes it first). A line is looked at 255 characters at a time; the rest of a longer line
// is skipped, and a number that runs into that rest makes the read fail.
//
// A save is a ReplacingFile: it is written beside the file it replaces, buffered, and renamed
// over it only when every write and the flush succeeded; a refused or failed save
// leaves the old file as it was. Closing a save (opening another file, the destructor) does
// the same.
//
// Results: 0, or ERR_FAILED (-1); saves give ERR_FILE_ACCESS (-5001) when a write, flush,
// close or rename fails after the file was opened.
class Fg_LutFileParser {
 public:
  static constexpr size_t kValueBufferSize = 256;

  Fg_LutFileParser() = default;
  ~Fg_LutFileParser();  // flushes and closes the open file
  Fg_LutFileParser(const Fg_LutFileParser&) = delete;
  Fg_LutFileParser& operator=(const Fg_LutFileParser&) = delete;

  bool checkFileExist(const char* path) const;        // a regular file that opens for reading
  bool checkFileType(const char* path) const;         // every path is accepted
  bool setSaveFile(const char* path);                 // a new file beside the path
  bool setOpenFile(const char* path, bool readOnly);  // existing regular file, "r" or "r+"

  // Whole files. A table whose values are missing while it has entries, or with more than
  // 2147483647 entries, is refused with ERR_FAILED before anything is opened.
  int saveLutToFile(const char* path, const LookupTable_s* gray);
  int saveLutToFile(const char* path, const LookupTable_s* red, const LookupTable_s* green,
                    const LookupTable_s* blue);

  // Reads the table whose entry lines follow the line that holds `section`. On entry the
  // record's nrOfElements is the caller's table size: the file's count is cut to it, and a
  // negative count is a read failure. The old values array is released first; a new one of
  // the (cut) count is allocated, entries not found in the file are 0. Keys are taken from
  // the first line of the whole file that holds them; a missing key reads as 0. A file
  // without a line that holds `section` is a read failure, whatever the count.
  int getLutFromFile(const char* path, LookupTable_s* table, const char* section);
  int getLutFromFile(const char* path, LookupTable_s* red, LookupTable_s* green, LookupTable_s* blue);
  static void releaseValues(LookupTable_s* table);

  // Knee tables and matrices (the entry lines hold "%0.12lf" doubles for knee tables).
  int saveKneeLutToFile(const char* path, const KneeLookupTable_s* table, const char* text);
  int saveKneeLutToFile(const char* path, const KneeLookupTable_s* red, const KneeLookupTable_s* green,
                        const KneeLookupTable_s* blue);
  int getKneeLutFromFile(const char* path, KneeLookupTable_s* table, const char* section);
  int getKneeLutFromFile(const char* path, KneeLookupTable_s* red, KneeLookupTable_s* green,
                         KneeLookupTable_s* blue);
  int saveMatrixToFile(const char* path, const int32_t* values, uint32_t count, const char* title);
  int getMatrixFromFile(const char* path, int32_t* values, uint32_t count);  // not supported: ERR_FAILED

  // Line writers on the open file, into its buffer: 0 or ERR_FILE_ACCESS (the save then keeps
  // the old file). Each part is cut to 255 characters.
  int writeLutFileHeader(const char* text);
  int writeLutFileValue(const char* key, const char* valueText, const char* separator);  // key sep value ;
  int writeIntKey(const char* key, int value, const char* separator);
  int writeIntInt(int index, int value, const char* separator);
  int writeDoubleKey(const char* key, double value, const char* separator);  // "%.12g"

  // Key rule: the second token (split at the separators) of the first line that holds the
  // key anywhere. 0; ERR_KEY_NOT_FOUND with out = "Error" when no line holds it or the line
  // has no second token; ERR_FAILED with out = "Error" when the value does not fit outSize
  // or runs past the first 255 characters of its line. The typed readers give 0 then.
  int parseKeyFromLine(const char* key, char* out, const char* separators, size_t outSize = kValueBufferSize);
  int parseIntKey(const char* key, int& out, const char* separators);
  int parseDoubleKey(const char* key, double& out, const char* separators);

  // Entry rule: from the line that holds the section on, the line holding "i<separator>"
  // gives entry i (its second token), i counting up to `count`. Entries not found are left
  // as they are. 0; ERR_KEY_NOT_FOUND when no line holds the section (even for a count of 0);
  // ERR_FAILED for a value that runs past the first 255 characters.
  int parseIntInt(int32_t* values, uint32_t count, const char* separator, const char* section);
  int parseDoubleInt(double* values, uint32_t count, const char* separator, const char* section);

  // strtol in base 10 in the C locale, saturated to the int range; 0 without digits. Always 0.
  static int getIntValue(const char* text, int& out);

 private:
  void closeFile();
  int closeAfterSave(int result);
  int writeText(std::string_view text);
  template <typename Store>
  int readEntries(uint32_t count, const char* separator, const char* section, Store store);
  int writeTable(const LookupTable_s* table, const char* section);
  int writeKneeEntries(const KneeLookupTable_s* table);

  FILE* file = nullptr;  // the read file, or the save's stream
  ReplacingFile save;
  bool writeFailed = false;
  int exceptionsAtSave = 0;
};
