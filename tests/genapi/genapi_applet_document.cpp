// The GenApi document of each built deliverable, fetched through the exports of the library loaded
// as the SDK loads it, read back by libxml2 and Aravis against the library's own record tree.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "deliverables.h"
#include "design_description.h"
#include "genapi_reader.h"
#include "mox/moxcore5_host.h"

namespace {

using namespace genapi_reader;

// The deliverable's library started with "DORN_ENABLE_DRA" set to `draWord` (null: unset) and
// its default values applied.
class AppletObject {
 public:
  AppletObject(const std::string& library, const char* draWord) {
    const char* old = std::getenv("DORN_ENABLE_DRA");
    const std::string saved = old != nullptr ? old : "";
    if (draWord != nullptr) {
      setenv("DORN_ENABLE_DRA", draWord, 1);
    } else {
      unsetenv("DORN_ENABLE_DRA");
    }
    char message[512] = "";
    applet = MoxHost_open(library.c_str(), message, sizeof message);
    EXPECT_NE(applet, nullptr) << message;
    started = applet != nullptr && MoxHost_start(applet, 0) == 0;
    if (old != nullptr) {
      setenv("DORN_ENABLE_DRA", saved.c_str(), 1);
    } else {
      unsetenv("DORN_ENABLE_DRA");
    }
  }
  ~AppletObject() {
    if (applet != nullptr) MoxHost_close(applet);
  }
  AppletObject(const AppletObject&) = delete;
  AppletObject& operator=(const AppletObject&) = delete;

  // The document through the length protocol: the size, then the text.
  std::string xml() const {
    unsigned int length = 0;
    if (applet->fn.Fg_getParameterInfoXML(applet->fg, 0, nullptr, &length) != 0 || length == 0) return "";
    std::string text(length, '\0');
    if (applet->fn.Fg_getParameterInfoXML(applet->fg, 0, text.data(), &length) != 0) return "";
    text.resize(length - 1);
    return text;
  }
  const RegisterInfo* records() const { return applet->fn.Fg_getParameterInfo(applet->fg, 0); }

  MoxHostApplet* applet = nullptr;
  bool started = false;
};

// A deliverable, and the "DORN_ENABLE_DRA" word it is started with.
class AppletDocument : public ::testing::TestWithParam<std::tuple<std::string, const char*>> {
 protected:
  const std::string& deliverable() const { return std::get<0>(GetParam()); }
  const char* draWord() const { return std::get<1>(GetParam()); }
};

TEST_P(AppletDocument, EveryExportedRecordIsAFeatureOfRootWithItsTypeLimitsAndEntries) {
  AppletObject applet(kor_test::libraryPath(deliverable()), draWord());
  ASSERT_TRUE(applet.started);
  const std::string xml = applet.xml();
  ASSERT_FALSE(xml.empty());
  EXPECT_EQ(xmlProblems(xml), std::vector<std::string>{});

  AravisLog log;
  AravisDocument doc(xml);
  ASSERT_TRUE(doc.parsed());
  const std::vector<const RegisterInfo*> described = describedRecords(applet.records());
  EXPECT_GT(described.size(), 100u);
  const std::set<std::string> reached = doc.featuresReachableFromRoot();
  for (const RegisterInfo* r : described) {
    SCOPED_TRACE(r->paramName);
    EXPECT_EQ(reached.count(r->paramName), 1u) << "not reached from Root";
    EXPECT_EQ(doc.compare(*r), std::vector<std::string>{});
  }
  int rawRegisters = 0;
  for (const RegisterInfo* r : leftOutRecords(applet.records())) {
    EXPECT_FALSE(doc.hasNode(r->paramName)) << r->paramName;
    rawRegisters += std::string(r->paramName).compare(0, 4, "DRA_") == 0;
  }
  EXPECT_EQ(rawRegisters,
            draWord() != nullptr ? static_cast<int>(kor_test::designRegisters(deliverable()).size()) : 0);
  EXPECT_EQ(log.finish(), std::vector<std::string>{});
}

// Every deliverable without direct register access, and with it: the raw registers stay out of
// the document.
INSTANTIATE_TEST_SUITE_P(RawRegisters, AppletDocument,
                         ::testing::Combine(::testing::ValuesIn(kor_test::builtDeliverables()),
                                            ::testing::Values(nullptr, "on")),
                         [](const auto& info) {
                           return std::get<0>(info.param) +
                                  (std::get<1>(info.param) != nullptr ? "On" : "Off");
                         });

}  // namespace
