// Std_entry end to end: the start-up sequence, its failures with their codes and nothing
// left behind, the design file in place of the embedded image, the direct-access switch,
// and several objects side by side.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "deliverables.h"
#include "entry_session.h"
#include "scratch_dir.h"

namespace {

using kor_test::Loaded;
using kor_test::ScopedChdir;
using kor_test::ScopedEnv;
using kor_test::Session;

// The start code for a refused design, and also for an inner-handle failure whose SDK error number
// is 0.
constexpr int kInitFailed = -100;

class EntryStartup : public ::testing::TestWithParam<std::string> {
 protected:
  // Mock state is reset and both variables are cleared, so each test starts with the embedded
  // design and direct access off, whatever ran before it or the caller's environment.
  void SetUp() override {
    MoxTest_reset();
    unsetenv("__DORN_FORCE_EXTERNAL_BIX");
    unsetenv("DORN_ENABLE_DRA");
  }
  void TearDown() override { MoxTest_reset(); }

  std::string path() const { return kor_test::libraryPath(GetParam()); }
  std::string bixName() const { return GetParam() + ".bix"; }
  // The parameter count of an object made with "DORN_ENABLE_DRA" set to `value` (null: unset).
  int parameterCountWithDra(const char* value) {
    // The variable is set only for this scope, and the session starts inside it, so the count
    // reflects the value seen at start.
    ScopedEnv dra("DORN_ENABLE_DRA", value);
    Session session(path());
    EXPECT_EQ(session.start(), 0);
    return session.fn().Fg_getNrOfParameter(session.fg());
  }
};

// One start must load the embedded design with load flag 1 and make one inner handle with the
// deliverable's .bix name and the caller's whole flag word. Info must then report that board and
// design. Stop must call Fg_FreeGrabber once and bring the counts back.
TEST_P(EntryStartup, MakesTheInnerHandleForTheEmbeddedDesignAndFreesIt) {
  // A snapshot of the loaded design and handle counts. Comparing it afterwards shows that nothing
  // was left behind.
  const Loaded before;
  const unsigned freesBefore = MoxTest_callCount("Fg_FreeGrabber");
  Session session(path());
  ASSERT_EQ(session.start(0x7), 0);
  EXPECT_EQ(session.applet->startError, 0);
  EXPECT_EQ(BixTest_lastLoadFlags(), 1);

  MoxInitArgs init{};
  ASSERT_EQ(MoxTest_lastInit(&init), 0);
  EXPECT_STREQ(init.designFileName, bixName().c_str());
  EXPECT_EQ(init.slaveAware, 1);
  EXPECT_EQ(init.flags, 0x7);  // the whole flag word
  EXPECT_EQ(init.board, session.board());
  EXPECT_EQ(kor_test::infoBoardHandle(path()), session.board());
  EXPECT_EQ(kor_test::infoDesignHandle(path()), init.design);
  EXPECT_EQ(Loaded().designs, before.designs + 1);
  EXPECT_EQ(Loaded().handles, before.handles + 1);
  EXPECT_EQ(session.lastError(), 0);

  EXPECT_EQ(session.stop(), 0);
  EXPECT_EQ(MoxTest_callCount("Fg_FreeGrabber"), freesBefore + 1);
  EXPECT_EQ(Loaded(), before);
  // The handles of the last object stay reported after it is gone.
  EXPECT_EQ(kor_test::infoBoardHandle(path()), init.board);
}

// Each arrangement makes the next load or init fail. Start must return the code, record it in
// startError, give no fg and leave the counts unchanged. An SDK number of 0 becomes kInitFailed,
// so a failure never reads as 0.
TEST_P(EntryStartup, EachFailingStepGivesItsCodeAndLeavesNothing) {
  const struct {
    const char* what;
    void (*arrange)();
    int code;
  } cases[] = {
      {"design refused", [] { BixTest_failNextLoad(); }, kInitFailed},
      {"no inner handle, SDK error number", [] { MoxTest_failNextInit(-4711); }, -4711},
      {"no inner handle, SDK error number 0", [] { MoxTest_failNextInit(0); }, kInitFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded before;
    Session session(path());
    c.arrange();
    EXPECT_EQ(session.start(), c.code);
    EXPECT_EQ(session.applet->startError, c.code);
    EXPECT_EQ(session.fg(), nullptr);
    EXPECT_EQ(Loaded(), before);
  }
}

// With a null error slot, a failing Std_entry still returns null and cleans up. The second call
// has no failure injected, so its object is owned by no Session and is wrapped and freed here by
// hand.
TEST_P(EntryStartup, WithoutAnErrorSlotTheFailureIsOnlyNotDelivered) {
  Session session(path());
  const Loaded before;
  QVdevice* board = MoxHost_newBoard();
  MoxTest_failNextInit(-7);
  EXPECT_EQ(session.fn().Std_entry(board, nullptr, 1), nullptr);
  EXPECT_EQ(Loaded(), before);

  void* object = session.fn().Std_entry(board, nullptr, 1);
  ASSERT_NE(object, nullptr);
  Fg_Struct_s* fg = MoxHost_wrapObject(object);
  EXPECT_EQ(session.fn().Fg_FreeGrabber(fg), 0);
  MoxHost_freeHandle(fg);
  MoxHost_freeBoard(board);
  EXPECT_EQ(Loaded(), before);
}

// The variable only has to be present. With it set, start looks for the .bix in the working folder
// with file type 1877. The first start fails because the folder is empty. Once the file has been
// copied there, the second start loads it once more and passes that name to init.
TEST_P(EntryStartup, ForcedExternalDesignIsLoadedFromTheWorkingFolder) {
  kor_test::ScratchDir folder;
  ScopedChdir inFolder(folder.path(""));
  ScopedEnv force("__DORN_FORCE_EXTERNAL_BIX", "");  // present, even empty
  {
    const Loaded before;
    Session session(path());
    EXPECT_EQ(session.start(), kInitFailed);  // no file here
    EXPECT_STREQ(BixTest_lastFileName(), bixName().c_str());
    EXPECT_EQ(BixTest_lastFileType(), 1877);
    EXPECT_EQ(Loaded(), before);
  }
  folder.write(bixName(), kor_test::readFile(kor_test::designDir() + "/" + bixName()));
  {
    const int loadsBefore = BixTest_loadCount();
    Session session(path());
    ASSERT_EQ(session.start(), 0);
    EXPECT_EQ(BixTest_loadCount(), loadsBefore + 1);
    EXPECT_STREQ(BixTest_lastFileName(), bixName().c_str());
    MoxInitArgs init{};
    ASSERT_EQ(MoxTest_lastInit(&init), 0);
    EXPECT_STREQ(init.designFileName, bixName().c_str());
  }
}

TEST_P(EntryStartup, EmbeddedDesignWithoutTheVariable) {
  kor_test::ScratchDir folder;  // no design file here, and none needed
  ScopedChdir inFolder(folder.path(""));
  // The loader's last file name before start, or empty if none. It must stay the same, since the
  // embedded image involves no file.
  const std::string lastFile = BixTest_lastFileName() != nullptr ? BixTest_lastFileName() : "";
  Session session(path());
  ASSERT_EQ(session.start(), 0);
  EXPECT_EQ(std::string(BixTest_lastFileName() != nullptr ? BixTest_lastFileName() : ""), lastFile);
}

// Only yes, true, on or 1, in any letter case, turn direct access on and add parameters. Padding,
// prefixes, "0", "11" and the empty string leave the count at the unset value.
TEST_P(EntryStartup, DirectRegisterAccessWords) {
  const int off = parameterCountWithDra(nullptr);
  ASSERT_GT(off, 0);
  const int on = parameterCountWithDra("yes");
  EXPECT_GT(on, off);  // the "DRA_" names join the catalogue
  for (const char* word : {"YES", "True", "on", "On", "oN", "1", "tRUE"}) {
    EXPECT_EQ(parameterCountWithDra(word), on) << word;
  }
  for (const char* word : {"", "yes ", " on", "y", "tru", "0", "enabled", "no", "11"}) {
    EXPECT_EQ(parameterCountWithDra(word), off) << '"' << word << '"';
  }
}

// The board that Info reports follows the object set up last. A failing call on the first object
// sets only its own error record. After the first object stops, the second's call reaches the SDK
// with the latest handle.
TEST_P(EntryStartup, TwoObjectsSideBySide) {
  Session first(path());
  Session second(path());
  ASSERT_EQ(first.start(), 0);
  ASSERT_EQ(second.start(), 0);
  EXPECT_NE(first.board(), second.board());
  EXPECT_EQ(kor_test::infoBoardHandle(path()), second.board());  // the last one set up

  // Each keeps its own error record.
  EXPECT_EQ(first.fn().Fg_AllocShading(first.fg(), 0, 0), nullptr);
  EXPECT_EQ(first.lastError(), -1);
  EXPECT_EQ(second.lastError(), 0);

  // Freeing one leaves the other working.
  EXPECT_EQ(first.stop(), 0);
  EXPECT_GE(second.fn().Fg_getAppletId(second.fg(), nullptr), 0);
  EXPECT_EQ(second.lastError(), 0);
  MoxCall call{};
  ASSERT_EQ(MoxTest_lastCall("Fg_getAppletId", &call), 0);
  EXPECT_EQ(call.fg, MoxTest_latestHandle());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, EntryStartup, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
