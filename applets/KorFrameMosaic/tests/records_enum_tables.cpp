// Enumeration tables of KorFrameMosaic: the list Info reads, the rows, and the lookups handlers use.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "enum_tables.h"
#include "record_tree.h"

namespace {

// The 22 tables are compared as sets of row-array pointers, not by content. A table that is listed
// but read by no enumeration record fails the test, and so does one read by a record but missing
// from the list.
TEST(EnumTables, AppletListHoldsTheTwentyTwoTablesTheRecordsRead) {
  std::size_t count = 0;
  const EnumTable* tables = appletEnumTables(&count);
  ASSERT_EQ(count, 22u);

  std::set<const EnumTableRow*> listed;
  for (std::size_t i = 0; i < count; ++i) listed.insert(tables[i].rows);
  std::set<const EnumTableRow*> read;
  std::size_t rowCount = 0;
  const RecordRow* rows = record_tree::rows(&rowCount);
  for (std::size_t i = 0; i < rowCount; ++i) {
    if (rows[i].kind == RI_KIND_ENUM) read.insert(rows[i].rows);
  }
  EXPECT_EQ(listed, read);
}

// Merges the rows of every table into one name-to-value map, so a name that appears in several
// tables (FG_ON in OnOff and in other tables) is counted once toward the 116.
TEST(EnumTables, SymbolicNamesAreTheOneHundredSixteenOfInfo) {
  std::size_t count = 0;
  const EnumTable* tables = appletEnumTables(&count);
  std::map<std::string, int32_t> symbols;
  for (std::size_t t = 0; t < count; ++t) {
    for (std::size_t r = 0; r < tables[t].count; ++r) {
      const EnumTableRow& row = tables[t].rows[r];
      // emplace keeps the first value it met, and added is false on a repeat. That is why the
      // repeat is checked against the stored value instead of overwriting it.
      const auto [it, added] = symbols.emplace(row.symbol, row.value);
      // A name that stands in two tables has the same value in both.
      if (!added) {
        EXPECT_EQ(it->second, row.value) << row.symbol;
      }
    }
  }
  EXPECT_EQ(symbols.size(), 116u);
  // The expected values are written in hex where the pixel-format codes are: 0x311 is 785
  // (BayerGR8) and 0x344 is 836 (BayerBG14).
  const std::pair<const char*, int32_t> samples[] = {
      {"FG_YES", 1},
      {"FG_NO", 0},
      {"FG_APPLY", 1},
      {"FG_ENDOFFRAME", 1},
      {"BayerGR8", 0x311},
      {"BayerBG14", 0x344},
      {"VCC", 5},
      {"GND", 4},
      {"PULSEGEN0", 0},
      {"NOT_PULSEGEN3", 9},
      {"CAM_A_NOT_PULSEGEN3", 63},
      {"TRGINSRC_FRONT_GPI_3", 19},
      {"ATM_SOFTWARE", 4},
      {"TS_SYNC_STOP", 2},
      {"LUT_TYPE_PROCESSING", 3},
      {"FG_COL48", 6},
      {"FG_CUSTOM_BIT_SHIFT_MODE", 2},
      {"RISING_EDGE_TRIGGERS_FRAME", 9},
      {"LOW_ACTIVE", 1},
      {"LUT_IMPLEMENTATION_KNEELUT", 1},
  };
  for (const auto& [name, value] : samples) {
    // The count is asserted before indexing, because operator[] on a missing name would insert it
    // with 0 and the check would then compare against that.
    ASSERT_EQ(symbols.count(name), 1u) << name;
    EXPECT_EQ(symbols[name], value) << name;
  }
  EXPECT_EQ(symbols.count("fg_yes"), 0u);  // names are compared with case
}

// Each table is found by its name in the applet list, and its row count must match the
// description.
TEST(EnumTables, RowCountsOfTheApplet) {
  const std::pair<const char*, std::size_t> counts[] = {
      {"cxp_pixel_format_bayer8_10_12_14", 16},
      {"CXPTriggerPacketMode", 2},
      {"VantagPointsAll", 4},
      {"TriggerInSource8Plus4", 12},
      {"TriggerPolarity", 2},
      {"BusyFlag", 2},
      {"Apply", 1},
      {"OnOff", 2},
      {"SignalMappingEx_1Port_Process0", 42},
      {"YesNo", 2},
      {"TriggerOutStatsSources_Gen4", 4},
      {"AreaTriggerModes", 3},
      {"TriggerStates", 3},
      {"LookupTableImplementations", 2},
      {"KorLutTypes", 2},
      {"FormatColor24_30_36_42_48", 5},
      {"AlignmentModesBothWithCustom", 3},
      {"CameraSimulatorSource", 2},
      {"CameraSimulatorPattern", 3},
      {"CameraSimulatorMode", 3},
      {"CameraSimulatorTriggerMode", 3},
      {"EnumWriteFlag", 2},
  };
  for (const auto& [name, rows] : counts) {
    const EnumTable* table = findAppletEnumTable(name);
    ASSERT_NE(table, nullptr) << name;
    EXPECT_EQ(table->count, rows) << name;
  }
  // A name that is not in this applet's list, including another applet's pixel-format table, gives
  // nullptr, as does a null name.
  EXPECT_EQ(findAppletEnumTable("cxp_pixel_format_rgb8_10_12_14_16"), nullptr);  // another applet's
  EXPECT_EQ(findAppletEnumTable(nullptr), nullptr);
}

// Membership is by value alone, so gaps in a table's values are refused. In the 42-row mapping
// table 63 is present (CAM_A_NOT_PULSEGEN3) and 44 is not. The area trigger modes are 1, 2 and 4,
// so 3 is not a member.
TEST(EnumTables, MembershipAndSymbolLookups) {
  EXPECT_TRUE(isEnumValue(enums::OnOff, 0));
  EXPECT_TRUE(isEnumValue(enums::OnOff, 1));
  EXPECT_FALSE(isEnumValue(enums::OnOff, 2));
  EXPECT_TRUE(isEnumValue(enums::SignalMappingEx_1Port_Process0, 63));
  EXPECT_FALSE(isEnumValue(enums::SignalMappingEx_1Port_Process0, 44));
  EXPECT_FALSE(isEnumValue(enums::AreaTriggerModes, 3));
  // An unsigned value above the 32-bit signed range never folds onto a negative row value.
  EXPECT_FALSE(isEnumValue(enums::TriggerInSource8Plus4Software, 4294967295u));
  // A negative row value still matches when it is passed as a signed -1.
  EXPECT_TRUE(isEnumValue(enums::TriggerInSource8Plus4Software, -1));
  // The static_assert shows that isEnumValue can be evaluated at compile time; 9 is
  // RISING_EDGE_TRIGGERS_FRAME.
  static_assert(isEnumValue(enums::CameraSimulatorTriggerMode, 9), "usable in constant expressions");

  // Symbol lookup is an exact, case-sensitive string match that returns the row itself, so value
  // and text come with it. A null symbol yields nullptr rather than a failed comparison.
  const EnumTableRow* row = findEnumRowBySymbol(enums::AreaTriggerModes, "ATM_EXTERNAL");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->value, 2);
  EXPECT_STREQ(row->text, "External");
  EXPECT_EQ(findEnumRowBySymbol(enums::AreaTriggerModes, "atm_external"), nullptr);
  EXPECT_EQ(findEnumRowBySymbol(enums::AreaTriggerModes, nullptr), nullptr);
  // findEnumRow looks a row up by value and gives nullptr for a value that no row holds.
  EXPECT_STREQ(findEnumRow(enums::TriggerPolarity, 0)->text, "High Active");
  EXPECT_EQ(findEnumRow(enums::TriggerPolarity, 2), nullptr);

  // The same lookups work on a table found by name, as well as on the enums:: constants.
  const EnumTable* table = findAppletEnumTable("KorLutTypes");
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(findEnumRow(*table, 0)->symbol, "LUT_TYPE_CUSTOM");
  EXPECT_EQ(findEnumRowBySymbol(*table, "LUT_TYPE_PROCESSING")->value, 3);
  EXPECT_EQ(findEnumRowBySymbol(*table, "FG_ON"), nullptr);
}

}  // namespace
