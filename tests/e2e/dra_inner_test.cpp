// Direct access to the inner handle's own parameters through every built deliverable: the "DQVA_"
// names, the copies of the inner records under "Direct QV Access", and the identifiers above
// 2000000 that go to the inner handle whether or not the mode is on.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "dra_session.h"

namespace {

using dra_test::DirectAccessSession;
using dra_test::PlacedRecord;

// The deliverable's own parameters: its catalogue, which the direct-access names follow, as its
// design counts them.
int ownParameters(const std::string& deliverable) {
  return kor_test::tablesFor(deliverable).sdkParameters;
}

std::string text(const char* s) {
  return s != nullptr ? s : "(null)";
}

bool isScalar(int32_t kind) {
  return kind == RI_KIND_UINT || kind == RI_KIND_ENUM || kind == RI_KIND_STRING || kind == RI_KIND_DOUBLE ||
         kind == RI_KIND_UINT64 || kind == RI_KIND_INT || kind == RI_KIND_INT64;
}

// The inner handle's own record tree, from the stand-in SDK that the applet loaded (looked up
// there by name: the applet's export of the same name is a different function).
const RegisterInfo* innerRecords() {
  using RecordsFunction = RegisterInfo* (*)(Fg_Struct_s*, int);
  void* sdk = dlopen("libmoxcore5.so", RTLD_NOW | RTLD_NOLOAD);
  const auto records =
      sdk != nullptr ? reinterpret_cast<RecordsFunction>(dlsym(sdk, "Fg_getParameterInfo")) : nullptr;
  const RegisterInfo* head = records != nullptr ? records(MoxTest_latestHandle(), 0) : nullptr;
  if (sdk != nullptr) dlclose(sdk);
  return head;
}

// The value records of a whole tree (every top-level group), with their group paths.
std::vector<PlacedRecord> recordsOf(const RegisterInfo* head) {
  std::vector<PlacedRecord> out;
  for (const RegisterInfo* g = head; g != nullptr; g = g->next) dra_test::collectRecords(g, {}, out);
  return out;
}

// How the copy differs from the inner record it was made from.
std::vector<std::string> differences(const RegisterInfo& copy, const RegisterInfo& inner) {
  std::vector<std::string> out;
  auto check = [&out](bool same, const std::string& what) {
    if (!same) out.push_back(what);
  };
  check(copy.kind == inner.kind, "kind");
  check(text(copy.displayName) == text(inner.displayName), "display name");
  check(text(copy.paramName) == "DQVA_" + text(inner.paramName), "name");
  check(copy.paramId == inner.paramId + DQVA_ID_OFFSET, "identifier");
  check(copy.accessMode == inner.accessMode && copy.level == inner.level && copy.exported == inner.exported,
        "access, level or exported");
  check(text(copy.unit) == text(inner.unit), "unit");
  const auto& c = copy.value;
  const auto& i = inner.value;
  switch (inner.kind) {
    case RI_KIND_UINT:
    case RI_KIND_INT:
      check(std::memcmp(&c.u32, &i.u32, sizeof c.u32) == 0, "limits");
      break;
    case RI_KIND_UINT64:
    case RI_KIND_INT64:
    case RI_KIND_DOUBLE:
      check(std::memcmp(&c.u64, &i.u64, sizeof c.u64) == 0, "limits");
      break;
    case RI_KIND_STRING:
      check(text(c.string.stringValue) == text(i.string.stringValue), "text");
      break;
    case RI_KIND_ENUM:
      check(c.enumeration.entryCount == i.enumeration.entryCount, "entry count");
      for (int32_t k = 0; k < std::min(c.enumeration.entryCount, i.enumeration.entryCount); ++k) {
        check(text(c.enumeration.entryTexts[k]) == text(i.enumeration.entryTexts[k]) &&
                  c.enumeration.entryValues[k] == i.enumeration.entryValues[k] &&
                  text(c.enumeration.entrySymbols[k]) == text(i.enumeration.entrySymbols[k]),
              "entry " + std::to_string(k));
      }
      break;
  }
  return out;
}

// No group holds two subgroups of one name: each inner group was copied once.
void expectGroupsCopiedOnce(const RegisterInfo* group) {
  std::set<std::string> names;
  for (int32_t i = 0; i < group->value.group.childCount; ++i) {
    const RegisterInfo* child = group->value.group.children[i];
    if (child->kind != RI_KIND_GROUP) continue;
    EXPECT_TRUE(names.insert(text(child->displayName)).second) << child->displayName << " copied twice";
    expectGroupsCopiedOnce(child);
  }
}

class DirectInnerParameters : public ::testing::TestWithParam<std::string> {};

TEST_P(DirectInnerParameters, EveryScalarInnerRecordIsCopiedUnderCopiesOfItsGroups) {
  DirectAccessSession session(nullptr, "on", kor_test::libraryPath(GetParam()));
  ASSERT_EQ(session.startResult, 0);
  const std::vector<std::string> top = dra_test::topGroupNames(session.head());
  ASSERT_GE(top.size(), 2u);
  EXPECT_EQ(top[0], "Direct QV Access");
  EXPECT_EQ(top[1], "Miscellaneous");

  const RegisterInfo* copies = dra_test::topGroup(session.head(), "Direct QV Access");
  ASSERT_NE(copies, nullptr);
  expectGroupsCopiedOnce(copies);
  std::vector<PlacedRecord> copied;
  dra_test::collectRecords(copies, {}, copied);
  std::map<std::string, PlacedRecord> copyByName;
  for (const PlacedRecord& p : copied) copyByName.emplace(text(p.record->paramName), p);

  std::set<std::string> expectedNames;
  int tables = 0;
  for (const PlacedRecord& inner : recordsOf(innerRecords())) {
    const std::string name = "DQVA_" + text(inner.record->paramName);
    if (!isScalar(inner.record->kind)) {
      ++tables;
      EXPECT_EQ(copyByName.count(name), 0u) << name;
      continue;
    }
    expectedNames.insert(name);
    const auto found = copyByName.find(name);
    if (found == copyByName.end()) {
      ADD_FAILURE() << name << " has no copy";
      continue;
    }
    SCOPED_TRACE(name);
    EXPECT_EQ(differences(*found->second.record, *inner.record), std::vector<std::string>{});
    std::vector<std::string> path{"Direct QV Access"};
    path.insert(path.end(), inner.groups.begin(), inner.groups.end());
    EXPECT_EQ(found->second.groups, path);
  }
  if (kor_test::hasArea(GetParam(), kor_test::kLookupTables)) {
    EXPECT_GT(tables, 0);  // the design's lookup tables are not offered
  }
  EXPECT_EQ(copyByName.size(), expectedNames.size());
  EXPECT_EQ(expectedNames.count("DQVA_FG_TIMEOUT"), 1u);

  // The catalogue lists the same names, in byte order after the applet's own.
  std::vector<std::string> listed;
  for (int i = ownParameters(GetParam()); i < session.count(); ++i) listed.push_back(session.name(i));
  EXPECT_EQ(listed, std::vector<std::string>(expectedNames.begin(), expectedNames.end()));
}

TEST_P(DirectInnerParameters, WithBothModesTheInnerCopiesComeFirstAndAfterTheRegisters) {
  DirectAccessSession session("1", "TRUE", kor_test::libraryPath(GetParam()));
  ASSERT_EQ(session.startResult, 0);
  const std::vector<std::string> top = dra_test::topGroupNames(session.head());
  ASSERT_GE(top.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + 3),
            (std::vector<std::string>{"Direct QV Access", "Direct Register Access", "Miscellaneous"}));
  const auto registers = kor_test::designRegisters(GetParam());
  ASSERT_FALSE(registers.empty());
  const int last = ownParameters(GetParam()) + static_cast<int>(registers.size()) - 1;
  EXPECT_EQ(session.name(last), "DRA_" + registers.back().name);
  EXPECT_EQ(session.name(last + 1).compare(0, 5, "DQVA_"), 0);
}

