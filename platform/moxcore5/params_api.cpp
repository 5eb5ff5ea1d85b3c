// The stand-in SDK's parameter functions: lookup by name, typed set and get with the
// journal, faults and presets of the test hooks, and the release of handed-out texts.
#include "standin_sdk.h"

namespace standin {
namespace {

// Consumes an armed fault of the named parameter for the operation.
bool takeFault(SdkState& s, const char* name, int op, int& code) {
  // Serves typed parameter access on a live handle. Each entry point takes the SDK mutex. The set
  // and get helpers resolve the id, apply any armed fault for that parameter, and then write or
  // read the value. When the journal is on, successful writes are appended to a bounded journal.
  // Reads return a test preset, when one exists for the name, in place of the stored value. Only
  // texts listed in the handle's handedOut set can be released.
  if (s.faults.empty()) return false;
  const auto it = s.faults.find(name);
  // ops is a bit mask, so one fault can cover several operations.
  if (it == s.faults.end() || (it->second.ops & op) == 0) return false;
  code = it->second.code;
  // times counts uses: a value of 2 fails two calls and then disarms, while 0 or less never
  // expires.
  if (it->second.times > 0 && --it->second.times == 0) s.faults.erase(it);
  return true;
}

int setParam(InnerHandle& h, int id, const void* value, unsigned int dma, FgParamTypes type) {
  SdkState& s = sdk();
  Param* p = h.byId(id);
  if (p == nullptr || value == nullptr || dma != 0) return ERR_BAD_ARGUMENT;
  int code = 0;
  // The fault is checked before the access rule, so a fault on a read-only parameter still yields
  // its own code.
  if (takeFault(s, p->name, MOX_OP_WRITE, code)) return code;
  if (p->def->access == ParamAccess::Read) return ERR_NOT_APPLICABLE;
  // With the journal off the value is written directly and no change record is built.
  if (!s.journalOn.load(std::memory_order_relaxed)) return writeValue(*p, value, type, nullptr);
  JournalWrite change{p->name, int(type), {}, 0, 0, {}};
  change.value.type = p->def->type;
  const int result = writeValue(*p, value, type, &change);
  // Only successful writes are journaled. At kJournalLimit entries the oldest entry is dropped
  // first.
  if (result == ERR_NONE) {
    if (s.journal.size() >= kJournalLimit) s.journal.pop_front();
    s.journal.push_back(std::move(change));
  }
  return result;
}

int getParam(InnerHandle& h, int id, void* value, unsigned int dma, FgParamTypes type) {
  SdkState& s = sdk();
  Param* p = h.byId(id);
  if (p == nullptr || value == nullptr || dma != 0) return ERR_BAD_ARGUMENT;
  int code = 0;
  if (takeFault(s, p->name, MOX_OP_READ, code)) return code;
  // Tables ignore presets and are always read from the stored value.
  if (p->def->type == ParamType::U32Table) return readTable(*p, value, type);
  if (!s.presets.empty()) {
    const auto it = s.presets.find(p->name);
    // A preset wins over the stored value, so reads keep returning it even after a successful set.
    if (it != s.presets.end()) return readValue(it->second, value, type, &h);
  }
  return readValue(p->value, value, type, &h);
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

int Fg_getParameterIdByName(Fg_Struct_s* fg, const char* name) {
  countCall(Fn::Fg_getParameterIdByName);
  SdkState& s = sdk();
  std::lock_guard<std::mutex> lock(s.mutex);
  InnerHandle* h = liveHandle(fg);
  if (h == nullptr) return ERR_BAD_HANDLE;
  int code = 0;
  // A lookup fault returns its code without updating the handle's last error.
  if (name != nullptr && !s.faults.empty() && takeFault(s, intern(name), MOX_OP_LOOKUP, code)) return code;
  const Param* p = name != nullptr ? h->byName(name) : nullptr;
  h->lastError = p != nullptr ? ERR_NONE : ERR_BAD_ARGUMENT;
  // An unknown or null name returns ERR_BAD_ARGUMENT in place of an id.
  return p != nullptr ? p->id : ERR_BAD_ARGUMENT;
}

int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, unsigned int dma, FgParamTypes type) {
  countCall(Fn::Fg_setParameterWithType);
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = liveHandle(fg);
  if (h == nullptr) return ERR_BAD_HANDLE;
  return h->lastError = setParam(*h, id, value, dma, type);
}

int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma, FgParamTypes type) {
  countCall(Fn::Fg_getParameterWithType);
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = liveHandle(fg);
  if (h == nullptr) return ERR_BAD_HANDLE;
  return h->lastError = getParam(*h, id, value, dma, type);
}

int Fg_freeParameterStringWithType(Fg_Struct_s* fg, int /*id*/, void* value, unsigned int /*dma*/,
                                   FgParamTypes type) {
  countCall(Fn::Fg_freeParameterStringWithType);
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = liveHandle(fg);
  if (h == nullptr) return ERR_BAD_HANDLE;
  if (type != VALTYPE_STRING_COPY) return h->lastError = ERR_BAD_COMBINATION;
  char* text = static_cast<char*>(value);
  // A pointer not in handedOut, including one already released, is refused before any delete, so
  // no text is freed twice.
  if (h->handedOut.erase(text) == 0) return h->lastError = ERR_BAD_ARGUMENT;
  delete[] text;
  return h->lastError = ERR_NONE;
}

// Bound by applets, never called: not offered by the stand-in.
int Fg_setParameter(Fg_Struct_s*, int, const void*, unsigned int) {
  countCall(Fn::Fg_setParameter);
  return ERR_UNSUPPORTED;
}

int Fg_getParameter(Fg_Struct_s*, int, void*, unsigned int) {
  countCall(Fn::Fg_getParameter);
  return ERR_UNSUPPORTED;
}

}  // extern "C"
