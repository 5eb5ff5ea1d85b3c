// The stand-in SDK's inner handles: init and its failures, identifiers, the SDK's own
// parameters, the record tree, error numbers and unknown handles.
#include <cstring>
#include <map>
#include <set>

#include "platform_support.h"

using namespace platformtest;

namespace {

// Paired by position with kOwnIds, nine entries in each; the loop below relies on both having that
// count.
const char* const kOwnNames[] = {"FG_TIMEOUT",    "FG_APC_STOP_TIMEOUT", "FG_NR_OF_DMAS",
                                 "FG_NR_OF_CAMS", "FG_NR_OF_PROCESSES",  "FG_DMA_PORT",
                                 "FG_CAM_PORT",   "FG_TRANSFER_LEN",     "FG_DMASTATUS"};
const int kOwnIds[] = {600, 601, 3050, 3060, 3070, 3080, 3090, 5210, 24092};

// Each of the ten design parameters gets an identifier in 1 .. 999999, no two alike, and none
// equal to any of the nine the SDK reserves for itself.
TEST_F(InnerHandleTest, GivesDistinctIdentifiersClearOfTheSdksOwn) {
  std::set<int> ids;
  for (const char* name : {"XLength", "BayerInit", "Mirror", "Temperature", "DNA", "BuildTime", "Offset",
                           "Gain", "Path", "LUT"}) {
    const int i = id(name);
    EXPECT_GT(i, 0) << name;
    EXPECT_LT(i, 1000000) << name;
    ids.insert(i);
  }
  EXPECT_EQ(ids.size(), 10u);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(id(kOwnNames[k]), kOwnIds[k]);
    EXPECT_EQ(ids.count(kOwnIds[k]), 0u);
  }
  // An unknown name, a name that differs only in case, and a null name all fail the same way.
  EXPECT_EQ(id("Nope"), ERR_BAD_ARGUMENT);
  EXPECT_EQ(id("xlength"), ERR_BAD_ARGUMENT);  // names are case-sensitive
  EXPECT_EQ(id(nullptr), ERR_BAD_ARGUMENT);
}

