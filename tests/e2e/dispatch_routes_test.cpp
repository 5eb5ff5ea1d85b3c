// Typed set and get of every built deliverable through its exports: the routes of the two
// switches in each value type, lookup-table runs, the routes to the inner handle and the raw
// registers, the refusals, and the error record. Start values come from the deliverable's
// tables, bounds from its records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "dispatch_fixture.h"

namespace {

using namespace kor_test;

class DispatchRoutes : public DispatchTest, public ::testing::WithParamInterface<std::string> {
 protected:
  DispatchRoutes() : DispatchTest(GetParam()) {}

  int id(const char* name) { return session.fn().Fg_getParameterIdByName(session.fg(), name); }
  const RegisterInfo* record(int id) {
    return findRecord(session.fn().Fg_getParameterInfo(session.fg(), 0), id);
  }
  // The start value of a stored parameter, as its deliverable's tables give it.
  double startOf(const char* name) {
    for (const StartValue& v : tablesFor(GetParam()).startValues)
      if (v.name == name) return v.start;
    ADD_FAILURE() << name << " has no start value";
    return -1;
  }
  // The first of `names` that the deliverable has, or 0.
  int firstOf(std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (const int found = id(name); found > 0) return found;
    return 0;
  }
  // How many entries a lookup table has: the first index a single-entry read refuses.
  uint32_t tableEntries(int table) {
    uint32_t low = 0, high = 1u << 20;  // low reads, high does not
    while (high - low > 1) {
      const uint32_t middle = low + (high - low) / 2;
      FieldParameterInt_s entry{0, middle};
      (get(table, &entry, VALTYPE_FIELD_INT) == 0 ? low : high) = middle;
    }
    return high;
  }
};

TEST_P(DispatchRoutes, HandlersGetTheValueInTheirOwnType) {
  // Unsigned 32-bit, also when the caller names another type: the first 32 bits count.
  EXPECT_EQ(setNumber<uint32_t>(kWidth, 512, VALTYPE_UINT32), 0);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 512u);
  uint32_t asDouble[2] = {256, 0x7ff00000};
  EXPECT_EQ(set(kWidth, asDouble, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 256u);
  // Signed 32-bit, double, unsigned 64-bit (up to its record's maximum).
  EXPECT_EQ(setNumber<int32_t>(kVantagePoint, 1, VALTYPE_INT32), 0);
  EXPECT_EQ(getNumber<int32_t>(kVantagePoint, VALTYPE_INT32), 1);
  if (kor_test::hasArea(GetParam(), kor_test::kLookupTables)) {
    EXPECT_EQ(setNumber<double>(kProcessingGain, 2.5, VALTYPE_DOUBLE), 0);
    EXPECT_EQ(getNumber<double>(kProcessingGain, VALTYPE_DOUBLE), 2.5);
  }
  const RegisterInfo* pixelRecord = record(kDebugWritePixel);
  ASSERT_NE(pixelRecord, nullptr);
  const uint64_t pixel = pixelRecord->value.u64.maximum;
  EXPECT_GT(pixel, uint64_t{1} << 32);
  // The debug pixel's bound is 2^57 - 1 in every deliverable.
  EXPECT_EQ(pixel, (uint64_t{1} << 57) - 1);
  EXPECT_EQ(setNumber<uint64_t>(kDebugWritePixel, pixel, VALTYPE_UINT64), 0);
  EXPECT_EQ(getNumber<uint64_t>(kDebugWritePixel, VALTYPE_UINT64), pixel);
  if (pixel != ~uint64_t{0}) {
    EXPECT_EQ(setNumber<uint64_t>(kDebugWritePixel, pixel + 1, VALTYPE_UINT64), ERR_OUT_OF_RANGE);
    EXPECT_EQ(getNumber<uint64_t>(kDebugWritePixel, VALTYPE_UINT64), pixel);
  }
  // A text: the value is the text itself.
  EXPECT_EQ(set(kDebugFile, "inject.tif", VALTYPE_STRING), 0);
  EXPECT_EQ(copiedText(kDebugFile), "inject.tif");
}

TEST_P(DispatchRoutes, LookupTableEntriesTakeTheFormOfTheValueType) {
  KOR_SKIP_WITHOUT_AREA(GetParam(), kor_test::kLookupTables);
  // The first table: red where the deliverable has colour tables; the second: green, or the one table.
  const int first = firstOf({"FG_LUT_VALUE_RED", "FG_LUT_VALUE"});
  const int second = firstOf({"FG_LUT_VALUE_GREEN", "FG_LUT_VALUE"});
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  // One entry with any type but VALTYPE_FIELD_ACCESS, a run with it.
  FieldParameterInt_s entry{77, 5};
  EXPECT_EQ(set(first, &entry, VALTYPE_FIELD_INT), 0);
  uint32_t run[3] = {10, 11, 12};
  FieldParameterAccess access{VALTYPE_UINT32, 6, 3, run};
  EXPECT_EQ(set(first, &access, VALTYPE_FIELD_ACCESS), 0);

  uint32_t back[4] = {};
  FieldParameterAccess read{VALTYPE_UINT32, 5, 4, back};
  EXPECT_EQ(get(first, &read, VALTYPE_FIELD_ACCESS), 0);
  EXPECT_EQ(std::vector<uint32_t>(back, back + 4), (std::vector<uint32_t>{77, 10, 11, 12}));
  FieldParameterInt_s one{0, 7};
  EXPECT_EQ(get(first, &one, VALTYPE_UINT32), 0);
  EXPECT_EQ(one.value, 11u);

  // Runs up to the table's end are served, one entry more is refused.
  const uint32_t entries = tableEntries(second);
  EXPECT_GE(entries, 16384u);
  std::vector<uint32_t> tail(385);
  FieldParameterAccess last{VALTYPE_UINT32, entries - 384, 384, tail.data()};
  EXPECT_EQ(get(second, &last, VALTYPE_FIELD_ACCESS), 0);
  last.elementCount = 385;
  EXPECT_EQ(get(second, &last, VALTYPE_FIELD_ACCESS), ERR_BAD_ARGUMENT);
}

TEST_P(DispatchRoutes, ReadOnlyAndUnknownParametersAreRefused) {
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

TEST_P(DispatchRoutes, ADmaIndexWithoutAProcessIsRefused) {
  const uint32_t width = 512;
  uint32_t value = 0;
  EXPECT_EQ(set(kWidth, &width, VALTYPE_UINT32, 1), ERR_BAD_ARGUMENT);
  EXPECT_EQ(get(kWidth, &value, VALTYPE_UINT32, 1), ERR_BAD_ARGUMENT);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), startOf("FG_WIDTH"));
  // The process count is answered whatever the DMA index.
  EXPECT_EQ(get(kNrOfProcesses, &value, VALTYPE_UINT32, 5), 0);
  EXPECT_EQ(value, 1u);
}

