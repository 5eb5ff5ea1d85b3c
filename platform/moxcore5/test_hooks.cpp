// Test hooks of the stand-in SDK (declared in mox/moxcore5_test.h).
#include <cstring>

#include "standin_sdk.h"

namespace standin {

// The names array is expanded from the same list as the Fn enum, so position i of a name is the
// value of its Fn entry. A linear search returns that position; a null or unknown name gives -1,
// which every hook below treats as a bad argument.
int functionIndex(const char* name) {
  static const char* const names[] = {
#define MOX_SDK_FUNCTION(n) #n,
#include "sdk_function_names.def"
#undef MOX_SDK_FUNCTION
  };
  for (int i = 0; name != nullptr && i < int(Fn::Count); ++i) {
    if (std::strcmp(names[i], name) == 0) return i;
  }
  return -1;
}

namespace {

// A null handle picks the newest live handle, the back of creationOrder, or null when none is
// live. Any other handle goes through liveHandle, so one that is not live gives null. Every caller
// here holds the state's mutex.
InnerHandle* handleOrLatest(Fg_Struct_s* fg) {
  SdkState& s = sdk();
  if (fg == nullptr) return s.creationOrder.empty() ? nullptr : s.creationOrder.back();
  return liveHandle(fg);
}

// The named parameter of a live handle (null: the latest), or null.
Param* paramOf(Fg_Struct_s* fg, const char* name) {
  InnerHandle* h = handleOrLatest(fg);
  return h != nullptr && name != nullptr ? h->byName(name) : nullptr;
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

unsigned MoxTest_journalSize(void) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  return unsigned(sdk().journal.size());
}

int MoxTest_journalEntry(unsigned index, MoxJournalEntry* entry) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  auto& journal = sdk().journal;
  if (entry == nullptr || index >= journal.size()) return ERR_BAD_ARGUMENT;
  JournalWrite& w = journal[index];
  // The text is made once and kept in the stored write. The entry points into that string, so it
  // stays usable only while this write remains in the journal.
  if (w.text.empty()) w.text = journalText(w);
  *entry = MoxJournalEntry{w.name, w.type, w.text.c_str()};
  return ERR_NONE;
}

void MoxTest_clearJournal(void) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  sdk().journal.clear();
}

void MoxTest_enableJournal(int on) {
  // The flag is atomic, so turning the journal on or off takes no lock.
  sdk().journalOn = on != 0;
}

void MoxTest_injectFault(const char* name, int ops, int code, int times) {
  // A count of zero stores nothing. Any other count replaces an earlier fault of the same name,
  // because the interned pointer is the map's key and one name always interns to the same pointer.
  if (name == nullptr || times == 0) return;
  std::lock_guard<std::mutex> lock(sdk().mutex);
  sdk().faults[intern(name)] = Fault{ops, code, times};
}

void MoxTest_clearFaults(void) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  sdk().faults.clear();
}

int MoxTest_pendingFaults(void) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  return int(sdk().faults.size());
}

void MoxTest_failNextInit(int errorNumber) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  sdk().initFaultArmed = true;
  sdk().initFaultCode = errorNumber;
}

int MoxTest_injectCallResult(const char* function, int result, int errorNumber) {
  const int i = functionIndex(function);
  if (i < 0) return ERR_BAD_ARGUMENT;
  std::lock_guard<std::mutex> lock(sdk().mutex);
  // The result stays armed until MoxTest_reset disarms it. A second injection for the same
  // function overwrites the first.
  CallRecord& c = sdk().calls[i];
  c.armed = true;
  c.result = result;
  c.errorNumber = errorNumber;
  return ERR_NONE;
}

int MoxTest_lastCall(const char* function, MoxCall* call) {
  const int i = functionIndex(function);
  // A count of zero means the function was never called, so there are no recorded arguments to
  // copy. The count is read before the lock is taken.
  if (i < 0 || call == nullptr || sdk().callCounts[i] == 0) return ERR_BAD_ARGUMENT;
  std::lock_guard<std::mutex> lock(sdk().mutex);
  *call = sdk().calls[i].call;
  return ERR_NONE;
}

unsigned MoxTest_callCount(const char* function) {
  const int i = functionIndex(function);
  return i < 0 ? 0 : sdk().callCounts[i].load();
}

int MoxTest_preset(const char* name, FgParamTypes type, const void* value) {
  Value v;
  // The value is checked and converted before the lock is taken. A later preset of the same name
  // replaces this one.
  if (name == nullptr || !makePreset(type, value, v)) return ERR_BAD_ARGUMENT;
  std::lock_guard<std::mutex> lock(sdk().mutex);
  sdk().presets[intern(name)] = std::move(v);
  return ERR_NONE;
}

void MoxTest_clearPreset(const char* name) {
  if (name == nullptr) return;
  std::lock_guard<std::mutex> lock(sdk().mutex);
  sdk().presets.erase(intern(name));
}

void MoxTest_clearPresets(void) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  sdk().presets.clear();
}

int MoxTest_readValue(Fg_Struct_s* fg, const char* name, FgParamTypes type, void* value) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  Param* p = paramOf(fg, name);
  if (p == nullptr) return ERR_BAD_ARGUMENT;
  // Table parameters are read through readTable, which needs the table's size. Other parameters go
  // through readValue, which gets the handle so that a VALTYPE_STRING_COPY copy is recorded in its
  // handedOut set.
  if (p->def->type == ParamType::U32Table) return readTable(*p, value, type);
  return readValue(p->value, value, type, handleOrLatest(fg));
}

int MoxTest_readText(Fg_Struct_s* fg, const char* name, char* buffer, unsigned size) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  Param* p = paramOf(fg, name);
  if (p == nullptr || buffer == nullptr) return ERR_BAD_ARGUMENT;
  const std::string text = valueText(p->value);
  // The size must also hold the terminator. For example, the text "640" needs a size of at least
  // 4; a size of 3 gives ERR_NO_SPACE.
  if (text.size() >= size) return ERR_NO_SPACE;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return ERR_NONE;
}

int MoxTest_lastInit(MoxInitArgs* args) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  // A count of zero means no init has been recorded yet.
  if (args == nullptr || sdk().lastInit.count == 0) return ERR_BAD_ARGUMENT;
  *args = sdk().lastInit;
  return ERR_NONE;
}

int MoxTest_liveHandles(void) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  return int(sdk().handles.size());
}

Fg_Struct_s* MoxTest_latestHandle(void) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  return handleOrLatest(nullptr);
}

int MoxTest_handedOutStrings(Fg_Struct_s* fg) {
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = handleOrLatest(fg);
  return h != nullptr ? int(h->handedOut.size()) : ERR_BAD_HANDLE;
}

void MoxTest_reset(void) {
  SdkState& s = sdk();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Live handles, call counts and recorded call arguments survive a reset. Only the journal,
  // faults and presets are cleared, the init fault and the injected results are disarmed, and the
  // journal is left on.
  s.journal.clear();
  s.journalOn = true;
  s.faults.clear();
  s.presets.clear();
  s.initFaultArmed = false;
  for (CallRecord& c : s.calls) c.armed = false;
}

}  // extern "C"
