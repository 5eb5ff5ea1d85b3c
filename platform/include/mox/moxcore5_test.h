// Test hooks of the stand-in SDK: the journal of parameter writes, injected faults,
// values that reads report, the current values, and what the last init received.
// Parameters are named as the SDK knows them: design parameters by their design name,
// the SDK's own by their FG_ name ("FG_TIMEOUT").
#pragma once

#include "mox/mox_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Codes of the stand-in's simulated acquisition (besides those of mox_types.h).
enum {
  MOX_ERR_ACQUISITION_RUNNING = -2100,  // AcquireEx while the DMA runs
  MOX_ERR_NOT_ACQUIRING = -2101,        // stop or picture query without a running DMA
  MOX_ERR_PICTURE_TIMEOUT = -2120       // the picture waited for does not come
};

// Fg_getStatusEx: the values it reports.
enum {
  MOX_STATUS_LAST_PICTURE = 1,  // pictures delivered by the current or last acquisition
  MOX_STATUS_ACQUIRING = 2      // 1 while the DMA runs
};

// --- Journal: every write that a parameter took, in order (refused writes are not in it).
// Off when the process starts; MoxTest_reset and MoxTest_enableJournal(1) turn it on. It
// keeps the latest 65536 writes: an older write is dropped for a newer one.
typedef struct MoxJournalEntry {
  const char* name;  // the parameter's name; valid for the life of the process
  int type;          // the FgParamTypes value of the write
  const char* text;  // the value as text: decimal numbers, shortest round-trip doubles,
                     // texts as they are, table entries as "[i]=v" or "[first..last]=v,v,..";
                     // valid until the journal is cleared
} MoxJournalEntry;

unsigned MoxTest_journalSize(void);
// 0, or ERR_BAD_ARGUMENT for an index past the end or a null entry.
int MoxTest_journalEntry(unsigned index, MoxJournalEntry* entry);
void MoxTest_clearJournal(void);
// Off, writes cost nothing extra (for benchmarks and long runs).
void MoxTest_enableJournal(int on);

// --- Faults.
enum { MOX_OP_WRITE = 1, MOX_OP_READ = 2, MOX_OP_LOOKUP = 4 };
// The next `times` operations of the kinds in `ops` on the named parameter (on any
// handle) answer `code` and change nothing; `times` below 0: until cleared. A lookup
// (Fg_getParameterIdByName) answers the code in place of the identifier.
void MoxTest_injectFault(const char* name, int ops, int code, int times);
void MoxTest_clearFaults(void);
int MoxTest_pendingFaults(void);  // faults still armed
// The next Fg_InitHandle/Fg_InitHandleSlaveAware returns null, and
// Fg_getLastErrorNumber(NULL) then answers `errorNumber` (0 included).
void MoxTest_failNextInit(int errorNumber);

// The next call of the named SDK function ("Fg_getStatusEx") on a live handle returns
// `result` without doing anything; when it is negative, the handle's last error becomes
// `errorNumber`. 0, or ERR_BAD_ARGUMENT for an unknown function name.
int MoxTest_injectCallResult(const char* function, int result, int errorNumber);

// Arguments of the last call of an SDK function, in the order of its signature
// after the handle: integers in `args`, the pointer argument in `pointer`.
typedef struct MoxCall {
  Fg_Struct_s* fg;
  long long args[4];
  void* pointer;
} MoxCall;
// 0, or ERR_BAD_ARGUMENT when the name is unknown or the function was not called.
int MoxTest_lastCall(const char* function, MoxCall* call);
// Calls of the named SDK function since the process started, 0 for unknown names.
unsigned MoxTest_callCount(const char* function);

// --- Presets: reads of the named parameter (on any handle, also one made later)
// report this value, converted to the reader's type, until cleared; writes still
// store. `type` is VALTYPE_INT32, _UINT32, _INT64, _UINT64, _DOUBLE or _STRING (value
// then a const char*). 0, or ERR_BAD_ARGUMENT for another type or a null value.
int MoxTest_preset(const char* name, FgParamTypes type, const void* value);
void MoxTest_clearPreset(const char* name);
void MoxTest_clearPresets(void);

// --- Current values, as stored (no preset, fault, access check or journal). `fg`
// null means the latest live inner handle. Returns the code a read would.
int MoxTest_readValue(Fg_Struct_s* fg, const char* name, FgParamTypes type, void* value);
// The value as text (the journal's form; tables: all entries); ERR_NO_SPACE when the
// text and its NUL do not fit `size`.
int MoxTest_readText(Fg_Struct_s* fg, const char* name, char* buffer, unsigned size);

// --- Handles and init.
typedef struct MoxInitArgs {
  char designFileName[256];
  QVdevice* board;
  fpga_design* design;
  int flags;            // 0 for Fg_InitHandle
  int slaveAware;       // 1: Fg_InitHandleSlaveAware, 0: Fg_InitHandle
  Fg_Struct_s* handle;  // what it returned
  unsigned count;       // inits since the process started
} MoxInitArgs;
// 0, or ERR_BAD_ARGUMENT before the first init.
int MoxTest_lastInit(MoxInitArgs* args);
int MoxTest_liveHandles(void);
Fg_Struct_s* MoxTest_latestHandle(void);  // the latest live inner handle, or null
// Text copies handed out by a handle and not yet released.
int MoxTest_handedOutStrings(Fg_Struct_s* fg);

// Back to a clean state for a test: journal, faults, presets, injected results cleared, and
// the journal on.
void MoxTest_reset(void);

#ifdef __cplusplus
}

#include <string>
#include <vector>

namespace moxtest {

struct Write {
  std::string name;
  int type;
  std::string value;
};

// The journal as a list.
inline std::vector<Write> journal() {
  std::vector<Write> out;
  MoxJournalEntry e;
  for (unsigned i = 0; MoxTest_journalEntry(i, &e) == 0; ++i) out.push_back({e.name, e.type, e.text});
  return out;
}

// The values written to one parameter, in order.
inline std::vector<std::string> writesOf(const std::string& name) {
  std::vector<std::string> out;
  for (const Write& w : journal()) {
    if (w.name == name) out.push_back(w.value);
  }
  return out;
}

// The current value of a parameter as text ("" when it cannot be read or is 1 MiB or longer).
// Most values are short: the buffer grows only for a long text (a table's entries).
inline std::string valueOf(const char* name, Fg_Struct_s* fg = nullptr) {
  constexpr unsigned kLongest = 1u << 20;
  for (unsigned size = 256;; size *= 16) {
    std::vector<char> buffer(size);
    const int result = MoxTest_readText(fg, name, buffer.data(), size);
    if (result == ERR_NONE) return buffer.data();
    if (result != ERR_NO_SPACE || size >= kLongest) return "";
  }
}

inline int presetU32(const char* name, uint32_t v) {
  return MoxTest_preset(name, VALTYPE_UINT32, &v);
}
inline int presetI32(const char* name, int32_t v) {
  return MoxTest_preset(name, VALTYPE_INT32, &v);
}
inline int presetU64(const char* name, uint64_t v) {
  return MoxTest_preset(name, VALTYPE_UINT64, &v);
}
inline int presetDouble(const char* name, double v) {
  return MoxTest_preset(name, VALTYPE_DOUBLE, &v);
}
inline int presetText(const char* name, const char* v) {
  return MoxTest_preset(name, VALTYPE_STRING, v);
}

}  // namespace moxtest
#endif
