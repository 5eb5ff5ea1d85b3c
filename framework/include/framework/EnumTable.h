// Enumeration tables: one entry per row {display text, value, symbolic name}, and the lookups
// that records and handlers use on them.
#pragma once

#include <cstddef>
#include <cstdint>

// One entry of an enumerated parameter: the text shown to users, the parameter's value
// for it and the SDK constant under which the value is known.
struct EnumTableRow {
  const char* text;
  int32_t value;
  const char* symbol;
};

// A whole table: its name and its rows, for code that walks tables generically.
struct EnumTable {
  const char* name;
  const EnumTableRow* rows;
  std::size_t count;
};

// The row of `table` whose value is `value` (the first one in table order), or null.
template <std::size_t N>
constexpr const EnumTableRow* findEnumRow(const EnumTableRow (&table)[N], int64_t value) {
  for (const EnumTableRow& row : table) {
    if (row.value == value) {
      return &row;
    }
  }
  return nullptr;
}

// True when `value` is the value of a row of `table`: the membership test of the setters
// ("a value of OnOff, else ERR_OUT_OF_RANGE"). Takes 64 bits so that an unsigned 32-bit
// argument above INT32_MAX is never folded onto a negative row value.
template <std::size_t N>
constexpr bool isEnumValue(const EnumTableRow (&table)[N], int64_t value) {
  for (const EnumTableRow& row : table) {
    if (row.value == value) {
      return true;
    }
  }
  return false;
}

template <std::size_t N>
constexpr EnumTable enumTable(const char* name, const EnumTableRow (&table)[N]) {
  return EnumTable{name, table, N};
}

// The same lookups on a table taken as a whole.
const EnumTableRow* findEnumRow(const EnumTable& table, int64_t value);
// The row whose symbolic name is `symbol` (compared exactly, with case), or null.
const EnumTableRow* findEnumRowBySymbol(const EnumTable& table, const char* symbol);

template <std::size_t N>
const EnumTableRow* findEnumRowBySymbol(const EnumTableRow (&table)[N], const char* symbol) {
  return findEnumRowBySymbol(EnumTable{nullptr, table, N}, symbol);
}
