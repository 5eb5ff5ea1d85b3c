// A small design and an inner handle made for it, shared by the tests of the stand-in
// platform.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bixrt/bixrt.h"
#include "mox/moxcore5.h"
#include "mox/moxcore5_host.h"
#include "mox/moxcore5_test.h"

namespace platformtest {

inline const std::string kDemoDesign = R"(KORDESIGN 1
# a small design
name Demo
group Image
param XLength u32 w 1024
range XLength 16 8192 16
unit XLength pixel
param BayerInit i32 w 0
enum BayerInit 0 GreenFollowedByRed Green followed by red
enum BayerInit 1 RedFollowedByGreen
param Mirror u32 rw 0
group Status/Board
param Temperature double r 42.5
param DNA u64 r 0x0123456789abcdef
param BuildTime string r "2024-01-01 12:00"
param Offset i64 rw -5
param Gain double rw 1
param Path string rw ""
group Image
param LUT u32table:16 w 7
range LUT 0 4095 1
event CameraFrameStart 1
event Internal 0
register FrameCounter r 32
register Timestamp rw 64
register Narrow rw 8
end
)";

inline fpga_design* loadText(const std::string& text) {
  return BixLoadDesignFromBuffer(text.data(), unsigned(text.size()), 1);
}

// A loaded Demo design with an inner handle made for it on a board of its own.
class InnerHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MoxTest_reset();
    board = MoxHost_newBoard();
    design = loadText(kDemoDesign);
    ASSERT_NE(design, nullptr);
    fg = Fg_InitHandleSlaveAware("Demo.bix", board, design, 0);
    ASSERT_NE(fg, nullptr);
  }
  void TearDown() override {
    if (fg != nullptr) {
      EXPECT_EQ(Fg_FreeGrabber(fg), 0);
    }
    BixUnloadBixFile(design);
    MoxHost_freeBoard(board);
    MoxTest_reset();
  }
  int id(const char* name) { return Fg_getParameterIdByName(fg, name); }

  QVdevice* board = nullptr;
  fpga_design* design = nullptr;
  Fg_Struct_s* fg = nullptr;
};

}  // namespace platformtest
