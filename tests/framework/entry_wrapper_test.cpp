// The wrapper base on its own: a failed SDK binding with its log lines, unbound entries, the
// field caches, the base event queries without a design, the handle caches, temporary files,
// and the property store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "build_paths.h"
#include "framework/FgQvWrapper.h"
#include "framework/PropertiesFile.h"
#include "logging_fixture.h"
#include "scratch_dir.h"

namespace {

// The smallest applet object: every operation the base leaves open does nothing.
class BareWrapper : public FgQvWrapper {
 public:
  // Every override returns 0, false, an empty string or null, so only the base class's own code
  // runs in these tests.
  BareWrapper() : FgQvWrapper(1) {}
  bool loadConfig(Fg_ConfigFileParser&) override { return false; }
  void saveConfig(Fg_ConfigFileParser&) override {}
  int processChannelToDma(int, int) override { return 0; }
  int mapDmaToFormat(int) override { return 0; }
  int setDmaAlignment(int, int) override { return 0; }
  int getDmaAlignment(int) override { return 0; }
  void createUserParameters() override {}
  int Fg_setParameterWithType(int, const void*, int, FgParamTypes) override { return 0; }
  int Fg_getParameterWithType(int, void*, int, FgParamTypes) override { return 0; }
  int Fg_freeParameterString(int, void*, int, FgParamTypes) override { return 0; }
  int Fg_getParameterIdByName(const char*) override { return 0; }
  const char* Fg_getParameterName(int) override { return nullptr; }
  int Fg_getParameterId(int) override { return 0; }
  int Fg_getParameterCount() override { return 0; }
  const char* getManufacturer() override { return ""; }
  const char* getCameraType() override { return "Bare"; }
  const char* getCameraVersion() override { return ""; }
  int getAppletID() override { return 0; }
};

class EntryWrapperBinding : public kortest::FreshLoggingTest {
 protected:
  // The log goes to a file in the scratch directory, and the threshold is cleared, so the CRITICAL
  // lines below can be read back.
  void SetUp() override {
    kortest::FreshLoggingTest::SetUp();
    root.linkLibrary("common-logging-dispatcher", kor_test::libDir() + "/libcommon-logging-dispatcher.so");
    setenv("KOR_LOG_FILE", logFile.c_str(), 1);
    unsetenv("KOR_LOG_THRESHOLD");
  }
  void TearDown() override {
    unsetenv("KOR_LOG_FILE");
    kortest::FreshLoggingTest::TearDown();
  }

