// Direct register access of every deliverable through its exports: the "DRA_" names and
// records of the design's raw registers, typed reads and writes of each width, refused value
// types, the switch words, injected hardware faults, and the XML that leaves the registers out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "dorn_hw/dorn_hw_test.h"
#include "dra_session.h"

namespace {

using dra_test::DirectAccessSession;

struct Register {
  const char* name;
  int handle;  // the stand-in runtime numbers register i as 4096 + i
  int width;
  bool writable;
};

// The part each register of a design plays in the cases below; the cases take their values
// from the register's width.
enum Role {
  kStatus8,      // read-only, at most 8 bits
  kControl8,     // writable, at most 8 bits
  kStatus16,     // read-only, at most 16 bits
  kControl16,    // writable, at most 16 bits
  kStatus32,     // read-only, 32 bits
  kControl32,    // writable, 9 to 32 bits
  kStatusWide,   // read-only, 33 bits
  kControlWide,  // writable, 33 to 63 bits
  kStatus64,     // read-only, 64 bits
  kControl64,    // writable, 64 bits
  kRoles
};

// Each deliverable's design, as its design description and parameters.def give it: its
// parameters before the registers, and its registers by role (a role without a register of the
// design has no name; its cases are left out).
struct DesignRegisters {
  int ownParameters = 0;
  Register registers[kRoles] = {};
  int total = 0;  // the registers the design has
  int count() const { return total; }
};

// Which registers may play a role: writable or not, and the widths.
struct RoleRange {
  bool writable;
  int narrowest, widest;
};
constexpr RoleRange kRoleRanges[kRoles] = {{false, 1, 8},   {true, 1, 8},  {false, 1, 16},  {true, 1, 16},
                                           {false, 17, 32}, {true, 9, 32}, {false, 33, 63}, {true, 33, 63},
                                           {false, 64, 64}, {true, 64, 64}};

// Each role, in role order, goes to the narrowest register of the design not yet given one
// (the first in design order among equals).
DesignRegisters designOf(const std::string& deliverable) {
  static std::map<std::string, std::vector<kor_test::DesignRegister>> read;
  std::vector<kor_test::DesignRegister>& all = read[deliverable];
  if (all.empty()) all = kor_test::designRegisters(deliverable);
  DesignRegisters design;
  design.ownParameters = kor_test::tablesFor(deliverable).sdkParameters;
  design.total = static_cast<int>(all.size());
  std::vector<bool> taken(all.size(), false);
  for (int role = 0; role < kRoles; ++role) {
    const RoleRange& range = kRoleRanges[role];
    int best = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const kor_test::DesignRegister& r = all[i];
      if (taken[i] || r.writable != range.writable || r.width < range.narrowest || r.width > range.widest)
        continue;
      if (best < 0 || r.width < all[best].width) best = static_cast<int>(i);
    }
    if (best < 0) continue;
    taken[best] = true;
    const kor_test::DesignRegister& r = all[best];
    design.registers[role] = {r.name.c_str(), r.handle, r.width, r.writable};
  }
  return design;
}

int idOf(const Register& r) {
  return DRA_ID_OFFSET + r.handle;
}

// The register's place in the design's order.
int positionOf(const Register& r) {
  return r.handle - 4097;
}

// All bits of a register of `width` bits set: its record's maximum.
uint64_t topOf(int width) {
  return width >= 64 ? UINT64_MAX : (uint64_t{1} << width) - 1;
}

class DirectRegisters : public ::testing::TestWithParam<std::string> {
 protected:
  const DesignRegisters& design() const { return design_; }
  const Register& reg(Role role) const { return design().registers[role]; }
  bool has(Role role) const { return reg(role).name != nullptr; }
  int ownParameters() const { return design().ownParameters; }

  void SetUp() override {
    DornTest_reset();
    ASSERT_EQ(session.startResult, 0);
  }
  void TearDown() override { DornTest_reset(); }

  uint64_t hardware(const Register& r) {
    uint64_t value = 0;
    EXPECT_EQ(DornTest_value(session.board(), r.handle, &value), 0);
    return value;
  }

  const DesignRegisters design_ = designOf(GetParam());
  DirectAccessSession session{"True", nullptr, kor_test::libraryPath(GetParam())};
};

