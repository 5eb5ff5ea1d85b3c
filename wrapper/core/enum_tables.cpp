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
