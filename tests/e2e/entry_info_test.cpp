// Identity query of KorFrameMosaic through its exported Info: codes, texts, embedded data and
// symbolic enumeration values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "entry_applet.h"
#include "scratch_dir.h"

namespace {

using kor_test::AppletLibrary;

constexpr int kBadArgument = -2070;
constexpr int kUnsupported = -2130;

AppletLibrary& lib() {
  return AppletLibrary::mosaic();
}

// A slot that shows whether Info wrote it.
void* const kUntouched = reinterpret_cast<void*>(uintptr_t{0x5a5a5a5a});

struct FixedAnswer {
  int code;
  int result;
};

TEST(EntryInfo, CodesWithoutOutputAnswerTheirFixedNumbers) {
  const FixedAnswer answers[] = {
      {0x350, 0},  {0x410, 0},    {0x415, 1},  {0x700, 1},  {0x750, 1},  {0x760, 1},  {0x800, 0x20001},
      {0x870, 0},  {0x880, 1877}, {0x890, 0},  {0xa00, 0},  {0xb00, 1},  {0xc00, 0},  {0xd00, 0},
      {0x1200, 1}, {0x1210, 1},   {0x1220, 1}, {0x1230, 0}, {0x1240, 0}, {0x1250, 1}, {0x1260, 10},
  };
  for (const FixedAnswer& answer : answers) {
    void* out1 = kUntouched;
    void* out2 = kUntouched;
    EXPECT_EQ(lib().info(answer.code, 0, 0, &out1, &out2), answer.result) << std::hex << answer.code;
    EXPECT_EQ(out1, kUntouched) << std::hex << answer.code;
    EXPECT_EQ(out2, kUntouched) << std::hex << answer.code;
  }
}

TEST(EntryInfo, TextsOfTheIdentity) {
  const struct {
    int code;
    const char* text;
  } texts[] = {
      {0x1000,
       "Korvane applet with support of Torrex technology, 14 bit image processing (per color component), "
       "white balancing and lookup table for one CoaXPress Bayer area scan camera with 1 port (12.5 Gbps) "
       "and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps)."},
      {0x1010, "Korvane:Area"},
      {0x1020, "class=standard,family=korvane,type=single,sensortype=area,color=bayer,interface=cxp,lag=1"},
      {0x1050, "KorFrameMosaic"},
      {0x1060, "2.1.2.5"},
      {0x1070, "2.1.2.5.20180719.015150"},
  };
  for (const auto& expected : texts) {
    void* out1 = kUntouched;
    const char* text = nullptr;
    ASSERT_EQ(lib().info(expected.code, 0, 0, &out1, &text), 0);
    EXPECT_STREQ(text, expected.text);
    EXPECT_EQ(out1, kUntouched);
  }
}

TEST(EntryInfo, NullSlotsAreSkipped) {
  EXPECT_EQ(lib().info(0x1000, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(lib().info(0x411, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(lib().info(0x900, 0, 0, nullptr, nullptr), 0);
}

TEST(EntryInfo, DesignIdentifiersAreUuids) {
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  for (int code : {0x413, 0x414}) {
    const char* text = nullptr;
    ASSERT_EQ(lib().info(code, 0, 0, nullptr, &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(std::regex_match(text, uuid)) << text;
  }
}

TEST(EntryInfo, IconAndDesignImageAreTheEmbeddedFiles) {
  const struct {
    int code;
    std::string file;
  } blobs[] = {
      {0x411, KOR_SOURCE_DIR "/applets/KorFrameMosaic/icon.png"},
      {0x412, KOR_DESIGN_DIR "/KorFrameMosaic.bix"},
  };
  for (const auto& blob : blobs) {
    const std::string expected = kor_test::readFile(blob.file);
    ASSERT_FALSE(expected.empty()) << blob.file;
    uintptr_t size = 0;
    const char* data = nullptr;
    // The flag arguments play no part.
    ASSERT_EQ(lib().info(blob.code, 3, -4, &size, &data), 0);
    ASSERT_EQ(size, expected.size());
    EXPECT_EQ(std::memcmp(data, expected.data(), size), 0);
  }
}

TEST(EntryInfo, Code0900StoresNull) {
  void* out1 = kUntouched;
  EXPECT_EQ(lib().info(0x900, 0, 0, &out1, nullptr), 0);
  EXPECT_EQ(out1, nullptr);
}

TEST(EntryInfo, FlagQueriesRefuseNonZeroArguments) {
  const struct {
    int code, first, second, result;
  } cases[] = {
      {0x1210, 1, 0, kBadArgument},
      {0x1210, 0, 5, 1},
      {0x1220, -1, 0, kBadArgument},
      {0x1230, 0, 1, kBadArgument},
      {0x1230, 1, 0, kBadArgument},
      {0x1240, 0, 7, kBadArgument},
      {0x1250, 2, 2, kBadArgument},
      {0x1260, 1, 0, kBadArgument},
      {0x1260, 0, 9, 10},
      {0x1200, 7, 7, 1},
      {0x1200, -1, 3, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lib().info(c.code, c.first, c.second, nullptr, nullptr), c.result)
        << std::hex << c.code << std::dec << " " << c.first << " " << c.second;
  }
}

TEST(EntryInfo, UnknownCodesAreUnsupportedAndWriteNothing) {
  for (int code : {0x9999, -1, -0x1000, 0, 0x351, 0x1270}) {
    void* out1 = kUntouched;
    void* out2 = kUntouched;
    EXPECT_EQ(lib().info(code, 0, 0, &out1, &out2), kUnsupported) << code;
    EXPECT_EQ(out1, kUntouched);
    EXPECT_EQ(out2, kUntouched);
  }
}

struct SymbolicValue {
  const char* name;
  int32_t value;
};

// Every symbolic name of the applet's enumeration tables.
const SymbolicValue kSymbolicValues[] = {
    {"FG_YES", 1},
    {"FG_NO", 0},
    {"FG_ON", 1},
    {"FG_OFF", 0},
    {"FG_APPLY", 1},
    {"FG_ENDOFLINE", 0},
    {"FG_ENDOFFRAME", 1},
    {"BayerGR8", 785},
    {"BayerGR10", 786},
    {"BayerGR12", 787},
    {"BayerGR14", 788},
    {"BayerRG8", 801},
    {"BayerRG10", 802},
    {"BayerRG12", 803},
    {"BayerRG14", 804},
    {"BayerGB8", 817},
    {"BayerGB10", 818},
    {"BayerGB12", 819},
    {"BayerGB14", 820},
    {"BayerBG8", 833},
    {"BayerBG10", 834},
    {"BayerBG12", 835},
    {"BayerBG14", 836},
    {"FG_STANDARD", 0},
    {"FG_RISING_EDGE_ONLY", 1},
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
    {"TRGINSRC_GPI_0", 0},
    {"TRGINSRC_GPI_1", 1},
    {"TRGINSRC_GPI_2", 2},
    {"TRGINSRC_GPI_3", 3},
    {"TRGINSRC_GPI_4", 4},
    {"TRGINSRC_GPI_5", 5},
    {"TRGINSRC_GPI_6", 6},
    {"TRGINSRC_GPI_7", 7},
    {"TRGINSRC_FRONT_GPI_0", 16},
    {"TRGINSRC_FRONT_GPI_1", 17},
    {"TRGINSRC_FRONT_GPI_2", 18},
    {"TRGINSRC_FRONT_GPI_3", 19},
    {"LOW_ACTIVE", 1},
    {"HIGH_ACTIVE", 0},
    {"IS_BUSY", 1},
    {"IS_NOT_BUSY", 0},
    {"VCC", 5},
    {"GND", 4},
    {"CAM_A_PULSEGEN0", 50},
    {"CAM_A_PULSEGEN1", 51},
    {"CAM_A_PULSEGEN2", 52},
    {"CAM_A_PULSEGEN3", 53},
    {"CAM_A_NOT_PULSEGEN0", 60},
    {"CAM_A_NOT_PULSEGEN1", 61},
    {"CAM_A_NOT_PULSEGEN2", 62},
    {"CAM_A_NOT_PULSEGEN3", 63},
    {"BYPASS_GPI_0", 10},
    {"BYPASS_GPI_1", 11},
    {"BYPASS_GPI_2", 12},
    {"BYPASS_GPI_3", 13},
    {"BYPASS_GPI_4", 14},
    {"BYPASS_GPI_5", 15},
    {"BYPASS_GPI_6", 16},
    {"BYPASS_GPI_7", 17},
    {"NOT_BYPASS_GPI_0", 20},
    {"NOT_BYPASS_GPI_1", 21},
    {"NOT_BYPASS_GPI_2", 22},
    {"NOT_BYPASS_GPI_3", 23},
    {"NOT_BYPASS_GPI_4", 24},
    {"NOT_BYPASS_GPI_5", 25},
    {"NOT_BYPASS_GPI_6", 26},
    {"NOT_BYPASS_GPI_7", 27},
    {"BYPASS_FRONT_GPI_0", 30},
    {"BYPASS_FRONT_GPI_1", 31},
    {"BYPASS_FRONT_GPI_2", 32},
    {"BYPASS_FRONT_GPI_3", 33},
    {"NOT_BYPASS_FRONT_GPI_0", 40},
    {"NOT_BYPASS_FRONT_GPI_1", 41},
    {"NOT_BYPASS_FRONT_GPI_2", 42},
    {"NOT_BYPASS_FRONT_GPI_3", 43},
    {"PULSEGEN0", 0},
    {"PULSEGEN1", 1},
    {"PULSEGEN2", 2},
    {"PULSEGEN3", 3},
    {"NOT_PULSEGEN0", 6},
    {"NOT_PULSEGEN1", 7},
    {"NOT_PULSEGEN2", 8},
    {"NOT_PULSEGEN3", 9},
};

TEST(EntryInfo, EverySymbolicEnumerationValue) {
  ASSERT_EQ(std::size(kSymbolicValues), 116u);
  for (const SymbolicValue& symbol : kSymbolicValues) {
    EXPECT_EQ(lib().info(0x1100, 0, 0, const_cast<char*>(symbol.name), nullptr), symbol.value) << symbol.name;
  }
}

TEST(EntryInfo, SymbolicNamesAreExactAndCaseSensitive) {
  EXPECT_EQ(lib().info(0x1100, 0, 0, nullptr, nullptr), kBadArgument);
  for (const char* name : {"fg_yes", "FG_YES ", "", "FG_LOW", "Mono8", "FG_GRAY"}) {
    EXPECT_EQ(lib().info(0x1100, 0, 0, const_cast<char*>(name), nullptr), kBadArgument) << name;
  }
  // The arguments play no part in the lookup.
  EXPECT_EQ(lib().info(0x1100, 12, -3, const_cast<char*>("VCC"), nullptr), 5);
}

TEST(EntryInfo, FirstSymbolicQueriesOnSeveralThreadsAllSeeTheFilledTable) {
  // A fresh instance of the library, whose table is not built yet.
  AppletLibrary* fresh = AppletLibrary::freshMosaic();
  ASSERT_TRUE(fresh->loaded());
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (std::size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < std::size(kSymbolicValues); ++i) {
        const SymbolicValue& symbol = kSymbolicValues[(i + t * 13) % std::size(kSymbolicValues)];
        if (fresh->info(0x1100, 0, 0, const_cast<char*>(symbol.name), nullptr) != symbol.value) {
          ++wrong[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int count : wrong) {
    EXPECT_EQ(count, 0);
  }
}

TEST(EntryInfo, BoardAndDesignHandlesAreNullBeforeAnyObject) {
  AppletLibrary* fresh = AppletLibrary::freshMosaic();
  ASSERT_TRUE(fresh->loaded());
  for (int code : {0x1030, 0x1040}) {
    void* out1 = kUntouched;
    void* out2 = kUntouched;
    EXPECT_EQ(fresh->info(code, 0, 0, &out1, &out2), 0);
    EXPECT_EQ(out1, nullptr);
    EXPECT_EQ(out2, kUntouched);
  }
}

}  // namespace