TEST_P(DirectRegisters, EachRegisterIsANamedParameterWithAnUnsignedRecordOfItsWidth) {
  const int registers = design().count();
  ASSERT_EQ(session.count(), ownParameters() + registers);
  EXPECT_EQ(dra_test::topGroupNames(session.head()).front(), "Direct Register Access");
  const RegisterInfo* group = dra_test::topGroup(session.head(), "Direct Register Access");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->value.group.childCount, registers);

  for (const Register& r : design().registers) {
    if (r.name == nullptr) continue;
    SCOPED_TRACE(r.name);
    const int i = positionOf(r);
    ASSERT_TRUE(i >= 0 && i < registers);
    const std::string name = std::string("DRA_") + r.name;
    EXPECT_EQ(session.name(ownParameters() + i), name);
    EXPECT_EQ(session.idByName(name), idOf(r));

    const RegisterInfo* record = group->value.group.children[i];
    EXPECT_STREQ(record->paramName, name.c_str());
    EXPECT_EQ(record->displayName, std::string(r.name) + " (" + std::to_string(r.width) + ")");
    EXPECT_EQ(record->paramId, idOf(r));
    EXPECT_EQ(record->accessMode, r.writable ? ACCESS_RWC : ACCESS_R);
    EXPECT_EQ(record->level, 1);
    EXPECT_EQ(record->exported, 1);
    EXPECT_EQ(record->unit, nullptr);
    if (r.width <= 32) {
      ASSERT_EQ(record->kind, RI_KIND_UINT);
      EXPECT_EQ(record->value.u32.minimum, 0u);
      EXPECT_EQ(record->value.u32.maximum, topOf(r.width));
      EXPECT_EQ(record->value.u32.increment, 1u);
    } else {
      ASSERT_EQ(record->kind, RI_KIND_UINT64);
      EXPECT_EQ(record->value.u64.minimum, 0u);
      EXPECT_EQ(record->value.u64.maximum, topOf(r.width));
      EXPECT_EQ(record->value.u64.increment, 1u);
    }
  }
}

struct WriteCase {
  Role role;
  FgParamTypes type;
  uint32_t low, high;  // the two 32-bit words at the value
  int code;
  uint64_t stored;  // what the register then holds
};

TEST_P(DirectRegisters, WritesTakeOneWordUpTo32BitsAndTwoWordsOfA64BitTypeAboveWithinTheRecord) {
  // Widths of the roles; a role the design lacks has none, and its cases are left out.
  const uint32_t top8 = static_cast<uint32_t>(topOf(reg(kControl8).width));
  const uint32_t top16 = static_cast<uint32_t>(topOf(reg(kControl16).width));
  const uint32_t top32 = static_cast<uint32_t>(topOf(reg(kControl32).width));
  const uint64_t topWide = topOf(reg(kControlWide).width);
  const uint32_t topWideHigh = static_cast<uint32_t>(topWide >> 32);
  const WriteCase cases[] = {
      // Up to 32 bits the type is not looked at and the second word is not read.
      {kControl8, VALTYPE_UINT32, 0x5A & top8, 0xDEAD, 0, 0x5A & top8},
      {kControl16, VALTYPE_INT32, top16, 0xDEAD, 0, top16},
      {kControl16, VALTYPE_UINT64, 0x1234 & top16, 0xDEAD, 0, 0x1234 & top16},
      {kControl32, VALTYPE_INT64, top32, 0xDEAD, 0, top32},
      // Above 32 bits: low word first, then the high word.
      {kControlWide, VALTYPE_UINT64, 0xFFFFFFFF, 1, 0, 0x1FFFFFFFF},
      {kControlWide, VALTYPE_UINT64, 0xFFFFFFFF, topWideHigh, 0, topWide},
      {kControl64, VALTYPE_INT64, 0x89ABCDEF, 0x01234567, 0, 0x0123456789ABCDEF},
      {kControl64, VALTYPE_UINT64, 0xFFFFFFFF, 0xFFFFFFFF, 0, UINT64_MAX},
      // A value type that holds no second word is refused on a wide register.
      {kControlWide, VALTYPE_UINT32, 7, 0, ERR_BAD_ARGUMENT, 0},
      {kControl64, VALTYPE_INT32, 7, 0, ERR_BAD_ARGUMENT, 0},
      {kControl64, VALTYPE_DOUBLE, 7, 0, ERR_BAD_ARGUMENT, 0},
      {kControl64, VALTYPE_STRING, 7, 0, ERR_BAD_ARGUMENT, 0},
      // A value above the register's width (its record's maximum) is refused.
      {kControl8, VALTYPE_UINT32, top8, 0, 0, top8},
      {kControl8, VALTYPE_UINT32, top8 + 1, 0, ERR_OUT_OF_RANGE, 0},
      {kControl8, VALTYPE_UINT32, 0xFFFFFFFF, 0, ERR_OUT_OF_RANGE, 0},
      {kControl16, VALTYPE_INT32, 0xFFFFFFFF, 0, ERR_OUT_OF_RANGE, 0},
      {kControlWide, VALTYPE_UINT64, 0, topWideHigh + 1, ERR_OUT_OF_RANGE, 0},
      // A register that can only be read is refused as a read-only parameter is.
      {kStatus8, VALTYPE_UINT32, 1, 0, ERR_UNAVAILABLE, 0},
      {kStatus32, VALTYPE_UINT32, 0, 0, ERR_UNAVAILABLE, 0},
      {kStatus64, VALTYPE_UINT64, 1, 0, ERR_UNAVAILABLE, 0},
  };
  for (const WriteCase& c : cases) {
    if (!has(c.role)) continue;
    SCOPED_TRACE(std::string(reg(c.role).name) + " type " + std::to_string(c.type));
    DornTest_reset();
    const uint32_t words[2] = {c.low, c.high};
    EXPECT_EQ(session.set(idOf(reg(c.role)), words, c.type), c.code);
    EXPECT_EQ(session.lastError(), c.code);
    EXPECT_EQ(hardware(reg(c.role)), c.stored);
    EXPECT_EQ(DornTest_writeCount(), c.code == 0 ? 1u : 0u);
  }
}

