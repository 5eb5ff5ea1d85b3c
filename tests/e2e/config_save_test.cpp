// Saving a configuration of every built deliverable through the exported Fg_saveConfig: the bytes
// of the file, the host's locale, targets that cannot be written, and keys whose live value cannot
// be read.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "comma_locale.h"
#include "config_session.h"
#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"

namespace {

using kor_test::ConfigSession;
using kor_test::kFileAccess;
using kor_test::linesOf;
using kor_test::readFile;

// The header and port section of a saved file of deliverable `name`.
std::string header(const std::string& name) {
  return "[Kamerasektion]\n"
         "\n"
         "ConfigFileVersion=2.0;\n"
         "Hersteller='Quolex Systems';\n"
         "Typ='" +
         name +
         "';\n"
         "Version='2.5';\n"
         "LoadAppletId=0;\n"
         "AktivePort=0;\n"
         "\n"
         "[Port A]\n";
}

class ConfigSave : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigSave() : ConfigSession(kor_test::libraryPath(GetParam())) {}
  const kor_test::DeliverableTables& tables() { return kor_test::tablesFor(GetParam()); }
  bool has(const char* name) { return id(name) > 0; }
};

TEST_P(ConfigSave, RightAfterStartUpTheFileHoldsTheHeaderAndEveryKey) {
  const std::string text = saved();
  const std::string head = header(GetParam()) + "FG_TIMEOUT=1000000;\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  const std::string lastKey = "\n" + tables().configKeys.back().name + "=";
  EXPECT_EQ(text.rfind(lastKey), text.rfind('\n', text.size() - 2)) << lastKey;
  // Ten lines of header and section, a line for each key its design counts, each ended by a bare
  // line feed.
  EXPECT_EQ(linesOf(text).size(), 10 + tables().configCounts.written);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  // The deliverable's lines (values read back from the design at its clock's resolution, in
  // twelve digits where they read back to the same double).
  for (const char* line : tables().numbers.savedLines) {
    EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  }
}

TEST_P(ConfigSave, ACommaDecimalHostLocaleWritesAndReadsTheSameNumbers) {
  // The processing gain where the deliverable has lookup tables, and the trigger input's debounce
  // as the design rounds it where it has one.
  const bool gain = kor_test::hasArea(GetParam(), kor_test::kLookupTables);
  const std::string debounce = tables().numbers.halfDebounceSaved;
  const double debounceValue = debounce.empty() ? 0 : std::stod(debounce);  // read in the C locale
  if (!gain && debounce.empty())
    GTEST_SKIP() << GetParam() << " has neither lookup tables nor a debounce";
  if (gain) {
    ASSERT_EQ(set("FG_PROCESSING_GAIN", 1.5), 0);
  }
  if (!debounce.empty()) {
    ASSERT_EQ(set("FG_TRIGGERIN_DEBOUNCE", 0.5), 0);
  }
  const std::string inC = saved();
  if (gain) {
    ASSERT_NE(inC.find("\nFG_PROCESSING_GAIN=1.5;\n"), std::string::npos);
  }
  if (!debounce.empty()) {
    ASSERT_NE(inC.find("\nFG_TRIGGERIN_DEBOUNCE=" + debounce + ";\n"), std::string::npos);
  }

  kor_test::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale on this host";
  EXPECT_EQ(saved(), inC);

  if (gain) {
    ASSERT_EQ(set("FG_PROCESSING_GAIN", 1.0), 0);
  }
  if (!debounce.empty()) {
    ASSERT_EQ(set("FG_TRIGGERIN_DEBOUNCE", 1.0), 0);
  }
  ASSERT_EQ(loadText(inC), 0);
  if (gain) {
    EXPECT_DOUBLE_EQ(getDouble("FG_PROCESSING_GAIN"), 1.5);
  }
  if (!debounce.empty()) {
    EXPECT_DOUBLE_EQ(getDouble("FG_TRIGGERIN_DEBOUNCE"), debounceValue);
  }
  // The host's locale stays as the host set it.
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1,5");
}

TEST_P(ConfigSave, TargetsThatCannotBeWrittenAreFileAccessErrors) {
  const std::string full = dir.path("full.mcf");
  std::filesystem::create_directory(dir.path("folder.mcf"));
  const bool haveFullDevice = std::filesystem::exists("/dev/full");
  if (haveFullDevice) std::filesystem::create_symlink("/dev/full", full);

  struct Case {
    std::string path;
    const char* why;
  };
  std::vector<Case> cases = {{dir.path("settings.txt"), "no .mcf in the path"},
                             {dir.path("missing/settings.mcf"), "a folder that does not exist"},
                             {dir.path("folder.mcf"), "a folder"}};
  if (haveFullDevice) cases.push_back({full, "every write fails"});
  for (const Case& c : cases) {
    ASSERT_EQ(set("FG_WIDTH", int32_t{512}), 0);
    EXPECT_EQ(save(c.path), kFileAccess) << c.why;
    EXPECT_EQ(session.lastError(), kFileAccess) << c.why;
  }
  EXPECT_FALSE(kor_test::fileExists(dir.path("settings.txt")));
}

