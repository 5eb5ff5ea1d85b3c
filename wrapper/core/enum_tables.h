// This deliverable's enumeration tables (rows from enum_tables.def) and the list of those it uses.
#pragma once

#include <cstddef>

#include "framework/EnumTable.h"

// The tables themselves, e.g. enums::OnOff, enums::SignalMappingEx_1Port_Process0.
namespace enums {
#define KOR_ENUM_TABLE(name) inline constexpr EnumTableRow name[] = {
#define KOR_ENUM_ROW(text, value, symbol) {text, value, symbol},
#define KOR_ENUM_TABLE_END(name) \
  }                              \
  ;
#include "enum_tables.def"
}  // namespace enums

// Every table this deliverable uses (listed in its applet_enum_tables.def), in list order.
// Info builds its set of symbolic names from them; the record tree reads the same rows.
const EnumTable* appletEnumTables(std::size_t* count);

// The table of this deliverable named `name`, or null.
const EnumTable* findAppletEnumTable(const char* name);
