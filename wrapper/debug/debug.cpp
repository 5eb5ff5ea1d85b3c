// Debug inserter: the selected debug point, the source selection, the access to a point's design
// parameters by name, and the range of the monitored pixel value.
#include <algorithm>
#include <cstring>
#include <string>

#include "FgQvWrapperImpl.h"
#include "framework/handler_support.h"

using namespace kor::handler;

namespace {

constexpr const char* kDesignPrefix = "Device1_Process0_";
constexpr const char* kDebugEntriesName = "Device1_Process0_Debug_Entries";

// The number of points a count text of the design lists: one digit, else none.
int countOf(const std::string& text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
}

}  // namespace

const FgQvWrapperImpl::DebugEntry& FgQvWrapperImpl::selectedDebugEntry() const {
  const int filled = std::clamp(debugEntryCount, 0, kMaxDebugEntries);
  if (value_FG_DEBUGSOURCE >= static_cast<uint32_t>(filled)) throw static_cast<int>(ERR_NOT_APPLICABLE);
  const DebugEntry& entry = debugEntries[value_FG_DEBUGSOURCE];
  if (entry.type != kDebugInject && entry.type != kDebugInjectMonitor) throw static_cast<int>(ERR_INTERNAL);
  return entry;
}

int FgQvWrapperImpl::debugParameterId(const char* suffix) {
  const DebugEntry& entry = selectedDebugEntry();
  const std::string path(entry.path, strnlen(entry.path, sizeof entry.path));
  const int id = getParameterIdByName((kDesignPrefix + path + suffix).c_str());
  if (id <= 0) throw static_cast<int>(ERR_INTERNAL);
  return id;
}

namespace {

// A point's parameter written through a handle made for it; any failure is ERR_INTERNAL.
template <class Handle, class Value>
void writeOrInternal(const Handle& handle, Value value) {
  try {
    handle.write(value, true);
  } catch (int) {
    throw static_cast<int>(ERR_INTERNAL);
  }
}

}  // namespace

uint32_t FgQvWrapperImpl::readDebugWord(const char* suffix) {
  const kor::design::ReadU32 word(this, debugParameterId(suffix));
  try {
    return word.read();
  } catch (int) {
    throw static_cast<int>(ERR_INTERNAL);
  }
}

void FgQvWrapperImpl::writeDebugValue(const char* suffix, uint32_t value) {
  writeOrInternal(kor::design::WriteU32(this, debugParameterId(suffix)), value);
}

void FgQvWrapperImpl::writeDebugValue(const char* suffix, uint64_t value) {
  writeOrInternal(kor::design::WriteU64(this, debugParameterId(suffix)), value);
}

void FgQvWrapperImpl::writeDebugValue(const char* suffix, const char* text) {
  writeOrInternal(kor::design::WriteText(this, debugParameterId(suffix)), text);
}

void FgQvWrapperImpl::set_sdk_param_FG_DEBUGSOURCE_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    // The points the design lists now, but never more than the start-up routine filled.
    int listed = 0;
    try {
      listed = countOf(readDesignText(getParameterIdByName(kDebugEntriesName), ERR_INTERNAL));
    } catch (int) {
      listed = 0;
    }
    const int usable = std::min(listed, std::clamp(debugEntryCount, 0, kMaxDebugEntries));
    if (value >= static_cast<uint32_t>(usable)) throw static_cast<int>(ERR_OUT_OF_RANGE);
    RestoreOnFailure keep(value_FG_DEBUGSOURCE, value);
    const bool monitor = selectedDebugEntry().type == kDebugInjectMonitor;
    setAccess(*this, FG_DEBUGOUTENABLE, monitor ? ACCESS_RWC : ACCESS_R);
    update_dynamic_range_FG_DEBUGOUTPIXEL_P0();
  });
}

void FgQvWrapperImpl::update_dynamic_range_FG_DEBUGOUTPIXEL_P0() {
  quietly([&] {
    uint32_t maximum = 0;
    if (selectedDebugEntry().type == kDebugInjectMonitor) {
      const RegisterInfo* record =
          findRegisterInfoByParamId(getUnwrappedParameterInfo(), debugParameterId("_PixelValue"));
      if (hasIntegerRange(record)) maximum = record->value.u32.maximum;
    }
    setMaximum(*this, FG_DEBUGOUTPIXEL, maximum);
  });
}
