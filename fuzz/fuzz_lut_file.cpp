// Fuzz target: the fuzzer's bytes as a lookup-table file, read in every form the parser knows.
#include <cstring>
#include <vector>

#include "framework/Fg_LutFileParser.h"
#include "fuzz_scratch_file.h"
#include "mox/mox_types.h"

using kor_fuzz::require;

namespace {

constexpr uint32_t kTableSize = 512;  // the caller's table size; small, so that saving stays quick

// Tables match in id, count, format and number, and in their first nrOfElements values. With a
// count of 0 the values are not compared, so null pointers match.
bool sameTable(const LookupTable_s& a, const LookupTable_s& b) {
  return a.id == b.id && a.nrOfElements == b.nrOfElements && a.format == b.format && a.number == b.number &&
         (a.nrOfElements == 0 || memcmp(a.values, b.values, a.nrOfElements * sizeof(int32_t)) == 0);
}

// Tables read from a file, saved and read again, are the same tables.
void checkRoundTrip(const kor_fuzz::ScratchFile& copy, LookupTable_s (&tables)[3]) {
  Fg_LutFileParser parser;
  require(parser.saveLutToFile(copy.c_str(), &tables[0], &tables[1], &tables[2]) == ERR_NONE);
  LookupTable_s again[3];
  // The copies start like the first read's tables, so the second read works under the same size.
  for (LookupTable_s& t : again) t = {nullptr, 0, kTableSize, 0, 0};
  require(parser.getLutFromFile(copy.c_str(), &again[0], &again[1], &again[2]) == ERR_NONE);
  for (int i = 0; i < 3; ++i) {
    require(sameTable(tables[i], again[i]));
    // The copies are only compared, so each one is released right after its check.
    Fg_LutFileParser::releaseValues(&again[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kor_fuzz::ScratchFile file(".lut");
  static const kor_fuzz::ScratchFile copy(".lut");
  file.write(data, size);
  Fg_LutFileParser parser;

  LookupTable_s tables[3];
  for (LookupTable_s& t : tables) t = {nullptr, 0, kTableSize, 0, 0};
  if (parser.getLutFromFile(file.c_str(), &tables[0], &tables[1], &tables[2]) == ERR_NONE) {
    // On success, each table must fit the caller's size and must have values.
    for (const LookupTable_s& t : tables) require(t.nrOfElements <= kTableSize && t.values != nullptr);
    checkRoundTrip(copy, tables);
  }
  // The tables are released whether or not the read succeeded.
  for (LookupTable_s& t : tables) {
    Fg_LutFileParser::releaseValues(&t);
  }

  // This is a single-table read under the "[gray]" heading, and its count must stay within 64.
  LookupTable_s gray = {nullptr, 3, 64, 0, 0};
  if (parser.getLutFromFile(file.c_str(), &gray, "[gray]") == ERR_NONE) require(gray.nrOfElements <= 64);
  Fg_LutFileParser::releaseValues(&gray);

  // The knee table uses the eight-element array on the stack, so nothing is released after it.
  double knee[8] = {};
  KneeLookupTable_s kneeTable = {knee, 0, 0, 8};
  parser.getKneeLutFromFile(file.c_str(), &kneeTable, "[gray]");
  // The key readers work on the file opened here and run only when it opens. Only id's text is
  // checked; the other readers just must not crash.
  if (parser.setOpenFile(file.c_str(), true)) {
    double gamma = 0;
    int gain = 0;
    char text[Fg_LutFileParser::kValueBufferSize];
    parser.parseDoubleKey("gamma", gamma, "='");
    parser.parseIntKey("gain", gain, "=");
    int result = parser.parseKeyFromLine("id", text, "='");
    // Whatever the result, the text must end inside its buffer, and a failed read must leave
    // "Error".
    require(strnlen(text, sizeof text) < sizeof text);
    if (result != ERR_NONE) require(strcmp(text, "Error") == 0);
  }
  return 0;
}
