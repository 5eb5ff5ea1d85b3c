// The stand-in runtime: reading design images, refusing damaged ones, events and registers.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "build_paths.h"
#include "bixrt/bixrt_design.h"
#include "bixrt/bixrt_test.h"
#include "platform_support.h"

using namespace platformtest;

namespace {

// Parses the demo image directly and checks most item kinds. Parameters are picked by position, so
// the indices follow the order the parser keeps.
TEST(DesignImage, ReadsEveryKindOfItem) {
  std::string error;
  auto d = standin::parseDesign(kDemoDesign.data(), kDemoDesign.size(), &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->name, "Demo");
  ASSERT_EQ(d->params.size(), 10u);
  const standin::DesignParam& x = d->params[0];
  EXPECT_EQ(x.name, "XLength");
  EXPECT_EQ(x.type, standin::ParamType::U32);
  EXPECT_EQ(x.access, standin::ParamAccess::Write);
  EXPECT_EQ(x.start.u, 1024u);
  // hasRange and the maximum show that the range line was attached to XLength.
  EXPECT_TRUE(x.hasRange);
  EXPECT_EQ(x.maximum.u, 8192u);
  EXPECT_EQ(x.unit, "pixel");
  EXPECT_EQ(x.groupPath, std::vector<std::string>{"Image"});
  const standin::DesignParam& bayer = d->params[1];
  ASSERT_EQ(bayer.entries.size(), 2u);
  EXPECT_EQ(bayer.entries[0].symbol, "GreenFollowedByRed");
  EXPECT_EQ(bayer.entries[0].text, "Green followed by red");
  EXPECT_EQ(bayer.entries[1].text, "RedFollowedByGreen");  // the symbol when no text follows
  // A nested group path is split into its names, outermost first.
  EXPECT_EQ(d->params[3].groupPath, (std::vector<std::string>{"Status", "Board"}));
  // The full 64-bit start value survives parsing without truncation.
  EXPECT_EQ(d->params[4].start.u, 0x0123456789abcdefULL);
  EXPECT_EQ(d->params[5].startText, "2024-01-01 12:00");
  EXPECT_EQ(d->params[6].start.i, -5);
  EXPECT_EQ(d->params[8].startText, "");
  // The table size comes from the type's suffix.
  EXPECT_EQ(d->params[9].tableSize, 16u);
  ASSERT_EQ(d->events.size(), 2u);
  EXPECT_EQ(d->events[1].kind, 0);
  ASSERT_EQ(d->registers.size(), 3u);
  // Design registers here are indexed from 0, unlike the runtime's register numbers below.
  EXPECT_EQ(d->registers[1].bits, 64);
  EXPECT_TRUE(d->registers[1].writable);
}

// The text has CR LF line ends, an indented comment, a blank line and no newline after "end". The
// quoted start value keeps its inner spaces, and the '#' inside the quotes does not start a
// comment.
TEST(DesignImage, AcceptsCrLfCommentsAndAMissingLastNewline) {
  const std::string text =
      "KORDESIGN 1\r\n  # comment\r\n\r\nname D\r\nparam T string rw   \" a # b \"  \r\nend";
  auto d = standin::parseDesign(text.data(), text.size());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->params[0].startText, " a # b ");
}

