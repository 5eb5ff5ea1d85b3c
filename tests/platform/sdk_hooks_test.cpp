// The stand-in SDK's test hooks (journal, faults, presets, current values, init
// arguments, call records), its simulated acquisition and its configuration file.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform_support.h"

using namespace platformtest;

namespace {

// Only writes the SDK accepts reach the journal, in call order, each with its type and its value
// as text. A table run is written as "[first..last]=values", so first index 4 with count 3 gives
// "[4..6]=10,11,12". A single entry {99, 0} gives "[0]=99". A write by raw identifier 600 is
// journalled under the name FG_TIMEOUT.
TEST_F(InnerHandleTest, JournalsTakenWritesInOrderWithTheirText) {
  uint32_t width = 512;
  int32_t bayer = 1;
  double gain = 0.1;
  uint32_t run[3] = {10, 11, 12};
  FieldParameterAccess access{VALTYPE_UINT32, 4, 3, run};
  FieldParameterInt_s one{99, 0};
  ASSERT_EQ(Fg_setParameterWithType(fg, id("XLength"), &width, 0, VALTYPE_UINT32), 0);
  // 3 lies outside XLength's range.
  width = 3;  // refused: not in the journal
  ASSERT_EQ(Fg_setParameterWithType(fg, id("XLength"), &width, 0, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  ASSERT_EQ(Fg_setParameterWithType(fg, id("BayerInit"), &bayer, 0, VALTYPE_INT32), 0);
  ASSERT_EQ(Fg_setParameterWithType(fg, id("Gain"), &gain, 0, VALTYPE_DOUBLE), 0);
  ASSERT_EQ(Fg_setParameterWithType(fg, id("Path"), "a b", 0, VALTYPE_STRING), 0);
  ASSERT_EQ(Fg_setParameterWithType(fg, id("LUT"), &access, 0, VALTYPE_FIELD_ACCESS), 0);
  ASSERT_EQ(Fg_setParameterWithType(fg, id("LUT"), &one, 0, VALTYPE_FIELD_INT), 0);
  width = 30;
  ASSERT_EQ(Fg_setParameterWithType(fg, 600, &width, 0, VALTYPE_UINT32), 0);

  const std::vector<moxtest::Write> j = moxtest::journal();
  // Seven calls succeeded, so there are seven entries; the refused write of 3 between them takes
  // no slot.
  ASSERT_EQ(j.size(), 7u);
  const std::pair<const char*, const char*> expected[] = {
      {"XLength", "512"},         {"BayerInit", "1"}, {"Gain", "0.1"},     {"Path", "a b"},
      {"LUT", "[4..6]=10,11,12"}, {"LUT", "[0]=99"},  {"FG_TIMEOUT", "30"}};
  for (std::size_t i = 0; i < j.size(); ++i) {
    EXPECT_EQ(j[i].name, expected[i].first);
    EXPECT_EQ(j[i].value, expected[i].second);
  }
  EXPECT_EQ(j[1].type, VALTYPE_INT32);
  EXPECT_EQ(j[4].type, VALTYPE_FIELD_ACCESS);
  MoxJournalEntry e;
  // Entries are indexed from 0, so 7 is one past the last and is refused rather than filled.
  EXPECT_EQ(MoxTest_journalEntry(7, &e), ERR_BAD_ARGUMENT);

  MoxTest_clearJournal();
  // Turning the journal off stops only the recording, as the value check below shows.
  MoxTest_enableJournal(0);
  width = 32;
  ASSERT_EQ(Fg_setParameterWithType(fg, id("XLength"), &width, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(MoxTest_journalSize(), 0u);
  EXPECT_EQ(moxtest::valueOf("XLength"), "32");  // the write still took
}

// A long run (a soak test, a host-tool script) never grows the journal without bound: it keeps
// the latest writes.
TEST_F(InnerHandleTest, JournalKeepsTheLatestWritesOnly) {
  const int x = id("XLength");
  constexpr uint32_t kLimit = 65536;
  for (uint32_t k = 0; k < kLimit + 10; ++k) {
    // Even k writes 16 and odd k writes 32, so consecutive entries always differ.
    const uint32_t width = 16 + 16 * (k % 2);
    ASSERT_EQ(Fg_setParameterWithType(fg, x, &width, 0, VALTYPE_UINT32), 0);
  }
  // 65546 writes were made, so the 10 oldest fell out and only the newest kLimit remain.
  EXPECT_EQ(MoxTest_journalSize(), kLimit);
  MoxJournalEntry last;
  // The last slot holds the newest write: k = 65545 is odd, so its text is "32".
  ASSERT_EQ(MoxTest_journalEntry(kLimit - 1, &last), 0);
  EXPECT_STREQ(last.text, "32");  // the write of k = kLimit + 9
  // The journal is reached without a handle, so its 65536 entries would otherwise stay for
  // whatever runs next.
  MoxTest_clearJournal();
}

TEST_F(InnerHandleTest, InjectedFaultsAnswerTheirCodeAndChangeNothing) {
  uint32_t v = 64;
  const int x = id("XLength");
  // The last argument counts uses: the next two XLength writes answer -777.
  MoxTest_injectFault("XLength", MOX_OP_WRITE, -777, 2);
  EXPECT_EQ(Fg_setParameterWithType(fg, x, &v, 0, VALTYPE_UINT32), -777);
  EXPECT_EQ(Fg_getLastErrorNumber(fg), -777);
  EXPECT_EQ(Fg_getParameterWithType(fg, x, &v, 0, VALTYPE_UINT32), 0);  // reads are not affected
  // 1024 is XLength's start value, which the faulted write left untouched.
  EXPECT_EQ(v, 1024u);
  v = 64;
  EXPECT_EQ(Fg_setParameterWithType(fg, x, &v, 0, VALTYPE_UINT32), -777);
  // Both uses are spent, so the third write goes through.
  EXPECT_EQ(MoxTest_pendingFaults(), 0);
  EXPECT_EQ(Fg_setParameterWithType(fg, x, &v, 0, VALTYPE_UINT32), 0);
  // The two faulted writes left no record; only the successful one appears.
  EXPECT_EQ(moxtest::writesOf("XLength"), std::vector<std::string>{"64"});

  // A count of -1 keeps the fault until it is cleared, so all three reads fail.
  MoxTest_injectFault("Temperature", MOX_OP_READ, ERR_INTERNAL, -1);
  double d = 0;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Fg_getParameterWithType(fg, id("Temperature"), &d, 0, VALTYPE_DOUBLE), ERR_INTERNAL);
  MoxTest_clearFaults();
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Temperature"), &d, 0, VALTYPE_DOUBLE), 0);

  // A lookup fault with code 0 makes the name lookup answer 0 once; the next lookup gets the real
  // identifier.
  MoxTest_injectFault("Mirror", MOX_OP_LOOKUP, 0, 1);
  EXPECT_EQ(id("Mirror"), 0);
  EXPECT_GT(id("Mirror"), 0);
}

TEST_F(InnerHandleTest, PresetValuesAreWhatReadsReport) {
  EXPECT_EQ(moxtest::presetDouble("Temperature", 71.25), 0);
  EXPECT_EQ(moxtest::presetU32("FG_DMASTATUS", 3), 0);
  EXPECT_EQ(moxtest::presetText("BuildTime", "today"), 0);
  double d = 0;
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Temperature"), &d, 0, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(d, 71.25);
  uint64_t wide = 0;
  // The test expects a 64-bit read of raw identifier 24092 to report 3, the value preset for
  // FG_DMASTATUS above.
  EXPECT_EQ(Fg_getParameterWithType(fg, 24092, &wide, 0, VALTYPE_UINT64), 0);
  EXPECT_EQ(wide, 3u);
  char text[16] = {};
  EXPECT_EQ(Fg_getParameterWithType(fg, id("BuildTime"), text, 0, VALTYPE_STRING), 0);
  EXPECT_STREQ(text, "today");
  // Presets win over writes, and reach handles made later.
  EXPECT_EQ(moxtest::presetI32("Offset", -1), 0);
  int64_t offset = 9;
  // The write itself succeeds and is stored (as readValue shows), but the read reports the preset
  // -1.
  EXPECT_EQ(Fg_setParameterWithType(fg, id("Offset"), &offset, 0, VALTYPE_INT64), 0);
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Offset"), &offset, 0, VALTYPE_INT64), 0);
  EXPECT_EQ(offset, -1);
  int64_t stored = 0;
  EXPECT_EQ(MoxTest_readValue(fg, "Offset", VALTYPE_INT64, &stored), 0);
  EXPECT_EQ(stored, 9);
  // Presets are not tied to fg: a handle made afterwards reads them too.
  Fg_Struct_s* later = Fg_InitHandle("Demo.bix", board, design);
  EXPECT_EQ(
      Fg_getParameterWithType(later, Fg_getParameterIdByName(later, "Temperature"), &d, 0, VALTYPE_DOUBLE),
      0);
  EXPECT_EQ(d, 71.25);
  EXPECT_EQ(Fg_FreeGrabber(later), 0);
  MoxTest_clearPreset("Temperature");
  EXPECT_EQ(Fg_getParameterWithType(fg, id("Temperature"), &d, 0, VALTYPE_DOUBLE), 0);
  // With the preset gone, reads fall back to Temperature's stored value 42.5.
  EXPECT_EQ(d, 42.5);
  // Presets take only plain values: a table type or a null value is refused.
  EXPECT_EQ(MoxTest_preset("X", VALTYPE_FIELD_INT, &d), ERR_BAD_ARGUMENT);
  EXPECT_EQ(MoxTest_preset("X", VALTYPE_UINT32, nullptr), ERR_BAD_ARGUMENT);
}

TEST_F(InnerHandleTest, ReadsCurrentValuesByName) {
  uint64_t dna = 0;
  EXPECT_EQ(MoxTest_readValue(nullptr, "DNA", VALTYPE_UINT64, &dna), 0);  // the latest handle
  EXPECT_EQ(dna, 0x0123456789abcdefULL);
  EXPECT_EQ(MoxTest_readValue(fg, "Nope", VALTYPE_UINT64, &dna), ERR_BAD_ARGUMENT);
  char small[5];
  // "1024" needs five bytes with its terminator, so four bytes are too few and nothing is copied.
  EXPECT_EQ(MoxTest_readText(fg, "XLength", small, 4), ERR_NO_SPACE);
  EXPECT_EQ(MoxTest_readText(fg, "XLength", small, sizeof small), 0);
  EXPECT_STREQ(small, "1024");
}

TEST_F(InnerHandleTest, RecordsTheArgumentsOfTheLastInit) {
  MoxInitArgs a;
  ASSERT_EQ(MoxTest_lastInit(&a), 0);
  EXPECT_STREQ(a.designFileName, "Demo.bix");
  EXPECT_EQ(a.board, board);
  EXPECT_EQ(a.design, design);
  // With a board given the init is recorded as slave-aware; the init below passes a null board and
  // records 0.
  EXPECT_EQ(a.slaveAware, 1);
  EXPECT_EQ(a.handle, fg);
  Fg_Struct_s* other = Fg_InitHandle("Other.bix", nullptr, design);
  ASSERT_EQ(MoxTest_lastInit(&a), 0);
  EXPECT_EQ(a.slaveAware, 0);
  EXPECT_EQ(a.flags, 0);
  EXPECT_EQ(a.handle, other);
  // The latest handle is the most recent live init. Freeing other makes fg the latest again.
  EXPECT_EQ(MoxTest_latestHandle(), other);
  EXPECT_EQ(Fg_FreeGrabber(other), 0);
  EXPECT_EQ(MoxTest_latestHandle(), fg);
}

TEST_F(InnerHandleTest, SimulatesAnAcquisition) {
  EXPECT_EQ(Fg_getLastPicNumberEx(fg, 0, nullptr), MOX_ERR_NOT_ACQUIRING);
  // Only DMA index 0 is simulated.
  EXPECT_EQ(Fg_AcquireEx(fg, 1, 3, 0, nullptr), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_AcquireEx(fg, 0, 3, 0, nullptr), 0);
  EXPECT_EQ(Fg_AcquireEx(fg, 0, 3, 0, nullptr), MOX_ERR_ACQUISITION_RUNNING);
  EXPECT_EQ(Fg_getLastErrorNumber(fg), MOX_ERR_ACQUISITION_RUNNING);
  EXPECT_EQ(Fg_getStatusEx(fg, MOX_STATUS_ACQUIRING, 0, 0, nullptr), 1);
  // While acquiring, each query delivers one more picture, up to the count asked for in
  // Fg_AcquireEx (3).
  EXPECT_EQ(Fg_getLastPicNumberEx(fg, 0, nullptr), 1);  // one picture per query
  EXPECT_EQ(Fg_getLastPicNumberEx(fg, 0, nullptr), 2);
  EXPECT_EQ(Fg_getLastPicNumberBlockingEx(fg, 3, 0, 1000, nullptr), 3);
  // Only 3 pictures were asked for, so picture 4 never comes and the wait times out.
  EXPECT_EQ(Fg_getLastPicNumberBlockingEx(fg, 4, 0, 1000, nullptr), MOX_ERR_PICTURE_TIMEOUT);
  EXPECT_EQ(Fg_getLastPicNumberEx(fg, 0, nullptr), 3);  // all asked for have come
  EXPECT_EQ(Fg_getStatusEx(fg, MOX_STATUS_LAST_PICTURE, 0, 0, nullptr), 3);
  EXPECT_EQ(Fg_stopAcquireEx(fg, 0, nullptr, 0), 0);
  EXPECT_EQ(Fg_stopAcquireEx(fg, 0, nullptr, 0), MOX_ERR_NOT_ACQUIRING);
  // An unknown status code is refused.
  EXPECT_EQ(Fg_getStatusEx(fg, 99, 0, 0, nullptr), ERR_BAD_ARGUMENT);
  EXPECT_GT(Fg_getAppletId(fg, nullptr), 0);
}

TEST_F(InnerHandleTest, ForwardedCallsCanBeMadeToAnswerAndAreRecorded) {
  // The next Fg_getStatusEx answers -5 and sets the last error to -9001 instead of running its
  // simulation.
  EXPECT_EQ(MoxTest_injectCallResult("Fg_getStatusEx", -5, -9001), 0);
  int memory = 0;
  EXPECT_EQ(Fg_getStatusEx(fg, 11, 22, 0, &memory), -5);
  EXPECT_EQ(Fg_getLastErrorNumber(fg), -9001);
  MoxCall call;
  // The call is recorded with its handle, its integer arguments and its pointer, whatever its
  // answer.
  ASSERT_EQ(MoxTest_lastCall("Fg_getStatusEx", &call), 0);
  EXPECT_EQ(call.fg, fg);
  EXPECT_EQ(call.args[0], 11);
  EXPECT_EQ(call.args[1], 22);
  EXPECT_EQ(call.pointer, &memory);
  EXPECT_EQ(MoxTest_injectCallResult("Fg_AcquireEx", 42, 0), 0);
  EXPECT_EQ(Fg_AcquireEx(fg, 7, 8, 9, nullptr), 42);  // answered without checking anything
  EXPECT_EQ(Fg_getLastErrorNumber(fg), 0);
  // Only known function names can be given a result.
  EXPECT_EQ(MoxTest_injectCallResult("Fg_nothing", 1, 0), ERR_BAD_ARGUMENT);
  const unsigned before = MoxTest_callCount("Fg_AllocShading");
  EXPECT_EQ(Fg_AllocShading(fg, 0, 0), nullptr);
  // Calls are counted even when they only answer null.
  EXPECT_EQ(MoxTest_callCount("Fg_AllocShading"), before + 1);
  // These functions are present but refuse every call.
  EXPECT_EQ(Fg_loadConfig(fg, "x"), ERR_UNSUPPORTED);
  EXPECT_EQ(Shad_GetMaxLine(fg, nullptr), ERR_UNSUPPORTED);
}

TEST_F(InnerHandleTest, SavesItsParametersToAConfigurationFile) {
  // The process id keeps the file apart from those of test processes running side by side.
  const std::string path = "/tmp/kor-platform-config-" + std::to_string(getpid()) + ".txt";
  uint32_t width = 2048;
  ASSERT_EQ(Fg_setParameterWithType(fg, id("XLength"), &width, 0, VALTYPE_UINT32), 0);
  ASSERT_EQ(Fg_saveConfig(fg, path.c_str()), 0);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The file holds one "name = value" line per key: the design name without ".bix", the value just
  // written, and FG_TIMEOUT at its start value.
  EXPECT_NE(text.str().find("design = Demo\n"), std::string::npos);
  EXPECT_NE(text.str().find("XLength = 2048\n"), std::string::npos);
  EXPECT_NE(text.str().find("FG_TIMEOUT = 1000000\n"), std::string::npos);
  std::remove(path.c_str());
  // A folder that does not exist cannot be written, so the save fails with a file error.
  EXPECT_EQ(Fg_saveConfig(fg, "/nonexistent-dir/x.txt"), ERR_FILE_ACCESS);
  EXPECT_EQ(Fg_saveConfig(fg, nullptr), ERR_BAD_ARGUMENT);
}

}  // namespace
