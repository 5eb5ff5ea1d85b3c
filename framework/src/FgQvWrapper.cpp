// FgQvWrapper: construction and destruction, SDK binding, inner handle, pass-throughs,
// the XML description's length protocol, field caches, base event queries and shading.
#include "framework/FgQvWrapper.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <string>
#include <type_traits>

#include "bixrt/bixrt.h"
#include "framework/CriticalSection.h"
#include "framework/DornDir.h"
#include "framework/Logger.h"
#include "framework/Logging.h"
#include "framework/ParameterInfoBuilderXML.h"
#include "framework/parameterInfo.h"
#include "mox/moxcore5.h"

// Every table entry has exactly the type of the SDK function of its name.
#define KOR_SDK_FUNCTION(name, result, params)                                       \
  static_assert(std::is_same_v<decltype(SdkFunctionTable::name), decltype(&::name)>, \
                "SdkFunctionTable entry " #name " does not match the SDK's declaration");
#include "framework/sdk_functions.def"
#undef KOR_SDK_FUNCTION
// Fails the build unless kSdkFunctionCount is 27, so adding or dropping an entry in
// sdk_functions.def needs this count changed too.
static_assert(kSdkFunctionCount == 27, "the SDK binds 27 entry points");

namespace {

using dorn::tools::logging::Logging;

// Process-wide caches of the last board and design handles; never cleared.
std::atomic<QVdevice*> lastBoard{nullptr};
// Shared by every wrapper object: a non-null argument to accessDeviceHandle or accessDesignHandle
// replaces the value, and a null one reads the last stored.
std::atomic<fpga_design*> lastDesign{nullptr};

// Binds `symbol` from `library` into `slot` (null when the library lacks it).
template <typename Function>
void bind(void* library, const char* symbol, Function& slot) {
  // dlsym gives null for a symbol the library lacks; the entry stays null, and each caller checks
  // it before calling.
  slot = reinterpret_cast<Function>(dlsym(library, symbol));
}

// Adapts the applet object to what the XML builder asks of it.
class XmlSource final : public ParameterInfoXMLSource {
 public:
  explicit XmlSource(FgQvWrapper& wrapper) : wrapper(wrapper) {}
  // The XML builder reads the camera type from the applet object through this adapter.
  const char* getCameraType() override { return wrapper.getCameraType(); }

 private:
  FgQvWrapper& wrapper;
};

}  // namespace

// slotCount sizes the parameter-info store that Fg_getParameterInfo and the XML description read
// by port.
FgQvWrapper::FgQvWrapper(int slotCount) : privateData(new FgQvWrapperData) {
  privateData->functionTable = new SdkFunctionTable;
  privateData->parameterInfoStore = new Fg_ParameterInfo(slotCount);
}

// The SDK library is closed first, then the design stored by initHandles is unloaded, so the
// object takes over the design passed to initHandles.
FgQvWrapper::~FgQvWrapper() noexcept(false) {
  if (privateData->libraryHandle != nullptr) {
    dlclose(privateData->libraryHandle);
  }
  if (privateData->design != nullptr) {
    BixUnloadBixFile(privateData->design);
  }
  delete privateData->functionTable;
  delete privateData->parameterInfoStore;
  delete privateData;
  // The register map is cleared only after the private data is gone.
  registerInfoMap.clear();
}

FgQvWrapper::Logger* FgQvWrapper::getDefaultLogger() const {
  // Fetched lazily; two threads arriving together may both fetch the logger, and each store is
  // atomic.
  Logger* cached = logger.load();
  if (cached == nullptr) {
    cached = Logging::getLogger("dorn.wrapper.FgQvWrapper");
    logger.store(cached);
  }
  return cached;
}

// ---- Start-up ----

int FgQvWrapper::initializeDllFunctions(const char* path) {
  // The handle is kept so runFgInit can bind further symbols from it and the destructor can close
  // it.
  void* library = DornDir::OpenLibrary(path);
  if (library == nullptr) {
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_CRITICAL, "error opening dll '" << path << "'");
    return setError(ERR_INTERNAL);
  }
  privateData->libraryHandle = library;
  SdkFunctionTable& table = *privateData->functionTable;
// Each entry of sdk_functions.def becomes a bind of the symbol with the same name; a missing
// symbol leaves a null entry rather than failing start-up, so start-up still returns 0.
#define KOR_SDK_FUNCTION(name, result, params) bind(library, #name, table.name);
#include "framework/sdk_functions.def"
#undef KOR_SDK_FUNCTION
  // Bound outside the table; getParameterIdByName answers 0 while it is null.
  bind(library, "Fg_getParameterIdByName", privateData->getParameterIdByNameFunction);
  return 0;
}

