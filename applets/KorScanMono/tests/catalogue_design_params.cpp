// Design-parameter identifiers of KorScanMono: one lookup per design parameter, in the order of
// its list, each resolved on the deliverable's own design.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "FgQvWrapperImpl.h"
#include "bixrt/bixrt.h"
#include "handler_fixture.h"
#include "mox/moxcore5_host.h"
#include "mox/moxcore5_test.h"
#include "scratch_dir.h"

namespace {

TEST(ScanMonoDesignParameters, StartUpLooksEachUpOnceInListOrder) {
  MoxTest_reset();
  const std::string image = kor_test::readFile(kor_test::sourceDir() + "/applets/KorScanMono/KorScanMono.design");
  fpga_design* design = BixLoadDesignFromBuffer(image.data(), static_cast<unsigned>(image.size()), 1);
  ASSERT_NE(design, nullptr);
  QVdevice* board = MoxHost_newBoard();
  kor_test::AppletObject applet(new FgQvWrapperImpl);
  ASSERT_EQ(applet->initializeDllFunctions("libmoxcore5.so"), 0);
  ASSERT_EQ(applet->runFgInit("KorScanMono.bix", board, design, 0), 0);
  applet->initHandles(board, design);

  // Each lookup of the list, in order, is answered with its position, so the identifiers show
  // both the count and the order.
  int position = 0;
#define KOR_DESIGN_PARAM(name, kind, direction) \
  MoxTest_injectFault(#name, MOX_OP_LOOKUP, 1000 + position++, 1);
#include "design_params.def"
#undef KOR_DESIGN_PARAM
  ASSERT_EQ(position, 128);

  const unsigned before = MoxTest_callCount("Fg_getParameterIdByName");
  applet->retrieveIds();
  EXPECT_EQ(MoxTest_callCount("Fg_getParameterIdByName") - before, 128u);
  EXPECT_EQ(MoxTest_pendingFaults(), 0);
  position = 0;
#define KOR_DESIGN_PARAM(name, kind, direction) \
  EXPECT_EQ(applet->design.name.id(), 1000 + position++) << #name;
#include "design_params.def"
#undef KOR_DESIGN_PARAM

  applet.reset();
  MoxHost_freeBoard(board);
  MoxTest_reset();
}

}  // namespace
