// A started line-scan object for the line-trigger and image-gate tests, with a snapshot of
// everything a failed or refused set must leave as it was: every design parameter's value,
// every record's access mode and range, and the stored values the tests name.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "handler_fixture.h"

namespace kor_test {

// The line-scan designs run at 125 MHz: the generator's bounds in microseconds that the tests use,
// from the area's tick counts.
static_assert(applet::line_trigger::kMinimumPeriod == 0.512 &&
              applet::line_trigger::kMinimumExposure == 0.512);
static_assert(applet::line_trigger::kMaximumPeriod == 2097.144);
static_assert(applet::line_trigger::kMaximumExposure == 1048.568);

using Strings = std::vector<std::string>;

// One case of a handler that writes one design parameter: the value, the code the handler ends
// with, and the one write it makes ("name=value" as LineFixture::writes gives it; null when the
// value is refused, which must leave everything as it was).
struct OneRegisterCase {
  void (*set)(FgQvWrapperImpl&, int64_t);
  int64_t value;
  int code;
  const char* written;
};
// The setter of an SDK parameter with an int32 or uint32 value, as a OneRegisterCase takes it.
#define KOR_SET_I32(name) \
  [](FgQvWrapperImpl& o, int64_t v) { o.set_sdk_param_##name##_P0(static_cast<int32_t>(v), true); }
#define KOR_SET_U32(name) \
  [](FgQvWrapperImpl& o, int64_t v) { o.set_sdk_param_##name##_P0(static_cast<uint32_t>(v), true); }

class LineFixture : public HandlerFixture {
 protected:
  // Every design parameter's current value and every record's access and range.
  std::map<std::string, std::string> snapshot() {
    std::map<std::string, std::string> out;
    static const char* const kDesignParameters[] = {
#define KOR_DESIGN_PARAM(name, kind, direction) #name,
#include "design_params.def"
#undef KOR_DESIGN_PARAM
    };
    for (const char* name : kDesignParameters) out[name] = moxtest::valueOf(name);
    for (const auto& [id, record] : applet().registerInfoMap.at(0)) {
      std::ostringstream r;
      r.precision(17);
      r << "access " << record->accessMode;
      if (record->kind == RI_KIND_DOUBLE) r << " max " << record->value.dbl.maximum;
      if (record->kind == RI_KIND_UINT) r << " max " << record->value.u32.maximum;
      out["record " + std::to_string(id)] = r.str();
    }
    return out;
  }
  // The keys whose values differ between two snapshots.
  static Strings changed(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    Strings out;
    for (const auto& [key, value] : before) {
      const auto now = after.find(key);
      if (now == after.end() || now->second != value)
        out.push_back(key + ": " + value + " -> " + (now == after.end() ? "(gone)" : now->second));
    }
    return out;
  }
  template <std::size_t N>
  void checkOneRegisterCases(const OneRegisterCase (&cases)[N]) {
    for (const OneRegisterCase& c : cases) {
      SCOPED_TRACE(c.written ? c.written : std::to_string(c.value));
      MoxTest_clearJournal();
      const auto before = snapshot();
      EXPECT_EQ(thrownCode([&] { c.set(applet(), c.value); }), c.code);
      if (c.written)
        EXPECT_EQ(writes(), Strings{c.written});
      else
        EXPECT_EQ(changed(before, snapshot()), Strings{});
    }
  }
  int32_t access(int32_t id) {
    RegisterInfo* r = record(id);
    return r ? r->accessMode : -1;
  }
  double doubleMaximum(int32_t id) {
    RegisterInfo* r = record(id);
    return r ? r->value.dbl.maximum : -1;
  }
  // The design's writes as "name=value" with "Device1_ProcessN_Trigger_" cut off.
  static Strings writes() {
    Strings out;
    for (const moxtest::Write& w : moxtest::journal()) {
      std::string name = w.name;
      for (const char* prefix :
           {"Device1_Process0_Trigger_", "Device1_Process1_Trigger_", "Device1_Process0_"})
        if (name.rfind(prefix, 0) == 0) {
          name = name.substr(std::string(prefix).size());
          break;
        }
      out.push_back(name + "=" + w.value);
    }
    return out;
  }
};

}  // namespace kor_test
