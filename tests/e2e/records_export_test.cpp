// The record tree as the SDK receives it: libKorFrameMosaic loaded and started by the host side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "mox/moxcore5_host.h"

namespace {

// Counts the records below and including `record` (groups too).
int countRecords(const RegisterInfo* record) {
  int count = 1;
  if (record->kind == RI_KIND_GROUP) {
    for (int i = 0; i < record->value.group.childCount; ++i)
      count += countRecords(record->value.group.children[i]);
  }
  return count;
}

class RecordsExport : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DORN_ENABLE_DRA");
    unsetenv("DORN_ENABLE_DQVA");
    char message[256] = "";
    applet = MoxHost_open(KOR_LIB_DIR "/libKorFrameMosaic.so", message, sizeof message);
    ASSERT_NE(applet, nullptr) << message;
    ASSERT_NE(applet->fn.Fg_getParameterInfo, nullptr);
    ASSERT_EQ(MoxHost_start(applet, 1), 0);  // bit 0: no default values
  }
  void TearDown() override {
    if (applet != nullptr) MoxHost_close(applet);
  }
  MoxHostApplet* applet = nullptr;
};

TEST_F(RecordsExport, HandsOutTheFixedTreeOfPortZero) {
  RegisterInfo* head = applet->fn.Fg_getParameterInfo(applet->fg, 0);
  ASSERT_NE(head, nullptr);
  EXPECT_STREQ(head->displayName, "Miscellaneous");  // no direct-access groups in front

  int groups = 0, records = 0;
  const RegisterInfo* last = nullptr;
  for (const RegisterInfo* top = head; top != nullptr; top = top->next) {
    ++groups;
    records += countRecords(top);
    last = top;
  }
  EXPECT_EQ(groups, 12);
  EXPECT_EQ(records, 184);
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->displayName, "CoaXPress");

  EXPECT_EQ(applet->fn.Fg_getParameterInfo(applet->fg, 1), nullptr);
  EXPECT_EQ(applet->fn.Fg_getParameterInfo(applet->fg, -1), nullptr);
}

}  // namespace
