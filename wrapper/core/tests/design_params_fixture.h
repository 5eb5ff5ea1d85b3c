// An applet object bound to the stand-in SDK with an inner handle for the deliverable's design,
// for the tests of its design-parameter identifiers and handles.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "FgQvWrapperImpl.h"
#include "bixrt/bixrt.h"
#include "handler_fixture.h"
#include "mox/moxcore5_host.h"
#include "mox/moxcore5_test.h"
#include "scratch_dir.h"

namespace kor_test {

// The object with the deliverable's design loaded and its inner handle made, its identifiers
// not yet resolved.
class DesignParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    MoxTest_reset();
    const std::string image = kor_test::readFile(kor_test::sourceDir() + "/applets/" KOR_APPLET_NAME "/" KOR_APPLET_NAME ".design");
    fpga_design* design = BixLoadDesignFromBuffer(image.data(), static_cast<unsigned>(image.size()), 1);
    ASSERT_NE(design, nullptr);
    board = MoxHost_newBoard();
    applet.reset(new FgQvWrapperImpl);
    ASSERT_EQ(applet->initializeDllFunctions("libmoxcore5.so"), 0);
    ASSERT_EQ(applet->runFgInit(KOR_APPLET_NAME ".bix", board, design, 0), 0);
    applet->initHandles(board, design);
  }
  void TearDown() override {
    applet.reset();
    MoxHost_freeBoard(board);
    MoxTest_reset();
  }

  QVdevice* board = nullptr;
  AppletObject applet;
};

}  // namespace kor_test
