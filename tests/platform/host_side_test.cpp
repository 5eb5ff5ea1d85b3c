// The stand-in SDK's host side: loading an applet library with Std_entry, calling its
// exports through a handle whose first word is the applet object, one SDK instance
// shared with the library, and the SDK variants without init functions.
#include <dlfcn.h>

#include "build_paths.h"
#include "platform_support.h"

using namespace platformtest;

namespace {

const std::string kPlugin = kor_test::buildDir() + "/testlib/libminimal-plugin.so";

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MoxTest_reset();
    char message[256];
    applet = MoxHost_open(kPlugin.c_str(), message, sizeof message);
    ASSERT_NE(applet, nullptr) << message;
  }
  void TearDown() override {
    MoxHost_close(applet);
    MoxTest_reset();
  }
  MoxHostApplet* applet = nullptr;
};

TEST_F(PluginTest, StartsTheAppletAndReachesItThroughItsHandle) {
  const int live = MoxTest_liveHandles();
  ASSERT_EQ(MoxHost_start(applet, 0), 0);
  EXPECT_EQ(applet->startError, 0);
  ASSERT_NE(applet->fg, nullptr);
  EXPECT_NE(*reinterpret_cast<void**>(applet->fg), nullptr);  // the applet object
  EXPECT_EQ(MoxTest_liveHandles(), live + 1);
  MoxInitArgs init;
  ASSERT_EQ(MoxTest_lastInit(&init), 0);
  EXPECT_EQ(init.board, applet->board);  // the host's board reached the SDK
  EXPECT_STREQ(init.designFileName, "MinimalPlugin.bix");

  const MoxAppletExports& fn = applet->fn;
  ASSERT_NE(fn.Fg_getParameterWithType, nullptr);
  EXPECT_EQ(fn.Fg_getParameterInfoXML, nullptr);  // not exported by this library
  uint32_t width = 0;
  EXPECT_EQ(fn.Fg_getParameterWithType(applet->fg, 1, &width, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(width, 1024u);
  void* name = nullptr;
  EXPECT_EQ(fn.Info(0x1050, 0, 0, nullptr, &name), 0);
  EXPECT_STREQ(static_cast<const char*>(name), "MinimalPlugin");

  EXPECT_EQ(MoxHost_start(applet, 0), ERR_FAILED);  // already started
  EXPECT_EQ(MoxHost_stop(applet), 0);
  EXPECT_EQ(applet->fg, nullptr);
  EXPECT_EQ(MoxTest_liveHandles(), live);
  EXPECT_EQ(MoxHost_stop(applet), ERR_BAD_HANDLE);
}

// Reading the design's writes and making one fail takes a few lines.
TEST_F(PluginTest, JournalAndFaultThroughTheApplet) {
  ASSERT_EQ(MoxHost_start(applet, 0), 0);
  const uint32_t width = 512;

  EXPECT_EQ(applet->fn.Fg_setParameterWithType(applet->fg, 1, &width, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(moxtest::writesOf("Width"), std::vector<std::string>{"512"});

  MoxTest_injectFault("Width", MOX_OP_WRITE, ERR_OUT_OF_RANGE, 1);
  EXPECT_EQ(applet->fn.Fg_setParameterWithType(applet->fg, 1, &width, 0, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
}

TEST_F(PluginTest, SharesOneSdkInstanceWithTheApplet) {
  ASSERT_EQ(MoxHost_start(applet, 0), 0);
  // The applet reached the SDK by name; the test sees the same handles and values.
  Fg_Struct_s* inner = MoxTest_latestHandle();
  ASSERT_NE(inner, nullptr);
  const double gain = 3.25;
  EXPECT_EQ(applet->fn.Fg_setParameterWithType(applet->fg, 2, &gain, 0, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(moxtest::valueOf("Gain", inner), "3.25");
  // The applet's exports of the SDK's names never stand in for the SDK's own functions.
  const unsigned sdkSets = MoxTest_callCount("Fg_setParameterWithType");
  EXPECT_EQ(Fg_setParameterWithType(inner, Fg_getParameterIdByName(inner, "Gain"), &gain, 0, VALTYPE_DOUBLE),
            0);
  EXPECT_EQ(MoxTest_callCount("Fg_setParameterWithType"), sdkSets + 1);
}

TEST_F(PluginTest, ReportsAFailedStart) {
  EXPECT_EQ(MoxHost_start(applet, 2), ERR_INIT_FAILED);
  EXPECT_EQ(applet->startError, ERR_INIT_FAILED);
  EXPECT_EQ(applet->fg, nullptr);
  // A failed init in the SDK reaches the applet as no inner handle.
  MoxTest_failNextInit(-3);
  EXPECT_EQ(MoxHost_start(applet, 0), ERR_INIT_FAILED);
  EXPECT_EQ(MoxHost_start(applet, 0), 0);
}

TEST(HostSide, RefusesWhatItCannotLoad) {
  char message[256] = "unchanged";
  EXPECT_EQ(MoxHost_open((kor_test::buildDir() + "/testlib/missing.so").c_str(), message, sizeof message), nullptr);
  EXPECT_NE(std::string(message).find("missing.so"), std::string::npos);
  EXPECT_EQ(MoxHost_open(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(MoxHost_start(nullptr, 0), ERR_UNAVAILABLE);
  EXPECT_EQ(MoxHost_stop(nullptr), ERR_BAD_HANDLE);
  MoxHost_close(nullptr);
}

TEST(SdkVariants, LackTheirInitFunctions) {
  struct Variant {
    const char* folder;
    bool slaveAware;
    bool plain;
  };
  for (const Variant& v : {Variant{"no-slave-aware", false, true}, Variant{"no-init", false, false}}) {
    const std::string path = kor_test::libDir() + "/variants/" + v.folder + "/libmoxcore5.so";
    // Opened by path: a library of its own beside the SDK that this program links.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(dlsym(library, "Fg_InitHandleSlaveAware") != nullptr, v.slaveAware) << v.folder;
    EXPECT_EQ(dlsym(library, "Fg_InitHandle") != nullptr, v.plain) << v.folder;
    EXPECT_NE(dlsym(library, "Fg_getLastErrorNumber"), nullptr);
    EXPECT_NE(dlsym(library, "Fg_setParameterWithType"), dlsym(RTLD_DEFAULT, "Fg_setParameterWithType"));
  }
}

}  // namespace
