// The configuration file of every built deliverable: a save writes the keys of its
// config_keys.def in their order, as many of each kind as its design counts, a set of values away
// from the defaults (its numbers) comes back, the keys a load never reads (its design names them)
// may be absent, and a file without any other key is refused and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config_session.h"
#include "deliverable_tables.h"
#include "deliverables.h"

namespace {

using namespace kor_test;

class ConfigKeys : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigKeys() : ConfigSession(libraryPath(GetParam())) {}

  const DeliverableTables& tables() { return tablesFor(GetParam()); }
  std::vector<std::string> keyNames(bool readOnly) {
    std::vector<std::string> names;
    for (const ConfigKey& key : tables().configKeys)
      if (key.read || !readOnly) names.push_back(key.name);
    return names;
  }
  // Sets each of the deliverable's configuration changes in the type of its record.
  void change() { setEach(tables().numbers.configChanges); }
  const ConfigKeyCounts& counts() { return tables().configCounts; }
};

// How many keys of each kind the design counts (kinds it has none of left out).
std::map<std::string, std::size_t> byKind(const ConfigKeyCounts& counts) {
  std::map<std::string, std::size_t> kinds = {{"Int", counts.integers},
                                              {"Int64", counts.integers64},
                                              {"Double", counts.doubles},
                                              {"Text", counts.texts}};
  for (auto it = kinds.begin(); it != kinds.end();) it = it->second == 0 ? kinds.erase(it) : std::next(it);
  return kinds;
}

// Whether a saved line's value has the form of its key's kind: a text in apostrophes, a whole
// number (32-bit for Int), or a number for a double.
bool hasTheFormOf(const std::string& kind, const std::string& value) {
  if (kind == "Text") return value.size() >= 2 && value.front() == '\'' && value.back() == '\'';
  if (kind == "Double") {
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    return !value.empty() && *end == '\0';
  }
  const std::size_t first = value.compare(0, 1, "-") == 0 ? 1 : 0;  // the first digit
  if (value.size() == first || value.find_first_not_of("0123456789", first) != std::string::npos)
    return false;
  const long long number = std::stoll(value);
  return kind == "Int64" || (number >= INT32_MIN && number <= INT32_MAX);
}

// The deliverable's table and a file saved right after the start against the counts and names of
// its design: a row dropped, added, of another kind or read otherwise than the design has it
// fails here.
TEST_P(ConfigKeys, TheTableAndASavedFileHoldTheKeysItsDesignCounts) {
  const ConfigKeyCounts& design = counts();
  ASSERT_NE(design.written, 0u) << "no configuration counts in the deliverable's e2e_cases.h";
  const std::set<std::string> neverRead(design.neverRead.begin(), design.neverRead.end());
  ASSERT_EQ(neverRead.size(), design.neverRead.size()) << "a never-read key named twice";
  const std::size_t read = design.written - neverRead.size();
  if (design.read != 0) {
    EXPECT_EQ(design.read, read);
  }

  // The table.
  const std::vector<ConfigKey>& rows = tables().configKeys;
  EXPECT_EQ(rows.size(), design.written);
  std::map<std::string, std::size_t> kinds;
  std::map<std::string, std::string> kindOf;
  std::set<std::string> unread;
  std::size_t readRows = 0, stored = 0, applied = 0;
  for (const ConfigKey& key : rows) {
    ++kinds[key.kind];
    kindOf[key.name] = key.kind;
    readRows += key.read;
    stored += key.stored;
    applied += key.applied;
    if (!key.read) unread.insert(key.name);
  }
  EXPECT_EQ(kindOf.size(), rows.size()) << "a key in two rows";
  EXPECT_EQ(kinds, byKind(design));
  EXPECT_EQ(readRows, read);
  EXPECT_EQ(stored, design.stored);
  EXPECT_EQ(applied, design.applied);
  EXPECT_EQ(unread, neverRead);

  // A saved file: a line for each key, each in the form of its kind.
  std::map<std::string, std::size_t> savedKinds;
  std::size_t lines = 0;
  bool inPort = false;
  for (const std::string& line : linesOf(saved())) {
    if (inPort && !line.empty()) {
      SCOPED_TRACE(line);
      ++lines;
      const std::string::size_type equals = line.find('=');
      ASSERT_NE(equals, std::string::npos);
      ASSERT_EQ(line.back(), ';');
      const std::string key = line.substr(0, equals);
      const std::string value = line.substr(equals + 1, line.size() - equals - 2);
      const auto kind = kindOf.find(key);
      ASSERT_NE(kind, kindOf.end()) << "a key the table does not have";
      EXPECT_TRUE(hasTheFormOf(kind->second, value)) << kind->second;
      ++savedKinds[kind->second];
    }
    if (line == "[Port A]") inPort = true;
  }
  EXPECT_EQ(lines, design.written);
  EXPECT_EQ(savedKinds, byKind(design));
}

