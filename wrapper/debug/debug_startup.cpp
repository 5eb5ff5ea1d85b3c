// The debug inserter's start-up step: the design's own description of its debug points.
#include <algorithm>
#include <string>

#include "FgQvWrapperImpl.h"
#include "framework/DesignText.h"

using namespace kor::design_text;

namespace {

// Each point's name, type and path keys come from the last three names joined with the point's
// index through indexed(); the count key is read once.
constexpr const char* kDebugEntries = "Device1_Process0_Debug_Entries";
constexpr const char* kDebugName = "Device1_Process0_Debug_Name";
constexpr const char* kDebugType = "Device1_Process0_Debug_Type";
constexpr const char* kDebugPath = "Device1_Process0_Debug_Path";

}  // namespace

void FgQvWrapperImpl::readDebugEntries() {
  std::string countText;
  try {
    countText = readNamedDesignText(kDebugEntries);
  } catch (int) {
    // No count: no debug points.
  }
  // A missing count leaves countText empty; the cap keeps the reads within kMaxDebugEntries
  // whatever countOf returns.
  const int count = std::min(countOf(countText), kMaxDebugEntries);
  debugEntryCount = 0;
  for (int i = 0; i < count; ++i) {
    DebugEntry& entry = debugEntries[i];
    copyField(entry.sourceName, readNamedDesignText(indexed(kDebugName, i)));
    const std::string type = readNamedDesignText(indexed(kDebugType, i));
    if (type == "Inject") {
      entry.type = kDebugInject;
    } else if (type == "InjectMonitor") {
      entry.type = kDebugInjectMonitor;
    } else {
      throw static_cast<int>(ERR_INTERNAL);
    }
    copyField(entry.path, readNamedDesignText(indexed(kDebugPath, i)));
    // Raised only once all three fields of point i are set, so a failed read or an unknown type at
    // i leaves the count at i, e.g. 2 when the third point fails.
    debugEntryCount = i + 1;
  }
}