int FgQvWrapper::runFgInit(const char* bixName, QVdevice* board, fpga_design* design, int flags) {
  FgQvWrapperData& data = *privateData;
  // Without a library from initializeDllFunctions nothing is bound here, and the init slots keep
  // whatever they held before.
  if (data.libraryHandle != nullptr) {
    bind(data.libraryHandle, "Fg_InitHandleSlaveAware", data.initHandleSlaveAware);
    bind(data.libraryHandle, "Fg_InitHandle", data.initHandle);
    bind(data.libraryHandle, "Fg_getLastErrorNumber", data.getLastErrorNumberFunction);
  }
  // The slave-aware entry is preferred and receives the flags; the plain one is called without
  // them.
  if (data.initHandleSlaveAware != nullptr) {
    data.innerHandle = data.initHandleSlaveAware(bixName, board, design, flags);
  } else if (data.initHandle != nullptr) {
    data.innerHandle = data.initHandle(bixName, board, design);
  } else {
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_CRITICAL,
             "cannot resolve function 'Fg_InitHandle' and/or 'Fg_InitHandleSlaveAware'");
    return setError(ERR_INTERNAL);
  }
  // On success the board and design become the cached process-wide handles; a null one leaves its
  // cache as it was.
  if (data.innerHandle != nullptr) {
    accessDeviceHandle(board);
    accessDesignHandle(design);
    return 0;
  }
  const char* function = data.initHandleSlaveAware != nullptr ? "Fg_InitHandleSlaveAware" : "Fg_InitHandle";
  DORN_LOG(getDefaultLogger(), LOG_LEVEL_ERROR,
           "error calling '" << function << "' (bixName = '" << bixName << "')");
  int code = 0;
  // The SDK is asked for its last error with a null handle; a 0 or an unbound function falls back
  // to ERR_INIT_FAILED, so a failed init never returns 0.
  if (data.getLastErrorNumberFunction != nullptr) {
    code = data.getLastErrorNumberFunction(nullptr);
  }
  return setError(code != 0 ? code : ERR_INIT_FAILED);
}

// Only stores the handles; the destructor later unloads the design.
void FgQvWrapper::initHandles(QVdevice* board, fpga_design* design) {
  privateData->board = board;
  privateData->design = design;
}

QVdevice* FgQvWrapper::accessDeviceHandle(QVdevice* board) {
  // A non-null board is cached and echoed; null returns the last cached board, or null if none was
  // ever stored.
  if (board != nullptr) {
    lastBoard.store(board);
    return board;
  }
  return lastBoard.load();
}

fpga_design* FgQvWrapper::accessDesignHandle(fpga_design* design) {
  if (design != nullptr) {
    lastDesign.store(design);
    return design;
  }
  return lastDesign.load();
}

// ---- Pass-throughs ----

int FgQvWrapper::getParameterIdByName(const char* name) {
  const auto lookup = privateData->getParameterIdByNameFunction;
  // Returns 0 when the lookup function is not bound.
  return lookup != nullptr ? lookup(privateData->innerHandle, name) : 0;
}

int FgQvWrapper::getUnwrappedParameterWithType(int id, void* value, int dma, FgParamTypes type) {
  // Like every pass-through below, this forwards to the inner handle from runFgInit and answers
  // ERR_UNAVAILABLE while the entry is unbound.
  const auto entry = privateData->functionTable->Fg_getParameterWithType;
  return entry != nullptr ? entry(privateData->innerHandle, id, value, dma, type) : ERR_UNAVAILABLE;
}

int FgQvWrapper::setUnwrappedParameterWithType(int id, const void* value, int dma, FgParamTypes type) {
  const auto entry = privateData->functionTable->Fg_setParameterWithType;
  return entry != nullptr ? entry(privateData->innerHandle, id, value, dma, type) : ERR_UNAVAILABLE;
}

