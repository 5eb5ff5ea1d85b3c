// The stand-in hardware-applet runtime: loads design images and answers about their
// events and raw registers.
#include "bixrt/bixrt.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "bixrt/bixrt_design.h"
#include "bixrt/bixrt_test.h"

// The loaded design behind the opaque handle.
struct fpga_design {
  // The description is shared with describeDesign's callers, so it outlives an unload for as long
  // as one of them holds it.
  std::shared_ptr<const standin::DesignDescription> description;
  // The events' names point into the description, so the events must not outlive it.
  std::vector<BixEvent> events;  // names point into `description`
};

namespace {

// Files are only read for this type. Any other type fails the load without opening the file.
constexpr int kDesignFileType = 1877;

// The mutex guards liveDesigns and lastFileName. The counters and the last type and flags are
// atomics that are read without it.
std::mutex registryMutex;
std::set<fpga_design*> liveDesigns;
std::string lastFileName;
std::atomic<int> lastFileType{0}, lastLoadFlags{0};
std::atomic<int> loads{0}, failedLoads{0}, unloads{0}, badUnloads{0};
std::atomic<bool> failNext{false};

fpga_design* load(const char* data, std::size_t size, int flags) {
  lastLoadFlags = flags;
  // The load that failNext fails also clears it, so BixTest_failNextLoad fails one parse. A file
  // that cannot be read fails earlier and leaves the mark set.
  auto description = failNext.exchange(false) ? nullptr : standin::parseDesign(data, size);
  if (!description) {
    ++failedLoads;
    return nullptr;
  }
  auto* design = new fpga_design{description, {}};
  design->events.reserve(description->events.size());
  // Each event's position becomes its id.
  for (std::size_t i = 0; i < description->events.size(); ++i) {
    design->events.push_back(
        BixEvent{int32_t(i), description->events[i].name.c_str(), 0, description->events[i].kind});
  }
  // A design is registered only after it is fully built, so live() never sees a half-made one.
  std::lock_guard<std::mutex> lock(registryMutex);
  liveDesigns.insert(design);
  ++loads;
  return design;
}

// The design when it is live (the registry lock is not held afterwards: a design is
// only unloaded by its owner).
fpga_design* live(fpga_design* design) {
  // The lock covers only the membership check; the pointer is used afterwards without it.
  std::lock_guard<std::mutex> lock(registryMutex);
  return liveDesigns.count(design) != 0 ? design : nullptr;
}

const standin::DesignRegister* registerOf(fpga_design* design, int handle) {
  if (live(design) == nullptr) return nullptr;
  const auto& registers = design->description->registers;
  // Handles are kRegisterHandleBase + position + 1, as BixGetRegisterByName gives them. Handle
  // base+1 is index 0, and handles at or below the base give a negative index and null.
  const long index = long(handle) - standin::kRegisterHandleBase - 1;
  if (index < 0 || index >= long(registers.size())) return nullptr;
  return &registers[std::size_t(index)];
}

}  // namespace

namespace standin {

std::shared_ptr<const DesignDescription> describeDesign(fpga_design* design) {
  // The check and the copy happen under one lock, and the returned pointer keeps the description
  // alive after a later unload.
  std::lock_guard<std::mutex> lock(registryMutex);
  if (liveDesigns.count(design) == 0) return nullptr;
  return design->description;
}

}  // namespace standin

