// The processing curve and the table source: worked values of the curve, the bounds of the
// processing parameters, the LUT type with its access modes, and the white-balance gains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "lut_fixture.h"

namespace {

using kor_test::kLutEntries;
using kor_test::kLutLast;
using kor_test::kLutRegisters;
using kor_test::kLutTop;
using kor_test::thrownCode;

// NaN fails every range comparison, so the bounds cases below expect each processing setter and
// each white-balance setter to refuse it, just as they refuse an infinite gain that lies above its
// maximum.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class LutCurve : public kor_test::LutFixture {
 protected:
  // Takes the four cached processing values as one tuple, so a refused setter can be checked
  // against a single snapshot taken before the call.
  std::tuple<double, double, double, int> processing() {
    const FgQvWrapperImpl& a = applet();
    return {a.value_FG_PROCESSING_OFFSET, a.value_FG_PROCESSING_GAIN, a.value_FG_PROCESSING_GAMMA,
            a.value_FG_PROCESSING_INVERT};
  }
  // Is true only when every entry of table t equals value; the cases with one expected value for
  // the whole curve use it.
  bool tableIs(int t, int32_t value) {
    return std::all_of(table(t), table(t) + kLutEntries, [value](int32_t v) { return v == value; });
  }
};

// With the start values (offset 0, gain 1, gamma 1, no inversion), entry i is i / (entries - 1) *
// scale + 0.5 cut toward zero. Entry 0 gives 0, and the last entry gives scale + 0.5, which is
// below the cut and so ends as the top value.
TEST_F(LutCurve, ProcessorWithStartValuesWritesTheIdentityToEveryTable) {
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_LUT_TYPE_P0(3, true); }), 0);
  for (int t = 0; t < kor_test::kLutTables; ++t) {
    for (int i = 0; i < kLutEntries; ++i)
      ASSERT_EQ(table(t)[i], kor_test::identityEntry(i)) << "table " << t << " entry " << i;
  }
  EXPECT_EQ(table(0)[0], 0);
  EXPECT_EQ(table(0)[kor_test::kLutLast], kLutTop);
  // The computed curve reaches the design as one whole-table write per table, in table order, and
  // the caches hold what was written.
  EXPECT_EQ(writtenNames(), allTables());
  for (const moxtest::Write& w : moxtest::journal()) EXPECT_EQ(w.type, VALTYPE_FIELD_ACCESS);
  EXPECT_TRUE(designHoldsCaches());
  EXPECT_EQ(accessModes(), kProcessorAccess);
  // The record holds the value first and the index second, so this reads entry 1234 back from the
  // first table's cache.
  FieldParameterInt_s entry{0, 1234};
  getEntries(kor_test::kFirstTable, &entry);
  EXPECT_EQ(entry.value, static_cast<uint32_t>(kor_test::identityEntry(1234)));
}

struct CurveCase {
  const char* what;
  // A null here skips the shared points, and the case then relies on its own entries alone.
  const char* points;  // the deliverable's worked points of this curve (kor_cases::kLutCurvePoints)
  double offset, gain, gamma;
  int32_t invert;
  std::vector<std::pair<int, int32_t>> entries;  // index, value
  // Checked with tableIs when it is 0 or more.
  int32_t everyEntry;                            // -1: no single value
};

void PrintTo(const CurveCase& c, std::ostream* os) {
  *os << c.what;
}

class LutCurveCases : public LutCurve, public ::testing::WithParamInterface<CurveCase> {};

// Each setter recomputes every table at once, because startProcessor leaves the type on the
// processor. After the last setter the tables hold the curve of all four values.
TEST_P(LutCurveCases, WorkedValues) {
  const CurveCase& c = GetParam();
  startProcessor();
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_PROCESSING_OFFSET_P0(c.offset, true);
  a.set_sdk_param_FG_PROCESSING_GAIN_P0(c.gain, true);
  a.set_sdk_param_FG_PROCESSING_GAMMA_P0(c.gamma, true);
  a.set_sdk_param_FG_PROCESSING_INVERT_P0(c.invert, true);
  for (const auto& [index, value] : c.entries)
    EXPECT_EQ(table(0)[index], value) << c.what << ", entry " << index;
  for (const kor_cases::LutCurvePoint& p : kor_cases::kLutCurvePoints) {
    if (c.points != nullptr && std::string(p.curve) == c.points) {
      EXPECT_EQ(table(0)[p.index], p.value) << c.what << ", entry " << p.index;
    }
  }
  if (c.everyEntry >= 0) {
    EXPECT_TRUE(tableIs(0, c.everyEntry)) << c.what;
  }
  // The curve is computed once and written to every table, so each other table must match table 0
  // entry for entry.
  for (int t = 1; t < kor_test::kLutTables; ++t) EXPECT_EQ(copyOf(t), copyOf(0)) << c.what << ", table " << t;
  EXPECT_TRUE(designHoldsCaches()) << c.what;
}

