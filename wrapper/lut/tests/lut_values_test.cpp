// Lookup-table entries: one-entry and run writes with every check, nothing stored on refusal
// or after a refused design write, and reads from the caches.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "lut_fixture.h"

namespace {

using kor_test::entriesText;
using kor_test::identityEntry;
using kor_test::kLutEntries;
using kor_test::kLutLast;
using kor_test::kLutRegisters;
using kor_test::kLutTop;
using kor_test::thrownCode;

// Fixture for the entry tests: each test starts from the type Processor, so every table holds the
// identity curve that identityEntry computes and the reads below compare against.
class LutValues : public kor_test::LutFixture {
 protected:
  void SetUp() override {
    LutFixture::SetUp();
    // startProcessor clears the journal after the type's own table writes, so writtenNames() in
    // each test shows only that test's writes.
    startProcessor();  // every table the identity
  }
};

// Each table's handlers reach its own cache and register.
TEST_F(LutValues, OneEntryPerTable) {
  // Table t gets value 100 + t at its last index and is read back through the same table's
  // handler; for example, table 1 gets 101 at kLutLast.
  for (int t = 0; t < kor_test::kLutTables; ++t) {
    const FieldParameterInt_s entry{static_cast<uint32_t>(100 + t), kLutLast};
    setEntries(t, &entry, true);
    FieldParameterInt_s read{0, kLutLast};
    getEntries(t, &read);
    EXPECT_EQ(read.value, 100u + t);
    // A one-entry write reaches the design as one indexed write "[index]=value" on that table's
    // register, not as the whole table.
    EXPECT_EQ(moxtest::writesOf(kLutRegisters[t]),
              std::vector<std::string>{"[" + std::to_string(kLutLast) + "]=" + std::to_string(100 + t)});
  }
  // The neighbouring entry keeps its identity value, so a one-entry write changes only its own
  // index.
  EXPECT_EQ(table(0)[kLutLast - 1], identityEntry(kLutLast - 1));
  EXPECT_TRUE(designHoldsCaches());
}

TEST_F(LutValues, OneEntryRefusals) {
  // Each record breaks one bound: value kLutTop + 1, index kLutEntries (one past kLutLast), value
  // 0xFFFFFFFF and index 0xFFFFFFFF. The last two show that large unsigned values are not accepted
  // by wrapping.
  const FieldParameterInt_s refused[] = {
      {kLutTop + 1u, 0}, {0, kLutEntries}, {0xFFFFFFFFu, 5}, {5, 0xFFFFFFFFu}};
  const auto before = tables();
  for (const FieldParameterInt_s& e : refused) {
    EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kSecondTable, &e, true); }), ERR_OUT_OF_RANGE)
        << e.value << " at " << e.index;
  }
  const FieldParameterInt_s* none = nullptr;
  // A null record to a setter is a range error; the getters in Reads answer null with
  // ERR_BAD_ARGUMENT instead.
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kSecondTable, none, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(tables(), before);
  EXPECT_TRUE(writtenNames().empty());

  const FieldParameterInt_s entry{7, 9};
  // failNext makes the next write to that register fail with -4711. With throwErrors true the code
  // is thrown, with false the call returns 0, and in both cases the cache gets its old entry back.
  failNext(kLutRegisters[kor_test::kSecondTable], -4711);
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kSecondTable, &entry, true); }), -4711);
  failNext(kLutRegisters[kor_test::kSecondTable], -4711);
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kSecondTable, &entry, false); }), 0);
  EXPECT_EQ(tables(), before) << "the old entry is back after a refused write";
}

// One run write to check: element type, first index, count and expected code. nullValues passes no
// value pointer, and lastValue replaces the run's final value to test a bound at the very end of
// the run.
struct RunCase {
  const char* what;
  int32_t type;
  uint32_t first;
  uint32_t count;
  int code;
  bool nullValues = false;
  uint32_t lastValue = 1;  // the last value of the run
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.what;
}

class LutRuns : public LutValues, public ::testing::WithParamInterface<RunCase> {};

TEST_P(LutRuns, EveryValueCheckedBeforeAnythingIsStored) {
  const RunCase& c = GetParam();
  // Counts beyond the table get only 4 values, because those runs are expected to be refused on
  // their range before any value is read.
  std::vector<uint32_t> values(c.count <= static_cast<uint32_t>(kLutEntries) ? c.count : 4, 0);
  for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<uint32_t>(k * 7 % kLutEntries);
  if (!values.empty()) values.back() = c.lastValue;
  const FieldParameterAccess run{c.type, c.first, c.count, c.nullValues ? nullptr : values.data()};
  const auto before = tables();

  // Every run goes to the last table, so the tables before it must stay as they were in every
  // case.
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kLastTable, &run, true); }), c.code) << c.what;
  constexpr int kRunTable = kor_test::kLastTable;
  for (int t = 0; t < kRunTable; ++t) EXPECT_EQ(copyOf(t), before[t]) << "table " << t;
  // On refusal the run's table is unchanged and nothing reaches the design, even when only the
  // last value is bad: all values are checked before any is stored.
  if (c.code != 0) {
    EXPECT_EQ(copyOf(kRunTable), before[kRunTable]) << c.what;
    EXPECT_TRUE(writtenNames().empty()) << c.what;
    return;
  }
  // On success value k lands at first + k, and the table goes to the design as a single write
  // whose text equals entriesText of the cache.
  for (uint32_t k = 0; k < c.count; ++k)
    ASSERT_EQ(static_cast<uint32_t>(table(kRunTable)[c.first + k]), values[k]) << c.what;
  EXPECT_EQ(writtenNames(), std::vector<std::string>{kLutRegisters[kRunTable]}) << c.what;
  EXPECT_EQ(kor_test::LutFixture::designTable(kRunTable), entriesText(table(kRunTable), kLutEntries))
      << c.what;
}

