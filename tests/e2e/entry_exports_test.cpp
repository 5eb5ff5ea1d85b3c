// The exported functions on a live applet object: the SDK forwarders and what they store,
// shading, string release, the 64-bit zeroing, the record export, the XML length protocol
// and a second Fg_FreeGrabber.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "deliverables.h"
#include "entry_session.h"

namespace {

using kor_test::Session;

// Results the tests expect from the exports in the cases they are named after.
constexpr int kBadHandle = -2001;
constexpr int kBadArgument = -2070;
constexpr int kBadCombination = -2078;
constexpr int kUnsupported = -2130;
constexpr int kNoSpace = -500;
constexpr int kNotApplicable = -2075;

class EntryExports : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    MoxTest_reset();
    ASSERT_EQ(session.start(), 0);
  }
  void TearDown() override { MoxTest_reset(); }

  Session session{kor_test::libraryPath(GetParam())};
  // Its address lets a test check that the SDK received the caller's own pointer, not a copy.
  int marker = 0;  // a value the forwarders pass as their memory argument
};

// args holds the expected values of call.args in order; Fg_getAppletId has none, and its string
// argument is not checked.
struct Forwarder {
  const char* name;
  std::function<int(const MoxAppletExports&, Fg_Struct_s*, void*)> call;
  std::vector<long long> args;  // what the SDK must receive after the handle
};

std::vector<Forwarder> forwarders() {
  return {
      {"Fg_getAppletId", [](auto& fn, auto fg, void*) { return fn.Fg_getAppletId(fg, "ignored"); }, {}},
      {"Fg_getStatusEx",
       [](auto& fn, auto fg, void* m) { return fn.Fg_getStatusEx(fg, 11, -12, 0, m); },
       {11, -12, 0}},
      {"Fg_AcquireEx",
       [](auto& fn, auto fg, void* m) { return fn.Fg_AcquireEx(fg, 0, 21, 22, m); },
       {0, 21, 22}},
      {"Fg_stopAcquireEx",
       [](auto& fn, auto fg, void* m) { return fn.Fg_stopAcquireEx(fg, 0, m, 31); },
       {0, 31}},
      {"Fg_getLastPicNumberEx",
       [](auto& fn, auto fg, void* m) { return fn.Fg_getLastPicNumberEx(fg, 0, m); },
       {0}},
      {"Fg_getLastPicNumberBlockingEx",
       [](auto& fn, auto fg, void* m) { return fn.Fg_getLastPicNumberBlockingEx(fg, 41, 0, 42, m); },
       {41, 0, 42}},
  };
}

TEST_P(EntryExports, ForwardersPassTheirArgumentsToTheInnerHandle) {
  for (const Forwarder& f : forwarders()) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(MoxTest_injectCallResult(f.name, 3, 0), 0);
    f.call(session.fn(), session.fg(), &marker);
    MoxCall call{};
    ASSERT_EQ(MoxTest_lastCall(f.name, &call), 0);
    // The SDK receives the inner handle held by the applet object, which is never the caller's
    // handle.
    EXPECT_EQ(call.fg, MoxTest_latestHandle());
    EXPECT_NE(call.fg, session.fg());
    for (std::size_t i = 0; i < f.args.size(); ++i) {
      EXPECT_EQ(call.args[i], f.args[i]) << i;
    }
    // Fg_getAppletId's lambda passes no memory argument, so there is no pointer to compare.
    if (std::string(f.name) != "Fg_getAppletId") {
      EXPECT_EQ(call.pointer, &marker);
    }
  }
}

TEST_P(EntryExports, ForwardersStoreZeroOrTheSdkErrorNumber) {
  for (const Forwarder& f : forwarders()) {
    SCOPED_TRACE(f.name);
    // A positive result is returned and 0 stored, also after an earlier failure.
    session.fn().Fg_AllocShading(session.fg(), 0, 0);
    ASSERT_EQ(session.lastError(), -1);
    ASSERT_EQ(MoxTest_injectCallResult(f.name, 9, 0), 0);
    EXPECT_EQ(f.call(session.fn(), session.fg(), &marker), 9);
    EXPECT_EQ(session.lastError(), 0);
    // A negative result is returned, and the SDK's error number for the inner handle stored.
    ASSERT_EQ(MoxTest_injectCallResult(f.name, -5, -77), 0);
    EXPECT_EQ(f.call(session.fn(), session.fg(), &marker), -5);
    EXPECT_EQ(session.lastError(), -77);
  }
}

