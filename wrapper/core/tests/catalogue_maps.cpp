// The catalogue of the deliverable as the applet object builds it: its tables, its maps from a
// loaded design (events, raw registers) and the queries with the error record they leave.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "FgQvWrapperImpl.h"
#include "bixrt/bixrt.h"
#include "catalogue_tables.h"
#include "handler_cases.h"

namespace {

using kor_cases::kSdkParameterCount;
// The index of the catalogue's last row: indexes 0 to kLast are valid, and kSdkParameterCount
// itself is the first index the query cases expect to be refused.
constexpr int kLast = kSdkParameterCount - 1;

// A design image of the stand-in runtime with the given item lines.
std::string designImage(const std::vector<std::string>& items) {
  // For example, designImage({"event A 1"}) gives "KORDESIGN 1\nname CatalogueTest\nevent A
  // 1\nend\n". The item lines stay in the given order, and the event tests derive masks from that
  // order.
  std::string text = "KORDESIGN 1\nname CatalogueTest\n";
  for (const std::string& item : items) text += item + "\n";
  return text + "end\n";
}

// Reads the deliverable's own .design file from the source tree, in binary so its bytes arrive
// unchanged. A file that cannot be opened gives an empty string.
std::string deliverableDesign() {
  std::ifstream in(kor_test::sourceDir() + "/applets/" KOR_APPLET_NAME "/" KOR_APPLET_NAME ".design", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An applet object holding a loaded design (no SDK), with its catalogue maps built.
std::unique_ptr<FgQvWrapperImpl> catalogueFor(const std::string& image, bool dra = false) {
  auto applet = std::make_unique<FgQvWrapperImpl>();
  // The image size is narrowed to unsigned for the loader's signature.
  fpga_design* design = BixLoadDesignFromBuffer(image.data(), static_cast<unsigned>(image.size()), 1);
  // EXPECT rather than ASSERT, because gtest's ASSERT can only return from a void function. A
  // failed load is reported and the test goes on with a null design.
  EXPECT_NE(design, nullptr) << "the test design does not load";
  applet->initHandles(nullptr, design);  // the object unloads it
  // Set before initInternalMaps, which reads it when deciding whether to append the raw-register
  // rows (see RawRegistersFollowTheParametersOnlyWithDirectRegisterAccess).
  applet->draEnabled = dra;
  applet->initInternalMaps();
  return applet;
}

TEST(CatalogueTables, RowCountsAndEnds) {
  // ASSERT, because the checks that follow index the table at kWidthIndex and kLast and would read
  // past its end if the counts differed.
  ASSERT_EQ(catalogue::kSdkParameterRows, static_cast<std::size_t>(kSdkParameterCount));
  EXPECT_STREQ(catalogue::kSdkParameters[0].name, "FG_TIMEOUT");
  EXPECT_EQ(catalogue::kSdkParameters[0].id, 600);
  EXPECT_STREQ(catalogue::kSdkParameters[kor_cases::kWidthIndex].name, "FG_WIDTH");
  EXPECT_STREQ(catalogue::kSdkParameters[kLast].name, kor_cases::kLastParameterName);
  EXPECT_EQ(catalogue::kSdkParameters[kLast].id, kor_cases::kLastParameterId);
  // FG_WIDTH's value is 100, the same identifier the query cases expect at kWidthIndex.
  EXPECT_EQ(FG_WIDTH, 100);

  EXPECT_EQ(kDesignParameterCount, kor_cases::kDesignParameterCount);
  ASSERT_EQ(kEventPairCount, kor_cases::kEventPairCount);
  EXPECT_STREQ(catalogue::kEventPairs[0].designEvent, "Device1_Process0_Overflow_Overflow");
  EXPECT_STREQ(catalogue::kEventPairs[0].sdkEvent, "FG_OVERFLOW_CAM0");
  EXPECT_STREQ(catalogue::kEventPairs[kEventPairCount - 1].designEvent, kor_cases::kLastEventDesignName);
  EXPECT_STREQ(catalogue::kEventPairs[kEventPairCount - 1].sdkEvent, kor_cases::kLastEventSdkName);

  EXPECT_STREQ(catalogue::kSdkParameters[0].description,
               "Internal framegrabber image timeout. This is independend of the runtime timeout value.");
  EXPECT_STREQ(catalogue::kSdkParameters[kLast].description, kor_cases::kLastDescription);
}

TEST(CatalogueMaps, DeliverableDesignGivesTheFixedCatalogueAndAllPairs) {
  auto applet = catalogueFor(deliverableDesign());

  // The deliverable's design maps DMA 0 to process 0 and nothing else.
  EXPECT_EQ(applet->dmaToProcess, (std::map<int32_t, int32_t>{{0, 0}}));
  ASSERT_EQ(applet->Fg_getParameterCount(), kSdkParameterCount);
  EXPECT_EQ(applet->parameterIdByName.size(), static_cast<std::size_t>(kSdkParameterCount));
  EXPECT_EQ(applet->parameterDescriptionByName.size(), static_cast<std::size_t>(kSdkParameterCount));
  EXPECT_TRUE(applet->dqvaIdByName.empty());
  for (int i = 0; i < kSdkParameterCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(applet->parameterNameByIndex.at(i), catalogue::kSdkParameters[i].name);
    EXPECT_EQ(applet->parameterIdByName.at(catalogue::kSdkParameters[i].name),
              catalogue::kSdkParameters[i].id);
  }
  // Names and identifiers are pairwise distinct.
  std::set<int32_t> ids;
  // The map's keys are distinct names already, so a set of its values as large as the catalogue
  // proves the identifiers are distinct too.
  for (const auto& entry : applet->parameterIdByName) ids.insert(entry.second);
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(kSdkParameterCount));

  // Seven parameters have the empty text: an entry, not a missing one.
  for (const char* name : {"FG_TRANSFER_LEN", "FG_NR_OF_PROCESSES", "FG_NR_OF_DMAS", "FG_NR_OF_CAMS",
                           "FG_DMA_PORT", "FG_CAM_PORT", "FG_APC_STOP_TIMEOUT"}) {
    const std::string* text = applet->findParameterDescription(name);
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(*text, "") << name;
  }
  EXPECT_EQ(*applet->findParameterDescription("FG_DEBUGREADY"), "Debug-Interface, Internal Use ONLY.");
  // FG_PARAM_DESCR is not in the catalogue. The name lookup is case-sensitive, as the lower-case
  // fg_width shows, and a null name gives null rather than failing.
  EXPECT_EQ(applet->findParameterDescription("FG_PARAM_DESCR"), nullptr);
  EXPECT_EQ(applet->findParameterDescription("fg_width"), nullptr);
  EXPECT_EQ(applet->findParameterDescription(nullptr), nullptr);

  // The design lists its paired events, each of kind 1 (in the design's own order): each pair
  // has the one-bit mask of its design event under both names, and the mask names the pair.
  ASSERT_EQ(applet->eventNameByMask.size(), static_cast<std::size_t>(kEventPairCount));
  // Each pair is entered under both its design name and its SDK name, hence twice the pair count.
  EXPECT_EQ(applet->eventMaskByName.size(), static_cast<std::size_t>(2 * kEventPairCount));
  std::set<uint64_t> masks;
  for (int i = 0; i < kEventPairCount; ++i) {
    SCOPED_TRACE(i);
    const uint64_t mask = applet->eventMaskByName.at(catalogue::kEventPairs[i].designEvent);
    // mask & (mask - 1) clears the lowest set bit, so a nonzero mask that gives 0 has exactly one
    // bit. For example, 4 & 3 is 0, but 6 & 5 is 4.
    EXPECT_TRUE(mask != 0 && (mask & (mask - 1)) == 0) << mask;
    masks.insert(mask);
    EXPECT_EQ(applet->eventMaskByName.at(catalogue::kEventPairs[i].sdkEvent), mask);
    EXPECT_EQ(applet->eventNameByMask.at(mask), catalogue::kEventPairs[i].sdkEvent);
  }
  // Distinct masks across the pairs mean no two events share a bit.
  EXPECT_EQ(masks.size(), static_cast<std::size_t>(kEventPairCount));
}

// One design's events and the event maps they must give.
struct EventCase {
  const char* what;
  std::vector<std::string> events;
  std::map<std::string, uint64_t> maskByName;
  std::map<uint64_t, std::string> nameByMask;
};

// For example, fillerEvents(2, 5) gives "event E0 5" and "event E1 5". Each filler takes one index
// in the design's event order.
std::vector<std::string> fillerEvents(int count, int kind) {
  std::vector<std::string> events;
  for (int i = 0; i < count; ++i)
    events.push_back("event E" + std::to_string(i) + " " + std::to_string(kind));
  return events;
}

std::vector<EventCase> eventCases() {
  std::vector<EventCase> cases;
  cases.push_back({"no events", {}, {}, {}});
  // Masks follow the event's index in the design: A at index 0 gets 1, the pair at index 1 gets 2,
  // and B at index 2 gets 4. The pair has kind 0, so only its SDK name is listed, not its design
  // name.
  cases.push_back({"kinds 1, other, 1 with a pair at the other kind",
                   {"event A 1", "event Device1_Process0_Overflow_Overflow 0", "event B 1"},
                   {{"A", 1}, {"B", 4}, {"FG_OVERFLOW_CAM0", 2}},
                   {{1, "A"}, {2, "FG_OVERFLOW_CAM0"}, {4, "B"}}});
  // The ten fillers of kind 5 take indexes 0 to 9 and are not listed. The kind-1 pair at index 10
  // gets 1 << 10 = 1024 under both its names.
  EventCase late{"pair at index 10", fillerEvents(10, 5), {}, {}};
  const catalogue::EventPairRow& lastPair = catalogue::kEventPairs[kEventPairCount - 1];
  late.events.push_back(std::string("event ") + lastPair.designEvent + " 1");
  late.maskByName = {{lastPair.designEvent, 1024}, {lastPair.sdkEvent, 1024}};
  late.nameByMask = {{1024, lastPair.sdkEvent}};
  cases.push_back(late);
  // The pair's design event at index 0 has kind -1, so only its SDK name appears, with mask 1.
  // Other, of kind 2147483647 at index 1, appears nowhere.
  cases.push_back(
      {"negative and large kinds are not listed; pairs still are",
       {std::string("event ") + catalogue::kEventPairs[1].designEvent + " -1", "event Other 2147483647"},
       {{catalogue::kEventPairs[1].sdkEvent, 1}},
       {{1, catalogue::kEventPairs[1].sdkEvent}}});
  // Only indexes 0 to 63 fit a 64-bit mask: E0 to E63 get 1 << i, and E64 to E69 get no entry.
  EventCase many{"70 events: only the first 64 are seen", fillerEvents(70, 1), {}, {}};
  for (int i = 0; i < 64; ++i) {
    many.maskByName["E" + std::to_string(i)] = uint64_t{1} << i;
    many.nameByMask[uint64_t{1} << i] = "E" + std::to_string(i);
  }
  cases.push_back(many);
  // The 64 fillers of kind 3 are not listed but still use up indexes 0 to 63. The pair lands at
  // index 64, which has no bit, so both maps stay empty.
  EventCase beyond{"a pair at index 64 is never found", fillerEvents(64, 3), {}, {}};
  beyond.events.push_back("event Device1_Process0_Overflow_Overflow 1");
  cases.push_back(beyond);
  return cases;
}

TEST(CatalogueMaps, EventsOfDesignsWithExtraMissingAndOtherKinds) {
  for (const EventCase& c : eventCases()) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh object, so no map carries over from the case before.
    auto applet = catalogueFor(designImage(c.events));
    EXPECT_EQ(applet->eventMaskByName, c.maskByName);
    EXPECT_EQ(applet->eventNameByMask, c.nameByMask);
  }
}

TEST(CatalogueMaps, BitSixtyThreeIsTheLastMask) {
  auto applet = catalogueFor(designImage(fillerEvents(64, 1)));
  // Index 63 gets the top bit, and Fg_getEventName turns that mask back into the name.
  EXPECT_EQ(applet->eventMaskByName.at("E63"), uint64_t{1} << 63);
  EXPECT_STREQ(applet->Fg_getEventName(uint64_t{1} << 63), "E63");
  EXPECT_EQ(applet->eventMaskByName.count("E64"), 0u);
}

// A DMA index answers its process, whether the map holds one index (compared) or several or
// none (looked up); any other index is ERR_BAD_ARGUMENT.
TEST(CatalogueMaps, DmaIndexGivesItsProcessOrIsRefused) {
  struct Case {
    std::map<int32_t, int32_t> dmaToProcess;
    int dma;
    int answer;
  };
  const Case cases[] = {
      {{{0, 0}}, 0, 0},
      {{{0, 0}}, 1, ERR_BAD_ARGUMENT},
      {{{0, 0}}, -1, ERR_BAD_ARGUMENT},
      {{{0, 0}}, std::numeric_limits<int>::min(), ERR_BAD_ARGUMENT},
      {{{2, 1}}, 2, 1},
      {{{2, 1}}, 0, ERR_BAD_ARGUMENT},
      {{}, 0, ERR_BAD_ARGUMENT},
      {{{0, 0}, {1, 1}}, 1, 1},
      {{{0, 0}, {1, 1}}, 2, ERR_BAD_ARGUMENT},
  };
  // One object is reused: each case replaces the whole map before calling.
  auto applet = std::make_unique<FgQvWrapperImpl>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dmaToProcess.size()) + " indexes, DMA " + std::to_string(c.dma));
    applet->dmaToProcess = c.dmaToProcess;
    int answer = 0;
    try {
      // A refusal arrives as a thrown int. Catching it into answer lets the cases compare a
      // process and an error code in one field.
      answer = applet->mapDmaToProcess(c.dma);
    } catch (int code) {
      answer = code;
    }
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(CatalogueMaps, RawRegistersFollowTheParametersOnlyWithDirectRegisterAccess) {
  const std::string image =
      designImage({"register Alpha r 8", "register Beta rw 33", "register Gamma rw 64"});

  auto off = catalogueFor(image, false);
  EXPECT_EQ(off->Fg_getParameterCount(), kSdkParameterCount);
  EXPECT_EQ(off->parameterIdByName.count("DRA_Alpha"), 0u);

  // With the flag on, the three registers follow the catalogue rows in design order, each name
  // prefixed with DRA_.
  auto on = catalogueFor(image, true);
  ASSERT_EQ(on->Fg_getParameterCount(), kSdkParameterCount + 3);
  const char* names[] = {"DRA_Alpha", "DRA_Beta", "DRA_Gamma"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(on->Fg_getParameterName(kSdkParameterCount + i), names[i]);
    // Register number i + 1 has the stand-in's handle 4096 + i + 1.
    EXPECT_EQ(on->Fg_getParameterIdByName(names[i]), DRA_ID_OFFSET + 4096 + i + 1);
    EXPECT_EQ(on->Fg_getParameterId(kSdkParameterCount + i), DRA_ID_OFFSET + 4096 + i + 1);
  }
  // The index just past the last raw register is out of range and gives null.
  EXPECT_EQ(on->Fg_getParameterName(kSdkParameterCount + 3), nullptr);
  // The raw-register rows get no description entry, unlike the catalogue rows.
  EXPECT_EQ(on->parameterDescriptionByName.count("DRA_Alpha"), 0u);
}