// In "a count that wraps the end", 16000 + 0xFFFFFFFF wraps in 32 bits to 15999, so the end has to
// be checked without that sum. In "last value -1 as int32", 0xFFFFFFFF read as INT32 is -1, below
// 0. Empty runs succeed even without values.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LutRuns,
    ::testing::Values(
        RunCase{"384 entries up to the end", VALTYPE_UINT32, kLutEntries - 384, 384, 0},
        RunCase{"385 entries: one past the end", VALTYPE_UINT32, kLutEntries - 384, 385, ERR_OUT_OF_RANGE},
        RunCase{"the last entry", VALTYPE_UINT32, kLutLast, 1, 0},
        RunCase{"first index past the table", VALTYPE_UINT32, kLutEntries, 0, ERR_OUT_OF_RANGE},
        RunCase{"the whole table", VALTYPE_INT32, 0, kLutEntries, 0},
        RunCase{"a whole table from 1", VALTYPE_UINT32, 1, kLutEntries, ERR_OUT_OF_RANGE},
        RunCase{"a count that wraps the end", VALTYPE_UINT32, 16000, 0xFFFFFFFFu, ERR_OUT_OF_RANGE},
        RunCase{"an empty run", VALTYPE_UINT32, 16000, 0, 0},
        RunCase{"an empty run without values", VALTYPE_UINT32, 16000, 0, 0, true},
        RunCase{"values missing", VALTYPE_UINT32, 0, 3, ERR_BAD_ARGUMENT, true},
        RunCase{"doubles", VALTYPE_DOUBLE, 0, 3, ERR_BAD_ARGUMENT},
        RunCase{"64-bit elements", VALTYPE_UINT64, 0, 3, ERR_BAD_ARGUMENT},
        RunCase{"last value at the top", VALTYPE_UINT32, 100, 50, 0, false, kLutTop},
        RunCase{"last value one above the top", VALTYPE_UINT32, 100, 50, ERR_OUT_OF_RANGE, false,
                kLutTop + 1u},
        RunCase{"last value -1 as int32", VALTYPE_INT32, 100, 50, ERR_OUT_OF_RANGE, false, 0xFFFFFFFFu}));

TEST_F(LutValues, RunRefusedByTheDesignPutsTheOldEntriesBack) {
  std::vector<uint32_t> values(300, 5);
  const FieldParameterAccess run{VALTYPE_UINT32, kLutEntries - 300, 300, values.data()};
  const FieldParameterAccess* none = nullptr;
  const auto before = tables();
  // A null run is refused as out of range before any design write, so failNext below still applies
  // to the run write.
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kFirstTable, none, true); }), ERR_OUT_OF_RANGE);
  failNext(kLutRegisters[kor_test::kFirstTable], -4711);
  // The run writes 300 fives at the end of the first table; when the design refuses it, the old
  // entries come back into the cache.
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kFirstTable, &run, true); }), -4711);
  EXPECT_EQ(tables(), before);
  failNext(kLutRegisters[kor_test::kFirstTable], -4711);
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kFirstTable, &run, false); }), 0);
  EXPECT_EQ(tables(), before);
}

// A run of single entries goes to the design as it is (the stand-in refuses that element
// type); the cache, which copies 32-bit elements only, keeps its entries either way.
TEST_F(LutValues, RunOfSingleEntriesLeavesTheCache) {
  std::vector<FieldParameterInt_s> records{{9, 0}, {9, 1}, {9, 2}, {9, 3}};
  const FieldParameterAccess run{VALTYPE_FIELD_INT, 0, 4, records.data()};
  const auto before = tables();
  // The records pass the record checks (RunOfSingleEntriesChecksEveryRecord shows that failing
  // ones never reach the design), so this code is the design's refusal.
  EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kFirstTable, &run, true); }), ERR_NOT_APPLICABLE);
  EXPECT_EQ(tables(), before);
}

