// Configuration and lookup-table files keep a decimal point when the host's locale uses a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "comma_locale.h"
#include "framework/Fg_ConfigFileParser.h"
#include "framework/Fg_LutFileParser.h"
#include "mox/mox_types.h"
#include "scratch_dir.h"

namespace {

using kor_test::readFile;

// The test is skipped, not passed, when the host offers no comma-decimal locale, because without
// one the dot checks below would prove nothing.
TEST(ConfigFileLocale, NumbersUseADotWhateverTheHostLocale) {
  kor_test::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale on this host";
  // The name is copied into a std::string because the pointer setlocale returns may be overwritten
  // by a later setlocale call.
  std::string before = std::setlocale(LC_NUMERIC, nullptr);
  kor_test::ScratchDir dir;

  std::string path = dir.path("settings.mcf");
  {
    // A parser with no load file and the second argument false only writes here; its scope ends
    // before the file is read back.
    Fg_ConfigFileParser parser(nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(path.c_str()));
    parser.writeConfigFileByPort(0);
    parser.writeConfigFileDoubleKey("FG_PROCESSING_GAMMA", 1.5);
    parser.writeConfigFileDoubleKey("FG_TRIGGER_FRAMESPERSECOND", 0.0291038304567337);
    EXPECT_EQ(parser.close(), ERR_NONE);
  }
  // Doubles keep 12 significant digits with a dot: 0.0291038304567337 is written as
  // 0.0291038304567, and 1.5 is written without trailing zeros.
  EXPECT_EQ(readFile(path),
            "\n[Port A]\nFG_PROCESSING_GAMMA=1.5;\nFG_TRIGGER_FRAMESPERSECOND=0.0291038304567;\n");
  Fg_ConfigFileParser reader(path.c_str(), true);
  double gamma = 0;
  // Under a comma locale a locale-bound parse would stop at the dot; getting 1.5 shows the reader
  // ignores the locale too.
  EXPECT_EQ(reader.parseDoubleKeySection(0, "FG_PROCESSING_GAMMA", gamma), ERR_NONE);
  EXPECT_EQ(gamma, 1.5);

  std::string lut = dir.path("knee.lut");
  double values[] = {0.25, 1.0 / 3};
  KneeLookupTable_s knee = {values, 0, 0, 2};
  Fg_LutFileParser lutParser;
  EXPECT_EQ(lutParser.saveKneeLutToFile(lut.c_str(), &knee, "[gray]"), ERR_NONE);
  // Each knee entry is index, comma, value with 12 decimals, so 1.0/3 is saved as 0.333333333333.
  EXPECT_EQ(readFile(lut), "# KneeLut data file v1.0\n\n[gray]\n\n0,0.250000000000;\n1,0.333333333333;\n");
  double readBack[2] = {};
  KneeLookupTable_s target = {readBack, 0, 0, 2};
  EXPECT_EQ(lutParser.getKneeLutFromFile(lut.c_str(), &target, "[gray]"), ERR_NONE);
  // Only the first entry is compared because the second lost digits when it was cut to 12
  // decimals.
  EXPECT_EQ(readBack[0], 0.25);

  // Neither parser touched the process locale.
  EXPECT_EQ(before, std::setlocale(LC_NUMERIC, nullptr));
}

}  // namespace
