// libKorScanMono, the line-scan gray deliverable, loaded as the SDK loads it: its catalogue, its
// symbolic values, its gray lookup-table record, the direct-register switch words and a design
// without events.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "catalogue_warnings.h"
#include "deliverables.h"
#include "dispatch_fixture.h"
#include "entry_applet.h"

namespace {

using namespace kor_test;

constexpr const char* kName = "KorScanMono";
constexpr int kLutValue = 300001;

// The record of parameter `id` below and including `record`, or null.
const RegisterInfo* findRecord(const RegisterInfo* record, int id) {
  // A record that is not a group matches only by its own paramId, while a group is searched depth
  // first through its children in order, so the first match wins and a group record itself is
  // never returned.
  if (record->kind != RI_KIND_GROUP) return record->paramId == id ? record : nullptr;
  for (int i = 0; i < record->value.group.childCount; ++i) {
    if (const RegisterInfo* found = findRecord(record->value.group.children[i], id)) return found;
  }
  return nullptr;
}

class ScanMono : public DispatchTest {
 protected:
  std::string deliverable() const override { return kName; }
};

TEST_F(ScanMono, ListsItsParametersByIndex) {
  const auto& fn = session.fn();
  // The indices run from 0 to 158, so 159 is one past the end and its name comes back null.
  ASSERT_EQ(fn.Fg_getNrOfParameter(session.fg()), 159);
  EXPECT_STREQ(fn.Fg_getParameterName(session.fg(), 0), "FG_TIMEOUT");
  EXPECT_STREQ(fn.Fg_getParameterName(session.fg(), 158), "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY");
  EXPECT_EQ(fn.Fg_getParameterName(session.fg(), 159), nullptr);
  EXPECT_EQ(fn.Fg_getParameterIdByName(session.fg(), "FG_LUT_VALUE"), kLutValue);
  // The mono deliverable has only the gray table, so the red table's name is refused with
  // ERR_BAD_ARGUMENT instead of resolving to an id.
  EXPECT_EQ(fn.Fg_getParameterIdByName(session.fg(), "FG_LUT_VALUE_RED"), ERR_BAD_ARGUMENT);
}

TEST(ScanMonoInfo, SymbolicValuesAreCaseSensitive) {
  AppletLibrary library(libraryPath(kName));
  ASSERT_TRUE(library.loaded());
  const struct {
    const char* name;
    int answer;
  } cases[] = {{"Mono12", 259},
               {"FG_GRAY16", 1},
               {"TRGINSOFTWARE", -1},
               {"fg_gray16", ERR_BAD_ARGUMENT},
               {"RGB12", ERR_BAD_ARGUMENT}};
  // Each name must match exactly: "FG_GRAY16" resolves but "fg_gray16" is refused, and a name from
  // the RGB deliverable is refused too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(library.info(0x1100, 0, 0, const_cast<char*>(c.name), nullptr), c.answer);
  }
  EXPECT_EQ(library.info(0x1100, 0, 0, nullptr, nullptr), ERR_BAD_ARGUMENT);
  EXPECT_EQ(library.info(0xb00, 0, 0, nullptr, nullptr), 0);  // line scan
}

TEST_F(ScanMono, TheGrayTableRecordHasAnEntryPerSixteenBitValue) {
  const RegisterInfo* lut = nullptr;
  // Top-level records are chained through next, and the loop stops at the first top record whose
  // subtree holds the table.
  for (const RegisterInfo* top = session.fn().Fg_getParameterInfo(session.fg(), 0);
       top != nullptr && lut == nullptr; top = top->next) {
    lut = findRecord(top, kLutValue);
  }
  ASSERT_NE(lut, nullptr);
  EXPECT_EQ(lut->kind, RI_KIND_UINT_FIELD);
  EXPECT_EQ(lut->value.u32Field.elementCount, 65536);
  // With the second member at 65535 the read succeeds, and at 65536 it is refused, which matches
  // the 65536 entries of the field.
  FieldParameterInt_s entry{0, 65535};
  EXPECT_EQ(get(kLutValue, &entry, VALTYPE_FIELD_INT), 0);
  FieldParameterInt_s beyond{0, 65536};
  EXPECT_EQ(get(kLutValue, &beyond, VALTYPE_FIELD_INT), ERR_BAD_ARGUMENT);
}

// Only the four words, in any letter case and without blanks, open direct register access.
TEST(ScanMonoDirectAccess, SwitchWords) {
  const struct {
    const char* word;
    bool on;
  } cases[] = {{" yes", false}, {"yes ", false}, {"2", false}, {"", false},
               {"YES", true},   {"On", true},    {"1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.word + "'");
    // The other two variables get the same nullptr setting in every case, so only the word given
    // to DORN_ENABLE_DRA differs.
    ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", nullptr);
    ScopedEnv dra("DORN_ENABLE_DRA", c.word);
    ScopedEnv dqva("DORN_ENABLE_DQVA", nullptr);
    Session session(libraryPath(kName));
    ASSERT_EQ(session.start(), 0);
    const int count = session.fn().Fg_getNrOfParameter(session.fg());
    // Switched on, the extra parameters follow the 159 catalogue ones, so index 159 is the first
    // of them and begins with "DRA_".
    if (c.on) {
      EXPECT_GT(count, 159);
      EXPECT_EQ(std::string(session.fn().Fg_getParameterName(session.fg(), 159)).compare(0, 4, "DRA_"), 0);
    } else {
      EXPECT_EQ(count, 159);
    }
  }
}

class ScanMonoDesign : public CatalogueWarnings {};

TEST_F(ScanMonoDesign, WithoutEventsLogsOneWarningPerPairAndStillLoads) {
  // Every design line starting with "event " is dropped; the catalogue still counts 159, so the
  // missing events only cost warnings.
  startOn(withoutLines(deliverableDesign(kName), std::regex("^event ")), "4", kName);
  EXPECT_EQ(catalogueWarnings(logFile).size(), 31u);
  EXPECT_EQ(session->fn().Fg_getNrOfParameter(session->fg()), 159);
}

TEST_F(ScanMonoDesign, TheDeliverableDesignResolvesEveryNameAndPair) {
  startOn(deliverableDesign(kName), "4", kName);
  EXPECT_EQ(catalogueWarnings(logFile), std::vector<std::string>{});
}

}  // namespace