int FgQvWrapper::freeUnwrappedParameterString(int id, void* value, int dma, FgParamTypes type) {
  const auto entry = privateData->functionTable->Fg_freeParameterStringWithType;
  return entry != nullptr ? entry(privateData->innerHandle, id, value, dma, type) : ERR_UNAVAILABLE;
}

int FgQvWrapper::getUnwrappedParameter(int id, void* value, int dma) {
  const auto entry = privateData->functionTable->Fg_getParameter;
  return entry != nullptr ? entry(privateData->innerHandle, id, value, dma) : ERR_UNAVAILABLE;
}

int FgQvWrapper::setUnwrappedParameter(int id, const void* value, int dma) {
  const auto entry = privateData->functionTable->Fg_setParameter;
  return entry != nullptr ? entry(privateData->innerHandle, id, value, dma) : ERR_UNAVAILABLE;
}

RegisterInfo* FgQvWrapper::getUnwrappedParameterInfo() {
  const auto entry = privateData->functionTable->Fg_getParameterInfo;
  // Always asks the SDK for port 0, and gives null when the entry is unbound.
  return entry != nullptr ? entry(privateData->innerHandle, 0) : nullptr;
}

RegisterInfo* FgQvWrapper::Fg_getParameterInfo(int port) {
  // Answered from this object's own store by port, not by the SDK.
  return privateData->parameterInfoStore->getRegisterInfo(port);
}

int FgQvWrapper::Fg_getLastErrorNumberQv() {
  const auto entry = privateData->functionTable->Fg_getLastErrorNumber;
  // Besides an unbound entry, a missing inner handle (runFgInit not yet successful) also gives
  // ERR_UNAVAILABLE.
  if (entry == nullptr || privateData->innerHandle == nullptr) {
    return ERR_UNAVAILABLE;
  }
  return entry(privateData->innerHandle);
}

// ---- GenApi XML ----

int FgQvWrapper::Fg_getParameterInfoXML(Fg_Struct_s* /*handle*/, int port, char* buffer,
                                        unsigned int* length) {
  // Length protocol: a null buffer asks for the size, and a buffer with a length of 0 is refused
  // with ERR_NO_SPACE before anything is built.
  if (length == nullptr) {
    return setError(ERR_BAD_ARGUMENT);
  }
  if (*length == 0 && buffer != nullptr) {
    return setError(ERR_NO_SPACE);
  }
  // An unknown port fails before the description is built.
  if (privateData->parameterInfoStore->getRegisterInfo(port) == nullptr) {
    return setError(ERR_NOT_APPLICABLE);
  }
  std::string text;
  {
    // The handlers change records under the parameter lock; the description reads them
    // under it too.
    dorn::templates::platform::CriticalSection* lock = getParameterLock();
    // Without a parameter lock the description is built unguarded.
    if (lock != nullptr) {
      dorn::templates::platform::CriticalSectionGuard guard(lock);
      XmlSource source(*this);
      text = ParameterInfoBuilderXML(*privateData->parameterInfoStore, source, port).build();
    } else {
      XmlSource source(*this);
      text = ParameterInfoBuilderXML(*privateData->parameterInfoStore, source, port).build();
    }
  }
  if (buffer == nullptr) {
    *length = static_cast<unsigned int>(text.size() + 1);
    return setError(0);
  }
  // Room must exceed the text: for 100 characters, a length of 101 or more is filled and
  // zero-padded and set to 101, while a length of 100 gives ERR_NO_SPACE with the buffer
  // untouched.
  if (text.size() < *length) {
    std::memcpy(buffer, text.data(), text.size());
    std::memset(buffer + text.size(), 0, *length - text.size());
    *length = static_cast<unsigned int>(text.size() + 1);
    return setError(0);
  }
  return setError(ERR_NO_SPACE);
}

// ---- Field caches ----

