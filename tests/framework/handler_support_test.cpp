// The pieces every handler is built from: the throwErrors frame, restore on failure, record
// updates and the checked conversion of doubles to integers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "framework/handler_support.h"

namespace {

using namespace kor::handler;

// The code a call throws, or 0.
template <class Call>
int code(Call&& call) {
  // Only int throws are caught here; any other exception leaves code() and is reported by the test
  // framework as a failure of the test that called it.
  try {
    call();
  } catch (int thrown) {
    return thrown;
  }
  // A normal return gives 0, so a check that threw 0 itself could not be told apart from one that
  // threw nothing.
  return 0;
}

// Wraps a throw of the given code in run(); with throwErrors false the frame swallows the code and
// this helper returns 0.
int codeOf(bool throwErrors, int code) {
  try {
    run(throwErrors, [&] { throw code; });
  } catch (int thrown) {
    return thrown;
  }
  return 0;
}

TEST(HandlerFrame, CodesLeaveOnlyWithThrowErrors) {
  EXPECT_EQ(codeOf(true, ERR_OUT_OF_RANGE), ERR_OUT_OF_RANGE);
  EXPECT_EQ(codeOf(false, ERR_OUT_OF_RANGE), 0);
  // Only int codes are the frame's business.
  EXPECT_THROW(run(false, [] { throw std::runtime_error("not a code"); }), std::runtime_error);
  // quietly() swallows even a std::runtime_error, which run(false) on the line above lets through.
  EXPECT_NO_THROW(quietly([] { throw std::runtime_error("swallowed"); }));
}

TEST(HandlerFrame, StoredValueComesBackOnlyWhenTheScopeFails) {
  uint32_t member = 5;
  // The scope ends normally, so the guard leaves the new value 7 in place rather than putting back
  // 5.
  run(false, [&] {
    RestoreOnFailure keep(member, 7u);
    EXPECT_EQ(member, 7u);
    EXPECT_EQ(keep.saved(), 5u);
  });
  EXPECT_EQ(member, 7u);
  // The thrown code makes the guard put back 7, the value the member held when the guard was made;
  // run(false) then swallows the code.
  run(false, [&] {
    RestoreOnFailure keep(member, 9u);
    throw static_cast<int>(ERR_BAD_ALIGNMENT);
  });
  EXPECT_EQ(member, 7u);
  // Any exception restores, not only codes.
  EXPECT_THROW(run(true,
                   [&] {
                     // run(true) lets the runtime_error out, but the guard has already restored 7
                     // while the stack unwound.
                     RestoreOnFailure keep(member, 11u);
                     throw std::runtime_error("fault");
                   }),
               std::runtime_error);
  EXPECT_EQ(member, 7u);
}

TEST(HandlerChecks, OrderOfCodesAndTables) {
  // Value first, bound second: 15 is below the minimum 16 and 17 is above the maximum 16.
  EXPECT_EQ(code([] { checkAtLeast(15u, 16u); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(code([] { checkAtMost(17u, 16u); }), ERR_OUT_OF_RANGE);
  // 12 is not a multiple of 8, so ERR_BAD_ALIGNMENT; on the next line a step of 0 accepts 12
  // without a throw.
  EXPECT_EQ(code([] { checkStep(12u, 8u); }), ERR_BAD_ALIGNMENT);
  EXPECT_EQ(code([] { checkStep(12u, 0u); }), 0);
  struct Row {
    int32_t value;
  };
  // checkInTable matches against each row's value field: 3 is found, 4 is not.
  const Row rows[] = {{-1}, {3}};
  EXPECT_EQ(code([&] { checkInTable(rows, 3); }), 0);
  EXPECT_EQ(code([&] { checkInTable(rows, 4); }), ERR_OUT_OF_RANGE);
  // An unsigned value far above INT32_MAX never matches a negative row.
  EXPECT_EQ(code([&] { checkInTable(rows, uint32_t{0xFFFFFFFF}); }), ERR_OUT_OF_RANGE);
  // differenceOrZero stops at 0 instead of wrapping, so 3 minus 10 gives 0u and not a large
  // unsigned value.
  EXPECT_EQ(differenceOrZero(10, 3), 7u);
  EXPECT_EQ(differenceOrZero(3, 10), 0u);
}

TEST(HandlerRecords, MaximaByKindAndLookupsThatNeverInsert) {
  RegisterInfo integer{};
  integer.kind = RI_KIND_UINT;
  RegisterInfo floating{};
  floating.kind = RI_KIND_DOUBLE;
  // The record's kind picks the union member written: u32 for RI_KIND_UINT, dbl for
  // RI_KIND_DOUBLE.
  setRecordMaximum(&integer, 64u);
  setRecordMaximum(&floating, 2.5);
  EXPECT_EQ(integer.value.u32.maximum, 64u);
  EXPECT_EQ(floating.value.dbl.maximum, 2.5);
  setRecordMaximum(&floating, 7u);  // a 32-bit maximum does not touch a double record
  EXPECT_EQ(floating.value.dbl.maximum, 2.5);
  // A null record is accepted without effect.
  setRecordMaximum(nullptr, 1u);
  setRecordAccess(&integer, ACCESS_R);
  EXPECT_EQ(integer.accessMode, ACCESS_R);

  struct Object {
    std::map<int, std::map<int, RegisterInfo*>> registerInfoMap;
  } object;
  object.registerInfoMap[0][100] = &integer;
  setMaximum(object, 100, 32u);
  setAccess(object, 100, ACCESS_RWC);
  EXPECT_EQ(integer.value.u32.maximum, 32u);
  EXPECT_EQ(integer.accessMode, ACCESS_RWC);
  // Id 200 is not in the map; the lookup leaves the inner map at one entry, and recordOf gives
  // nullptr.
  setMaximum(object, 200, 1u);
  EXPECT_EQ(object.registerInfoMap[0].size(), 1u);
  EXPECT_EQ(recordOf(object, 200), nullptr);
}

TEST(CheckedConversion, NanInfinityAndTheEdgesOfTheType) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  // NaN is refused, and the optional second argument picks which code is thrown.
  EXPECT_EQ(code([&] { toIntegerChecked<uint32_t>(nan); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(code([&] { toIntegerChecked<uint32_t>(nan, ERR_TIMING_CONFLICT); }), ERR_TIMING_CONFLICT);
  EXPECT_EQ(code([&] { toIntegerChecked<uint32_t>(inf); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(code([&] { toIntegerChecked<int32_t>(-inf); }), ERR_OUT_OF_RANGE);
  // 4294967296 is one past UINT32_MAX and 9223372036854775808 is one past INT64_MAX, so both are
  // refused, as is -1 for an unsigned target.
  EXPECT_EQ(code([&] { toIntegerChecked<uint32_t>(4294967296.0L); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(code([&] { toIntegerChecked<int64_t>(9223372036854775808.0L); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(code([&] { toIntegerChecked<uint32_t>(-1.0L); }), ERR_OUT_OF_RANGE);
  // Truncation toward zero happens before the range check, so fractions just past a bound still
  // fit: -0.5 becomes 0 and -2147483648.9 becomes INT32_MIN.
  EXPECT_EQ(toIntegerChecked<uint32_t>(4294967295.9L), 4294967295u);  // truncated toward zero
  EXPECT_EQ(toIntegerChecked<uint32_t>(-0.5L), 0u);
  EXPECT_EQ(toIntegerChecked<int32_t>(-2147483648.9L), INT32_MIN);
  EXPECT_EQ(toIntegerChecked<uint64_t>(18446744073709551615.0L), UINT64_MAX);
}

TEST(CheckedConversion, TickCountsMustFitTheRegister) {
  // bitMask(n) sets the n low bits: 33 gives 0x1FFFFFFFF, and 64 gives every bit.
  EXPECT_EQ(bitMask(0), 0u);
  EXPECT_EQ(bitMask(33), 0x1FFFFFFFFull);
  EXPECT_EQ(bitMask(64), UINT64_MAX);
  // checkFitsWidth hands back a value that fits in the given bits and throws an int otherwise; a
  // width of 0 admits not even 1.
  EXPECT_EQ(checkFitsWidth(0xFFFFFFFFull, 32), 0xFFFFFFFFull);
  EXPECT_THROW(checkFitsWidth(0x100000000ull, 32), int);
  EXPECT_THROW(checkFitsWidth(1, 0), int);
}

}  // namespace
