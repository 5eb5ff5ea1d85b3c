// The configuration file of every built deliverable: a save writes the keys of its
// config_keys.def in their order, a set of values away from the defaults (its numbers) comes
// back, the keys a load never reads may be absent, and a file without a key that the load reads
// is refused and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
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
};

TEST_P(ConfigKeys, EveryKeyIsSavedInTableOrderAndAChangedSetLoadsBack) {
  ASSERT_FALSE(tables().numbers.configChanges.empty());
  const std::string defaults = saved();
  const std::vector<std::string> keys = keyLinesOf(defaults);
  EXPECT_EQ(keys, keyNames(false));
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

// The keys a load never reads may be absent; without one it reads, the load is refused before
// anything changes.
TEST_P(ConfigKeys, OnlyTheKeysTheLoadReadsMustBeThere) {
  change();
  const std::string changed = saved();
  ASSERT_EQ(setU32("FG_WIDTH", 1024), 0);
  const std::string before = saved();
  const std::vector<std::string> read = keyNames(true);
  // The first, middle and last of them, and those the deliverable's numbers name.
  std::vector<std::string> missing = {read.front(), read[read.size() / 2], read.back()};
  for (const char* key : tables().numbers.requiredKeys) {
    EXPECT_NE(std::find(read.begin(), read.end(), key), read.end()) << key << " is not read";
    missing.push_back(key);
  }
  for (const std::string& key : missing) {
    SCOPED_TRACE(key);
    MoxTest_clearJournal();
    EXPECT_EQ(loadText(withValue(withoutKey(changed, key), "FG_WIDTH", "256")), kConfigContent);
    EXPECT_EQ(MoxTest_journalSize(), 0u);
    EXPECT_EQ(getInt("FG_WIDTH"), 1024);
    EXPECT_EQ(saved(), before);
  }

  std::string unread = changed;
  for (const ConfigKey& key : tables().configKeys)
    if (!key.read) unread = withoutKey(unread, key.name);
  ASSERT_EQ(keyLinesOf(unread), read);
  ASSERT_EQ(loadText(unread), 0);
  EXPECT_EQ(saved(), changed);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigKeys, ::testing::ValuesIn(builtDeliverables()), deliverableName);

}  // namespace
