// The stand-in hardware access library: a register file per board and injected faults.
#include <gtest/gtest.h>

#include "dorn_hw/dorn_hw.h"
#include "dorn_hw/dorn_hw_test.h"
#include "mox/moxcore5_host.h"

namespace {

// Each test gets two fresh boards. Register values, faults and counters are reset before and
// after, so nothing leaks between tests.
class RegisterFileTest : public ::testing::Test {
 protected:
  void SetUp() override { DornTest_reset(); }
  void TearDown() override {
    DornTest_reset();
    MoxHost_freeBoard(a);
    MoxHost_freeBoard(b);
  }
  QVdevice* a = MoxHost_newBoard();
  QVdevice* b = MoxHost_newBoard();
};

TEST_F(RegisterFileTest, KeepsSixtyFourBitsPerRegisterAndBoard) {
  uint64_t v = 1;
  // v starts at 1, so a read that left it untouched would show.
  EXPECT_EQ(DornRegisterRead(a, 4097, &v), 0);
  EXPECT_EQ(v, 0u);  // never written
  EXPECT_EQ(DornRegisterWrite(a, 4097, 0xfedcba9876543210ULL), 0);
  EXPECT_EQ(DornRegisterRead(a, 4097, &v), 0);
  EXPECT_EQ(v, 0xfedcba9876543210ULL);
  EXPECT_EQ(DornRegisterRead(b, 4097, &v), 0);
  EXPECT_EQ(v, 0u);  // another board
  DornTest_setValue(b, 4097, 5);
  EXPECT_EQ(DornRegisterRead(b, 4097, &v), 0);
  EXPECT_EQ(v, 5u);
  // Only the one DornRegisterWrite counts as a write; DornTest_setValue does not. All four
  // DornRegisterRead calls count as reads.
  EXPECT_EQ(DornTest_writeCount(), 1u);
  EXPECT_EQ(DornTest_readCount(), 4u);
}

TEST_F(RegisterFileTest, RefusesBadArguments) {
  uint64_t v = 0;
  EXPECT_EQ(DornRegisterRead(a, 4097, nullptr), ERR_BAD_ARGUMENT);
  EXPECT_EQ(DornRegisterRead(a, 0, &v), ERR_BAD_ARGUMENT);
  EXPECT_EQ(DornRegisterWrite(a, -1, 1), ERR_BAD_ARGUMENT);
}

TEST_F(RegisterFileTest, InjectedFaultsAnswerTheirCodeAndChangeNothing) {
  // The last argument is the number of times the fault fires. Here it fires once, on board a's
  // register 4098.
  DornTest_injectFault(a, 4098, DORN_OP_WRITE, -42, 1);
  EXPECT_EQ(DornRegisterWrite(a, 4097, 1), 0);  // another register
  EXPECT_EQ(DornRegisterWrite(b, 4098, 1), 0);  // another board
  EXPECT_EQ(DornRegisterWrite(a, 4098, 7), -42);
  uint64_t v = 0;
  EXPECT_EQ(DornTest_value(a, 4098, &v), 0);
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(DornRegisterWrite(a, 4098, 7), 0);  // only once

  // A null board and register 0 match any board and register. With -1 the fault keeps firing until
  // it is cleared.
  DornTest_injectFault(nullptr, 0, DORN_OP_READ, -43, -1);
  v = 9;
  EXPECT_EQ(DornRegisterRead(a, 4097, &v), -43);
  EXPECT_EQ(DornRegisterRead(b, 1, &v), -43);
  EXPECT_EQ(v, 9u);
  DornTest_clearFaults();
  // The second write of 7 succeeded, so after clearing the faults the value reads back.
  EXPECT_EQ(DornRegisterRead(a, 4098, &v), 0);
  EXPECT_EQ(v, 7u);
}

}  // namespace