// With gamma 0 the exponent is +infinity, so a base below 1 gives 0, a base of exactly 1 gives the
// top value, and a base above 1 gives infinity, which is cut to the top value. In the last case a
// gain of 0 turns each negative sum into -0. Adding 0.0 makes that +0, and pow(+0, -1) is
// +infinity, so every entry is the top value.
INSTANTIATE_TEST_SUITE_P(
    Curve, LutCurveCases,
    ::testing::Values(
        CurveCase{"inverted identity", "inverted identity", 0, 1, 1, 1, {{0, kLutTop}, {kLutLast, 0}}, -1},
        CurveCase{"offset -1: every base at or below 0", nullptr, -1, 1, 1, 0, {}, 0},
        CurveCase{"offset -1 inverted", nullptr, -1, 1, 1, 1, {}, kLutTop},
        CurveCase{"gain 2 saturates from the middle", "gain 2", 0, 2, 1, 0, {{kLutEntries / 2, kLutTop}}, -1},
        CurveCase{
            "gain 16384, offset 1, gamma 0.5: far beyond 32 bits", nullptr, 1, 16384, 0.5, 0, {}, kLutTop},
        CurveCase{"gamma 2", "gamma 2", 0, 1, 2, 0, {{kLutLast, kLutTop}}, -1},
        CurveCase{"gamma 0.5", "gamma 0.5", 0, 1, 0.5, 0, {{1, 0}, {kLutLast, kLutTop}}, -1},
        CurveCase{"gamma 0: infinite exponent",
                  nullptr,
                  0,
                  1,
                  0,
                  0,
                  {{0, 0}, {kLutLast - 1, 0}, {kLutLast, kLutTop}},
                  -1},
        CurveCase{"gamma 0 with bases above 1",
                  nullptr,
                  0.5,
                  1,
                  0,
                  0,
                  {{0, 0}, {kLutEntries / 2 - 1, 0}, {kLutEntries / 2, kLutTop}},
                  -1},
        CurveCase{"offset 0.5", "offset 0.5", 0.5, 1, 1, 0, {{kLutLast, kLutTop}}, -1},
        CurveCase{"gain 0 and a falling curve: every base is zero", nullptr, -1, 0, -1, 0, {}, kLutTop}));

using Setter = std::function<void(FgQvWrapperImpl&, bool)>;
// A code of 0 marks an accepted value, and any other code is the error that a refusal must throw.
struct BoundCase {
  const char* what;
  Setter set;
  int code;
};
Setter offset(double v) {
  return [v](FgQvWrapperImpl& a, bool t) { a.set_sdk_param_FG_PROCESSING_OFFSET_P0(v, t); };
}
Setter gain(double v) {
  return [v](FgQvWrapperImpl& a, bool t) { a.set_sdk_param_FG_PROCESSING_GAIN_P0(v, t); };
}
Setter gamma(double v) {
  return [v](FgQvWrapperImpl& a, bool t) { a.set_sdk_param_FG_PROCESSING_GAMMA_P0(v, t); };
}
Setter invert(int32_t v) {
  return [v](FgQvWrapperImpl& a, bool t) { a.set_sdk_param_FG_PROCESSING_INVERT_P0(v, t); };
}

void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.what;
}

class LutProcessingBounds : public LutCurve, public ::testing::WithParamInterface<BoundCase> {};

