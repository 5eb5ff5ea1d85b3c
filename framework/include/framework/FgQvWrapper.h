// FgQvWrapper: abstract base of every applet object. Binds the SDK library, owns the inner
// SDK handle made for the applet's design, the error record and the parameter-record store,
// and implements the virtual operations that are the same for every applet.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>

#include "framework/Fg_Error.h"
#include "framework/SdkFunctionTable.h"
#include "mox/mox_types.h"

class Fg_ParameterInfo;
class Fg_ConfigFileParser;

namespace dorn::tools::logging {
class Logger;
}
namespace dorn::templates::platform {
class CriticalSection;
}

// The SDK's init and lookup functions that the base binds outside the table.
using InitHandleSlaveAwareFunction = Fg_Struct_s* (*)(const char*, QVdevice*, fpga_design*, int);
using InitHandleFunction = Fg_Struct_s* (*)(const char*, QVdevice*, fpga_design*);
using GetParameterIdByNameFunction = int (*)(Fg_Struct_s*, const char*);
using GetLastErrorNumberFunction = int (*)(Fg_Struct_s*);

// Private record of the base; everything here is owned by the applet object.
struct FgQvWrapperData {
  SdkFunctionTable* functionTable = nullptr;
  Fg_Struct_s* innerHandle = nullptr;
  QVdevice* board = nullptr;
  fpga_design* design = nullptr;
  void* libraryHandle = nullptr;
  InitHandleSlaveAwareFunction initHandleSlaveAware = nullptr;
  InitHandleFunction initHandle = nullptr;
  GetParameterIdByNameFunction getParameterIdByNameFunction = nullptr;
  GetLastErrorNumberFunction getLastErrorNumberFunction = nullptr;
  Fg_ParameterInfo* parameterInfoStore = nullptr;
  Fg_Error errorRecord;
};

class FgQvWrapper {
 public:
  using Logger = dorn::tools::logging::Logger;

  // Makes the private record: an unbound function table, a record store of `slotCount`
  // slots and the error record at 0.
  explicit FgQvWrapper(int slotCount);
  FgQvWrapper(const FgQvWrapper&) = delete;
  FgQvWrapper& operator=(const FgQvWrapper&) = delete;

  // ---- Virtual operations, in slot order ----
  virtual Logger* getDefaultLogger() const;
  virtual bool loadConfig(Fg_ConfigFileParser& parser) = 0;
  virtual void saveConfig(Fg_ConfigFileParser& parser) = 0;
  virtual int processChannelToDma(int process, int channel) = 0;
  virtual int mapDmaToFormat(int dma) = 0;
  virtual int setDmaAlignment(int dma, int alignment) = 0;
  virtual int getDmaAlignment(int dma) = 0;
  // Closes the SDK library and unloads the design; the inner SDK handle is given back by
  // Fg_FreeGrabber before the object is destroyed. An applet object's lock reports its
  // misuse (destroyed while held) by throwing, hence noexcept(false).
  virtual ~FgQvWrapper() noexcept(false);
  virtual void createUserParameters() = 0;
  virtual int Fg_setParameterWithType(int id, const void* value, int dma, FgParamTypes type) = 0;
  virtual int Fg_getParameterWithType(int id, void* value, int dma, FgParamTypes type) = 0;
  virtual int Fg_freeParameterString(int id, void* value, int dma, FgParamTypes type) = 0;
  virtual int Fg_getParameterIdByName(const char* name) = 0;
  virtual const char* Fg_getParameterName(int index) = 0;
  virtual int Fg_getParameterId(int index) = 0;
  virtual int Fg_getParameterCount() = 0;
  virtual int Fg_saveConfig(Fg_Struct_s* handle, const char* path);
  virtual int Fg_loadConfig(Fg_Struct_s* handle, const char* path);
  virtual int Fg_getParameterInfoXML(Fg_Struct_s* handle, int port, char* buffer, unsigned int* length);
  virtual ShadingMaster* Fg_AllocShading(int set, int dma);
  virtual int Fg_FreeShading(ShadingMaster* shading);
  virtual int Shad_SetSubValueLine(ShadingMaster* shading, int x, int channel, float sub);
  virtual int Shad_SetMultValueLine(ShadingMaster* shading, int x, int channel, float mult);
  virtual int Shad_SetFixedPatternNoiseLine(ShadingMaster* shading, int x, int channel, int on);
  virtual int Shad_GetMaxLine(ShadingMaster* shading);
  virtual int Shad_GetAccess(ShadingMaster* shading);
  virtual int Shad_FreeAccess(ShadingMaster* shading);
  virtual int Shad_WriteActLine(ShadingMaster* shading, int line);
  virtual uint64_t Fg_getEventMask(const char* name);
  virtual const char* Fg_getEventName(uint64_t mask);
  virtual const char* getManufacturer() = 0;
  virtual const char* getCameraType() = 0;
  virtual const char* getCameraVersion() = 0;
  virtual int getAppletID() = 0;
  // The applet object's parameter lock, under which the configuration files and the XML
  // description are made as well; null when the object has none.
  virtual dorn::templates::platform::CriticalSection* getParameterLock() { return nullptr; }