TEST_P(EntryExports, ShadingIsNotSupported) {
  // Allocation answers null and stores -1; each shading call below then returns kUnsupported and
  // replaces that -1.
  EXPECT_EQ(session.fn().Fg_AllocShading(session.fg(), 1, 0), nullptr);
  EXPECT_EQ(session.lastError(), -1);
  const MoxAppletExports& fn = session.fn();
  Fg_Struct_s* fg = session.fg();
  const std::vector<std::function<int()>> calls = {
      [&] { return fn.Fg_FreeShading(fg, nullptr); },
      [&] { return fn.Shad_SetSubValueLine(fg, nullptr, 1, 2, 0.5f); },
      [&] { return fn.Shad_SetMultValueLine(fg, nullptr, 1, 2, 0.5f); },
      [&] { return fn.Shad_SetFixedPatternNoiseLine(fg, nullptr, 1, 2, 1); },
      [&] { return fn.Shad_GetMaxLine(fg, nullptr); },
      [&] { return fn.Shad_GetAccess(fg, nullptr); },
      [&] { return fn.Shad_FreeAccess(fg, nullptr); },
      [&] { return fn.Shad_WriteActLine(fg, nullptr, 3); },
  };
  for (const auto& call : calls) {
    session.fn().Fg_AllocShading(session.fg(), 0, 0);  // stores -1 first
    EXPECT_EQ(call(), kUnsupported);
    EXPECT_EQ(session.lastError(), kUnsupported);
  }
}

TEST_P(EntryExports, StringReleaseOfAnotherTypeIsRefusedWithoutStoring) {
  // Storing -1 first means a lastError still at -1 proves that each refusal stored nothing.
  session.fn().Fg_AllocShading(session.fg(), 0, 0);
  char text[] = "x";
  for (FgParamTypes type : {VALTYPE_STRING, VALTYPE_UINT32, VALTYPE_FIELD_ACCESS}) {
    EXPECT_EQ(session.fn().Fg_freeParameterStringWithType(session.fg(), 100, text, 0, type), kBadCombination);
    EXPECT_EQ(session.lastError(), -1);
  }
}

TEST_P(EntryExports, SixtyFourBitGetsStartFromZero) {
  for (FgParamTypes type : {VALTYPE_INT64, VALTYPE_UINT64}) {
    // All bits set, so any byte the export leaves unwritten would show in the comparison.
    uint64_t value = ~uint64_t{0};
    // An identifier that no route knows: nothing but the zeroing writes the value.
    EXPECT_NE(session.fn().Fg_getParameterWithType(session.fg(), -5, &value, 0, type), 0);
    EXPECT_EQ(value, 0u);
    // A null buffer for a 64-bit type is refused with kBadArgument instead of being zeroed.
    EXPECT_EQ(session.fn().Fg_getParameterWithType(session.fg(), -5, nullptr, 0, type), kBadArgument);
  }
  // For a 32-bit type there is no zeroing, so the buffer keeps every bit set.
  uint64_t untouched = ~uint64_t{0};
  session.fn().Fg_getParameterWithType(session.fg(), -5, &untouched, 0, VALTYPE_UINT32);
  EXPECT_EQ(untouched, ~uint64_t{0});
}

