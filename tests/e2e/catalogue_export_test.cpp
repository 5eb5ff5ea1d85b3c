// The catalogue of every built deliverable through its exports: the parameter list as its
// parameters.def has it, as many as its design counts, the direct-access names of its design's
// raw registers, its events, and the warnings about design names and events that a design lacks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_warnings.h"
#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "entry_session.h"
#include "parameter_records.h"
#include "scratch_dir.h"

namespace {

using namespace kor_test;

constexpr const char* kYMirror = "Device1_Process0_Buffer_0_YMirror";
constexpr const char* kOutputEventSelect = "Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select";

class CatalogueDesign : public CatalogueWarnings, public ::testing::WithParamInterface<std::string> {
 protected:
  // The texts of the log lines, behind their "WARNING <logger>: thread-id=<n>|cannot retrieve " prefix.
  std::vector<std::string> warningTexts() {
    const std::regex form("^WARNING dorn\\.wrapper\\." + GetParam() +
                          ": thread-id=[0-9]+\\|cannot retrieve (.*)$");
    std::vector<std::string> texts;
    for (const std::string& line : catalogueWarnings(logFile)) {
      std::smatch match;
      EXPECT_TRUE(std::regex_match(line, match, form)) << line;
      texts.push_back(match[1]);
    }
    return texts;
  }
  // How many parameters the catalogue lists, as the deliverable's design counts them.
  int parameters() { return tablesFor(GetParam()).sdkParameters; }
};

TEST_P(CatalogueDesign, TheDeliverableDesignResolvesEveryNameAndPair) {
  startOn(deliverableDesign(GetParam()), "4", GetParam());
  EXPECT_EQ(catalogueWarnings(logFile), std::vector<std::string>{});
  for (const EventNumber& event : tablesFor(GetParam()).numbers.events) {
    EXPECT_EQ(session->fn().Fg_getEventMask(session->fg(), event.name), event.mask) << event.name;
  }
}

// Without its events a design gives one line per event pair (each naming an event of the
// deliverable's design), then one per design name that is not found (the Y mirror of every design, and the
// trigger's output-event selector where the design has one).
TEST_P(CatalogueDesign, OneLinePerMissingEventPairThenPerUnresolvedName) {
  std::vector<std::string> dropped = {kYMirror};
  if (designHasParameter(GetParam(), kOutputEventSelect)) dropped.push_back(kOutputEventSelect);
  std::string pattern = "^event ";
  for (const std::string& name : dropped) pattern += "|^param " + name + " ";
  startOn(withoutLines(deliverableDesign(GetParam()), std::regex(pattern)), "4", GetParam());

  const std::vector<std::string> designed = designEvents(GetParam());
  const std::set<std::string> events(designed.begin(), designed.end());
  const std::size_t pairs = tablesFor(GetParam()).numbers.eventPairs;
  const std::vector<std::string> texts = warningTexts();
  ASSERT_EQ(texts.size(), pairs + dropped.size());
  std::set<std::string> missing;
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::string prefix = "event id for internal event: '";
    ASSERT_EQ(texts[i].compare(0, prefix.size(), prefix), 0) << texts[i];
    const std::string name = texts[i].substr(prefix.size(), texts[i].size() - prefix.size() - 1);
    EXPECT_EQ(events.count(name), 1u) << name;
    missing.insert(name);
  }
  EXPECT_EQ(missing.size(), pairs);
  EXPECT_EQ(texts.front(), "event id for internal event: 'Device1_Process0_Overflow_Overflow'");
  for (const auto& [at, event] : tablesFor(GetParam()).numbers.eventWarnings) {
    ASSERT_LT(at, pairs);
    EXPECT_EQ(texts[at], std::string("event id for internal event: '") + event + "'") << at;
  }
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    EXPECT_EQ(texts[pairs + i], "QV id for QV parameter: '" + dropped[i] + "'");
  }

  // The object is made all the same; without events its event queries find nothing.
  EXPECT_EQ(session->fn().Fg_getNrOfParameter(session->fg()), parameters());
  EXPECT_EQ(session->fn().Fg_getEventMask(session->fg(), "FG_OVERFLOW_CAM0"), 0u);
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
}