// Each single entry of such a run is checked as a record (value and index), the last one too.
TEST_F(LutValues, RunOfSingleEntriesChecksEveryRecord) {
  struct Case {
    const char* what;
    FieldParameterInt_s last;
  };
  // Only the fourth record is bad, so a check that stopped before the last record would let these
  // runs through.
  const Case cases[] = {{"value above the top", {static_cast<uint32_t>(kLutTop) + 1, 3}},
                        {"index past the table", {9, kLutEntries}}};
  for (const Case& c : cases) {
    std::vector<FieldParameterInt_s> records{{9, 0}, {9, 1}, {9, 2}, c.last};
    const FieldParameterAccess run{VALTYPE_FIELD_INT, 0, 4, records.data()};
    const auto before = tables();
    EXPECT_EQ(thrownCode([&] { setEntries(kor_test::kFirstTable, &run, true); }), ERR_OUT_OF_RANGE) << c.what;
    EXPECT_EQ(tables(), before) << c.what;
    EXPECT_TRUE(writtenNames().empty()) << c.what;
  }
}

TEST_F(LutValues, Reads) {
  // Index kLutLast of the identity curve holds the largest value, kLutTop.
  FieldParameterInt_s entry{0, kLutLast};
  getEntries(kor_test::kSecondTable, &entry);
  EXPECT_EQ(entry.value, static_cast<uint32_t>(kLutTop));
  entry.index = kLutEntries;
  // Reads report every fault as ERR_BAD_ARGUMENT: an index past the table here, and a null pointer
  // below.
  EXPECT_EQ(thrownCode([&] { getEntries(kor_test::kSecondTable, &entry); }), ERR_BAD_ARGUMENT);
  FieldParameterInt_s* noEntry = nullptr;
  EXPECT_EQ(thrownCode([&] { getEntries(kor_test::kSecondTable, noEntry); }), ERR_BAD_ARGUMENT);

  // One slot more than the run, filled with a marker, so a read that went past its count would
  // show in out[384].
  std::vector<uint32_t> out(385, 0xDEADBEEF);
  FieldParameterAccess run{VALTYPE_UINT32, kLutEntries - 384, 384, out.data()};
  getEntries(kor_test::kSecondTable, &run);
  EXPECT_EQ(out[0], static_cast<uint32_t>(identityEntry(kLutEntries - 384)));
  EXPECT_EQ(out[383], static_cast<uint32_t>(kLutTop));
  EXPECT_EQ(out[384], 0xDEADBEEFu) << "nothing past the run";

  struct Refused {
    const char* what;
    FieldParameterAccess run;
  };
  const Refused refused[] = {
      {"one past the end", {VALTYPE_UINT32, kLutEntries - 384, 385, out.data()}},
      {"first index past the table", {VALTYPE_UINT32, kLutEntries, 0, out.data()}},
      {"doubles", {VALTYPE_DOUBLE, 0, 2, out.data()}},
      {"unknown element type", {77, 0, 2, out.data()}},
      {"values missing", {VALTYPE_UINT32, 0, 2, nullptr}},
  };
  for (const Refused& r : refused) {
    // The loop reads through a copy because the refused runs are const, while getEntries takes a
    // non-const pointer.
    FieldParameterAccess copy = r.run;
    EXPECT_EQ(thrownCode([&] { getEntries(kor_test::kSecondTable, &copy); }), ERR_BAD_ARGUMENT) << r.what;
  }
  FieldParameterAccess* noRun = nullptr;
  EXPECT_EQ(thrownCode([&] { getEntries(kor_test::kSecondTable, noRun); }), ERR_BAD_ARGUMENT);

  // A run of single entries: each record gets its index in the run and that entry's value,
  // and nothing past the run is written.
  std::vector<FieldParameterInt_s> records(4, FieldParameterInt_s{0xDEADBEEF, 0xDEADBEEF});
  const uint32_t end = static_cast<uint32_t>(kLutEntries);
  // Two records from end - 2 read the last two entries, so records[2] and records[3] must keep the
  // marker.
  FieldParameterAccess singles{VALTYPE_FIELD_INT, end - 2, 2, records.data()};
  EXPECT_EQ(thrownCode([&] { getEntries(kor_test::kSecondTable, &singles); }), 0);
  EXPECT_EQ(records[0].index, end - 2);
  EXPECT_EQ(records[0].value, static_cast<uint32_t>(identityEntry(end - 2)));
  EXPECT_EQ(records[1].index, end - 1);
  EXPECT_EQ(records[1].value, static_cast<uint32_t>(identityEntry(end - 1)));
  EXPECT_EQ(records[2].index, 0xDEADBEEFu);
  EXPECT_EQ(records[2].value, 0xDEADBEEFu);
  // A first index equal to the table size is refused even though the count of 2 would fit the
  // records.
  singles = {VALTYPE_FIELD_INT, end, 2, records.data()};
  EXPECT_EQ(thrownCode([&] { getEntries(kor_test::kSecondTable, &singles); }), ERR_BAD_ARGUMENT);
  // An empty run without values.
  FieldParameterAccess empty{VALTYPE_INT32, 5, 0, nullptr};
  // An empty run needs no value pointer, as in the empty-run write case.
  EXPECT_EQ(thrownCode([&] { getEntries(kor_test::kSecondTable, &empty); }), 0);
}

}  // namespace
