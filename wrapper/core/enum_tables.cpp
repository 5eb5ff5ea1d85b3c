// The list of this deliverable's enumeration tables and the lookups on whole tables.
#include "enum_tables.h"

#include <cstring>
#include <iterator>

namespace {

constexpr EnumTable kAppletTables[] = {
#define KOR_APPLET_ENUM_TABLE(name) enumTable(#name, enums::name),
#include "applet_enum_tables.def"
#undef KOR_APPLET_ENUM_TABLE
};

}  // namespace

const EnumTableRow* findEnumRow(const EnumTable& table, int64_t value) {
  for (std::size_t i = 0; i < table.count; ++i) {
    if (table.rows[i].value == value) {
      return &table.rows[i];
    }
  }
  return nullptr;
}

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

const EnumTable* appletEnumTables(std::size_t* count) {
  if (count != nullptr) {
    *count = std::size(kAppletTables);
  }
  return kAppletTables;
}

const EnumTable* findAppletEnumTable(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  for (const EnumTable& table : kAppletTables) {
    if (std::strcmp(table.name, name) == 0) {
      return &table;
    }
  }
  return nullptr;
}