extern "C" {

fpga_design* BixLoadDesignFromBuffer(const void* image, unsigned int size, int flags) {
  return load(static_cast<const char*>(image), size, flags);
}

fpga_design* BixLoadBixFileWithType(const char* fileName, int type, int flags) {
  {
    std::lock_guard<std::mutex> lock(registryMutex);
    // The name is recorded before any check (empty for null), so failed loads show it too.
    lastFileName = fileName != nullptr ? fileName : "";
  }
  lastFileType = type;
  std::string bytes;
  bool readable = false;
  if (fileName != nullptr && type == kDesignFileType) {
    std::ifstream in(fileName, std::ios::binary);
    if (in) {
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // A file that opens but fails while reading counts as unreadable. An empty file is readable
      // and is left to parseDesign.
      readable = !in.bad();
    }
  }
  // A failed read records the flags and counts a failure, as load does.
  if (!readable) {
    lastLoadFlags = flags;
    ++failedLoads;
    return nullptr;
  }
  return load(bytes.data(), bytes.size(), flags);
}

void BixUnloadBixFile(fpga_design* design) {
  {
    std::lock_guard<std::mutex> lock(registryMutex);
    // An unknown or already unloaded pointer is only counted as a bad unload; nothing is deleted.
    if (liveDesigns.erase(design) == 0) {
      ++badUnloads;
      return;
    }
    ++unloads;
  }
  // The design is deleted outside the lock, after it has left the registry.
  delete design;
}

const BixEvent* BixGetEvent(fpga_design* design, int index) {
  // Events are indexed from 0, and any index outside the list gives null.
  if (live(design) == nullptr || index < 0 || std::size_t(index) >= design->events.size()) return nullptr;
  return &design->events[std::size_t(index)];
}

int BixGetNrOfRegister(fpga_design* design) {
  // A design that is not live gives -1, so it differs from a live design with no registers.
  return live(design) != nullptr ? int(design->description->registers.size()) : -1;
}

const char* BixGetRegisterName(fpga_design* design, int index) {
  if (live(design) == nullptr) return nullptr;
  const auto& registers = design->description->registers;
  // Register names are indexed from 1 to the count, unlike events.
  if (index < 1 || std::size_t(index) > registers.size()) return nullptr;
  return registers[std::size_t(index) - 1].name.c_str();
}

int BixGetRegisterByName(fpga_design* design, const char* name) {
  if (live(design) == nullptr || name == nullptr) return 0;
  const auto& registers = design->description->registers;
  for (std::size_t i = 0; i < registers.size(); ++i) {
    // The result is a handle for registerOf. 0 means no such name, a null name or a design that is
    // not live.
    if (registers[i].name == name) return standin::kRegisterHandleBase + int(i) + 1;
  }
  return 0;
}

int BixGetRegisterDirection(fpga_design* design, int handle) {
  const standin::DesignRegister* r = registerOf(design, handle);
  // The result is 1 only for a writable register. A read-only register or an unknown handle gives
  // 0.
  return r != nullptr && r->writable ? 1 : 0;
}

int BixGetRegisterBitRange(fpga_design* design, int handle) {
  const standin::DesignRegister* r = registerOf(design, handle);
  return r != nullptr ? r->bits : 0;
}

int BixTest_loadCount(void) {
  return loads;
}
int BixTest_failedLoadCount(void) {
  return failedLoads;
}
int BixTest_unloadCount(void) {
  return unloads;
}
int BixTest_badUnloadCount(void) {
  return badUnloads;
}

int BixTest_liveDesigns(void) {
  std::lock_guard<std::mutex> lock(registryMutex);
  return int(liveDesigns.size());
}

void BixTest_resetCounts(void) {
  // Only the four counters are cleared. The live designs, the last name, type and flags, and
  // failNext keep their state.
  loads = 0;
  failedLoads = 0;
  unloads = 0;
  badUnloads = 0;
}

void BixTest_failNextLoad(void) {
  failNext = true;
}

const char* BixTest_lastFileName(void) {
  std::lock_guard<std::mutex> lock(registryMutex);
  // The pointer refers to lastFileName, and the next file load overwrites it. The lock covers only
  // taking the pointer.
  return lastFileName.c_str();
}

int BixTest_lastFileType(void) {
  return lastFileType;
}
int BixTest_lastLoadFlags(void) {
  return lastLoadFlags;
}

}  // extern "C"
