// Lookup-table files: loading FG_LUT_CUSTOM_FILE into the tables, saving them to
// FG_LUT_SAVE_FILE, and the two path getters.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "FgQvWrapperImpl.h"
#include "framework/Fg_ConfigFileParser.h"
#include "framework/Fg_LutFileParser.h"
#include "framework/handler_support.h"
#include "regular_file/regular_file.h"

using namespace kor::handler;

namespace {

static_assert(FgQvWrapperImpl::kLutTableCount == 1 || FgQvWrapperImpl::kLutTableCount == 3,
              "a lookup-table file holds one gray or three colour tables");

// The file records of every table; the value arrays that the reader made go with them.
class FileTables {
 public:
  FileTables() = default;
  ~FileTables() {
    for (LookupTable_s& table : tables) Fg_LutFileParser::releaseValues(&table);
  }
  FileTables(const FileTables&) = delete;
  FileTables& operator=(const FileTables&) = delete;

  LookupTable_s& operator[](int index) { return tables[static_cast<size_t>(index)]; }

 private:
  std::array<LookupTable_s, FgQvWrapperImpl::kLutTableCount> tables{};
};

// A path that a read can hand out again: present and shorter than the object's text buffer,
// which the get switch copies it into.
void checkPath(const char* path) {
  if (path == nullptr || std::strlen(path) >= FgQvWrapperImpl::kStringBufferSize)
    throw static_cast<int>(ERR_OUT_OF_RANGE);
}

void copyText(const std::string& text, char* out) {
  if (out == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  std::memcpy(out, text.c_str(), text.size() + 1);
}

}  // namespace

// The path of a text that the configuration file saves: also read back whole from its line,
// and short enough for that line.
void FgQvWrapperImpl::checkSavedLutPath(const char* path) {
  checkPath(path);
  if (!Fg_ConfigFileParser::readsBackWhole(path) ||
      std::strlen(path) > Fg_ConfigFileParser::longestText("FG_LUT_CUSTOM_FILE"))
    throw static_cast<int>(ERR_OUT_OF_RANGE);
}

void FgQvWrapperImpl::loadLutFile_P0(const char* path) {
  if (value_FG_LUT_TYPE != kLutTypeUserFile || path == nullptr || *path == '\0') return;
  // Only a regular file is read: a named pipe, a device or a directory is a file-access error.
  const kor::FileKind kind = kor::fileKind(path);
  if (kind == kor::FileKind::kMissing) throw static_cast<int>(ERR_NO_SUCH_FILE);
  if (kind != kor::FileKind::kRegular) throw static_cast<int>(ERR_FILE_ACCESS);
  Fg_LutFileParser parser;

  // Each record asks for a whole table; the reader cuts the file's count to it. A file that
  // lacks a table's section, or gives an entry that the table's record (and its entries
  // setter) does not take, is refused before anything changes.
  FileTables file;
  for (int t = 0; t < kLutTableCount; ++t) {
    const LutTableRef table = lutTable(t);
    file[t] = LookupTable_s{nullptr, table.fileId, static_cast<uint32_t>(applet::kLutEntries), 0, 0};
    if (parser.getLutFromFile(path, &file[t], table.section) != 0) throw static_cast<int>(ERR_FILE_ACCESS);
    // The entries setter's comparison: a negative entry is above the largest value as unsigned.
    for (uint32_t i = 0; i < file[t].nrOfElements; ++i)
      if (static_cast<uint32_t>(file[t].values[i]) > applet::lut::kMaxValue)
        throw static_cast<int>(ERR_FILE_ACCESS);
  }
  // Entries past a shorter table keep theirs. The tables are made aside, over copies of the
  // caches.
  std::vector<int32_t> aside(static_cast<size_t>(kLutTableCount) * applet::kLutEntries);
  const int32_t* sources[kLutTableCount];
  for (int t = 0; t < kLutTableCount; ++t) {
    int32_t* table = aside.data() + static_cast<size_t>(t) * applet::kLutEntries;
    std::memcpy(table, lutTable(t).cache, sizeof(int32_t) * applet::kLutEntries);
    const uint32_t count = std::min(file[t].nrOfElements, static_cast<uint32_t>(applet::kLutEntries));
    if (count != 0) std::memcpy(table, file[t].values, sizeof(int32_t) * count);
    sources[t] = table;
  }
  writeLutTablesAside(sources);
}

void FgQvWrapperImpl::saveLutFile(const char* path) {
  // Records over the caches themselves: nothing is copied, nothing is released.
  std::array<LookupTable_s, kLutTableCount> file{};
  for (int t = 0; t < kLutTableCount; ++t) {
    const LutTableRef table = lutTable(t);
    file[t] = LookupTable_s{table.cache, table.fileId, static_cast<uint32_t>(applet::kLutEntries), 0, 0};
  }
  Fg_LutFileParser parser;
  int result = 0;
  if constexpr (kLutTableCount == 3)
    result = parser.saveLutToFile(path, &file[0], &file[1], &file[2]);
  else
    result = parser.saveLutToFile(path, &file[0]);
  if (result != 0) throw static_cast<int>(ERR_FILE_ACCESS);
}

void FgQvWrapperImpl::set_sdk_param_FG_LUT_CUSTOM_FILE_P0(const char* path, bool throwErrors) {
  run(throwErrors, [&] {
    checkSavedLutPath(path);
    RestoreOnFailure keep(value_FG_LUT_CUSTOM_FILE, std::string(path));
    loadLutFile_P0(value_FG_LUT_CUSTOM_FILE.c_str());
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_LUT_SAVE_FILE_P0(const char* path, bool throwErrors) {
  run(throwErrors, [&] {
    checkPath(path);
    RestoreOnFailure keep(value_FG_LUT_SAVE_FILE, std::string(path));
    if (!value_FG_LUT_SAVE_FILE.empty()) saveLutFile(value_FG_LUT_SAVE_FILE.c_str());
  });
}

void FgQvWrapperImpl::get_sdk_param_FG_LUT_CUSTOM_FILE_P0(char* out) {
  copyText(value_FG_LUT_CUSTOM_FILE, out);
}

void FgQvWrapperImpl::get_sdk_param_FG_LUT_SAVE_FILE_P0(char* out) {
  copyText(value_FG_LUT_SAVE_FILE, out);
}