TEST_P(ConfigKeys, EveryKeyIsSavedInTableOrderAndAChangedSetLoadsBack) {
  ASSERT_FALSE(tables().numbers.configChanges.empty());
  const std::string defaults = saved();
  const std::vector<std::string> keys = keyLinesOf(defaults);
  EXPECT_EQ(keys, keyNames(false));
  EXPECT_EQ(keys.size(), counts().written);
  EXPECT_EQ(keys.front(), "FG_TIMEOUT");

  change();
  const std::string changed = saved();
  ASSERT_NE(changed, defaults);
  ASSERT_EQ(keyLinesOf(changed), keys);

  ASSERT_EQ(loadText(defaults), 0);
  EXPECT_EQ(session.lastError(), 0);
  EXPECT_EQ(saved(), defaults);
  MoxTest_clearJournal();
  ASSERT_EQ(loadText(changed), 0);
  EXPECT_EQ(saved(), changed);
  // The design got the values, not only the stored values.
  EXPECT_NE(MoxTest_journalSize(), 0u);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_XLength"), std::to_string(getInt("FG_WIDTH")));
}

// The keys a load never reads (those its design names) may be absent; without any other one, the
// load is refused before anything changes.
TEST_P(ConfigKeys, OnlyTheKeysTheLoadReadsMustBeThere) {
  change();
  const std::string changed = saved();
  ASSERT_EQ(setU32("FG_WIDTH", 1024), 0);
  const std::string before = saved();
  const std::vector<std::string> read = keyNames(true);
  // The first, middle and last of them, and those the deliverable's numbers name, are also saved
  // again after the refused load.
  std::set<std::string> compared = {read.front(), read[read.size() / 2], read.back()};
  for (const char* key : tables().numbers.requiredKeys) {
    EXPECT_NE(std::find(read.begin(), read.end(), key), read.end()) << key << " is not read";
    EXPECT_FALSE(counts().isNeverRead(key)) << key << " is never read";
    compared.insert(key);
  }
  // Each file is the changed one with a width of 256 and one line left out.
  const std::vector<std::string> lines = linesOf(withValue(changed, "FG_WIDTH", "256"));
  std::size_t refused = 0;
  for (const std::string& key : keyLinesOf(changed)) {
    if (counts().isNeverRead(key)) continue;
    SCOPED_TRACE(key);
    std::string without;
    for (const std::string& line : lines)
      if (line.compare(0, key.size() + 1, key + "=") != 0) without += line + "\n";
    MoxTest_clearJournal();
    EXPECT_EQ(loadText(without), kConfigContent);
    EXPECT_EQ(MoxTest_journalSize(), 0u);
    EXPECT_EQ(getInt("FG_WIDTH"), 1024);
    if (compared.count(key) != 0) {
      EXPECT_EQ(saved(), before);
    }
    ++refused;
  }
  EXPECT_EQ(refused, counts().written - counts().neverRead.size());
  EXPECT_EQ(saved(), before);

  std::string unread = changed;
  for (const char* key : counts().neverRead) {
    ASSERT_NE(unread.find(std::string("\n") + key + "="), std::string::npos) << key << " is not saved";
    unread = withoutKey(unread, key);
  }
  ASSERT_EQ(keyLinesOf(unread), read);
  ASSERT_EQ(loadText(unread), 0);
  EXPECT_EQ(saved(), changed);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigKeys, ::testing::ValuesIn(builtDeliverables()), deliverableName);

}  // namespace