// A refused value with throwErrors false must throw nothing and still change nothing. An accepted
// value must rewrite every table because the processor is active.
TEST_P(LutProcessingBounds, RefusalsChangeNothingAcceptedValuesRecomputeTheTables) {
  const BoundCase& c = GetParam();
  startProcessor();
  const auto before = processing();
  EXPECT_EQ(thrownCode([&] { c.set(applet(), true); }), c.code) << c.what;
  if (c.code != 0) {
    EXPECT_EQ(processing(), before) << c.what;
    EXPECT_TRUE(writtenNames().empty()) << c.what;
    EXPECT_EQ(thrownCode([&] { c.set(applet(), false); }), 0) << c.what;
    EXPECT_EQ(processing(), before) << c.what;
  } else {
    EXPECT_EQ(writtenNames(), allTables()) << c.what;
  }
}

// Offset and gamma bounds are inclusive at both ends, while invert takes only the OnOff values 0
// and 1.
INSTANTIATE_TEST_SUITE_P(
    Bounds, LutProcessingBounds,
    ::testing::Values(
        BoundCase{"offset -1", offset(-1), 0}, BoundCase{"offset 1", offset(1), 0},
        BoundCase{"offset below -1", offset(-1.0000001), ERR_OUT_OF_RANGE},
        BoundCase{"offset above 1", offset(1.0000001), ERR_OUT_OF_RANGE},
        BoundCase{"offset NaN", offset(kNaN), ERR_OUT_OF_RANGE}, BoundCase{"gain 0", gain(0), 0},
        BoundCase{"gain at its maximum", gain(kor_cases::kGainMaximum), 0},
        BoundCase{"gain half above its maximum", gain(kor_cases::kGainMaximum + 0.5), ERR_OUT_OF_RANGE},
        BoundCase{"gain -0.1", gain(-0.1), ERR_OUT_OF_RANGE},
        BoundCase{"gain infinite", gain(kInfinity), ERR_OUT_OF_RANGE},
        BoundCase{"gain NaN", gain(kNaN), ERR_OUT_OF_RANGE}, BoundCase{"gamma -1000", gamma(-1000), 0},
        BoundCase{"gamma 1000", gamma(1000), 0},
        BoundCase{"gamma above 1000", gamma(1000.0001), ERR_OUT_OF_RANGE},
        BoundCase{"gamma NaN", gamma(kNaN), ERR_OUT_OF_RANGE}, BoundCase{"invert On", invert(1), 0},
        BoundCase{"invert 2", invert(2), ERR_OUT_OF_RANGE},
        BoundCase{"invert -1", invert(-1), ERR_OUT_OF_RANGE}));

// The custom file path is still empty, so loadLutFile_P0 returns before any write and only the
// access modes change.
TEST_F(LutCurve, UserFileKeepsProcessingValuesUntilTheProcessorReturns) {
  startProcessor();
  applet().set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeUserFile, true);
  EXPECT_TRUE(writtenNames().empty()) << "an empty file path loads nothing";
  EXPECT_EQ(accessModes(), kUserFileAccess);

  // Under the user-file type a processing value is stored but not applied, so the tables keep the
  // identity.
  applet().set_sdk_param_FG_PROCESSING_GAIN_P0(4.0, true);
  EXPECT_EQ(applet().value_FG_PROCESSING_GAIN, 4.0);
  EXPECT_TRUE(writtenNames().empty());
  EXPECT_EQ(table(0)[1000], kor_test::identityEntry(1000));

  applet().set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeProcessor, true);
  for (const kor_cases::LutCurvePoint& p : kor_cases::kLutCurvePoints) {
    if (std::string(p.curve) == "gain 4") {
      EXPECT_EQ(table(0)[p.index], p.value);
    }
  }
  // With gain 4, entry entries / 4 has a base of 4 * (entries / 4) / (entries - 1), which is above
  // 1. That cuts it to the top value.
  EXPECT_EQ(table(kor_test::kLastTable)[kLutEntries / 4], kLutTop);
  EXPECT_EQ(writtenNames(), allTables());
  EXPECT_EQ(accessModes(), kProcessorAccess);
}