// A C caller can pass any int as the value-type code: one that names no type is refused at the
// export, stored, and reaches no parameter (the value and the caller's buffer stay).
TEST_P(EntryExports, UnknownValueTypeCodesAreRefused) {
  constexpr int kWidth = 100;
  const MoxAppletExports& fn = session.fn();
  uint32_t before = 0;
  ASSERT_EQ(fn.Fg_getParameterWithType(session.fg(), kWidth, &before, 0, VALTYPE_UINT32), 0);
  // The codes cover zero, negatives, values just outside the known types and both int32 limits.
  for (int code : {-1, 0, 7, 21, 4097, 8192, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(code);
    // A width different from the current one, so a set that got through would change the value
    // read at the end.
    uint32_t value = before == 512 ? 256 : 512;
    EXPECT_EQ(fn.Fg_setParameterWithType(session.fg(), kWidth, &value, 0, code), kBadArgument);
    EXPECT_EQ(session.lastError(), kBadArgument);
    uint64_t buffer = ~uint64_t{0};
    EXPECT_EQ(fn.Fg_getParameterWithType(session.fg(), kWidth, &buffer, 0, code), kBadArgument);
    EXPECT_EQ(buffer, ~uint64_t{0});
    fn.Fg_AllocShading(session.fg(), 0, 0);  // stores -1
    char text[] = "x";
    // Releasing with an unknown code gets kBadCombination, the same as a known type that is not a
    // string.
    EXPECT_EQ(fn.Fg_freeParameterStringWithType(session.fg(), kWidth, text, 0, code), kBadCombination);
  }
  uint32_t after = 0;
  ASSERT_EQ(fn.Fg_getParameterWithType(session.fg(), kWidth, &after, 0, VALTYPE_UINT32), 0);
  // An unchanged width proves that none of the refused sets reached the parameter.
  EXPECT_EQ(after, before);
}

TEST_P(EntryExports, RecordsOnlyForPortZeroOfALiveObject) {
  EXPECT_NE(session.fn().Fg_getParameterInfo(session.fg(), 0), nullptr);
  EXPECT_EQ(session.fn().Fg_getParameterInfo(session.fg(), 1), nullptr);
  EXPECT_EQ(session.fn().Fg_getParameterInfo(session.fg(), -1), nullptr);
}

TEST_P(EntryExports, XmlLengthProtocol) {
  const MoxAppletExports& fn = session.fn();
  Fg_Struct_s* fg = session.fg();

  // A non-zero start value shows that the length is really written by the null-buffer query.
  unsigned int needed = 12345;
  ASSERT_EQ(fn.Fg_getParameterInfoXML(fg, 0, nullptr, &needed), 0);
  EXPECT_EQ(session.lastError(), 0);
  // More than one byte means non-empty text plus its NUL.
  ASSERT_GT(needed, 1u);

  // Exactly the size asked for: the text and its NUL.
  std::vector<char> buffer(needed + 8, '#');
  // If needed is 100, the text takes bytes 0 to 98, byte 99 is the NUL, and byte 100 keeps '#'.
  unsigned int length = needed;
  ASSERT_EQ(fn.Fg_getParameterInfoXML(fg, 0, buffer.data(), &length), 0);
  EXPECT_EQ(length, needed);
  EXPECT_EQ(std::strlen(buffer.data()), needed - 1);
  EXPECT_EQ(buffer[needed], '#');  // nothing past the given length
  EXPECT_NE(std::string(buffer.data()).find("<RegisterDescription"), std::string::npos);

  // A larger buffer is filled with NULs to its given length.
  std::vector<char> larger(needed + 8, '#');
  // Given needed + 4, the bytes from the NUL up to index needed + 3 are NUL, while length comes
  // back as needed, not the larger size.
  length = needed + 4;
  ASSERT_EQ(fn.Fg_getParameterInfoXML(fg, 0, larger.data(), &length), 0);
  EXPECT_EQ(length, needed);
  EXPECT_EQ(larger[needed + 3], '\0');
  EXPECT_EQ(larger[needed + 4], '#');

  // One byte short: refused, length and buffer left alone.
  std::vector<char> shortBuffer(needed, '#');
  length = needed - 1;
  EXPECT_EQ(fn.Fg_getParameterInfoXML(fg, 0, shortBuffer.data(), &length), kNoSpace);
  EXPECT_EQ(length, needed - 1);
  EXPECT_EQ(shortBuffer[0], '#');
  EXPECT_EQ(session.lastError(), kNoSpace);

  // A zero length is refused like any other size that is too small.
  length = 0;
  EXPECT_EQ(fn.Fg_getParameterInfoXML(fg, 0, buffer.data(), &length), kNoSpace);
  // Ports other than 0 get kNotApplicable even when the buffer is large enough.
  for (int port : {1, -1}) {
    length = needed;
    EXPECT_EQ(fn.Fg_getParameterInfoXML(fg, port, buffer.data(), &length), kNotApplicable);
    EXPECT_EQ(session.lastError(), kNotApplicable);
  }
  EXPECT_EQ(fn.Fg_getParameterInfoXML(fg, 0, buffer.data(), nullptr), kBadArgument);
}

TEST_P(EntryExports, SecondFreeGrabberFindsNoObject) {
  Fg_Struct_s* fg = session.fg();
  const int handles = MoxTest_liveHandles();
  EXPECT_EQ(session.fn().Fg_FreeGrabber(fg), 0);
  EXPECT_EQ(MoxTest_liveHandles(), handles - 1);
  // Freeing clears the first word of the SDK handle, which is how the second call finds no applet
  // object.
  EXPECT_EQ(*reinterpret_cast<void**>(fg), nullptr);
  EXPECT_EQ(session.fn().Fg_FreeGrabber(fg), kBadHandle);
  EXPECT_EQ(session.fn().Fg_getLastErrorNumber(fg), kBadHandle);
  // The bare handle is freed through the host, and the session's pointer is cleared so that the
  // session no longer refers to it.
  MoxHost_freeHandle(fg);
  session.applet->fg = nullptr;
}

TEST_P(EntryExports, CallsWithoutAnObjectLeaveOtherObjectsAlone) {
  session.fn().Fg_AllocShading(session.fg(), 0, 0);
  // A handle whose first word is null, so no applet object is found through it.
  void* empty[1] = {nullptr};
  Fg_Struct_s* noObject = reinterpret_cast<Fg_Struct_s*>(empty);
  EXPECT_EQ(session.fn().Fg_getAppletId(noObject, nullptr), kBadHandle);
  EXPECT_EQ(session.fn().Fg_FreeShading(nullptr, nullptr), kBadHandle);
  EXPECT_EQ(session.fn().Fg_AllocShading(noObject, 0, 0), nullptr);
  // lastError still reading -1 from the first call shows that the calls without an object stored
  // nothing in the live one.
  EXPECT_EQ(session.lastError(), -1);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, EntryExports, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
