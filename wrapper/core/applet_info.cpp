// This deliverable's identity query: its texts, its table of codes and its symbolic names.
#include <iterator>

#include "applet_constants.h"
#include "applet_entry.h"
#include "enum_tables.h"

namespace {

constexpr kor::InfoCode kInfoCodes[] = {
#define KOR_INFO_CODE(code, name, answer, result) {code, kor::InfoAnswer::answer, result, nullptr},
#define KOR_INFO_TEXT(code, name, text) {code, kor::InfoAnswer::Text, 0, text},
#include "info_codes_common.def"
#include "info_codes.def"
#undef KOR_INFO_TEXT
#undef KOR_INFO_CODE
};

// Every symbolic name of the deliverable's enumeration tables, with its entry's value.
void collectSymbols(kor::SymbolTable& table) {
  std::size_t count = 0;
  const EnumTable* tables = appletEnumTables(&count);
  for (std::size_t t = 0; t < count; ++t) {
    for (std::size_t r = 0; r < tables[t].count; ++r) {
      table.emplace(tables[t].rows[r].symbol, tables[t].rows[r].value);
    }
  }
}

const kor::AppletIdentity kIdentity{kInfoCodes, std::size(kInfoCodes), collectSymbols};

}  // namespace

int appletInfo(int code, int first, int second, void* out1, void* out2) {
  return kor::answerInfo(kIdentity, code, first, second, out1, out2);
}