  // The message's regex metacharacters are escaped so that it matches literally. The pattern
  // expects one full line: level, logger name, a numeric thread id, '|' and the message.
  bool logged(const std::string& level, const std::string& message) {
    const std::string text = kor_test::readFile(logFile);
    const std::string escaped = std::regex_replace(message, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    return std::regex_search(
        text, std::regex(level + " dorn\\.wrapper\\.FgQvWrapper: thread-id=[0-9]+\\|" + escaped + "\n"));
  }

  kor_test::ScratchDir scratch;
  std::string logFile = scratch.path("log");
  kortest::SavedEnvironment savedLogFile{"KOR_LOG_FILE"};
  kortest::SavedEnvironment savedThreshold{"KOR_LOG_THRESHOLD"};
};

TEST_F(EntryWrapperBinding, MissingLibraryIsLoggedAndNothingIsBound) {
  BareWrapper wrapper;
  // The failure is both returned and stored as the last error.
  EXPECT_EQ(wrapper.initializeDllFunctions("libkor-entry-missing.so"), ERR_INTERNAL);
  EXPECT_EQ(wrapper.Fg_getLastErrorNumber(), ERR_INTERNAL);
  EXPECT_TRUE(logged("CRITICAL", "error opening dll 'libkor-entry-missing.so'"))
      << kor_test::readFile(logFile);

  const SdkFunctionTable& table = *wrapper.wrapperFg();
  const auto* entries = reinterpret_cast<void* const*>(&table);
  // The table is read as a run of pointers, sizeof(SdkFunctionTable) / sizeof(void*) of them.
  // kSdkFunctionNames has the same order, so it names any entry that was left bound.
  for (std::size_t i = 0; i < sizeof(SdkFunctionTable) / sizeof(void*); ++i) {
    EXPECT_EQ(entries[i], nullptr) << kSdkFunctionNames[i];
  }

  // Without a library there is no init function either.
  EXPECT_EQ(wrapper.runFgInit("KorFrameMosaic.bix", nullptr, nullptr, 0), ERR_INTERNAL);
  EXPECT_TRUE(logged("CRITICAL", "cannot resolve function 'Fg_InitHandle' and/or 'Fg_InitHandleSlaveAware'"));
  // A failed init leaves no handle behind.
  EXPECT_EQ(wrapper.moxcoreFg(), nullptr);
}

TEST(EntryWrapper, UnboundEntriesAreNeverCalled) {
  BareWrapper wrapper;
  // -42 is a marker value. Had any call below stored an error, it would be overwritten.
  wrapper.setError(-42);
  uint32_t value = 7;
  EXPECT_EQ(wrapper.getParameterIdByName("Device1_Process0_Buffer_0_SensorWidth"), 0);
  EXPECT_EQ(wrapper.getUnwrappedParameterInfo(), nullptr);
  // With nothing bound, each call answers ERR_UNAVAILABLE and leaves value at 7.
  EXPECT_EQ(wrapper.getUnwrappedParameterWithType(1, &value, 0, VALTYPE_UINT32), ERR_UNAVAILABLE);
  EXPECT_EQ(wrapper.setUnwrappedParameterWithType(1, &value, 0, VALTYPE_UINT32), ERR_UNAVAILABLE);
  EXPECT_EQ(wrapper.freeUnwrappedParameterString(1, &value, 0, VALTYPE_STRING_COPY), ERR_UNAVAILABLE);
  EXPECT_EQ(wrapper.getUnwrappedParameter(1, &value, 0), ERR_UNAVAILABLE);
  EXPECT_EQ(wrapper.setUnwrappedParameter(1, &value, 0), ERR_UNAVAILABLE);
  EXPECT_EQ(wrapper.Fg_getLastErrorNumberQv(), ERR_UNAVAILABLE);
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(wrapper.Fg_getLastErrorNumber(), -42);  // none of them stores
}

TEST(EntryWrapper, WithoutADesignThereAreNoEvents) {
  BareWrapper wrapper;
  EXPECT_EQ(wrapper.Fg_getEventMask("EventA"), 0u);
  EXPECT_EQ(wrapper.Fg_getEventMask(nullptr), 0u);
  EXPECT_EQ(wrapper.Fg_getEventName(1), nullptr);
  EXPECT_EQ(wrapper.Fg_getParameterInfo(0), nullptr);
  // A negative index also gives null instead of an error.
  EXPECT_EQ(wrapper.Fg_getParameterInfo(-1), nullptr);
}

TEST(EntryWrapper, XmlOfAPortWithoutRecordsDoesNotApply) {
  BareWrapper wrapper;
  char buffer[16];
  unsigned int length = sizeof buffer;
  // With room for 16 bytes, the call fails with ERR_NOT_APPLICABLE and stores that code as the
  // last error.
  EXPECT_EQ(wrapper.Fg_getParameterInfoXML(nullptr, 0, buffer, &length), ERR_NOT_APPLICABLE);
  EXPECT_EQ(wrapper.Fg_getLastErrorNumber(), ERR_NOT_APPLICABLE);
  length = 0;
  // A zero length answers ERR_NO_SPACE, so the length is checked before the port's records are
  // looked at.
  EXPECT_EQ(wrapper.Fg_getParameterInfoXML(nullptr, 0, buffer, &length), ERR_NO_SPACE);
}

TEST(EntryWrapper, HandleCachesKeepTheLastNonNullHandle) {
  auto* board = reinterpret_cast<QVdevice*>(uintptr_t{0x1000});
  auto* design = reinterpret_cast<fpga_design*>(uintptr_t{0x2000});
  // A non-null handle is stored and returned.
  EXPECT_EQ(FgQvWrapper::accessDeviceHandle(board), board);
  EXPECT_EQ(FgQvWrapper::accessDesignHandle(design), design);
  // A null argument returns the last stored handle. The stored handles are static, so they are
  // shared by every wrapper in the process.
  EXPECT_EQ(FgQvWrapper::accessDeviceHandle(nullptr), board);
  EXPECT_EQ(FgQvWrapper::accessDesignHandle(nullptr), design);
}

TEST(EntryWrapper, FieldCachesCopyByElementType) {
  const uint32_t words[] = {10, 11, 12, 13, 14, 15};
  const double doubles[] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5};

  // A run of 32-bit entries, in and out.
  uint32_t cache32[6] = {};
  uint32_t run[3] = {21, 22, 23};
  // The fields are element type, first index, count and buffer. Index 2 with count 3 fills
  // cache32[2..4] with 21, 22 and 23 and leaves [1] and [5] at 0.
  FieldParameterAccess access{VALTYPE_UINT32, 2, 3, run};
  FgQvWrapper::setFieldCache(cache32, &access);
  EXPECT_EQ(cache32[1], 0u);
  EXPECT_EQ(cache32[2], 21u);
  EXPECT_EQ(cache32[4], 23u);
  EXPECT_EQ(cache32[5], 0u);
  uint32_t back[3] = {};
  access = {VALTYPE_INT32, 1, 3, back};
  // VALTYPE_INT32 also copies 32-bit words. Index 1 with count 3 reads cache32[1..3], which is 0,
  // 21 and 22.
  FgQvWrapper::getFieldCache(cache32, &access);
  EXPECT_EQ(back[0], 0u);
  EXPECT_EQ(back[1], 21u);
  EXPECT_EQ(back[2], 22u);

  // Doubles from a 64-bit cache: entries 2, 3 and 4.
  double got[3] = {};
  access = {VALTYPE_DOUBLE, 2, 3, got};
  FgQvWrapper::getFieldCache(doubles, &access);
  EXPECT_EQ(got[0], 2.5);
  EXPECT_EQ(got[2], 4.5);