// Each text breaks one rule; every one is refused.
TEST(DesignImage, RefusesEveryMalformedImage) {
  // Each body sits between this head and an "end" line, so the only fault in each text is the one
  // its body adds.
  const std::string head = "KORDESIGN 1\nname D\n";
  const std::vector<std::string> bodies = {
      "parm X u32 rw 1\n",                                 // unknown keyword
      "param X u32 rw 4294967296\n",                       // beyond u32
      "param X i32 rw -2147483649\n",                      // beyond i32
      "param X u32 rw +5\n",                               // sign on unsigned
      "param X u32 rw 12abc\n",                            // not a whole number
      "param X u32 rw 0x\n",                               // hex without digits
      "param X double rw nan\n",                           // not finite
      "param X double rw 1,5\n",                           // comma
      "param X u16 rw 1\n",                                // unknown type
      "param X u32table:0 rw 1\n",                         // empty table
      "param X u32table:1048577 rw 1\n",                   // table too large
      "param X u32 x 1\n",                                 // bad access
      "param X u32 rw\n",                                  // no start value
      "param X u32 rw 1 2\n",                              // extra field
      "param X string rw\n",                               // text without start value
      "param X u32 rw 1\nparam X u32 rw 2\n",              // duplicate parameter
      "param X\xc3\xa9 u32 rw 1\n",                        // byte outside ASCII
      "param X/Y u32 rw 1\n",                              // bad character in a name
      "range Y 0 1 1\n",                                   // range of an unknown parameter
      "param X u32 rw 1\nrange X 5 4 1\n",                 // minimum above maximum
      "param X u32 rw 1\nrange X 2 4 1\n",                 // start outside the range
      "param X u32 rw 1\nrange X 0 4 1\nrange X 0 4 1\n",  // second range
      "param X string rw a\nrange X 0 1 1\n",              // range of a text
      "param X double rw 1\nenum X 1 ONE\n",               // entries on a double
      "param X u32 rw 1\nenum X 0 ZERO\n",                 // start value is no entry
      "param X u32 rw 0\nenum X 0 A\nenum X 0 B\n",        // duplicate entry value
      "event E 1\nevent E 2\n",                            // duplicate event
      "event E x\n",                                       // bad kind
      "register R r 0\n",                                  // width 0
      "register R r 65\n",                                 // width above 64
      "register R w 8\n",                                  // bad direction
      "register R r 8\nregister R rw 8\n",                 // duplicate register
      "group\n",                                           // no group path
      "group A//B\n",                                      // empty group name
      "name E\n",                                          // second name
  };
  // loadText returning null means the image was refused. The body is printed on failure to name
  // the case.
  for (const std::string& body : bodies) {
    const std::string text = head + body + "end\n";
    EXPECT_EQ(loadText(text), nullptr) << body;
  }
  // These faults concern the frame of the image, which the head-and-end wrapping above cannot
  // express. The NUL case passes length 41 so the string keeps the embedded zero byte instead of
  // ending at it.
  const std::vector<std::string> wholes = {
      "",                                                                              // empty
      "KORDESIGN 2\nname D\nend\n",                                                    // other version
      "# comment\nKORDESIGN 1\nname D\nend\n",                                         // magic not first
      "KORDESIGN 1\nparam X u32 rw 1\nend\n",                                          // no name line
      "KORDESIGN 1\nname D\nend\nparam X u32 rw 1\n",                                  // text after end
      "KORDESIGN 1\nname D\nparam X u32 rw 1\n",                                       // no end
      std::string("KORDESIGN 1\nname D\nparam X u32 rw 1\0\nend\n", 41),               // NUL byte
      "KORDESIGN 1\nname D\nparam T string rw " + std::string(5000, 'a') + "\nend\n",  // line too long
  };
  for (const std::string& text : wholes) EXPECT_EQ(loadText(text), nullptr) << text;
  // A null buffer is refused even with a nonzero length.
  EXPECT_EQ(BixLoadDesignFromBuffer(nullptr, 10, 1), nullptr);
}

TEST(DesignImage, RefusesEveryTruncationOfAValidImage) {
  // complete counts up to and including the final "end", leaving out any newline after it. Every
  // shorter prefix is tried, starting at zero bytes.
  const std::size_t complete = kDemoDesign.rfind("end") + 3;
  for (std::size_t n = 0; n < complete; ++n) {
    // Every prefix, including ones cut inside "end", must be refused, so no truncated image passes
    // as a shorter valid one.
    EXPECT_EQ(BixLoadDesignFromBuffer(kDemoDesign.data(), unsigned(n), 1), nullptr) << "length " << n;
  }
  // The image cut right after "end" loads, matching the missing-last-newline case above.
  fpga_design* d = BixLoadDesignFromBuffer(kDemoDesign.data(), unsigned(complete), 1);
  EXPECT_NE(d, nullptr);
  BixUnloadBixFile(d);
}