constexpr uint32_t kUntouched = 0xAAAAAAAA;

struct ReadCase {
  Role role;
  FgParamTypes type;
  uint64_t held;  // what the register reports
  int code;
  uint32_t low, high;  // the two words at the value afterwards
};

TEST_P(DirectRegisters, ReadsGiveOneWordUpTo32BitsAndTwoWordsAbove) {
  const ReadCase cases[] = {
      {kStatus8, VALTYPE_UINT32, 0x7F, 0, 0x7F, kUntouched},
      {kStatus32, VALTYPE_INT32, 0xFFFFFFFF, 0, 0xFFFFFFFF, kUntouched},
      {kControl32, VALTYPE_DOUBLE, 0x12345678, 0, 0x12345678, kUntouched},
      // A 64-bit type gets one word from a narrow register; the export zeroed both before.
      {kStatus16, VALTYPE_UINT64, 0xBEEF, 0, 0xBEEF, 0},
      {kStatusWide, VALTYPE_UINT64, 0x123456789, 0, 0x23456789, 1},
      {kStatus64, VALTYPE_INT64, 0xFEDCBA9876543210, 0, 0x76543210, 0xFEDCBA98},
      {kControl64, VALTYPE_UINT64, UINT64_MAX, 0, 0xFFFFFFFF, 0xFFFFFFFF},
      {kStatusWide, VALTYPE_INT32, 0x123456789, ERR_BAD_ARGUMENT, kUntouched, kUntouched},
      {kStatus64, VALTYPE_UINT32, 1, ERR_BAD_ARGUMENT, kUntouched, kUntouched},
      {kStatus64, VALTYPE_STRING_COPY, 1, ERR_BAD_ARGUMENT, kUntouched, kUntouched},
  };
  for (const ReadCase& c : cases) {
    if (!has(c.role)) continue;
    SCOPED_TRACE(std::string(reg(c.role).name) + " type " + std::to_string(c.type));
    DornTest_reset();
    DornTest_setValue(session.board(), reg(c.role).handle, c.held);
    uint32_t words[3] = {kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(session.get(idOf(reg(c.role)), words, c.type), c.code);
    EXPECT_EQ(session.lastError(), c.code);
    EXPECT_EQ(words[0], c.low);
    EXPECT_EQ(words[1], c.high);
    EXPECT_EQ(words[2], kUntouched);
    EXPECT_EQ(DornTest_readCount(), c.code == 0 ? 1u : 0u);  // a refused read never reaches the hardware
  }
}

TEST_P(DirectRegisters, HardwareFaultsAreReturnedAndStoredAndChangeNothing) {
  constexpr int kFault = -4242;
  const Register& r = has(kControl64) ? reg(kControl64) : reg(kControlWide);
  const Register& narrow = reg(kStatus32);
  DornTest_setValue(session.board(), r.handle, 0x1111);
  DornTest_setValue(session.board(), narrow.handle, 0x3333);

  DornTest_injectFault(session.board(), narrow.handle, DORN_OP_READ, kFault, 1);
  uint32_t value = 99;
  EXPECT_EQ(session.get(idOf(narrow), &value, VALTYPE_UINT32), kFault);
  EXPECT_EQ(session.lastError(), kFault);
  EXPECT_EQ(value, 99u);
  EXPECT_EQ(session.get(idOf(narrow), &value, VALTYPE_UINT32), 0);
  EXPECT_EQ(value, 0x3333u);
  EXPECT_EQ(session.lastError(), 0);

  DornTest_injectFault(session.board(), r.handle, DORN_OP_WRITE, kFault, 1);
  const uint64_t written = 0x2222;
  EXPECT_EQ(session.set(idOf(r), &written, VALTYPE_UINT64), kFault);
  EXPECT_EQ(session.lastError(), kFault);
  EXPECT_EQ(hardware(r), 0x1111u);
  EXPECT_EQ(session.set(idOf(r), &written, VALTYPE_UINT64), 0);
  EXPECT_EQ(hardware(r), 0x2222u);
}

TEST_P(DirectRegisters, IdentifiersThatNameNoRegisterAreRefusedWithoutTheHardware) {
  const uint32_t value = 1;
  // Identifier 1000000 is not in the register range; handle 1 and the top of the range
  // (handle 1000000) are no registers of the design.
  for (const int id : {int{DRA_ID_OFFSET}, DRA_ID_OFFSET + 1, int{DQVA_ID_OFFSET}}) {
    SCOPED_TRACE(id);
    uint32_t read = 5;
    EXPECT_EQ(session.set(id, &value, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
    EXPECT_EQ(session.get(id, &read, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
    EXPECT_EQ(read, 5u);
  }
  EXPECT_EQ(DornTest_writeCount() + DornTest_readCount(), 0u);
  EXPECT_EQ(session.set(idOf(reg(kControl8)), nullptr, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
}

using DirectRegisterSwitch = ::testing::TestWithParam<std::string>;

TEST_P(DirectRegisterSwitch, OnlyTheFourWordsInAnyCaseOpenTheRegisters) {
  const DesignRegisters design = designOf(GetParam());
  const struct {
    const char* word;
    bool on;
  } cases[] = {{"True", true}, {"ON", true}, {"1", true}, {"yes ", false}, {"0", false}, {nullptr, false}};
  const Register& r = design.registers[kControl32];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word != nullptr ? c.word : "(unset)");
    DornTest_reset();
    DirectAccessSession session(c.word, nullptr, kor_test::libraryPath(GetParam()));
    ASSERT_EQ(session.startResult, 0);
    EXPECT_EQ(session.count(), design.ownParameters + (c.on ? design.count() : 0));
    const uint32_t value = 7;
    EXPECT_EQ(session.set(idOf(r), &value, VALTYPE_UINT32), c.on ? 0 : ERR_BAD_ARGUMENT);
    uint64_t held = 0;
    DornTest_value(session.board(), r.handle, &held);
    EXPECT_EQ(held, c.on ? 7u : 0u);
    EXPECT_EQ(dra_test::topGroup(session.head(), "Direct Register Access") != nullptr, c.on);
  }
  DornTest_reset();
}

TEST_P(DirectRegisters, TheGenApiDocumentLeavesTheRegistersOut) {
  const std::string xml = session.xml();
  ASSERT_FALSE(xml.empty());
  EXPECT_EQ(xml.find("DRA_"), std::string::npos);
  for (const Register& r : design().registers) {
    if (r.name == nullptr) continue;
    EXPECT_EQ(xml.find(r.name), std::string::npos) << r.name;
  }
  DirectAccessSession without(nullptr, nullptr, kor_test::libraryPath(GetParam()));
  ASSERT_EQ(without.startResult, 0);
  EXPECT_EQ(xml, without.xml());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DirectRegisters, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);
INSTANTIATE_TEST_SUITE_P(Deliverables, DirectRegisterSwitch,
                         ::testing::ValuesIn(kor_test::builtDeliverables()), kor_test::deliverableName);

}  // namespace