TEST_P(DispatchRoutes, EveryCallStoresItsResult) {
  const RegisterInfo* widthRecord = record(kWidth);
  ASSERT_NE(widthRecord, nullptr);
  // Just below the record's minimum, and further below where the deliverable's numbers name a width.
  std::vector<uint32_t> tooSmallWidths = {widthRecord->value.u32.minimum - 1};
  if (const uint32_t further = tablesFor(GetParam()).numbers.widthTooSmall; further != 0)
    tooSmallWidths.push_back(further);
  for (const uint32_t tooSmall : tooSmallWidths) {
    SCOPED_TRACE(tooSmall);
    EXPECT_EQ(set(kWidth, &tooSmall, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
    EXPECT_EQ(lastError(), ERR_OUT_OF_RANGE);
    EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), startOf("FG_WIDTH"));
  }
  const uint32_t width = 512;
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

TEST_P(DispatchRoutes, StoredValuesAreWrittenInTheirOwnWidth) {
  const uint32_t startWidth = static_cast<uint32_t>(startOf("FG_WIDTH"));
  // Four bytes into a caller's eight: the export clears a 64-bit value first, so the number
  // reads whole; with a 32-bit type the upper bytes stay as they were.
  uint64_t wide = ~uint64_t{0};
  EXPECT_EQ(get(kWidth, &wide, VALTYPE_UINT64), 0);
  EXPECT_EQ(wide, startWidth);
  unsigned char bytes[8];
  std::memset(bytes, 0xa5, sizeof bytes);
  EXPECT_EQ(get(kWidth, bytes, VALTYPE_UINT32), 0);
  uint32_t low = 0;
  std::memcpy(&low, bytes, 4);
  EXPECT_EQ(low, startWidth);
  EXPECT_EQ(std::vector<unsigned char>(bytes + 4, bytes + 8), std::vector<unsigned char>(4, 0xa5));
  // Doubles write eight bytes whatever the type (the processing gain, where there are lookup tables).
  if (kor_test::hasArea(GetParam(), kor_test::kLookupTables)) {
    EXPECT_EQ(getNumber<double>(kProcessingGain, VALTYPE_UINT32), startOf("FG_PROCESSING_GAIN"));
  }
}

// Constants, members and the process count read as the deliverable's numbers give them.
TEST_P(DispatchRoutes, ConstantsMembersAndTheProcessCount) {
  const auto& constants = tablesFor(GetParam()).numbers.constants;
  ASSERT_FALSE(constants.empty());
  for (const auto& [parameter, value] : constants) {
    int code = -1;
    EXPECT_EQ(getNumber<int32_t>(id(parameter), VALTYPE_INT32, &code, -7), value) << parameter;
    EXPECT_EQ(code, 0) << parameter;
  }
  EXPECT_EQ(getNumber<int32_t>(kNrOfProcesses, VALTYPE_INT32), 1);
}

TEST_P(DispatchRoutes, TheInnerHandleAnswersItsOwnParameters) {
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

TEST_P(DispatchRoutes, IdentifiersAboveTwoMillionGoToTheInnerHandle) {
  // The inner handle's own timeout, under its identifier plus 2000000, in the caller's type.
  EXPECT_EQ(setNumber<uint32_t>(2000000 + kTimeout, 77, VALTYPE_UINT32), 0);
  uint32_t timeout = 0;
  EXPECT_EQ(MoxTest_readValue(nullptr, "FG_TIMEOUT", VALTYPE_UINT32, &timeout), 0);
  EXPECT_EQ(timeout, 77u);
  EXPECT_EQ(getNumber<uint32_t>(2000000 + kTimeout, VALTYPE_UINT32), 77u);
  // The applet's own FG_TIMEOUT is another value.
  EXPECT_EQ(getNumber<uint32_t>(kTimeout, VALTYPE_UINT32), startOf("FG_TIMEOUT"));
  // The inner handle's refusal of a read-only parameter is returned and stored.
  const int refused = setNumber<uint32_t>(2000000 + kApcStopTimeout, 5, VALTYPE_UINT32);
  EXPECT_NE(refused, 0);
  EXPECT_EQ(lastError(), refused);
}

class DispatchRawRegisters : public ::testing::TestWithParam<std::string> {};

TEST_P(DispatchRawRegisters, TwoMillionIsTheLastRegisterIdentifier) {
  // The design's first writable register of 15 to 32 bits (it holds the low word below) and its
  // first wider one.
  std::string narrowName, wideName;
  for (const DesignRegister& r : designRegisters(GetParam())) {
    if (!r.writable) continue;
    if (r.width >= 15 && r.width <= 32 && narrowName.empty()) narrowName = "DRA_" + r.name;
    if (r.width > 32 && wideName.empty()) wideName = "DRA_" + r.name;
  }
  ASSERT_FALSE(narrowName.empty() || wideName.empty()) << "the design has no such registers";
  MoxTest_reset();
  ScopedEnv dra("DORN_ENABLE_DRA", "yes");
  Session session(libraryPath(GetParam()));
  ASSERT_EQ(session.start(kStartValuesOnly), 0);
  auto& fn = session.fn();
  const int narrow = fn.Fg_getParameterIdByName(session.fg(), narrowName.c_str());
  const int wide = fn.Fg_getParameterIdByName(session.fg(), wideName.c_str());
  ASSERT_GT(narrow, 1000000) << narrowName;
  ASSERT_GT(wide, 1000000) << wideName;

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

INSTANTIATE_TEST_SUITE_P(Deliverables, DispatchRoutes, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);
INSTANTIATE_TEST_SUITE_P(Deliverables, DispatchRawRegisters, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
