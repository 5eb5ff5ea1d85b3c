// The record tree as the applet object builds it: its store, registerInfoMap and the search.
#include <gtest/gtest.h>

#include <cstring>

#include "FgQvWrapperImpl.h"
#include "framework/parameterInfo.h"
#include "handler_cases.h"

namespace {

TEST(RecordTreeOfTheObject, CreateUserParametersFillsSlotZeroAndPortZero) {
  FgQvWrapperImpl applet;  // direct-access modes off: draEnabled false, no direct inner names
  applet.createUserParameters();

  RegisterInfo* head = applet.Fg_getParameterInfo(0);
  ASSERT_NE(head, nullptr);
  EXPECT_STREQ(head->displayName, "Miscellaneous");
  EXPECT_EQ(head, applet.parameterInfo()->getRegisterInfo(0));
  EXPECT_EQ(applet.parameterInfo()->getRecordCount(0), kor_cases::kRecordCount);

  ASSERT_EQ(applet.registerInfoMap.size(), 1u);
  EXPECT_EQ(applet.registerInfoMap[0].size(), kor_cases::kIdentifiedRecords);
  RegisterInfo* width = applet.registerInfoMap[0][FG_WIDTH];
  ASSERT_NE(width, nullptr);
  EXPECT_STREQ(width->paramName, "FG_WIDTH");

  // The search the debug-output handler runs on a record tree, here on the applet's own.
  EXPECT_EQ(FgQvWrapperImpl::findRegisterInfoByParamId(head, FG_WIDTH), width);
  RegisterInfo* debounce = FgQvWrapperImpl::findRegisterInfoByParamId(head, FG_TRIGGERIN_DEBOUNCE);
  ASSERT_NE(debounce, nullptr);
  EXPECT_STREQ(debounce->unit, "\xB5s");
  EXPECT_EQ(FgQvWrapperImpl::findRegisterInfoByParamId(head, DQVA_ID_OFFSET), nullptr);
  EXPECT_EQ(FgQvWrapperImpl::findRegisterInfoByParamId(nullptr, FG_WIDTH), nullptr);
}

TEST(RecordTreeOfTheObject, RecordsAreTheObjectsOwn) {
  FgQvWrapperImpl first;
  FgQvWrapperImpl second;
  first.createUserParameters();
  second.createUserParameters();
  // A handler that changes one object's record leaves the other object's alone.
  first.registerInfoMap[0][FG_WIDTH]->value.u32.maximum = 64;
  EXPECT_EQ(second.registerInfoMap[0][FG_WIDTH]->value.u32.maximum, kor_cases::kHorizontalBound);
  EXPECT_NE(first.Fg_getParameterInfo(0), second.Fg_getParameterInfo(0));
}

}  // namespace
