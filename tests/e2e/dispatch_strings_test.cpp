// Texts of every built deliverable through its exports: into the caller's buffer, handed out as copies
// with VALTYPE_STRING_COPY and released once and only once, and the description query.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dispatch_fixture.h"

namespace {

using namespace kor_test;

class DispatchStrings : public DispatchTest, public ::testing::WithParamInterface<std::string> {
 protected:
  DispatchStrings() : DispatchTest(GetParam()) {}
};

TEST_P(DispatchStrings, TextsGoIntoTheCallersBufferOrAreHandedOut) {
  char buffer[256];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(get(kBixFile, buffer, VALTYPE_STRING), 0);
  EXPECT_EQ(buffer, GetParam() + ".bix");
  EXPECT_EQ(copiedText(kBixFile), GetParam() + ".bix");
  EXPECT_EQ(get(kAppletId, buffer, VALTYPE_STRING), 0);
  EXPECT_EQ(copiedText(kAppletId), buffer);
  EXPECT_EQ(copiedText(kDebugSourceName), "CameraInput");
  // A handler's refusal hands nothing out.
  MoxTest_injectFault("Device1_Process0_AppletProperties_AppletUid", MOX_OP_READ, ERR_INTERNAL, 1);
  char* text = nullptr;
  EXPECT_EQ(get(kAppletId, &text, VALTYPE_STRING_COPY), ERR_INTERNAL);
  EXPECT_EQ(text, nullptr);
}

TEST_P(DispatchStrings, EachCopyIsReleasedOnceAndOnlyOnce) {
  char* first = nullptr;
  char* second = nullptr;
  ASSERT_EQ(get(kAppletId, &first, VALTYPE_STRING_COPY), 0);
  ASSERT_EQ(get(kAppletId, &second, VALTYPE_STRING_COPY), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_STREQ(first, second);

  // Any identifier releases a copy of this object; a release stores nothing when it succeeds.
  EXPECT_EQ(setNumber<uint32_t>(kWidth, 1, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(release(kWidth, first), 0);
  EXPECT_EQ(lastError(), ERR_OUT_OF_RANGE);
  EXPECT_EQ(release(kAppletId, first), ERR_BAD_ARGUMENT);
  EXPECT_EQ(lastError(), ERR_BAD_ARGUMENT);
  // A DMA index without a process is refused before the copy is looked at.
  EXPECT_EQ(release(kAppletId, second, 1), ERR_BAD_ARGUMENT);
  EXPECT_EQ(release(kAppletId, second), 0);
  char notHandedOut[] = "text";
  EXPECT_EQ(release(kAppletId, notHandedOut), ERR_BAD_ARGUMENT);
  EXPECT_STREQ(notHandedOut, "text");
}

TEST_P(DispatchStrings, TheInnerHandleReleasesTheTextsOfItsOwnParameters) {
  // A text the inner handle handed out (read through the direct inner route).
  const int uid = innerId("Device1_Process0_AppletProperties_AppletUid");
  ASSERT_GT(uid, 0);
  char* innerText = nullptr;
  ASSERT_EQ(get(2000000 + uid, &innerText, VALTYPE_STRING_COPY), 0);
  ASSERT_EQ(MoxTest_handedOutStrings(MoxTest_latestHandle()), 1);
  // Under an identifier of this object it is not known...
  EXPECT_EQ(release(kWidth, innerText), ERR_BAD_ARGUMENT);
  // ...under one whose values the inner handle supplies it goes back to the inner handle,
  // without a stored result.
  EXPECT_EQ(setNumber<uint32_t>(kWidth, 1, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(release(kApcStopTimeout, innerText), 0);
  EXPECT_EQ(MoxTest_handedOutStrings(MoxTest_latestHandle()), 0);
  EXPECT_EQ(lastError(), ERR_OUT_OF_RANGE);
  // Above 2000000 the inner handle's answer is stored.
  char* again = nullptr;
  ASSERT_EQ(get(2000000 + uid, &again, VALTYPE_STRING_COPY), 0);
  EXPECT_EQ(release(2000000 + uid, again), 0);
  EXPECT_EQ(lastError(), 0);
  EXPECT_NE(release(2000000 + uid, again), 0);
}

TEST_P(DispatchStrings, CopiesNeverReleasedGoWithTheObject) {
  char* kept = nullptr;
  ASSERT_EQ(get(kBixFile, &kept, VALTYPE_STRING_COPY), 0);
  // The leak checker of the sanitizer builds sees whether the object frees it.
  EXPECT_EQ(session.stop(), 0);
}

TEST_P(DispatchStrings, DescriptionsOfTheParameterNamedInTheBuffer) {
  char buffer[1024] = "FG_WIDTH";
  EXPECT_EQ(get(kParamDescr, buffer, VALTYPE_STRING), 0);
  const std::string width = buffer;
  EXPECT_NE(width, "FG_WIDTH");
  EXPECT_NE(width, "-");
  std::strcpy(buffer, "FG_NO_SUCH_PARAMETER");
  EXPECT_EQ(get(kParamDescr, buffer, VALTYPE_STRING), 0);
  EXPECT_STREQ(buffer, "-");
  // A handed-out copy's address is written over the start of the buffer.
  std::strcpy(buffer, "FG_WIDTH");
  EXPECT_EQ(get(kParamDescr, buffer, VALTYPE_STRING_COPY), 0);
  char* copy = nullptr;
  std::memcpy(&copy, buffer, sizeof copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy, width);
  EXPECT_EQ(release(kParamDescr, copy), 0);
  // Names compare exactly.
  std::strcpy(buffer, "fg_width");
  EXPECT_EQ(get(kParamDescr, buffer, VALTYPE_STRING), 0);
  EXPECT_STREQ(buffer, "-");
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DispatchStrings, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