namespace {

// Bytes of one cache entry of an element type; 0 for a type that copies nothing.
std::size_t entrySize(int elementType) {
  // Element sizes in bytes; an unlisted type gives 0, and the range copies then copy nothing.
  switch (elementType) {
    case VALTYPE_INT32:
    case VALTYPE_UINT32:
      return 4;
    case VALTYPE_INT64:
    case VALTYPE_UINT64:
    case VALTYPE_DOUBLE:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

// Writes one 32-bit entry at record->index; the caller keeps the index inside the cache. Values
// are stored as uint32_t whatever their sign.
void FgQvWrapper::setFieldCache(void* cache, const FieldParameterInt_s* record) {
  if (record != nullptr) {
    static_cast<uint32_t*>(cache)[record->index] = record->value;
  }
}

void FgQvWrapper::setFieldCache(void* cache, const FieldParameterDouble_s* record) {
  if (record != nullptr) {
    static_cast<double*>(cache)[record->index] = record->value;
  }
}

void FgQvWrapper::setFieldCache(void* cache, const FieldParameterAccess* record) {
  if (record == nullptr) {
    return;
  }
  // The byte offset is firstIndex times the entry size: a double range with firstIndex 3 and count
  // 2 copies 16 bytes starting at byte 24.
  const std::size_t size = entrySize(record->elementType);
  if (size != 0 && record->elementCount != 0) {
    std::memcpy(static_cast<char*>(cache) + std::size_t{record->firstIndex} * size, record->values,
                std::size_t{record->elementCount} * size);
  }
}

void FgQvWrapper::getFieldCache(const void* cache, FieldParameterInt_s* record) {
  if (record != nullptr) {
    record->value = static_cast<const uint32_t*>(cache)[record->index];
  }
}

void FgQvWrapper::getFieldCache(const void* cache, FieldParameterDouble_s* record) {
  if (record != nullptr) {
    record->value = static_cast<const double*>(cache)[record->index];
  }
}

// Mirror of the range setter: copies from the cache into record->values with the same offset rule.
void FgQvWrapper::getFieldCache(const void* cache, FieldParameterAccess* record) {
  if (record == nullptr) {
    return;
  }
  const std::size_t size = entrySize(record->elementType);
  if (size != 0 && record->elementCount != 0) {
    std::memcpy(record->values, static_cast<const char*>(cache) + std::size_t{record->firstIndex} * size,
                std::size_t{record->elementCount} * size);
  }
}

// ---- Base event queries: the design's events by index ----

uint64_t FgQvWrapper::Fg_getEventMask(const char* name) {
  // Scans event indices 0 to 63 and answers the bit of the first name that matches (index 5 gives
  // 0x20); a null name, no design, or no match gives 0.
  if (name == nullptr || privateData->design == nullptr) {
    return 0;
  }
  for (int i = 0; i < 64; ++i) {
    const BixEvent* event = BixGetEvent(privateData->design, i);
    if (event != nullptr && event->name != nullptr && std::strcmp(event->name, name) == 0) {
      return uint64_t{1} << i;
    }
  }
  return 0;
}

const char* FgQvWrapper::Fg_getEventName(uint64_t mask) {
  if (privateData->design == nullptr) {
    return nullptr;
  }
  for (int i = 0; i < 64; ++i) {
    // Only a single-bit mask names an event: 0x20 gives event 5's name, while 0 or a mask with two
    // bits gives null.
    if (mask == (uint64_t{1} << i)) {
      const BixEvent* event = BixGetEvent(privateData->design, i);
      return event != nullptr ? event->name : nullptr;
    }
  }
  return nullptr;
}

// ---- Shading: not supported ----

ShadingMaster* FgQvWrapper::Fg_AllocShading(int, int) {
  // Shading is refused throughout: allocation answers null, and every other shading call answers
  // ERR_UNSUPPORTED.
  return nullptr;
}
int FgQvWrapper::Fg_FreeShading(ShadingMaster*) {
  return ERR_UNSUPPORTED;
}
int FgQvWrapper::Shad_SetSubValueLine(ShadingMaster*, int, int, float) {
  return ERR_UNSUPPORTED;
}
int FgQvWrapper::Shad_SetMultValueLine(ShadingMaster*, int, int, float) {
  return ERR_UNSUPPORTED;
}
int FgQvWrapper::Shad_SetFixedPatternNoiseLine(ShadingMaster*, int, int, int) {
  return ERR_UNSUPPORTED;
}
int FgQvWrapper::Shad_GetMaxLine(ShadingMaster*) {
  return ERR_UNSUPPORTED;
}
int FgQvWrapper::Shad_GetAccess(ShadingMaster*) {
  return ERR_UNSUPPORTED;
}
int FgQvWrapper::Shad_FreeAccess(ShadingMaster*) {
  return ERR_UNSUPPORTED;
}
int FgQvWrapper::Shad_WriteActLine(ShadingMaster*, int) {
  return ERR_UNSUPPORTED;
}