TEST_P(DirectInnerParameters, AnInnerNameWithoutAnIdentifierIsNotOffered) {
  // The inner handle's lookup answers 0 or an error code: both mean "not found".
  for (const int answer : {0, int{ERR_BAD_ARGUMENT}}) {
    SCOPED_TRACE(answer);
    MoxTest_injectFault("FG_TIMEOUT", MOX_OP_LOOKUP, answer, -1);
    DirectAccessSession session(nullptr, "yes", kor_test::libraryPath(GetParam()));
    MoxTest_clearFaults();
    ASSERT_EQ(session.startResult, 0);
    std::set<std::string> listed;
    for (int i = ownParameters(GetParam()); i < session.count(); ++i) listed.insert(session.name(i));
    EXPECT_EQ(listed.count("DQVA_FG_TIMEOUT"), 0u);
    EXPECT_EQ(listed.count("DQVA_FG_APC_STOP_TIMEOUT"), 1u);
    std::vector<PlacedRecord> copied;
    dra_test::collectRecords(dra_test::topGroup(session.head(), "Direct QV Access"), {}, copied);
    for (const PlacedRecord& p : copied) EXPECT_STRNE(p.record->paramName, "DQVA_FG_TIMEOUT");
  }
}

TEST_P(DirectInnerParameters, IdentifiersAboveTwoMillionGoToTheInnerHandleWithoutTheMode) {
  MoxTest_reset();
  DirectAccessSession session(nullptr, nullptr, kor_test::libraryPath(GetParam()));
  ASSERT_EQ(session.startResult, 0);
  EXPECT_EQ(dra_test::topGroup(session.head(), "Direct QV Access"), nullptr);
  const int timeout = DQVA_ID_OFFSET + 600;  // the inner handle's FG_TIMEOUT

  uint32_t value = 0;
  EXPECT_EQ(session.get(timeout, &value, VALTYPE_UINT32), 0);
  EXPECT_EQ(value, 1000000u);
  value = 5000;
  EXPECT_EQ(session.set(timeout, &value, VALTYPE_UINT32), 0);
  EXPECT_EQ(moxtest::valueOf("FG_TIMEOUT", MoxTest_latestHandle()), "5000");
  EXPECT_EQ(session.lastError(), 0);

  // The inner handle's answers are passed on and stored.
  value = 1;
  EXPECT_EQ(session.set(timeout, &value, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(session.lastError(), ERR_OUT_OF_RANGE);
  EXPECT_EQ(session.get(DQVA_ID_OFFSET + 1, &value, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  // 2000000 itself is not above the offset: without direct register access it reaches the
  // switch, which knows no such parameter.
  EXPECT_EQ(session.get(DQVA_ID_OFFSET, &value, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DirectInnerParameters,
                         ::testing::ValuesIn(kor_test::builtDeliverables()), kor_test::deliverableName);

}  // namespace
