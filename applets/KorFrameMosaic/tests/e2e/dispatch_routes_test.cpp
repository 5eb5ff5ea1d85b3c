// Typed set and get of libKorFrameMosaic through its exports: every route of the two switches,
// the routes to the inner handle and the raw registers, the refusals, and the error record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "deliverables.h"
#include "dispatch_fixture.h"

namespace {

using kor_test::DispatchTest;
using namespace kor_test;

class DispatchRoutes : public DispatchTest {
 protected:
  DispatchRoutes() : DispatchTest("KorFrameMosaic") {}
};

TEST_F(DispatchRoutes, HandlersGetTheValueInTheirOwnType) {
  // Unsigned 32-bit, also when the caller names another type: the first 32 bits count.
  EXPECT_EQ(setNumber<uint32_t>(kWidth, 512, VALTYPE_UINT32), 0);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 512u);
  uint32_t asDouble[2] = {256, 0x7ff00000};
  EXPECT_EQ(set(kWidth, asDouble, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 256u);
  // Signed 32-bit, double, unsigned 64-bit.
  EXPECT_EQ(setNumber<int32_t>(kVantagePoint, 1, VALTYPE_INT32), 0);
  EXPECT_EQ(getNumber<int32_t>(kVantagePoint, VALTYPE_INT32), 1);
  EXPECT_EQ(setNumber<double>(kProcessingGain, 2.5, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(getNumber<double>(kProcessingGain, VALTYPE_DOUBLE), 2.5);
  const uint64_t pixel = (uint64_t{1} << 57) - 1;
  EXPECT_EQ(setNumber<uint64_t>(kDebugWritePixel, pixel, VALTYPE_UINT64), 0);
  EXPECT_EQ(getNumber<uint64_t>(kDebugWritePixel, VALTYPE_UINT64), pixel);
  EXPECT_EQ(setNumber<uint64_t>(kDebugWritePixel, pixel + 1, VALTYPE_UINT64), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getNumber<uint64_t>(kDebugWritePixel, VALTYPE_UINT64), pixel);
  // A text: the value is the text itself.
  EXPECT_EQ(set(kDebugFile, "inject.tif", VALTYPE_STRING), 0);
  EXPECT_EQ(copiedText(kDebugFile), "inject.tif");
}

TEST_F(DispatchRoutes, LookupTableEntriesTakeTheFormOfTheValueType) {
  // One entry with any type but VALTYPE_FIELD_ACCESS, a run with it.
  FieldParameterInt_s entry{77, 5};
  EXPECT_EQ(set(kLutValueRed, &entry, VALTYPE_FIELD_INT), 0);
  uint32_t run[3] = {10, 11, 12};
  FieldParameterAccess access{VALTYPE_UINT32, 6, 3, run};
  EXPECT_EQ(set(kLutValueRed, &access, VALTYPE_FIELD_ACCESS), 0);

  uint32_t back[4] = {};
  FieldParameterAccess read{VALTYPE_UINT32, 5, 4, back};
  EXPECT_EQ(get(kLutValueRed, &read, VALTYPE_FIELD_ACCESS), 0);
  EXPECT_EQ(std::vector<uint32_t>(back, back + 4), (std::vector<uint32_t>{77, 10, 11, 12}));
  FieldParameterInt_s one{0, 7};
  EXPECT_EQ(get(kLutValueRed, &one, VALTYPE_UINT32), 0);
  EXPECT_EQ(one.value, 11u);

  // Runs up to the table's end are served, one entry more is refused.
  std::vector<uint32_t> tail(385);
  FieldParameterAccess last{VALTYPE_UINT32, 16000, 384, tail.data()};
  EXPECT_EQ(get(kLutValueGreen, &last, VALTYPE_FIELD_ACCESS), 0);
  last.elementCount = 385;
  EXPECT_EQ(get(kLutValueGreen, &last, VALTYPE_FIELD_ACCESS), ERR_BAD_ARGUMENT);
}

TEST_F(DispatchRoutes, ReadOnlyAndUnknownParametersAreRefused) {
  const uint32_t one = 1;
  struct Case {
    int id;
    int code;
  };
  // Read-only parameters, also the description query the catalogue does not list; then
  // identifiers no route knows: negative ones, 1000000 and, without direct register access,
  // the raw-register range.
  for (const Case c :
       {Case{kCamStatus, ERR_UNAVAILABLE}, Case{kParamDescr, ERR_UNAVAILABLE},
        Case{kApcStopTimeout, ERR_UNAVAILABLE}, Case{kDebugSourceName, ERR_UNAVAILABLE},
        Case{12345, ERR_BAD_ARGUMENT}, Case{-1, ERR_BAD_ARGUMENT}, Case{1000000, ERR_BAD_ARGUMENT},
        Case{1000001, ERR_BAD_ARGUMENT}, Case{2000000, ERR_BAD_ARGUMENT}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(set(c.id, &one, VALTYPE_UINT32), c.code);
    EXPECT_EQ(lastError(), c.code);
  }
  uint32_t value = 0;
  for (int id : {12345, -1, 1000000, 1500000, 2000000}) {
    EXPECT_EQ(get(id, &value, VALTYPE_UINT32), ERR_BAD_ARGUMENT) << id;
  }
}

TEST_F(DispatchRoutes, ADmaIndexWithoutAProcessIsRefused) {
  const uint32_t width = 512;
  uint32_t value = 0;
  EXPECT_EQ(set(kWidth, &width, VALTYPE_UINT32, 1), ERR_BAD_ARGUMENT);
  EXPECT_EQ(get(kWidth, &value, VALTYPE_UINT32, 1), ERR_BAD_ARGUMENT);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 1024u);
  // The process count is answered whatever the DMA index.
  EXPECT_EQ(get(kNrOfProcesses, &value, VALTYPE_UINT32, 5), 0);
  EXPECT_EQ(value, 1u);
}

TEST_F(DispatchRoutes, EveryCallStoresItsResult) {
  const uint32_t tooSmall = 8;
  const uint32_t width = 512;
  EXPECT_EQ(set(kWidth, &tooSmall, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(lastError(), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 1024u);
  EXPECT_EQ(lastError(), 0);
  EXPECT_EQ(set(kWidth, nullptr, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(lastError(), ERR_BAD_ARGUMENT);
  EXPECT_EQ(set(kWidth, &width, VALTYPE_UINT32), 0);
  EXPECT_EQ(lastError(), 0);
  EXPECT_EQ(get(kWidth, nullptr, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(lastError(), ERR_BAD_ARGUMENT);
  // A null value never reaches a route, the inner handle's included.
  EXPECT_EQ(set(2000000 + kTimeout, nullptr, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(lastError(), ERR_BAD_ARGUMENT);
}

TEST_F(DispatchRoutes, StoredValuesAreWrittenInTheirOwnWidth) {
  // Four bytes into a caller's eight: the export clears a 64-bit value first, so the number
  // reads whole; with a 32-bit type the upper bytes stay as they were.
  uint64_t wide = ~uint64_t{0};
  EXPECT_EQ(get(kWidth, &wide, VALTYPE_UINT64), 0);
  EXPECT_EQ(wide, 1024u);
  unsigned char bytes[8];
  std::memset(bytes, 0xa5, sizeof bytes);
  EXPECT_EQ(get(kWidth, bytes, VALTYPE_UINT32), 0);
  uint32_t low = 0;
  std::memcpy(&low, bytes, 4);
  EXPECT_EQ(low, 1024u);
  EXPECT_EQ(std::vector<unsigned char>(bytes + 4, bytes + 8), std::vector<unsigned char>(4, 0xa5));
  // Doubles write eight bytes whatever the type.
  EXPECT_EQ(getNumber<double>(kProcessingGain, VALTYPE_UINT32), 1.0);
}

TEST_F(DispatchRoutes, ConstantsMembersAndTheProcessCount) {
  struct Case {
    int id;
    int32_t value;
  };
  for (const Case c : {Case{kPixelDepth, 14}, Case{300007, 14}, Case{300008, 14}, Case{300006, 0},
                       Case{24020, 2}, Case{24030, 1}, Case{kNrOfProcesses, 1}, Case{kTriggerOutGpo0, 60},
                       Case{kSimulatorWidth, 1024}, Case{kSimulatorFrameGap, 0}}) {
    int code = -1;
    EXPECT_EQ(getNumber<int32_t>(c.id, VALTYPE_INT32, &code, -7), c.value) << c.id;
    EXPECT_EQ(code, 0) << c.id;
  }
}

TEST_F(DispatchRoutes, TheInnerHandleAnswersItsOwnParameters) {
  // Under their own identifier with the caller's type: a 64-bit read writes eight bytes.
  uint64_t dmas = ~uint64_t{0};
  const unsigned calls = MoxTest_callCount("Fg_getParameterWithType");
  EXPECT_EQ(get(kNrOfDmas, &dmas, VALTYPE_UINT64), 0);
  EXPECT_EQ(dmas, 1u);
  EXPECT_EQ(MoxTest_callCount("Fg_getParameterWithType"), calls + 1);
  // The DMA status always as VALTYPE_UINT32: four bytes, whatever the caller names.
  unsigned char status[8];
  std::memset(status, 0xa5, sizeof status);
  EXPECT_EQ(get(kDmaStatus, status, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(std::vector<unsigned char>(status, status + 8),
            (std::vector<unsigned char>{0, 0, 0, 0, 0xa5, 0xa5, 0xa5, 0xa5}));
  // A refusal of the inner handle is passed on.
  MoxTest_injectFault("FG_NR_OF_DMAS", MOX_OP_READ, ERR_INTERNAL, 1);
  EXPECT_EQ(get(kNrOfDmas, &dmas, VALTYPE_UINT32), ERR_INTERNAL);
  EXPECT_EQ(lastError(), ERR_INTERNAL);
}

TEST_F(DispatchRoutes, IdentifiersAboveTwoMillionGoToTheInnerHandle) {
  // The inner handle's own timeout, under its identifier plus 2000000, in the caller's type.
  EXPECT_EQ(setNumber<uint32_t>(2000000 + kTimeout, 77, VALTYPE_UINT32), 0);
  uint32_t timeout = 0;
  EXPECT_EQ(MoxTest_readValue(nullptr, "FG_TIMEOUT", VALTYPE_UINT32, &timeout), 0);
  EXPECT_EQ(timeout, 77u);
  EXPECT_EQ(getNumber<uint32_t>(2000000 + kTimeout, VALTYPE_UINT32), 77u);
  // The applet's own FG_TIMEOUT is another value.
  EXPECT_EQ(getNumber<uint32_t>(kTimeout, VALTYPE_UINT32), 1000000u);
  // The inner handle's refusal of a read-only parameter is returned and stored.
  const int refused = setNumber<uint32_t>(2000000 + kApcStopTimeout, 5, VALTYPE_UINT32);
  EXPECT_NE(refused, 0);
  EXPECT_EQ(lastError(), refused);
}

TEST(DispatchRawRegisters, TwoMillionIsTheLastRegisterIdentifier) {
  MoxTest_reset();
  ScopedEnv dra("DORN_ENABLE_DRA", "yes");
  Session session(kor_test::libraryPath("KorFrameMosaic"));
  ASSERT_EQ(session.start(kStartValuesOnly), 0);
  auto& fn = session.fn();
  const int narrow = fn.Fg_getParameterIdByName(session.fg(), "DRA_RawControl16");
  const int wide = fn.Fg_getParameterIdByName(session.fg(), "DRA_RawControl33");
  ASSERT_GT(narrow, 1000000);
  ASSERT_GT(wide, 1000000);

  // A register up to 32 bits takes the low word only; a wider one needs a 64-bit type.
  const uint64_t number = 0x1'0000'6789;
  EXPECT_EQ(fn.Fg_setParameterWithType(session.fg(), narrow, &number, 0, VALTYPE_UINT32), 0);
  uint64_t stored = ~uint64_t{0};
  EXPECT_EQ(fn.Fg_getParameterWithType(session.fg(), narrow, &stored, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(stored, 0xffff'ffff'0000'6789u);
  EXPECT_EQ(fn.Fg_setParameterWithType(session.fg(), wide, &number, 0, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(fn.Fg_setParameterWithType(session.fg(), wide, &number, 0, VALTYPE_UINT64), 0);
  uint64_t back = 0;
  EXPECT_EQ(fn.Fg_getParameterWithType(session.fg(), wide, &back, 0, VALTYPE_UINT64), 0);
  EXPECT_EQ(back, number);

  // 2000000 is register 1000000 (none such), 2000001 the inner handle's identifier 1.
  uint32_t value = 0;
  const unsigned calls = MoxTest_callCount("Fg_getParameterWithType");
  EXPECT_EQ(fn.Fg_getParameterWithType(session.fg(), 2000000, &value, 0, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(MoxTest_callCount("Fg_getParameterWithType"), calls);
  const int result = fn.Fg_getParameterWithType(session.fg(), 2000001, &value, 0, VALTYPE_UINT32);
  EXPECT_EQ(MoxTest_callCount("Fg_getParameterWithType"), calls + 1);
  EXPECT_EQ(session.lastError(), result);
  MoxTest_reset();
}

}  // namespace
