// KorFrameColor's records whose bounds name the constants their handlers check: each bound as
// the deliverable's description gives it, so that a wrong constant fails here.
#include <gtest/gtest.h>

#include "FgQvWrapperImpl.h"

namespace {

// step is compared with the record's increment.
struct UintBounds {
  int32_t id;
  uint32_t minimum, maximum, step;
};
struct DoubleBounds {
  int32_t id;
  double minimum, maximum;
};

TEST(RecordBounds, AsTheDescriptionGivesThem) {
  // The applet is built directly, without the SDK loading it, and the check reads the records that
  // createUserParameters puts under key 0.
  FgQvWrapperImpl applet;
  applet.createUserParameters();
  auto& records = applet.registerInfoMap[0];

  // FG_XOFFSET tops out at 65536 - 8 = 65528, which leaves room for the smallest width of 8. Both
  // values step by 4, like FG_WIDTH.
  const UintBounds uints[] = {
      {FG_SENSORWIDTH, 8, 65536, 1},
      {FG_SENSORHEIGHT, 1, 65535, 1},
      {FG_WIDTH, 8, 65536, 4},
      {FG_HEIGHT, 1, 65535, 1},
      {FG_XOFFSET, 0, 65528, 4},
      {FG_CAMERASIMULATOR_HEIGHT, 1, 65536, 1},
      {FG_CAMERASIMULATOR_FRAME_GAP, 0, 65536, 1},
      {FG_TIMEOUT, 2, 2147483646, 1},
      {FG_TRIGGERIN_DOWNSCALE, 1, 2147483647, 1},
      {FG_TRIGGER_MULTIPLY_PULSES, 1, 65535, 1},
      {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD, 2, 2047, 1},
      {FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD, 2, 2047, 1},
      {FG_TRIGGERQUEUE_FILLLEVEL, 0, 2040, 1},
      {FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE, 1, 7, 1},
      {FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE, 0, 6, 1},
      {FG_IMG_SELECT_PERIOD, 1, 256, 1},
      {FG_IMG_SELECT, 0, 255, 1},
      {FG_CAMERASIMULATOR_PATTERN_OFFSET, 0, 255, 1},
  };
  for (const UintBounds& b : uints) {
    SCOPED_TRACE(b.id);
    // at() throws on an id without a record, so a missing record fails the test instead of
    // yielding a null pointer.
    const RegisterInfo* r = records.at(b.id);
    // The kind is asserted first because only then does reading the u32 bounds of the value mean
    // anything.
    ASSERT_EQ(r->kind, RI_KIND_UINT);
    EXPECT_EQ(r->value.u32.minimum, b.minimum);
    EXPECT_EQ(r->value.u32.maximum, b.maximum);
    EXPECT_EQ(r->value.u32.increment, b.step);
  }

  // The doubles are compared exactly, so each bound must be bit-identical. For example,
  // 3.9990234375 is 4 - 1/1024.
  const DoubleBounds doubles[] = {
      {FG_SCALINGFACTOR_RED, 0.0, 3.9990234375},
      {FG_SCALINGFACTOR_GREEN, 0.0, 3.9990234375},
      {FG_SCALINGFACTOR_BLUE, 0.0, 3.9990234375},
      {FG_PROCESSING_GAIN, 0.0, 16384.0},
      {FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 0.24999999999999997, 4000.0},  // one active tick at 125 MHz
      {FG_CAMERASIMULATOR_LINERATE, 0.1, 10000000.0},
      {FG_CAMERASIMULATOR_FRAMERATE, 0.1, 10000000.0},
      {FG_PROCESSING_OFFSET, -1.0, 1.0},
      {FG_PROCESSING_GAMMA, -1000.0, 1000.0},
      {FG_TRIGGERIN_DEBOUNCE, 0.048, 1.512},
      {FG_TRIGGER_PULSEFORMGEN0_DELAY, 0.0, 34000000.0},
      {FG_TRIGGER_PULSEFORMGEN0_WIDTH, 1.0, 34359738.36},  // (2^32 - 1) ticks of 8 ns
      {FG_TRIGGER_FRAMESPERSECOND, 0.0291038304567337, 12500000.0},
  };
  for (const DoubleBounds& b : doubles) {
    SCOPED_TRACE(b.id);
    const RegisterInfo* r = records.at(b.id);
    ASSERT_EQ(r->kind, RI_KIND_DOUBLE);
    EXPECT_EQ(r->value.dbl.minimum, b.minimum);
    EXPECT_EQ(r->value.dbl.maximum, b.maximum);
  }

  // The three colour tables each hold 16384 entries, one for each of 14 input bits, with entries
  // bounded to 16 bits.
  for (int32_t id : {FG_LUT_VALUE_RED, FG_LUT_VALUE_GREEN, FG_LUT_VALUE_BLUE}) {
    SCOPED_TRACE(id);
    const RegisterInfo* r = records.at(id);
    ASSERT_EQ(r->kind, RI_KIND_UINT_FIELD);
    EXPECT_EQ(r->value.u32Field.elementCount, 16384);
    EXPECT_EQ(r->value.u32Field.minimum, 0u);
    EXPECT_EQ(r->value.u32Field.maximum, 65535u);
  }

  // The pixel debug record is the only 64-bit unsigned record checked here.
  const RegisterInfo* pixel = records.at(FG_DEBUGWRITEPIXEL);
  ASSERT_EQ(pixel->kind, RI_KIND_UINT64);
  EXPECT_EQ(pixel->value.u64.maximum, 144115188075855871u);

  // The switch is created writable with two entries, even though the table parameters it governs
  // start out read-only.
  const RegisterInfo* lutEnable = records.at(FG_LUT_ENABLE);
  ASSERT_EQ(lutEnable->kind, RI_KIND_ENUM);
  EXPECT_STREQ(lutEnable->displayName, "Enabled");
  EXPECT_EQ(lutEnable->value.enumeration.entryCount, 2);
  EXPECT_EQ(lutEnable->accessMode, ACCESS_RWC);
}

}  // namespace
