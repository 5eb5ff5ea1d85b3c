// The lookups on a whole enumeration table.
#include "framework/EnumTable.h"

#include <cstring>

// Linear scan; the first row with the value wins, and null means none matched.
const EnumTableRow* findEnumRow(const EnumTable& table, int64_t value) {
  for (std::size_t i = 0; i < table.count; ++i) {
    if (table.rows[i].value == value) {
      return &table.rows[i];
    }
  }
  return nullptr;
}

// A null symbol never matches; otherwise the comparison is exact and case-sensitive, and the first
// equal row wins.
const EnumTableRow* findEnumRowBySymbol(const EnumTable& table, const char* symbol) {
  if (symbol == nullptr) {
    return nullptr;
  }
  for (std::size_t i = 0; i < table.count; ++i) {
    if (std::strcmp(table.rows[i].symbol, symbol) == 0) {
      return &table.rows[i];
    }
  }
  return nullptr;
}
