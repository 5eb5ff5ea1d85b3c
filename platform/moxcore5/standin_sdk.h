// Inner state of the stand-in SDK: handles, the design parameters they hold with their
// typed values, and the process-wide test state (journal, faults, presets).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bixrt/bixrt_design.h"
#include "mox/moxcore5.h"
#include "mox/moxcore5_test.h"

// The SDK's handle. Its first word is the applet object for a handle made by the host
// side; an inner handle (made for a design) keeps it null.
struct Fg_Struct_s {
  void* appletObject = nullptr;
};

// A board of the host side.
struct QVdevice {
  int boardIndex = 0;
};

namespace standin {

// Identifiers of the design parameters: this plus the parameter's position in the design.
constexpr int kFirstDesignParamId = 10001;

// A value in a parameter's own type (tables hold their entries in `table`).
struct Value {
  ParamType type = ParamType::U32;
  DesignNumber number;
  std::string text;
  std::vector<uint32_t> table;
};

struct Param {
  const char* name = nullptr;  // interned: stays valid for the life of the process
  int id = 0;
  const DesignParam* def = nullptr;
  Value value;
};

struct Acquisition {
  bool running = false;
  bool started = false;
  int64_t total = 0;  // pictures asked for; below 0: no end
  int64_t delivered = 0;
};

struct RecordTree;
struct RecordTreeDeleter {
  void operator()(RecordTree* tree) const;
};
using RecordTreePtr = std::unique_ptr<RecordTree, RecordTreeDeleter>;

struct InnerHandle : Fg_Struct_s {
  std::shared_ptr<const DesignDescription> design;
  std::string designFileName;
  QVdevice* board = nullptr;
  fpga_design* designHandle = nullptr;
  int flags = 0;
  std::vector<Param> params;  // the SDK's own first, then the design's in file order
  std::size_t ownCount = 0;
  std::unordered_map<std::string, std::size_t> indexByName;
  int lastError = 0;
  std::set<char*> handedOut;  // text copies handed out with VALTYPE_STRING_COPY
  RecordTreePtr records;
  Acquisition acquisition;

  InnerHandle();
  ~InnerHandle();
  Param* byId(int id);
  Param* byName(const char* name);
};

// A write of the journal; the text is made when it is first asked for.
struct JournalWrite {
  const char* name;
  int type;
  Value value;
  uint32_t firstIndex = 0;  // table writes: the entries written
  uint32_t count = 0;
  std::string text;
};

// The most writes the journal keeps; an older write is dropped for a newer one.
constexpr std::size_t kJournalLimit = 65536;

struct Fault {
  int ops = 0;
  int code = 0;
  int times = 0;  // below 0: until cleared
};

struct CallRecord {
  MoxCall call{};
  bool armed = false;
  int result = 0;
  int errorNumber = 0;
};

// Every SDK function, for call counts, recorded arguments and injected results.
enum class Fn {
#define MOX_SDK_FUNCTION(name) name,
#include "sdk_function_names.def"
#undef MOX_SDK_FUNCTION
  Count
};
int functionIndex(const char* name);

struct SdkState {
  std::mutex mutex;
  std::set<InnerHandle*> handles;
  std::vector<InnerHandle*> creationOrder;  // live handles, oldest first
  // Off until a test turns it on (MoxTest_enableJournal, MoxTest_reset); it keeps the latest
  // kJournalLimit writes, so that a long run never grows without bound.
  std::deque<JournalWrite> journal;
  std::atomic<bool> journalOn{false};
  std::unordered_map<const char*, Fault> faults;
  std::unordered_map<const char*, Value> presets;
  bool initFaultArmed = false;
  int initFaultCode = 0;
  MoxInitArgs lastInit{};
  CallRecord calls[int(Fn::Count)];
  std::atomic<unsigned> callCounts[int(Fn::Count)] = {};
};

// Process-wide, never destroyed (applets may call in while the process ends).
SdkState& sdk();

// Counts the call of an SDK function.
inline void countCall(Fn f) {
  sdk().callCounts[int(f)].fetch_add(1, std::memory_order_relaxed);
}

// The interned copy of a name; the caller holds the state's mutex.
const char* intern(const std::string& name);

// A live inner handle, or null; the caller holds the state's mutex.
InnerHandle* liveHandle(Fg_Struct_s* fg);

// Typed access in a parameter's own terms (no journal, faults, presets or access check).
int writeValue(Param& p, const void* value, FgParamTypes type, JournalWrite* change);
int readValue(const Value& v, void* value, FgParamTypes type, InnerHandle* h);
// For table entries the read also needs the parameter's size.
int readTable(const Param& p, void* value, FgParamTypes type);
std::string valueText(const Value& v);
std::string journalText(const JournalWrite& w);
// A preset value from the caller's typed value; false for a type that cannot be preset.
bool makePreset(FgParamTypes type, const void* value, Value& out);

// The records of a handle's parameters, for Fg_getParameterInfo.
RecordTreePtr buildRecords(const InnerHandle& h);
RegisterInfo* recordHead(const RecordTree& tree);

// The SDK's own parameters: definitions and start values.
const std::vector<DesignParam>& ownParamDefs();
const std::vector<int>& ownParamIds();

}  // namespace standin