TEST_P(CatalogueDesign, AtTheDefaultThresholdNothingIsWritten) {
  startOn(withoutLines(deliverableDesign(GetParam()),
                       std::regex(std::string("^event |^param ") + kYMirror + " ")),
          "7", GetParam());
  EXPECT_EQ(catalogueWarnings(logFile), std::vector<std::string>{});
  EXPECT_EQ(session->fn().Fg_getNrOfParameter(session->fg()), parameters());
}

// The library as the SDK loads it, with the direct-access switches as given.
class CatalogueExports : public ::testing::TestWithParam<std::string> {
 protected:
  void start(const char* dra, const char* dqva) {
    ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", nullptr);
    ScopedEnv draSwitch("DORN_ENABLE_DRA", dra);
    ScopedEnv dqvaSwitch("DORN_ENABLE_DQVA", dqva);
    session = std::make_unique<Session>(libraryPath(GetParam()));
    ASSERT_EQ(session->start(), 0);
  }
  int count() { return session->fn().Fg_getNrOfParameter(session->fg()); }
  std::string name(int index) {
    const char* text = session->fn().Fg_getParameterName(session->fg(), index);
    return text ? text : "(null)";
  }
  int id(int index) { return session->fn().Fg_getParameterId(session->fg(), index); }
  int idByName(const std::string& n) {
    return session->fn().Fg_getParameterIdByName(session->fg(), n.c_str());
  }
  const DeliverableTables& tables() { return tablesFor(GetParam()); }
  // How many parameters the catalogue lists, as the deliverable's design counts them.
  int parameters() { return tables().sdkParameters; }

  std::unique_ptr<Session> session;
};

// Every parameter by index, name and identifier as its parameters.def lists them, as many as its
// design counts, with its description through FG_PARAM_DESCR (which the list leaves out).
TEST_P(CatalogueExports, TheSdkListsTheParametersByIndex) {
  start(nullptr, nullptr);
  const std::vector<ListedParameter>& rows = tables().listed;
  ASSERT_EQ(count(), parameters());
  ASSERT_EQ(static_cast<int>(rows.size()), parameters());
  EXPECT_EQ(name(0), "FG_TIMEOUT");
  EXPECT_EQ(id(0), 600);
  for (int i = 0; i < parameters(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(name(i), rows[i].name);
    EXPECT_EQ(id(i), rows[i].id);
    EXPECT_EQ(idByName(rows[i].name), rows[i].id);
    char text[1024] = {};
    rows[i].name.copy(text, sizeof text - 1);
    EXPECT_EQ(session->fn().Fg_getParameterWithType(session->fg(), 24114, text, 0, VALTYPE_STRING), 0);
    EXPECT_EQ(text, rows[i].description);
  }
  for (const auto& [known, identifier] : tables().numbers.knownIds) {
    EXPECT_EQ(idByName(known), identifier) << known;
  }
  EXPECT_EQ(session->lastError(), 0);
  // One past the last index is refused.
  EXPECT_EQ(name(parameters()), "(null)");
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
  EXPECT_EQ(id(parameters()), ERR_BAD_ARGUMENT);
  EXPECT_EQ(idByName("FG_TIMEOUT"), 600);
  EXPECT_EQ(session->lastError(), 0);

  // Names are compared as they stand; the description query and, without direct register
  // access, the raw registers have no catalogue entry; nor have other deliverables' parameters.
  std::vector<std::string> absent = {"fg_width", "FG_PARAM_DESCR"};
  for (const DesignRegister& r : designRegisters(GetParam())) absent.push_back("DRA_" + r.name);
  absent.insert(absent.end(), tables().numbers.absentNames.begin(), tables().numbers.absentNames.end());
  for (const std::string& missing : absent) {
    EXPECT_EQ(idByName(missing), ERR_BAD_ARGUMENT) << missing;
    EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT) << missing;
  }
}