  // ---- Start-up: bind the SDK, make the inner handle, keep the handles ----
  // Opens the SDK library and binds its entry points; 0, or ERR_INTERNAL when the library
  // cannot be opened.
  int initializeDllFunctions(const char* path);
  // Makes the inner SDK handle for the design; 0, ERR_INTERNAL when no init function is
  // bound, else the SDK's error number or ERR_INIT_FAILED when no handle was made.
  int runFgInit(const char* bixName, QVdevice* board, fpga_design* design, int flags);
  // Keeps board and design; from then on the destructor unloads the design.
  void initHandles(QVdevice* board, fpga_design* design);

  // Process-wide caches of the last board and design handle: a non-null argument is kept
  // and returned, null returns the kept one.
  static QVdevice* accessDeviceHandle(QVdevice* board);
  static fpga_design* accessDesignHandle(fpga_design* design);

  // ---- Access to the private record ----
  SdkFunctionTable* wrapperFg() const { return privateData->functionTable; }
  Fg_Struct_s* moxcoreFg() const { return privateData->innerHandle; }
  QVdevice* boardHandle() const { return privateData->board; }
  fpga_design* designHandle() const { return privateData->design; }
  Fg_Error* fgError() const { return &privateData->errorRecord; }
  Fg_ParameterInfo* parameterInfo() const { return privateData->parameterInfoStore; }

  // ---- Pass-throughs to the inner SDK handle; an unbound entry answers ERR_UNAVAILABLE ----
  // The inner handle's identifier for a name; 0 (not found) when the lookup is not bound.
  int getParameterIdByName(const char* name);
  int getUnwrappedParameterWithType(int id, void* value, int dma, FgParamTypes type);
  int setUnwrappedParameterWithType(int id, const void* value, int dma, FgParamTypes type);
  int freeUnwrappedParameterString(int id, void* value, int dma, FgParamTypes type);
  int getUnwrappedParameter(int id, void* value, int dma);
  int setUnwrappedParameter(int id, const void* value, int dma);
  // The inner handle's own record tree (port 0), or null.
  RegisterInfo* getUnwrappedParameterInfo();

  // The first record of the port's record list in the store, or null.
  RegisterInfo* Fg_getParameterInfo(int port);

  // ---- Error record ----
  int setError(int code) { return privateData->errorRecord.setErr(code); }
  int Fg_getLastErrorNumber() const { return privateData->errorRecord.getErrorNumberBuffer(); }
  // The SDK's error number for the inner handle, or ERR_UNAVAILABLE; stores nothing.
  int Fg_getLastErrorNumberQv();

  // ---- Caches of indexed parameters (32-bit entries for element types 1 and 2, 64-bit
  // entries for 3, 4 and 5); a null record does nothing, indexes are the caller's to check.
  static void setFieldCache(void* cache, const FieldParameterInt_s* record);
  static void setFieldCache(void* cache, const FieldParameterDouble_s* record);
  static void setFieldCache(void* cache, const FieldParameterAccess* record);
  static void getFieldCache(const void* cache, FieldParameterInt_s* record);
  static void getFieldCache(const void* cache, FieldParameterDouble_s* record);
  static void getFieldCache(const void* cache, FieldParameterAccess* record);

  // ---- Temporary files ----
  // A new empty file "/tmp/coef-??????.tiff"; its name (free it with deleteTempFile), or null.
  static char* createTempFile();
  // Removes the file and frees the name.
  static void deleteTempFile(char* name);

  // Map from port to parameter identifier to its record (owned by the record store).
  std::map<int, std::map<int, RegisterInfo*>> registerInfoMap;
  // Direct register access is on ("DORN_ENABLE_DRA").
  bool draEnabled = false;

 private:
  // Filled on first use; atomic, so that two threads that fetch it first at once do not race.
  mutable std::atomic<Logger*> logger{nullptr};
  FgQvWrapperData* privateData;
};

namespace kor {
// The exported mkstemps: makes a new file from `pattern`, whose six characters before the
// last `suffixLength` characters are "XXXXXX"; the descriptor, or -1. The file is made with
// `mode` (less the process's umask); the exported function makes it 0600. Another name is
// tried only while the name tried exists: any other failure of the open answers -1 at once.
int makeTempFile(char* pattern, int suffixLength, int mode = 0600);
// The same search with the open of each name handed in (open(2)'s form, O_CREAT | O_EXCL among
// the flags), so that a test can see every name the search tries.
using TempFileOpen = int (*)(const char* path, int flags, int mode);
int makeTempFile(char* pattern, int suffixLength, int mode, TempFileOpen openName);
}  // namespace kor
