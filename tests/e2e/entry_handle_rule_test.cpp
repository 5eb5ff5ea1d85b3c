// Every export answers a missing SDK handle, or a handle without an applet object, without
// touching anything.
#include <gtest/gtest.h>

#include <cstdint>

#include "deliverables.h"
#include "entry_applet.h"

namespace {

using kor_test::AppletLibrary;

constexpr int kBadHandle = -2001;

// An SDK handle whose first word holds no applet object.
struct EmptyHandle {
  // The first word of the handle is where the exports look for the applet object; null means there
  // is none.
  void* object = nullptr;
  // Reinterprets the struct itself as the handle, so the handle's first word is object.
  Fg_Struct_s* get() { return reinterpret_cast<Fg_Struct_s*>(this); }
};

class EntryHandleRule : public ::testing::TestWithParam<std::string> {
 protected:
  template <typename Function>
  Function exported(const char* name) {
    // Looks the export up by name in the deliverable's library; the given function type must match
    // the export's signature, since the call goes through this pointer.
    Function function = AppletLibrary::at(kor_test::libraryPath(GetParam())).symbol<Function>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
  }
};

TEST_P(EntryHandleRule, IntExportsAnswerBadHandle) {
  EmptyHandle empty;
  // Each export is tried with a null handle and with a handle that has no object.
  for (Fg_Struct_s* fg : {static_cast<Fg_Struct_s*>(nullptr), empty.get()}) {
    // Real buffers for the value and the XML length, so any refusal comes from the handle check
    // alone.
    uint32_t value = 0;
    unsigned int length = 0;
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, int, const void*, unsigned, int)>(
                  "Fg_setParameterWithType")(fg, 100, &value, 0, VALTYPE_UINT32),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, int, void*, unsigned, int)>(
                  "Fg_getParameterWithType")(fg, 100, &value, 0, VALTYPE_UINT32),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, int, void*, unsigned, int)>(
                  "Fg_freeParameterStringWithType")(fg, 100, &value, 0, VALTYPE_STRING_COPY),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*)>("Fg_getNrOfParameter")(fg), kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, int)>("Fg_getParameterId")(fg, 0), kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, const char*)>("Fg_getParameterIdByName")(
                  fg, "FG_WIDTH"),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, int, char*, unsigned*)>("Fg_getParameterInfoXML")(
                  fg, 0, nullptr, &length),
              kBadHandle);
    // A config path is given, so these calls can fail only on their handle.
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, const char*)>("Fg_saveConfig")(fg, "/tmp/x.mcf"),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, const char*)>("Fg_loadConfig")(fg, "/tmp/x.mcf"),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*)>("Fg_getLastErrorNumber")(fg), kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, const char*)>("Fg_getAppletId")(fg, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, int, int, unsigned, void*)>("Fg_getStatusEx")(
                  fg, 0, 0, 0, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, unsigned, int, int, void*)>("Fg_AcquireEx")(
                  fg, 0, 1, 0, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, unsigned, void*, int)>("Fg_stopAcquireEx")(
                  fg, 0, nullptr, 0),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, unsigned, void*)>("Fg_getLastPicNumberEx")(
                  fg, 0, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, int, unsigned, int, void*)>(
                  "Fg_getLastPicNumberBlockingEx")(fg, 1, 0, 10, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*)>("Fg_FreeGrabber")(fg), kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*)>("Fg_FreeShading")(fg, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*, int, int, float)>(
                  "Shad_SetSubValueLine")(fg, nullptr, 0, 0, 1.0f),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*, int, int, float)>(
                  "Shad_SetMultValueLine")(fg, nullptr, 0, 0, 1.0f),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*, int, int, int)>(
                  "Shad_SetFixedPatternNoiseLine")(fg, nullptr, 0, 0, 1),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*)>("Shad_GetMaxLine")(fg, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*)>("Shad_GetAccess")(fg, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*)>("Shad_FreeAccess")(fg, nullptr),
              kBadHandle);
    EXPECT_EQ(this->template exported<int (*)(Fg_Struct_s*, ShadingMaster*, int)>("Shad_WriteActLine")(
                  fg, nullptr, 0),
              kBadHandle);
    // The empty handle's first word is still null after every call, so no export wrote an object
    // into it.
    EXPECT_EQ(empty.object, nullptr);
  }
}

TEST_P(EntryHandleRule, PointerAndMaskExportsAnswerNullAndZero) {
  EmptyHandle empty;
  for (Fg_Struct_s* fg : {static_cast<Fg_Struct_s*>(nullptr), empty.get()}) {
    // Exports that return a pointer answer null, and the event-mask export answers 0, since their
    // results cannot carry kBadHandle.
    EXPECT_EQ(this->template exported<const char* (*)(Fg_Struct_s*, int)>("Fg_getParameterName")(fg, 0),
              nullptr);
    EXPECT_EQ(this->template exported<const char* (*)(Fg_Struct_s*, uint64_t)>("Fg_getEventName")(fg, 1),
              nullptr);
    EXPECT_EQ(this->template exported<RegisterInfo* (*)(Fg_Struct_s*, int)>("Fg_getParameterInfo")(fg, 0),
              nullptr);
    EXPECT_EQ(
        this->template exported<ShadingMaster* (*)(Fg_Struct_s*, int, unsigned)>("Fg_AllocShading")(fg, 0, 0),
        nullptr);
    EXPECT_EQ(this->template exported<uint64_t (*)(Fg_Struct_s*, const char*)>("Fg_getEventMask")(fg, "x"),
              0u);
  }
}

// Every built deliverable runs both checks on its own exports.
INSTANTIATE_TEST_SUITE_P(Deliverables, EntryHandleRule, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