TEST(DesignRuntime, AnswersAboutEventsAndRegisters) {
  fpga_design* d = loadText(kDemoDesign);
  ASSERT_NE(d, nullptr);
  const BixEvent* e = BixGetEvent(d, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name, "CameraFrameStart");
  EXPECT_EQ(e->eventKind, 1);
#if defined(__i386__)
  // The applet reads the second and fourth 32-bit words of the record.
  const uint32_t* words = reinterpret_cast<const uint32_t*>(e);
  // On 32-bit x86 a pointer fits one word, so word 1 converted back to a pointer must give the
  // name text, and word 3 the kind.
  EXPECT_STREQ(reinterpret_cast<const char*>(uintptr_t(words[1])), "CameraFrameStart");
  EXPECT_EQ(int32_t(words[3]), 1);
#endif
  // Event indices start at 0. Index 2 is past the two events, and negative indices are refused.
  EXPECT_EQ(BixGetEvent(d, 1)->eventKind, 0);
  EXPECT_EQ(BixGetEvent(d, 2), nullptr);
  EXPECT_EQ(BixGetEvent(d, -1), nullptr);

  // Register numbers start at 1: number 0 and number 4 (past the three registers) have no name.
  ASSERT_EQ(BixGetNrOfRegister(d), 3);
  EXPECT_STREQ(BixGetRegisterName(d, 1), "FrameCounter");
  EXPECT_EQ(BixGetRegisterName(d, 0), nullptr);
  EXPECT_EQ(BixGetRegisterName(d, 4), nullptr);
  // Every name resolves to a handle between 0 and 1000000 that differs from its number, so code
  // that mixes numbers and handles fails here.
  for (int i = 1; i <= 3; ++i) {
    const int h = BixGetRegisterByName(d, BixGetRegisterName(d, i));
    EXPECT_GT(h, 0);
    EXPECT_LT(h, 1000000);
    EXPECT_NE(h, i);  // handles are not the register numbers
  }
  const int counter = BixGetRegisterByName(d, "FrameCounter");
  const int stamp = BixGetRegisterByName(d, "Timestamp");
  EXPECT_EQ(BixGetRegisterDirection(d, counter), 0);
  EXPECT_NE(BixGetRegisterDirection(d, stamp), 0);
  EXPECT_EQ(BixGetRegisterBitRange(d, counter), 32);
  EXPECT_EQ(BixGetRegisterBitRange(d, stamp), 64);
  // An unknown name gives handle 0. A register number used as a handle gets width 0.
  EXPECT_EQ(BixGetRegisterByName(d, "Nope"), 0);
  EXPECT_EQ(BixGetRegisterBitRange(d, 1), 0);
  BixUnloadBixFile(d);
  // A design that is gone answers like none.
  EXPECT_EQ(BixGetEvent(d, 0), nullptr);
  EXPECT_EQ(BixGetNrOfRegister(d), -1);
}

TEST(DesignRuntime, CountsLoadsAndUnloads) {
  // The counters are reset but live designs are not, so liveness is measured against the value
  // taken here.
  BixTest_resetCounts();
  const int live = BixTest_liveDesigns();
  fpga_design* a = loadText(kDemoDesign);
  fpga_design* b = loadText(kDemoDesign);
  // Two refusals, unparsable text and a forced failure: both count as failed loads, neither as a
  // load or a live design.
  EXPECT_EQ(loadText("garbage"), nullptr);
  BixTest_failNextLoad();
  EXPECT_EQ(loadText(kDemoDesign), nullptr);
  EXPECT_EQ(BixTest_loadCount(), 2);
  EXPECT_EQ(BixTest_failedLoadCount(), 2);
  EXPECT_EQ(BixTest_liveDesigns(), live + 2);
  BixUnloadBixFile(a);
  BixUnloadBixFile(a);  // twice: counted, not freed again
  // A null unload also counts as bad, giving two with the repeat above. Only a and b count as
  // unloads.
  BixUnloadBixFile(nullptr);
  BixUnloadBixFile(b);
  EXPECT_EQ(BixTest_unloadCount(), 2);
  EXPECT_EQ(BixTest_badUnloadCount(), 2);
  EXPECT_EQ(BixTest_liveDesigns(), live);
}

TEST(DesignRuntime, LoadsADesignFileByNameAndType) {
  // mkdtemp fills in the XXXXXX of the writable buffer and creates the directory.
  char dir[] = "/tmp/kor-bix-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/Demo.bix";
  // The temporary ofstream is flushed and closed at the end of the statement, before the file is
  // loaded.
  std::ofstream(path) << kDemoDesign;
  fpga_design* d = BixLoadBixFileWithType(path.c_str(), 1877, 1);
  EXPECT_NE(d, nullptr);
  EXPECT_EQ(BixTest_lastFileName(), path);
  EXPECT_EQ(BixTest_lastFileType(), 1877);
  EXPECT_EQ(BixTest_lastLoadFlags(), 1);
  BixUnloadBixFile(d);
  // The same file loaded with another type number is refused.
  EXPECT_EQ(BixLoadBixFileWithType(path.c_str(), 1878, 1), nullptr);  // another file type
  EXPECT_EQ(BixLoadBixFileWithType((std::string(dir) + "/Missing.bix").c_str(), 1877, 1), nullptr);
  EXPECT_EQ(BixLoadBixFileWithType(nullptr, 1877, 1), nullptr);
  // The file is removed first, because rmdir only removes an empty directory.
  std::remove(path.c_str());
  rmdir(dir);
}

TEST(DesignRuntime, LoadsTheDeliverablesDesignFile) {
  // A missing file gives empty text, which is refused like the empty image above, so the assertion
  // reports the path and the error.
  const std::string path = kor_test::designDir() + "/KorFrameMosaic.bix";
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto d = standin::parseDesign(text.data(), text.size(), &error);
  ASSERT_TRUE(d) << path << ": " << error;
  EXPECT_EQ(d->name, "KorFrameMosaic");
}

}  // namespace