// A save never damages the file it replaces. Here the design reports a debug file name whose
// key line the file format cannot hold: the save is refused and the old file stays, loadable.
TEST_P(ConfigSave, ARefusedSaveKeepsTheOldFile) {
  const std::string path = dir.path("kept.mcf");
  ASSERT_EQ(save(path), 0);
  const std::string before = readFile(path);
  const std::string tooLong(255 - std::string("FG_DEBUGFILE='';").size() + 1, 'n');
  ASSERT_EQ(moxtest::presetText("Device1_Process0_Debug_CameraInput_DebugFile", tooLong.c_str()), 0);
  EXPECT_NE(save(path), 0);
  MoxTest_clearPresets();
  EXPECT_EQ(readFile(path), before);
  for (const std::string& name : dir.names()) EXPECT_NE(name[0], '.') << "left beside it: " << name;
  EXPECT_EQ(load(path), 0);
}

// The setters of the saved texts refuse a value whose key line could not be saved (255
// characters at most); the longest one they take is saved and loaded again.
TEST_P(ConfigSave, TextsThatCouldNeverBeSavedAreRefusedBySetting) {
  // The debug inserter's file where the catalogue lists it, the lookup tables' where the deliverable
  // has them.
  const bool tables = kor_test::hasArea(GetParam(), kor_test::kLookupTables);
  for (const auto& [key, present] : {std::pair<const char*, bool>{"FG_DEBUGFILE", has("FG_DEBUGFILE")},
                                     std::pair<const char*, bool>{"FG_LUT_CUSTOM_FILE", tables}}) {
    SCOPED_TRACE(key);
    if (!present) continue;
    const std::size_t longest = 255 - (std::string(key) + "='';").size();
    EXPECT_EQ(setText(key, std::string(longest + 1, 'x').c_str()), ERR_OUT_OF_RANGE);
    const std::string value = "/" + std::string(longest - 1, 'y');
    ASSERT_EQ(setText(key, value.c_str()), 0);
    const std::string path = dir.path("longest.mcf");
    ASSERT_EQ(save(path), 0);
    EXPECT_NE(readFile(path).find("\n" + std::string(key) + "='" + value + "';\n"), std::string::npos);
    ASSERT_EQ(setText(key, ""), 0);
    EXPECT_EQ(load(path), 0);
    char text[1024] = {};
    EXPECT_EQ(session.fn().Fg_getParameterWithType(session.fg(), id(key), text, 0, VALTYPE_STRING), 0);
    EXPECT_EQ(std::string(text), value);
  }
}

TEST_P(ConfigSave, AKeyThatTheLoadReadsIsWrittenFromItsStoredValueWhenItsReadFails) {
  // The trigger input's debounce where the deliverable has one.
  const bool debounce = has("FG_TRIGGERIN_DEBOUNCE");
  ASSERT_EQ(setText("FG_DEBUGFILE", "/images/in.tif"), 0);
  if (debounce) {
    ASSERT_EQ(set("FG_TRIGGERIN_DEBOUNCE", 0.5), 0);
  }
  MoxTest_injectFault("Device1_Process0_Debug_CameraInput_OperationMode", MOX_OP_READ, ERR_INTERNAL, -1);
  MoxTest_injectFault("Device1_Process0_Debug_CameraInput_DebugFile", MOX_OP_READ | MOX_OP_LOOKUP,
                      ERR_INTERNAL, -1);
  MoxTest_injectFault("Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period", MOX_OP_READ,
                      ERR_INTERNAL, -1);
  const std::string text = saved();
  MoxTest_clearFaults();

  // Read back by the load: from the stored values. Only shown, never read back: left out.
  EXPECT_NE(text.find("\nFG_DEBUGFILE='/images/in.tif';\n"), std::string::npos);
  if (debounce) {
    EXPECT_NE(text.find("\nFG_TRIGGERIN_DEBOUNCE=0.5;\n"), std::string::npos);
  }
  EXPECT_EQ(text.find("FG_DEBUGINENABLE="), std::string::npos);
  EXPECT_EQ(linesOf(text).size(), 10 + tables().configCounts.written - 1);
  EXPECT_EQ(loadText(text), 0);
}

// The warning goes to the applet's logger; a fresh copy of the library gets a logging facade
// that writes to this test's log file.
class ConfigSaveWarning : public ::testing::TestWithParam<std::string> {};

// Where the deliverable has the trigger input's debounce.
TEST_P(ConfigSaveWarning, NamesTheKeyAndTheCodeOfTheFailedRead) {
  bool debounce = false;
  for (const kor_test::ListedParameter& p : kor_test::tablesFor(GetParam()).listed)
    debounce = debounce || p.name == "FG_TRIGGERIN_DEBOUNCE";
  if (!debounce) GTEST_SKIP() << "no trigger input debounce";
  kor_test::ScratchDir dir;
  const kor_test::LoggedCopy copy(dir, GetParam());
  ASSERT_TRUE(copy.loaded()) << dlerror();
  MoxTest_reset();
  kor_test::Session session(copy.path());
  ASSERT_EQ(session.start(0), 0);

  MoxTest_injectFault("Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period", MOX_OP_READ,
                      ERR_INTERNAL, -1);
  EXPECT_EQ(session.fn().Fg_saveConfig(session.fg(), dir.path("a.mcf").c_str()), 0);
  MoxTest_reset();
  EXPECT_NE(copy.log().find("|configuration key 'FG_TRIGGERIN_DEBOUNCE' saved from its stored value: "
                            "reading it failed with -2031\n"),
            std::string::npos)
      << copy.log();
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigSave, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);
INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigSaveWarning, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
