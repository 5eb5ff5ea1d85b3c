// The install-root search (own path, then "DORNDIR5_32", then "DORNDIR5"), found once, and
// loading run-time libraries from <root>/lib.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "framework/DornDir.h"
#include "logging_fixture.h"

namespace {

class InstallRoot : public ::testing::Test {
 protected:
  // Both variables are cleared, so each test sets only the ones its cases need.
  void SetUp() override {
    unsetenv("DORNDIR5_32");
    unsetenv("DORNDIR5");
  }
  // The found root is kept between calls. Clearing it here lets the next test search again.
  void TearDown() override { DornDir::ResetInstallRootForTesting(); }
  // Resets the search with the given own path and runs it. A null root comes back as "(none)", so
  // cases compare plain strings.
  static std::string rootFor(const char* ownPath) {
    DornDir::ResetInstallRootForTesting(ownPath);
    const char* root = DornDir::InstallRoot();
    return root != nullptr ? root : "(none)";
  }

  kortest::SavedEnvironment saved32{"DORNDIR5_32"};
  kortest::SavedEnvironment saved{"DORNDIR5"};
};

TEST_F(InstallRoot, InnermostLibraryDirectoryOfTheOwnPathWins) {
  setenv("DORNDIR5", "/from/environment", 1);
  // From these cases: the innermost directory named lib, lib64, bin, dll or "Hardware Applets", in
  // any case, gives the root as its parent. For "/opt/bin/x/lib/…" the directories are opt, bin, x
  // and lib, lib is the innermost match, and the root is "/opt/bin/x". A component such as "libs"
  // does not match, and without any match the environment is used.
  const struct {
    const char* ownPath;
    const char* root;
  } cases[] = {
      {"/opt/x/lib/libKorFrameMosaic.so", "/opt/x"},
      {"/opt/x/Hardware Applets/libKorFrameMosaic.so", "/opt/x"},
      {"/opt/x/hardware applets/libKorFrameMosaic.so", "/opt/x"},
      {"/usr/LIB64/libKorFrameMosaic.so", "/usr"},
      {"/opt/x/Bin/libKorFrameMosaic.so", "/opt/x"},
      {"/opt/x/dll/libKorFrameMosaic.so", "/opt/x"},
      {"/lib/libKorFrameMosaic.so", "/"},
      {"/opt/bin/x/lib/libKorFrameMosaic.so", "/opt/bin/x"},  // "lib" inside an outer "bin"
      {"/opt/lib/x/y/libKorFrameMosaic.so", "/opt"},
      {"/opt//x//lib//libKorFrameMosaic.so", "/opt//x"},  // runs of '/' are one separator
      {"//lib/libKorFrameMosaic.so", "/"},
      {"/opt/x/lib", "/from/environment"},  // the file name is never a candidate
      {"/opt/x/libs/libKorFrameMosaic.so", "/from/environment"},
      {"/opt/x/y/libKorFrameMosaic.so", "/from/environment"},
      {"/libKorFrameMosaic.so", "/from/environment"},
      {"", "/from/environment"},  // the loader cannot tell
  };
  // The cached root is reset for each case inside rootFor, so every case searches afresh.
  for (const auto& c : cases) {
    EXPECT_EQ(rootFor(c.ownPath), c.root) << c.ownPath;
  }
}

// A library loaded by a relative path ("build/native/lib/libKorFrameMosaic.so"): the loader
// reports that path, which is taken from the working directory.
TEST_F(InstallRoot, RelativeOwnPathIsTakenFromTheWorkingDirectory) {
  setenv("DORNDIR5", "/from/environment", 1);
  char directory[4096];
  ASSERT_NE(getcwd(directory, sizeof directory), nullptr);
  const std::string cwd = directory;
  // When the working directory is "/", the empty prefix keeps the results from starting with "//".
  const std::string prefix = cwd == "/" ? "" : cwd;
  EXPECT_EQ(rootFor("lib/libKorFrameMosaic.so"), cwd);
  // The relative path is joined to the working directory as it stands. "./" and "../" are kept in
  // the root, not folded away.
  EXPECT_EQ(rootFor("./x/lib/libKorFrameMosaic.so"), prefix + "/./x");
  EXPECT_EQ(rootFor("../lib/libKorFrameMosaic.so"), prefix + "/..");
}

TEST_F(InstallRoot, OwnPathLongerThanTheBufferFallsBackToTheEnvironment) {
  setenv("DORNDIR5", "/e", 1);
  // 1 + 1010 + 12 for "/lib/libK.so" makes 1023 characters, the longest own path still searched.
  // One more 'd' makes 1024 characters, and the environment is used instead.
  const std::string fits = "/" + std::string(1010, 'd') + "/lib/libK.so";  // 1023 characters
  ASSERT_EQ(fits.size(), 1023u);
  EXPECT_EQ(rootFor(fits.c_str()), "/" + std::string(1010, 'd'));
  const std::string tooLong = "/" + std::string(1011, 'd') + "/lib/libK.so";
  EXPECT_EQ(rootFor(tooLong.c_str()), "/e");
}

TEST_F(InstallRoot, EnvironmentOrderAndTrailingSlashes) {
  const struct {
    const char* dorndir5_32;  // null: not set
    const char* dorndir5;
    const char* root;
  } cases[] = {
      {"/opt/a", "/opt/b", "/opt/a"},  {nullptr, "/opt/b", "/opt/b"},
      {"/opt/a//", nullptr, "/opt/a"}, {"/", nullptr, "/"},
      {"///", nullptr, "/"},           {"", "/opt/b", ""},  // set but empty: an empty root
      {nullptr, nullptr, "(none)"},
  };
  for (const auto& c : cases) {
    c.dorndir5_32 ? setenv("DORNDIR5_32", c.dorndir5_32, 1) : unsetenv("DORNDIR5_32");
    c.dorndir5 ? setenv("DORNDIR5", c.dorndir5, 1) : unsetenv("DORNDIR5");
    EXPECT_EQ(rootFor("/opt/x/y/libKorFrameMosaic.so"), c.root)
        << (c.dorndir5_32 ? c.dorndir5_32 : "-") << " " << (c.dorndir5 ? c.dorndir5 : "-");
  }
}

TEST_F(InstallRoot, EnvironmentValueIsCutToTheBuffer) {
  const std::string value = "/" + std::string(2000, 'v');
  setenv("DORNDIR5", value.c_str(), 1);
  // An overlong value is cut to its first 1023 characters instead of being refused.
  EXPECT_EQ(rootFor(""), value.substr(0, 1023));
}

TEST_F(InstallRoot, FailedSearchCachesNothingAndAFoundRootIsKept) {
  DornDir::ResetInstallRootForTesting("/opt/x/y/libKorFrameMosaic.so");
  // No candidate directory and no variable gives null, and loading a library without a root gives
  // null as well.
  EXPECT_EQ(DornDir::InstallRoot(), nullptr);
  EXPECT_EQ(DornDir::LoadRuntimeLibrary("common-logging-dispatcher"), nullptr);
  setenv("DORNDIR5", "/opt/first", 1);
  // The failed search cached nothing, so the variable set afterwards is found.
  ASSERT_NE(DornDir::InstallRoot(), nullptr);
  EXPECT_STREQ(DornDir::InstallRoot(), "/opt/first");
  setenv("DORNDIR5", "/opt/second", 1);
  // Once found, the root is kept, and the changed variable is not read again.
  EXPECT_STREQ(DornDir::InstallRoot(), "/opt/first");
}

// Without a stand-in path the loader asks the dynamic loader: here the test program in <build>/bin.
TEST_F(InstallRoot, OwnPathComesFromTheDynamicLoader) {
  Dl_info info;
  // dladdr names the file that holds this symbol. The search is expected to find the same path on
  // its own.
  ASSERT_NE(dladdr(static_cast<const void*>(DornLibStatic::gmDornDir), &info), 0);
  const std::string own = info.dli_fname;
  if (own.empty() || own[0] != '/') {
    GTEST_SKIP() << "test program started by a relative path";
  }
  DornDir::ResetInstallRootForTesting();
  ASSERT_NE(DornDir::InstallRoot(), nullptr);
  const std::string bin = own.substr(0, own.rfind('/'));
  // The test program lies in <build>/bin. Dropping the file name and then the bin directory leaves
  // <build>.
  EXPECT_EQ(DornDir::InstallRoot(), bin.substr(0, bin.rfind('/')));
}

TEST_F(InstallRoot, ThreadsSearchingAtOnceAgree) {
  setenv("DORNDIR5", "/opt/shared", 1);
  // The empty own path leaves only the environment, so all threads must reach "/opt/shared".
  DornDir::ResetInstallRootForTesting("");
  std::vector<const char*> roots(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    // Each thread writes only its own slot, so the vector needs no lock. The joins come before any
    // slot is read.
    threads.emplace_back([&roots, i] { roots[i] = DornDir::InstallRoot(); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (const char* root : roots) {
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root, "/opt/shared");
  }
}

class RuntimeLibraryLoad : public InstallRoot {
 protected:
  kortest::TemporaryRoot root;
};

// With the root /opt/x the dispatcher is opened from /opt/x/lib/libcommon-logging-dispatcher.so.
TEST_F(RuntimeLibraryLoad, DispatcherIsOpenedFromLibUnderTheRoot) {
  // The link is placed under the root as lib/lib<name>.so, the path the loader builds, as the
  // check on library->path shows.
  root.linkLibrary("common-logging-dispatcher", KOR_TEST_DISPATCHER_PATH);
  DornDir::ResetInstallRootForTesting((root.path() + "/lib/libKorFrameMosaic.so").c_str());
  RuntimeLibrary* library = DornDir::LoadRuntimeLibrary("common-logging-dispatcher");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->path, root.path() + "/lib/libcommon-logging-dispatcher.so");
  EXPECT_NE(library->handle, nullptr);
  EXPECT_TRUE(library->error.empty());
  // unloadOnRelease is false, so deleting the record leaves the library loaded.
  EXPECT_FALSE(library->unloadOnRelease);
  // Finding a known symbol shows that the real dispatcher file was opened.
  EXPECT_NE(dlsym(library->handle, "logging_dispatcher_descriptor"), nullptr);
  delete library;  // stays loaded
}

TEST_F(RuntimeLibraryLoad, RootFromTheEnvironmentWithTrailingSlashes) {
  root.linkLibrary("common-logging-dispatcher", KOR_TEST_DISPATCHER_PATH);
  // The two trailing slashes are dropped, so the loaded path has a single '/' after the root.
  setenv("DORNDIR5_32", (root.path() + "//").c_str(), 1);
  DornDir::ResetInstallRootForTesting("");
  RuntimeLibrary* library = DornDir::LoadRuntimeLibrary("common-logging-dispatcher");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->path, root.path() + "/lib/libcommon-logging-dispatcher.so");
  delete library;
}

TEST_F(RuntimeLibraryLoad, GivenDirectoryIsUsedAsItIsWithoutSearching) {
  root.linkLibrary("common-logging-dispatcher", KOR_TEST_DISPATCHER_PATH);
  DornDir::ResetInstallRootForTesting("/opt/x/y/libKorFrameMosaic.so");  // no root to be found
  // The directory given here is used even though the search itself would find no root.
  RuntimeLibrary* library = DornDir::LoadRuntimeLibrary("common-logging-dispatcher", root.path().c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->path, root.path() + "/lib/libcommon-logging-dispatcher.so");
  delete library;
}

TEST_F(RuntimeLibraryLoad, MissingOrUnloadableLibraryOrOverlongPathGivesNull) {
  // A library that links to /dev/null exists as a file but cannot be loaded as a library.
  root.linkLibrary("broken", "/dev/null");
  EXPECT_EQ(DornDir::LoadRuntimeLibrary("absent", root.path().c_str()), nullptr);
  EXPECT_EQ(DornDir::LoadRuntimeLibrary("broken", root.path().c_str()), nullptr);
  EXPECT_EQ(DornDir::LoadRuntimeLibrary(nullptr, root.path().c_str()), nullptr);
  // An 1100-character name is refused with null, as are an absent file, a file that cannot be
  // loaded and a null name.
  const std::string name(1100, 'n');
  EXPECT_EQ(DornDir::LoadRuntimeLibrary(name.c_str(), root.path().c_str()), nullptr);
}

}  // namespace