// Turns a null answer into "(null)" so that every answer compares as a string.
std::string text(const char* s) {
  return s ? s : "(null)";
}
// Numeric answers (ids and 64-bit masks) become their decimal text; for example, a mask of 1
// becomes "1".
template <class T>
std::string text(T number) {
  return std::to_string(number);
}

// A query, its answer as text and the error record it must leave.
struct QueryCase {
  const char* what;
  std::function<std::string(FgQvWrapperImpl&)> query;
  std::string answer;
  int error;
};

TEST(CatalogueQueries, AnswersAndTheErrorRecordTheyLeave) {
  // In this design the pair's event has mask 1 and Own has mask 2. The last pair is absent, so its
  // SDK name has no mask.
  auto applet = catalogueFor(designImage({"event Device1_Process0_Overflow_Overflow 1", "event Own 1"}));
  // The id queries return ERR_BAD_ARGUMENT itself as their answer on failure, so its text is the
  // expected answer in those cases.
  const std::string bad = text(ERR_BAD_ARGUMENT);
  // Mask 3 has two bits and mask 4 belongs to no event, so both give null. A failed mask lookup
  // answers 0.
  const std::vector<QueryCase> cases = {
      {"name at 0", [](auto& a) { return text(a.Fg_getParameterName(0)); }, "FG_TIMEOUT", 0},
      {"name at the last index", [](auto& a) { return text(a.Fg_getParameterName(kLast)); },
       kor_cases::kLastParameterName, 0},
      {"name at -1", [](auto& a) { return text(a.Fg_getParameterName(-1)); }, "(null)", ERR_BAD_ARGUMENT},
      {"name at the count", [](auto& a) { return text(a.Fg_getParameterName(kSdkParameterCount)); }, "(null)",
       ERR_BAD_ARGUMENT},
      {"id at 0", [](auto& a) { return text(a.Fg_getParameterId(0)); }, "600", 0},
      {"id at FG_WIDTH's index", [](auto& a) { return text(a.Fg_getParameterId(kor_cases::kWidthIndex)); },
       "100", 0},
      {"id at the count", [](auto& a) { return text(a.Fg_getParameterId(kSdkParameterCount)); }, bad,
       ERR_BAD_ARGUMENT},
      {"id at INT32_MIN", [](auto& a) { return text(a.Fg_getParameterId(INT32_MIN)); }, bad,
       ERR_BAD_ARGUMENT},
      {"id of FG_TIMEOUT", [](auto& a) { return text(a.Fg_getParameterIdByName("FG_TIMEOUT")); }, "600", 0},
      {"id of fg_timeout", [](auto& a) { return text(a.Fg_getParameterIdByName("fg_timeout")); }, bad,
       ERR_BAD_ARGUMENT},
      {"id of FG_PARAM_DESCR", [](auto& a) { return text(a.Fg_getParameterIdByName("FG_PARAM_DESCR")); }, bad,
       ERR_BAD_ARGUMENT},
      {"id of the empty name", [](auto& a) { return text(a.Fg_getParameterIdByName("")); }, bad,
       ERR_BAD_ARGUMENT},
      {"id of null", [](auto& a) { return text(a.Fg_getParameterIdByName(nullptr)); }, bad, ERR_BAD_ARGUMENT},
      {"mask of the SDK name", [](auto& a) { return text(a.Fg_getEventMask("FG_OVERFLOW_CAM0")); }, "1", 0},
      {"mask of the design name",
       [](auto& a) { return text(a.Fg_getEventMask("Device1_Process0_Overflow_Overflow")); }, "1", 0},
      {"mask of an own name", [](auto& a) { return text(a.Fg_getEventMask("Own")); }, "2", 0},
      {"mask of a pair the design lacks",
       [](auto& a) { return text(a.Fg_getEventMask(kor_cases::kLastEventSdkName)); }, "0", ERR_BAD_ARGUMENT},
      {"mask of another case", [](auto& a) { return text(a.Fg_getEventMask("own")); }, "0", ERR_BAD_ARGUMENT},
      {"mask of null", [](auto& a) { return text(a.Fg_getEventMask(nullptr)); }, "0", ERR_BAD_ARGUMENT},
      {"name of mask 1", [](auto& a) { return text(a.Fg_getEventName(1)); }, "FG_OVERFLOW_CAM0", 0},
      {"name of mask 2", [](auto& a) { return text(a.Fg_getEventName(2)); }, "Own", 0},
      {"name of mask 0", [](auto& a) { return text(a.Fg_getEventName(0)); }, "(null)", ERR_BAD_ARGUMENT},
      {"name of mask 3", [](auto& a) { return text(a.Fg_getEventName(3)); }, "(null)", ERR_BAD_ARGUMENT},
      {"name of mask 4", [](auto& a) { return text(a.Fg_getEventName(4)); }, "(null)", ERR_BAD_ARGUMENT},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.what);
    applet->setError(-77);  // every query but the count overwrites it, success included
    EXPECT_EQ(c.query(*applet), c.answer);
    EXPECT_EQ(applet->Fg_getLastErrorNumber(), c.error);
  }
  // The count query is the one query that leaves the error record alone, so the -77 set here must
  // survive it.
  applet->setError(-77);
  EXPECT_EQ(applet->Fg_getParameterCount(), kSdkParameterCount);
  EXPECT_EQ(applet->Fg_getLastErrorNumber(), -77);
}

}  // namespace