// FG_NR_OF_PROCESSES (3070) reads 1; FG_TIMEOUT (600) takes 5 but refuses 1 as out of range; every
// other SDK parameter refuses a set with ERR_NOT_APPLICABLE, tried here with the value 1.
TEST_F(InnerHandleTest, OffersItsOwnParametersTimeoutWritable) {
  uint32_t v = 0;
  EXPECT_EQ(Fg_getParameterWithType(fg, 3070, &v, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(v, 1u);
  int64_t wide = -1;
  EXPECT_EQ(Fg_getParameterWithType(fg, 5210, &wide, 0, VALTYPE_INT64), 0);  // the caller's type
  EXPECT_EQ(wide, 0);
  v = 5;
  EXPECT_EQ(Fg_setParameterWithType(fg, 600, &v, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(Fg_getParameterWithType(fg, 600, &v, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(v, 5u);
  v = 1;
  EXPECT_EQ(Fg_setParameterWithType(fg, 600, &v, 0, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  for (int readOnly : {601, 3050, 3060, 3070, 3080, 3090, 5210, 24092}) {
    EXPECT_EQ(Fg_setParameterWithType(fg, readOnly, &v, 0, VALTYPE_UINT32), ERR_NOT_APPLICABLE) << readOnly;
  }
}

// Each call overwrites the last error number, so a success after a failure reads back 0.
TEST_F(InnerHandleTest, KeepsTheLastErrorOfItsCalls) {
  uint32_t v = 0;
  EXPECT_EQ(Fg_getParameterWithType(fg, 999, &v, 0, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_getLastErrorNumber(fg), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_getParameterWithType(fg, 600, &v, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(Fg_getLastErrorNumber(fg), 0);
}

// A host handle from MoxHost_wrapObject is refused by every inner call, just as null is; only
// getParameterInfo signals this with a null record instead of ERR_BAD_HANDLE.
TEST_F(InnerHandleTest, RefusesNullAndUnknownHandles) {
  uint32_t v = 0;
  Fg_Struct_s* outer = MoxHost_wrapObject(&v);  // a host handle is no inner handle
  for (Fg_Struct_s* h : {static_cast<Fg_Struct_s*>(nullptr), outer}) {
    EXPECT_EQ(Fg_setParameterWithType(h, 600, &v, 0, VALTYPE_UINT32), ERR_BAD_HANDLE);
    EXPECT_EQ(Fg_getParameterWithType(h, 600, &v, 0, VALTYPE_UINT32), ERR_BAD_HANDLE);
    EXPECT_EQ(Fg_getParameterIdByName(h, "XLength"), ERR_BAD_HANDLE);
    EXPECT_EQ(Fg_getParameterInfo(h, 0), nullptr);
    EXPECT_EQ(Fg_saveConfig(h, "/tmp/x"), ERR_BAD_HANDLE);
    EXPECT_EQ(Fg_AcquireEx(h, 0, 1, 0, nullptr), ERR_BAD_HANDLE);
    EXPECT_EQ(Fg_FreeGrabber(h), ERR_BAD_HANDLE);
  }
  EXPECT_EQ(Fg_getLastErrorNumber(outer), ERR_BAD_HANDLE);
  MoxHost_freeHandle(outer);
}

// The live count falls by one on the first free and the handle is then unknown; fg is cleared so
// that TearDown does not free it a second time.
TEST_F(InnerHandleTest, FreesOnceAndForgetsTheHandle) {
  const int live = MoxTest_liveHandles();
  EXPECT_EQ(Fg_FreeGrabber(fg), 0);
  EXPECT_EQ(MoxTest_liveHandles(), live - 1);
  EXPECT_EQ(Fg_FreeGrabber(fg), ERR_BAD_HANDLE);
  uint32_t v = 0;
  EXPECT_EQ(Fg_getParameterWithType(fg, 600, &v, 0, VALTYPE_UINT32), ERR_BAD_HANDLE);
  fg = nullptr;
}

// With no handle to hold it, a failed init's number is read through
// Fg_getLastErrorNumber(nullptr); a null design, a null name and an unloaded design are each
// refused.
TEST(InnerHandleInit, FailsWithAClearErrorNumber) {
  MoxTest_reset();
  fpga_design* design = loadText(kDemoDesign);
  EXPECT_EQ(Fg_InitHandleSlaveAware("Demo.bix", nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(Fg_getLastErrorNumber(nullptr), ERR_BAD_ARGUMENT);
  EXPECT_EQ(Fg_InitHandle(nullptr, nullptr, design), nullptr);
  EXPECT_EQ(Fg_getLastErrorNumber(nullptr), ERR_BAD_ARGUMENT);
  // A design that was unloaded is no design.
  fpga_design* gone = loadText(kDemoDesign);
  BixUnloadBixFile(gone);
  EXPECT_EQ(Fg_InitHandle("Demo.bix", nullptr, gone), nullptr);
  // The next init fails with the number a test asks for, then inits work again.
  MoxTest_failNextInit(-4711);
  EXPECT_EQ(Fg_InitHandleSlaveAware("Demo.bix", nullptr, design, 0), nullptr);
  EXPECT_EQ(Fg_getLastErrorNumber(nullptr), -4711);
  MoxTest_failNextInit(0);
  EXPECT_EQ(Fg_InitHandle("Demo.bix", nullptr, design), nullptr);
  EXPECT_EQ(Fg_getLastErrorNumber(nullptr), 0);
  // A null board is accepted here, unlike a null design.
  Fg_Struct_s* fg = Fg_InitHandle("Demo.bix", nullptr, design);
  ASSERT_NE(fg, nullptr);
  EXPECT_EQ(Fg_getLastErrorNumber(nullptr), 0);
  EXPECT_EQ(Fg_FreeGrabber(fg), 0);
  BixUnloadBixFile(design);
}

// After BixUnloadBixFile, the handle still looks up XLength by name and reads its initial value of
// 1024.
TEST(InnerHandleInit, OutlivesTheDesignItWasMadeFor) {
  fpga_design* design = loadText(kDemoDesign);
  Fg_Struct_s* fg = Fg_InitHandle("Demo.bix", nullptr, design);
  ASSERT_NE(fg, nullptr);
  BixUnloadBixFile(design);
  uint32_t v = 0;
  EXPECT_EQ(Fg_getParameterWithType(fg, Fg_getParameterIdByName(fg, "XLength"), &v, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(v, 1024u);
  EXPECT_EQ(Fg_FreeGrabber(fg), 0);
}

// Records reached by name, with the groups above them.
void collect(const RegisterInfo* r, const std::string& path,
             std::map<std::string, std::pair<const RegisterInfo*, std::string>>& out) {
  // Every record that is not a group is stored under its parameter name, with the path of group
  // names above it, so a later duplicate name replaces an earlier one.
  if (r->kind != RI_KIND_GROUP) {
    out[r->paramName] = {r, path};
    return;
  }
  // Nested names join with "/": group Status holding Board gives the path "Status/Board" for
  // Temperature.
  const std::string here = path.empty() ? r->displayName : path + "/" + r->displayName;
  for (int i = 0; i < r->value.group.childCount; ++i) {
    // Each child's index must equal its position in the group's children array.
    EXPECT_EQ(r->value.group.children[i]->index, i);
    collect(r->value.group.children[i], here, out);
  }
}

// Only index 0 yields the head; top groups form a list linked by next and prev, each at depth 0.
TEST_F(InnerHandleTest, DescribesItsParametersInRecords) {
  const RegisterInfo* head = Fg_getParameterInfo(fg, 0);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(Fg_getParameterInfo(fg, 1), nullptr);
  std::map<std::string, std::pair<const RegisterInfo*, std::string>> records;
  std::vector<std::string> topGroups;
  for (const RegisterInfo* g = head; g != nullptr; g = g->next) {
    ASSERT_EQ(g->kind, RI_KIND_GROUP);
    EXPECT_EQ(g->depth, 0);
    if (g->next != nullptr) {
      EXPECT_EQ(g->next->prev, g);
    }
    topGroups.push_back(g->displayName);
    collect(g, "", records);
  }
  // The group made last heads the list.
  EXPECT_EQ(topGroups, (std::vector<std::string>{"Status", "Image", "Frame grabber"}));
  // The 19 records are the 10 design parameters plus the SDK's 9; the design declares group Image
  // twice, yet only one Image group appears at the top.
  ASSERT_EQ(records.size(), 19u);

  const RegisterInfo* x = records["XLength"].first;
  EXPECT_EQ(x->kind, RI_KIND_UINT);
  EXPECT_EQ(x->paramId, id("XLength"));
  EXPECT_EQ(x->accessMode, ACCESS_RW);
  EXPECT_EQ(x->value.u32.minimum, 16u);
  EXPECT_EQ(x->value.u32.maximum, 8192u);
  EXPECT_EQ(x->value.u32.increment, 16u);
  EXPECT_STREQ(x->unit, "pixel");
  EXPECT_EQ(records["XLength"].second, "Image");

  const RegisterInfo* bayer = records["BayerInit"].first;
  ASSERT_EQ(bayer->kind, RI_KIND_ENUM);
  // BayerInit's entry 1 has no text in the design, so only entry 0's text is checked.
  ASSERT_EQ(bayer->value.enumeration.entryCount, 2);
  EXPECT_STREQ(bayer->value.enumeration.entrySymbols[1], "RedFollowedByGreen");
  EXPECT_STREQ(bayer->value.enumeration.entryTexts[0], "Green followed by red");
  EXPECT_EQ(bayer->value.enumeration.entryValues[1], 1);

  EXPECT_EQ(records["Temperature"].first->kind, RI_KIND_DOUBLE);
  EXPECT_EQ(records["Temperature"].first->accessMode, ACCESS_R);
  EXPECT_EQ(records["Temperature"].second, "Status/Board");
  EXPECT_EQ(records["DNA"].first->kind, RI_KIND_UINT64);
  EXPECT_EQ(records["Offset"].first->kind, RI_KIND_INT64);
  EXPECT_STREQ(records["BuildTime"].first->value.string.stringValue, "2024-01-01 12:00");
  const RegisterInfo* lut = records["LUT"].first;
  // A u32table:16 parameter becomes a field record with 16 elements, taking its maximum of 4095
  // from the range line.
  EXPECT_EQ(lut->kind, RI_KIND_UINT_FIELD);
  EXPECT_EQ(lut->value.u32Field.elementCount, 16);
  EXPECT_EQ(lut->value.u32Field.maximum, 4095u);
  const RegisterInfo* timeout = records["FG_TIMEOUT"].first;
  EXPECT_EQ(timeout->paramId, 600);
  EXPECT_EQ(timeout->accessMode, ACCESS_RW);
  EXPECT_EQ(records["FG_DMASTATUS"].first->accessMode, ACCESS_R);
  // A child group knows its parent.
  const RegisterInfo* status = head;
  // Status heads the list, so its first child is Board, at depth 1 with Status as its parent name.
  EXPECT_STREQ(status->value.group.children[0]->parentName, "Status");
  EXPECT_EQ(status->value.group.children[0]->depth, 1);
}

}  // namespace