// The caches follow the design: the new curve is computed aside and taken over only when every
// table took it; a table written before the refused one gets its old entries back.
TEST_F(LutCurve, RefusedTableWriteRestoresTheParameterAndStopsTheWrites) {
  // failNext makes the next write to the second table's register throw -4711.
  startProcessor();
  const auto before = tables();
  failNext(kLutRegisters[kor_test::kSecondTable], -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_PROCESSING_GAIN_P0(2.0, true); }), -4711);
  EXPECT_EQ(applet().value_FG_PROCESSING_GAIN, 1.0);
  // No table is written after the refused one; those written before it get their entries back.
  std::vector<std::string> expected = tablesBefore(kor_test::kSecondTable);
  // The first pass reaches the tables before the refused one. The rollback then writes those same
  // tables again from their unchanged caches, and the refused write is never journaled.
  for (const std::string& putBack : tablesBefore(kor_test::kSecondTable)) expected.push_back(putBack);
  EXPECT_EQ(writtenNames(), expected);
  EXPECT_EQ(tables(), before);
  EXPECT_TRUE(designHoldsCaches());

  // With throwErrors false the refusal is swallowed, but RestoreOnFailure still puts invert back
  // to 0.
  failNext(kLutRegisters[0], -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_PROCESSING_INVERT_P0(1, false); }), 0);
  EXPECT_EQ(applet().value_FG_PROCESSING_INVERT, 0);
}

TEST_F(LutCurve, LutTypeRefusalsKeepTypeAndAccessModes) {
  startProcessor();
  // The value 1 is no row of KorLutTypes, so the type check refuses it before any table or access
  // mode is touched.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_LUT_TYPE_P0(1, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_LUT_TYPE, 3);
  EXPECT_EQ(accessModes(), kProcessorAccess);
  EXPECT_TRUE(writtenNames().empty());

  applet().set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeUserFile, true);
  // Returning to the processor fails at the first table write. Because applyLutTypeAccess runs
  // only after the writes, the access modes stay those of the user file.
  failNext(kLutRegisters[0], -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_LUT_TYPE_P0(3, true); }), -4711);
  EXPECT_EQ(applet().value_FG_LUT_TYPE, FgQvWrapperImpl::kLutTypeUserFile);
  EXPECT_EQ(accessModes(), kUserFileAccess);
}

// The white-balance gains: bounds, the double written to each coefficient, and the old gain back after
// a refused write.
TEST_F(LutCurve, WhiteBalanceGains) {
  // Each gain's setter and cached member are reached through member pointers, so one loop covers
  // every coefficient that KOR_CASES_WHITE_BALANCE lists.
  struct Gain {
    void (FgQvWrapperImpl::*set)(double, bool);
    double FgQvWrapperImpl::*value;
    const char* coefficient;
  };
  const std::vector<Gain> gains = {
#define KOR_CASES_GAIN(sdk, coefficient) \
  {&FgQvWrapperImpl::set_sdk_param_##sdk##_P0, &FgQvWrapperImpl::value_##sdk, coefficient},
      KOR_CASES_WHITE_BALANCE(KOR_CASES_GAIN)
#undef KOR_CASES_GAIN
  };
  if (gains.empty()) GTEST_SKIP() << "no white balance in this deliverable";
  FgQvWrapperImpl& a = applet();
  for (const Gain& g : gains) {
    SCOPED_TRACE(g.coefficient);
    MoxTest_clearJournal();
    // This value is accepted while 4.0 is refused, so the inclusive maximum lies between the two.
    // The value's exact binary form lets the written text match it digit for digit.
    EXPECT_EQ(thrownCode([&] { (a.*g.set)(3.9990234375, true); }), 0);
    EXPECT_EQ(a.*g.value, 3.9990234375);
    EXPECT_EQ(moxtest::writesOf(g.coefficient), std::vector<std::string>{"3.9990234375"});
    for (double refused : {4.0, -0.001, kNaN}) {
      EXPECT_EQ(thrownCode([&] { (a.*g.set)(refused, true); }), ERR_OUT_OF_RANGE) << refused;
    }
    EXPECT_EQ(thrownCode([&] { (a.*g.set)(0.0, true); }), 0);
    failNext(g.coefficient, -4711);
    EXPECT_EQ(thrownCode([&] { (a.*g.set)(2.0, true); }), -4711);
    EXPECT_EQ(a.*g.value, 0.0);
    // The refused values and the failed 2.0 leave no journal entry, so only the two accepted
    // writes appear.
    EXPECT_EQ(moxtest::writesOf(g.coefficient), (std::vector<std::string>{"3.9990234375", "0"}));
    EXPECT_EQ(writtenNames().size(), 2u) << "no other design parameter is written";
  }
}

}  // namespace
