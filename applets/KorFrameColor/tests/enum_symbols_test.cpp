// The symbolic values that KorFrameColor's Info answers: every name of its enumeration tables,
// the 105 of its description with their values, and no other.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "enum_tables.h"

namespace {

// A run of names with a decimal ending from `first` to `last`, valued from `value` upwards.
void addRun(std::map<std::string, int32_t>& out, const std::string& stem, int first, int last,
            int32_t value) {
  // Each number from first to last adds one name, valued in order. For example,
  // ("TRGINSRC_FRONT_GPI_", 0, 3, 16) gives _0=16, _1=17, _2=18 and _3=19. Because operator[] is
  // used, a name that already exists is overwritten.
  for (int i = first; i <= last; ++i) out[stem + std::to_string(i)] = value + (i - first);
}

std::map<std::string, int32_t> describedSymbols() {
  // The map is keyed by name because several names share a value, such as FG_YES and FG_ON both
  // being 1. These 53 explicit names, plus the 52 names from the runs below, make the 105.
  std::map<std::string, int32_t> s = {
      {"FG_YES", 1},
      {"FG_NO", 0},
      {"FG_ON", 1},
      {"FG_OFF", 0},
      {"FG_APPLY", 1},
      {"RGB8", 1025},
      {"RGB10", 1026},
      {"RGB12", 1027},
      {"RGB14", 1028},
      {"RGB16", 1029},
      {"FG_STANDARD", 0},
      {"FG_RISING_EDGE_ONLY", 1},
      {"FG_ENDOFLINE", 0},
      {"FG_ENDOFFRAME", 1},
      {"FG_VANTAGEPOINT_TOP_LEFT", 0},
      {"FG_VANTAGEPOINT_TOP_RIGHT", 1},
      {"FG_VANTAGEPOINT_BOTTOM_LEFT", 2},
      {"FG_VANTAGEPOINT_BOTTOM_RIGHT", 3},
      {"FG_COL24", 2},
      {"FG_COL30", 5},
      {"FG_COL36", 7},
      {"FG_COL42", 9},
      {"FG_COL48", 6},
      {"FG_LEFT_ALIGNED", 1},
      {"FG_RIGHT_ALIGNED", 0},
      {"FG_CUSTOM_BIT_SHIFT_MODE", 2},
      {"FG_CAMPORT", 0},
      {"FG_CAMERASIMULATOR", 1},
      {"FG_HORIZONTAL", 1},
      {"FG_VERTICAL", 2},
      {"FG_DIAGONAL", 3},
      {"FG_PIXEL_FREQUENCY", 0},
      {"FG_LINERATE", 1},
      {"FG_FRAMERATE", 2},
      {"SIMULATION_FREE_RUN", 0},
      {"RISING_EDGE_TRIGGERS_LINE", 8},
      {"RISING_EDGE_TRIGGERS_FRAME", 9},
      {"LUT_TYPE_PROCESSING", 3},
      {"LUT_TYPE_CUSTOM", 0},
      {"LUT_IMPLEMENTATION_FULL_LUT", 0},
      {"LUT_IMPLEMENTATION_KNEELUT", 1},
      {"ATM_GENERATOR", 1},
      {"ATM_EXTERNAL", 2},
      {"ATM_SOFTWARE", 4},
      {"TS_ACTIVE", 0},
      {"TS_ASYNC_STOP", 1},
      {"TS_SYNC_STOP", 2},
      {"LOW_ACTIVE", 1},
      {"HIGH_ACTIVE", 0},
      {"IS_BUSY", 1},
      {"IS_NOT_BUSY", 0},
      {"VCC", 5},
      {"GND", 4},
  };
  // The runs give 8+4+4+4+8+8+4+4+4+4 = 52 names. None of them collide with the explicit names, or
  // the size check below would fall short of 105.
  addRun(s, "TRGINSRC_GPI_", 0, 7, 0);
  addRun(s, "TRGINSRC_FRONT_GPI_", 0, 3, 16);
  addRun(s, "CAM_A_PULSEGEN", 0, 3, 50);
  addRun(s, "CAM_A_NOT_PULSEGEN", 0, 3, 60);
  addRun(s, "BYPASS_GPI_", 0, 7, 10);
  addRun(s, "NOT_BYPASS_GPI_", 0, 7, 20);
  addRun(s, "BYPASS_FRONT_GPI_", 0, 3, 30);
  addRun(s, "NOT_BYPASS_FRONT_GPI_", 0, 3, 40);
  addRun(s, "PULSEGEN", 0, 3, 0);
  addRun(s, "NOT_PULSEGEN", 0, 3, 6);
  return s;
}

TEST(EnumSymbols, TheOneHundredFiveOfInfo) {
  std::size_t count = 0;
  // The call fills count with the number of tables and returns them as an array.
  const EnumTable* tables = appletEnumTables(&count);
  std::map<std::string, int32_t> symbols;
  for (std::size_t t = 0; t < count; ++t) {
    for (std::size_t r = 0; r < tables[t].count; ++r) {
      const EnumTableRow& row = tables[t].rows[r];
      // emplace keeps the first value seen for a name. A name that appears in more than one table
      // must carry the same value each time, which is what the EXPECT below checks.
      const auto [it, added] = symbols.emplace(row.symbol, row.value);
      if (!added) {
        EXPECT_EQ(it->second, row.value) << row.symbol << ": one name, one value";
      }
    }
  }
  const std::map<std::string, int32_t> described = describedSymbols();
  // This checks the expected list itself before it is compared, so a mistake in the list fails
  // here rather than in the comparison.
  ASSERT_EQ(described.size(), 105u);
  // Map equality fails on a missing name, an extra name, or a different value.
  EXPECT_EQ(symbols, described);
}

}  // namespace
