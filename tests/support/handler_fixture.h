// A ready applet object of the deliverable under test on the stand-in SDK, made as Std_entry
// makes it, for tests that call its handlers directly and read the design's write journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FgQvWrapperImpl.h"
#include "applet_entry.h"
#include "mox/moxcore5_test.h"

namespace kor_test {

// Gives the inner SDK handle back and destroys the object, as Fg_FreeGrabber does.
struct AppletDeleter {
  void operator()(FgQvWrapperImpl* object) const {
    if (object == nullptr) return;
    const SdkFunctionTable* sdk = object->wrapperFg();
    if (sdk != nullptr && sdk->Fg_FreeGrabber != nullptr && object->moxcoreFg() != nullptr)
      sdk->Fg_FreeGrabber(object->moxcoreFg());
    delete object;
  }
};
using AppletObject = std::unique_ptr<FgQvWrapperImpl, AppletDeleter>;

// Std_entry's flag word: bit 0 skips the default values.
inline constexpr int kStartValuesOnly = 1;
inline constexpr int kWithDefaults = 0;

// A started applet object (catalogue, identifiers, records, start-up routines and, with
// kWithDefaults, the default values), or null with the code in *error.
inline AppletObject startObject(int flags = kStartValuesOnly, int* error = nullptr) {
  int code = 0;
  FgQvWrapper* object = kor::stdEntry(appletDescriptor(), nullptr, &code, flags);
  if (error != nullptr) *error = code;
  return AppletObject(static_cast<FgQvWrapperImpl*>(object));
}

// The code a call throws, or 0 when it returns.
template <class Call>
int thrownCode(Call&& call) {
  try {
    call();
  } catch (int code) {
    return code;
  }
  return 0;
}

// The design's writes as "name=value", in order; `prefix` is dropped from names that start with it.
inline std::vector<std::string> designWrites(const std::string& prefix = "") {
  std::vector<std::string> out;
  for (const moxtest::Write& w : moxtest::journal()) {
    const bool cut = !prefix.empty() && w.name.compare(0, prefix.size(), prefix) == 0;
    out.push_back((cut ? w.name.substr(prefix.size()) : w.name) + "=" + w.value);
  }
  return out;
}

// A fresh object with its start values and a clean SDK (no journal, faults or presets).
class HandlerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MoxTest_reset();
    int error = 0;
    object = startObject(startFlags(), &error);
    ASSERT_TRUE(object) << "start-up failed with " << error;
    MoxTest_clearJournal();
  }
  void TearDown() override {
    object.reset();
    MoxTest_reset();
  }
  // Overridden by fixtures that want the default values applied.
  virtual int startFlags() const { return kStartValuesOnly; }

  FgQvWrapperImpl& applet() { return *object; }
  // The record of an SDK parameter (process 0), or null.
  RegisterInfo* record(int32_t id) {
    auto process = object->registerInfoMap.find(0);
    if (process == object->registerInfoMap.end()) return nullptr;
    auto entry = process->second.find(id);
    return entry == process->second.end() ? nullptr : entry->second;
  }
  uint32_t recordMaximum(int32_t id) {
    RegisterInfo* r = record(id);
    return r ? r->value.u32.maximum : 0;
  }

  // The inner handle's identifier of a design parameter.
  int designId(const char* name) { return object->getParameterIdByName(name); }

  // The next `times` writes (or reads, with MOX_OP_READ) of a design parameter answer `code`.
  static void failNext(const char* name, int code, int ops = MOX_OP_WRITE, int times = 1) {
    MoxTest_injectFault(name, ops, code, times);
  }
  static void presetU32(const char* name, uint32_t value) { ASSERT_EQ(moxtest::presetU32(name, value), 0); }

  AppletObject object;
};

}  // namespace kor_test
