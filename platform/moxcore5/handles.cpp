// Inner handles of the stand-in SDK: made for a loaded design by the two init functions,
// holding the SDK's own parameters and the design's, freed by Fg_FreeGrabber.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "standin_sdk.h"

namespace standin {
namespace {

// Builds and tracks inner handles. init records its arguments in lastInit and honours an armed
// init fault. It then creates a handle whose parameter list holds the SDK's own parameters first
// and the design's after them, builds its record tree, and registers the handle in the SDK state.
// Entry points that take a handle look it up in the live set under the SDK mutex, so a freed or
// unknown pointer is rejected. The error of a failed init is kept in a thread-local value, which
// Fg_getLastErrorNumber returns when given a null handle.
thread_local int lastInitError = 0;

DesignParam own(const char* name, ParamType type, ParamAccess access, uint64_t start) {
  DesignParam d;
  d.name = name;
  d.type = type;
  d.access = access;
  d.start.u = start;
  return d;
}

}  // namespace

const std::vector<DesignParam>& ownParamDefs() {
  // Built once and never freed, so Param::def pointers into this vector stay valid for the life of
  // the process.
  static const std::vector<DesignParam>* defs = [] {
    auto* v = new std::vector<DesignParam>{
        own("FG_TIMEOUT", ParamType::U32, ParamAccess::ReadWrite, 1000000),
        own("FG_APC_STOP_TIMEOUT", ParamType::U32, ParamAccess::Read, 1000),
        own("FG_NR_OF_DMAS", ParamType::U32, ParamAccess::Read, 1),
        own("FG_NR_OF_CAMS", ParamType::U32, ParamAccess::Read, 1),
        own("FG_NR_OF_PROCESSES", ParamType::U32, ParamAccess::Read, 1),
        own("FG_DMA_PORT", ParamType::U32, ParamAccess::Read, 0),
        own("FG_CAM_PORT", ParamType::U32, ParamAccess::Read, 0),
        own("FG_TRANSFER_LEN", ParamType::U64, ParamAccess::Read, 0),
        own("FG_DMASTATUS", ParamType::U32, ParamAccess::Read, 0),
    };
    // Only FG_TIMEOUT gets a range, 2 to 2147483646 in steps of 1, and the record tree publishes
    // these as its limits.
    DesignParam& timeout = (*v)[0];
    timeout.hasRange = true;
    timeout.minimum.u = 2;
    timeout.maximum.u = 2147483646;
    timeout.step.u = 1;
    timeout.unit = "seconds";
    return v;
  }();
  return *defs;
}

const std::vector<int>& ownParamIds() {
  // Matched to ownParamDefs by position, so FG_TIMEOUT is 600 and FG_DMASTATUS is 24092. Both
  // lists must keep the same length and order.
  static const std::vector<int> ids = {600, 601, 3050, 3060, 3070, 3080, 3090, 5210, 24092};
  return ids;
}

SdkState& sdk() {
  static SdkState* state = new SdkState;
  return *state;
}

const char* intern(const std::string& name) {
  static auto* pool = new std::unordered_set<std::string>;
  // Each distinct name is stored once and never removed, so the returned pointer stays valid and
  // equal names always give the same pointer.
  return pool->insert(name).first->c_str();
}

InnerHandle* liveHandle(Fg_Struct_s* fg) {
  auto* h = static_cast<InnerHandle*>(fg);
  // Membership in the live set is checked before the pointer is used, so a freed handle is refused
  // rather than dereferenced.
  return fg != nullptr && sdk().handles.count(h) != 0 ? h : nullptr;
}

InnerHandle::InnerHandle() = default;

InnerHandle::~InnerHandle() {
  // Texts still listed in handedOut, never released by the caller, are freed along with the
  // handle.
  for (char* s : handedOut) delete[] s;
}

Param* InnerHandle::byId(int id) {
  // Design parameters are found by arithmetic: id kFirstDesignParamId + k is params[ownCount + k].
  // A negative k, or one past the last design parameter, falls through to a linear search of the
  // own parameters.
  const long k = long(id) - kFirstDesignParamId;
  if (k >= 0 && std::size_t(k) < params.size() - ownCount) return &params[ownCount + std::size_t(k)];
  for (std::size_t i = 0; i < ownCount; ++i) {
    if (params[i].id == id) return &params[i];
  }
  return nullptr;
}

Param* InnerHandle::byName(const char* name) {
  const auto it = indexByName.find(name);
  return it != indexByName.end() ? &params[it->second] : nullptr;
}

namespace {

void addParam(InnerHandle& h, const DesignParam& def, int id) {
  Param p;
  // The name is interned so it outlives the definition. The value starts from the definition's
  // start value, and a table is filled with tableSize copies of that start value truncated to 32
  // bits.
  p.name = intern(def.name);
  p.id = id;
  p.def = &def;
  p.value.type = def.type;
  p.value.number = def.start;
  p.value.text = def.startText;
  if (def.type == ParamType::U32Table) p.value.table.assign(def.tableSize, uint32_t(def.start.u));
  // The index is taken before push_back, so it names the element about to be added.
  h.indexByName.emplace(def.name, h.params.size());
  h.params.push_back(std::move(p));
}

[[maybe_unused]] Fg_Struct_s* init(Fn fn, const char* designFileName, QVdevice* board, fpga_design* design,
                                   int flags) {
  countCall(fn);
  SdkState& s = sdk();
  std::lock_guard<std::mutex> lock(s.mutex);
  MoxInitArgs& a = s.lastInit;
  // The buffer is cleared and the name copied with room left for a terminator, so a long name is
  // truncated but still terminated.
  std::memset(a.designFileName, 0, sizeof a.designFileName);
  if (designFileName != nullptr) std::strncpy(a.designFileName, designFileName, sizeof a.designFileName - 1);
  a.board = board;
  a.design = design;
  a.flags = flags;
  a.slaveAware = fn == Fn::Fg_InitHandleSlaveAware ? 1 : 0;
  a.handle = nullptr;
  // lastInit is updated even for calls that then fail, and count grows with every attempt.
  ++a.count;
  // An armed init fault fails exactly one call with its code, before the design is examined.
  if (s.initFaultArmed) {
    s.initFaultArmed = false;
    lastInitError = s.initFaultCode;
    return nullptr;
  }
  std::shared_ptr<const DesignDescription> description = describeDesign(design);
  // A null file name, or a design that describeDesign cannot describe, fails with
  // ERR_BAD_ARGUMENT.
  if (designFileName == nullptr || !description) {
    lastInitError = ERR_BAD_ARGUMENT;
    return nullptr;
  }
  auto* h = new InnerHandle;
  h->design = description;
  h->designFileName = designFileName;
  h->board = board;
  h->designHandle = design;
  h->flags = flags;
  const auto& defs = ownParamDefs();
  for (std::size_t i = 0; i < defs.size(); ++i) addParam(*h, defs[i], ownParamIds()[i]);
  // ownCount marks where the design parameters begin; byId adds it to their index.
  h->ownCount = defs.size();
  for (std::size_t i = 0; i < description->params.size(); ++i) {
    addParam(*h, description->params[i], kFirstDesignParamId + int(i));
  }
  // Records are built only after every parameter exists, because the tree copies their ids and
  // current values.
  h->records = buildRecords(*h);
  s.handles.insert(h);
  s.creationOrder.push_back(h);
  a.handle = h;
  lastInitError = 0;
  return h;
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

#ifndef MOX_WITHOUT_INIT
#ifndef MOX_WITHOUT_SLAVE_AWARE
Fg_Struct_s* Fg_InitHandleSlaveAware(const char* designFileName, QVdevice* board, fpga_design* design,
                                     int flags) {
  return init(Fn::Fg_InitHandleSlaveAware, designFileName, board, design, flags);
}
#endif

Fg_Struct_s* Fg_InitHandle(const char* designFileName, QVdevice* board, fpga_design* design) {
  return init(Fn::Fg_InitHandle, designFileName, board, design, 0);
}
#endif

int Fg_FreeGrabber(Fg_Struct_s* fg) {
  countCall(Fn::Fg_FreeGrabber);
  SdkState& s = sdk();
  InnerHandle* h = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    h = liveHandle(fg);
    if (h == nullptr) return ERR_BAD_HANDLE;
    s.handles.erase(h);
    // The handle is removed from both the live set and the creation list under the lock, and
    // deleted only afterwards. Once erased, no other call can find it.
    s.creationOrder.erase(std::find(s.creationOrder.begin(), s.creationOrder.end(), h));
  }
  delete h;
  return ERR_NONE;
}

int Fg_getLastErrorNumber(Fg_Struct_s* fg) {
  countCall(Fn::Fg_getLastErrorNumber);
  // A null handle reads this thread's last init result, which is 0 after a successful init.
  if (fg == nullptr) return lastInitError;
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = liveHandle(fg);
  return h != nullptr ? h->lastError : ERR_BAD_HANDLE;
}

RegisterInfo* Fg_getParameterInfo(Fg_Struct_s* fg, int port) {
  countCall(Fn::Fg_getParameterInfo);
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = liveHandle(fg);
  if (h == nullptr) return nullptr;
  // Only port 0 has records. An invalid handle returns null without setting any error.
  if (port != 0) {
    h->lastError = ERR_BAD_ARGUMENT;
    return nullptr;
  }
  return recordHead(*h->records);
}

}  // extern "C"