  // Other element types copy nothing.
  uint32_t untouched[3] = {1, 2, 3};
  // Field, string and zero types copy nothing in either direction, so neither buffer changes.
  for (int type : {int{VALTYPE_FIELD_INT}, int{VALTYPE_STRING}, 0}) {
    access = {type, 0, 3, untouched};
    FgQvWrapper::getFieldCache(words, &access);
    EXPECT_EQ(untouched[0], 1u) << type;
    FgQvWrapper::setFieldCache(cache32, &access);
    EXPECT_EQ(cache32[0], 0u) << type;
  }

  // Single entries; a null record does nothing.
  FieldParameterInt_s entry{0, 3};
  // A single record holds the value first and the index second. Index 3 of words is 13.
  FgQvWrapper::getFieldCache(words, &entry);
  EXPECT_EQ(entry.value, 13u);
  entry = {99, 5};
  FgQvWrapper::setFieldCache(cache32, &entry);
  EXPECT_EQ(cache32[5], 99u);
  FieldParameterDouble_s one{0.0, 1};
  FgQvWrapper::getFieldCache(doubles, &one);
  EXPECT_EQ(one.value, 1.5);
  double cache64[2] = {};
  one = {7.25, 1};
  FgQvWrapper::setFieldCache(cache64, &one);
  EXPECT_EQ(cache64[1], 7.25);
  // Null records return without touching any cache.
  FgQvWrapper::getFieldCache(words, static_cast<FieldParameterInt_s*>(nullptr));
  FgQvWrapper::setFieldCache(cache32, static_cast<const FieldParameterAccess*>(nullptr));
}

TEST(EntryWrapper, TemporaryFileIsMadeAndRemoved) {
  char* name = FgQvWrapper::createTempFile();
  ASSERT_NE(name, nullptr);
  const std::string path = name;
  // The name is "/tmp/coef-" followed by six letters or digits and ".tiff", and the file already
  // exists when it is returned.
  EXPECT_TRUE(std::regex_match(path, std::regex("/tmp/coef-[A-Za-z0-9]{6}\\.tiff"))) << path;
  EXPECT_TRUE(kor_test::fileExists(path));
  FgQvWrapper::deleteTempFile(name);
  EXPECT_FALSE(kor_test::fileExists(path));
}

using dorn::templates::platform::PropertiesFile;

TEST(EntryProperties, StrictKeysNeedASectionAndAName) {
  PropertiesFile store;
  // A new store has strict keys on and case-sensitivity off.
  EXPECT_TRUE(store.strictKeys());
  EXPECT_FALSE(store.caseSensitive());
  // Strict keys need a non-empty section and name joined by "::". A single ':' or a missing side
  // is refused.
  for (const char* bad : {"", "none::", "::name", "nosection", "none:name"}) {
    EXPECT_FALSE(store.setProperty(bad, "On")) << bad;
  }
  EXPECT_TRUE(store.setProperty("none::Width", "On"));
  EXPECT_EQ(store.getProperty("none::Width"), "On");
  // A key never set returns the empty value, which is "" until setEmptyValue replaces it.
  EXPECT_EQ(store.getProperty("none::Height"), "");
  store.setEmptyValue("?");
  EXPECT_EQ(store.getProperty("none::Height"), "?");
}

TEST(EntryProperties, CaseInsensitiveStoresUpperCaseKeys) {
  PropertiesFile store;
  ASSERT_TRUE(store.setProperty("none::width", "On"));
  // Without case-sensitivity, keys are stored in upper case, so any spelling finds them, and names
  // are listed in upper case.
  EXPECT_EQ(store.getProperty("NONE::WIDTH"), "On");
  EXPECT_EQ(store.getSectionPropertyNames("none"), std::set<std::string>{"WIDTH"});
}

TEST(EntryProperties, CaseSensitiveKeepsKeysAsGiven) {
  PropertiesFile store;
  store.setCaseSensitive(true);
  ASSERT_TRUE(store.setProperty("none::Width", "On"));
  // Only the first "::" splits the key, so "Gain::Red" is a name in section "none".
  ASSERT_TRUE(store.setProperty("none::Gain::Red", "On"));
  ASSERT_TRUE(store.setProperty("nonex::Height", "On"));
  EXPECT_EQ(store.getProperty("NONE::WIDTH"), "");
  // Section names match exactly. "nonex" stays out of "none", and "None" finds nothing.
  EXPECT_EQ(store.getSectionPropertyNames("none"), (std::set<std::string>{"Gain::Red", "Width"}));
  EXPECT_TRUE(store.getSectionPropertyNames("None").empty());
}

TEST(EntryProperties, WithoutStrictKeysThereAreNoSections) {
  PropertiesFile store;
  store.setStrictKeys(false);
  EXPECT_TRUE(store.setProperty("plain", "1"));
  EXPECT_TRUE(store.setProperty("none::Width", "On"));
  // Without strict keys, any key is accepted and still found in another case, but keys are not
  // filed under sections.
  EXPECT_EQ(store.getProperty("PLAIN"), "1");
  EXPECT_TRUE(store.getSectionPropertyNames("none").empty());
}

}  // namespace