TEST_P(CatalogueExports, DirectAccessNamesFollowWithoutAGap) {
  start("True", "yes");
  const int total = count();
  const std::vector<DesignRegister> registers = designRegisters(GetParam());
  const int first = parameters();
  const int inner = first + static_cast<int>(registers.size());
  ASSERT_GT(total, inner);

  // The design's raw registers, in register order, with their handles above 1000000.
  for (std::size_t i = 0; i < registers.size(); ++i) {
    SCOPED_TRACE(registers[i].name);
    const int index = first + static_cast<int>(i);
    EXPECT_EQ(name(index), "DRA_" + registers[i].name);
    EXPECT_EQ(id(index), DRA_ID_OFFSET + registers[i].handle);
    EXPECT_EQ(idByName(name(index)), id(index));
  }

  // Then the inner handle's scalar parameters, in byte order; tables are not offered. The
  // identifier queries do not resolve these names: only the record tree carries their identifiers.
  std::vector<std::string> dqva;
  for (int i = inner; i < total; ++i) dqva.push_back(name(i));
  EXPECT_TRUE(std::is_sorted(dqva.begin(), dqva.end()));
  const std::set<std::string> offered(dqva.begin(), dqva.end());
  EXPECT_EQ(offered.size(), dqva.size());
  EXPECT_EQ(offered.count("DQVA_Device1_Process0_Buffer_0_SensorWidth"), 1u);
  EXPECT_EQ(offered.count("DQVA_Device1_Process0_AppletProperties_AppletUid"), 1u);
  for (const char* table : {"DQVA_Device1_Process0_LookupTable_R_LUTcontent",
                            "DQVA_Device1_Process0_LookupTable_LookupTable_LUTcontent"}) {
    EXPECT_EQ(offered.count(table), 0u) << table;
  }
  for (const std::string& n : dqva) ASSERT_EQ(n.compare(0, 5, "DQVA_"), 0) << n;
  EXPECT_EQ(id(inner), ERR_BAD_ARGUMENT);
  EXPECT_EQ(idByName(dqva.front()), ERR_BAD_ARGUMENT);
  EXPECT_EQ(name(total), "(null)");
}

TEST_P(CatalogueExports, SwitchWordsOtherThanTheFourLeaveTheModesOff) {
  for (const char* word : {"yes ", " yes", "0", "2", "enabled", ""}) {
    SCOPED_TRACE(word);
    start(word, word);
    EXPECT_EQ(count(), parameters());
    session.reset();
  }
}

// Events by SDK name, by the design's name and by mask; names compare exactly, and a mask of
// two events names none.
TEST_P(CatalogueExports, EventsByNameAndMask) {
  start(nullptr, nullptr);
  const auto& fn = session->fn();
  for (const EventNumber& event : tables().numbers.events) {
    SCOPED_TRACE(event.name);
    EXPECT_EQ(fn.Fg_getEventMask(session->fg(), event.name), event.mask);
    if (*event.designName != '\0') {
      EXPECT_EQ(fn.Fg_getEventMask(session->fg(), event.designName), event.mask);
    }
    const char* name = fn.Fg_getEventName(session->fg(), event.mask);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, event.name);
    std::string lower = event.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(fn.Fg_getEventMask(session->fg(), lower.c_str()), uint64_t{0});
    EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
    const uint64_t other = event.mask == 1 ? 2 : 1;
    EXPECT_EQ(fn.Fg_getEventName(session->fg(), event.mask | other), nullptr);
    EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
  }
}

// The record tree handed to the SDK: port 0 only, without direct-access groups in front, with
// the records its numbers count.
TEST_P(CatalogueExports, HandsOutTheTreeOfItsRecords) {
  start(nullptr, nullptr);
  const RegisterInfo* head = session->fn().Fg_getParameterInfo(session->fg(), 0);
  ASSERT_NE(head, nullptr);
  EXPECT_STREQ(head->displayName, "Miscellaneous");
  int groups = 0, records = 0, all = 0;
  const RegisterInfo* last = nullptr;
  for (const RegisterInfo* top = head; top != nullptr; top = top->next) {
    ++groups;
    records += countParameterRecords(top);
    all += countAllRecords(top);
    last = top;
  }
  const E2eNumbers& numbers = tables().numbers;
  EXPECT_EQ(records, numbers.parameterRecords);
  EXPECT_EQ(all, numbers.allRecords);
  EXPECT_EQ(groups, numbers.topGroups);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->displayName, "CoaXPress");
  EXPECT_EQ(session->fn().Fg_getParameterInfo(session->fg(), 1), nullptr);
  EXPECT_EQ(session->fn().Fg_getParameterInfo(session->fg(), -1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, CatalogueDesign, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);
INSTANTIATE_TEST_SUITE_P(Deliverables, CatalogueExports, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
