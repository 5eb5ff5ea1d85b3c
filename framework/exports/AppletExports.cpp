// The C functions every applet library exports, as the SDK calls them: Std_entry and Info,
// which reach the deliverable's own pieces, and the others, each of which finds the applet
// object in the first word of the SDK's handle. Compiled once, linked into every lib<NAME>.so
// and into nothing else.
#include <cstring>

#include "framework/AppletData.h"
#include "framework/AppletEntry.h"
#include "framework/AppletExports.h"

// ---- Entry and identity ----

KOR_EXPORT FgQvWrapper* Std_entry(QVdevice* board, int* error, int flags) {
  // Hands this library's descriptor to the shared entry code along with the SDK's three arguments.
  return kor::stdEntry(appletDescriptor(), board, error, flags);
}

// All five arguments pass unchanged to the deliverable's own answer.
KOR_EXPORT int Info(int code, int first, int second, void* out1, void* out2) {
  return appletInfo(code, first, second, out1, out2);
}

namespace {

// The applet object in the first word of the SDK's handle, or null.
FgQvWrapper* objectOf(Fg_Struct_s* fg) {
  // The SDK handle's first word is read as the object's pointer; Fg_FreeGrabber clears that word,
  // so after a free this gives null and every call through the handle takes its no-object path.
  return fg != nullptr ? *reinterpret_cast<FgQvWrapper**>(fg) : nullptr;
}

// Runs `operation` on the object in `fg`. A missing handle or object answers `noObject`; an
// exception, which must not reach the C caller, answers `failed` (nothing is stored).
template <typename Result, typename Operation>
Result withObject(Fg_Struct_s* fg, Result noObject, Result failed, Operation operation) {
  FgQvWrapper* object = objectOf(fg);
  if (object == nullptr) {
    return noObject;
  }
  // Any exception becomes `failed`; this path itself stores nothing in the error record.
  try {
    return operation(*object);
  } catch (...) {
    return failed;
  }
}

// The six calls that go straight to the SDK on the inner handle. The error record gets 0 for a
// result of 0 or more, else the SDK's error number for the inner handle.
template <typename Entry, typename... Args>
int forwardToSdk(Fg_Struct_s* fg, Entry SdkFunctionTable::*entry, Args... args) {
  FgQvWrapper* object = objectOf(fg);
  if (object == nullptr) {
    return ERR_BAD_HANDLE;
  }
  // The function comes from the wrapper's SDK table and is called on the inner handle, never on
  // the caller's `fg`; a table without the entry, or an object without an inner handle, answers
  // ERR_UNAVAILABLE through setError.
  const Entry function = object->wrapperFg()->*entry;
  Fg_Struct_s* inner = object->moxcoreFg();
  if (function == nullptr || inner == nullptr) {
    return object->setError(ERR_UNAVAILABLE);
  }
  // Unlike withObject there is no try block. A result of 0 or more, such as 5, stores 0; a
  // negative one, such as -3, stores the inner handle's last error number.
  const int result = function(inner, args...);
  object->setError(result < 0 ? object->Fg_getLastErrorNumberQv() : 0);
  return result;
}

// A value-type code as a C caller passes it: true, with the type, for a value of FgParamTypes;
// any other int is refused before it becomes one.
bool knownValueType(int code, FgParamTypes& type) {
  // The check comes before the cast, so no out-of-range int is ever held as an FgParamTypes; the
  // callers answer a refused code with ERR_BAD_ARGUMENT through setError.
  switch (code) {
    case VALTYPE_INT32:
    case VALTYPE_UINT32:
    case VALTYPE_INT64:
    case VALTYPE_UINT64:
    case VALTYPE_DOUBLE:
    case VALTYPE_STRING:
    case VALTYPE_STRING_COPY:
    case VALTYPE_FIELD_ACCESS:
    case VALTYPE_FIELD_INT:
      type = static_cast<FgParamTypes>(code);
      return true;
    default:
      return false;
  }
}

// A shading call: the object's answer, stored.
template <typename Operation>
int shading(Fg_Struct_s* fg, Operation operation) {
  // Whatever the object answers, 0 or an error, is stored and returned; a missing handle answers
  // ERR_BAD_HANDLE and an exception ERR_INTERNAL, neither of them stored.
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL},
                    [&](FgQvWrapper& o) { return o.setError(operation(o)); });
}

}  // namespace

// ---- Parameters ----

KOR_EXPORT int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, unsigned int dma,
                                       int type) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL}, [&](FgQvWrapper& o) {
    // The starting type only initialises the variable; knownValueType overwrites it for every
    // accepted code.
    FgParamTypes known = VALTYPE_INT32;
    if (!knownValueType(type, known)) return o.setError(ERR_BAD_ARGUMENT);
    return o.Fg_setParameterWithType(id, value, static_cast<int>(dma), known);
  });
}

KOR_EXPORT int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma, int type) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL}, [&](FgQvWrapper& o) {
    FgParamTypes known = VALTYPE_INT32;
    if (!knownValueType(type, known)) return o.setError(ERR_BAD_ARGUMENT);
    // All eight bytes of a 64-bit result are cleared first, so a get that writes fewer of them, or
    // fails, leaves zeros in the caller's value and not what was there before.
    if ((known == VALTYPE_INT64 || known == VALTYPE_UINT64) && value != nullptr) {
      std::memset(value, 0, 8);
    }
    return o.Fg_getParameterWithType(id, value, static_cast<int>(dma), known);
  });
}

KOR_EXPORT int Fg_freeParameterStringWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma,
                                              int type) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL}, [&](FgQvWrapper& o) {
    // Only copied strings can be freed; any other type answers ERR_BAD_COMBINATION without storing
    // it, unlike a refused type in the get and set above.
    if (type != VALTYPE_STRING_COPY) {
      return int{ERR_BAD_COMBINATION};
    }
    return o.Fg_freeParameterString(id, value, static_cast<int>(dma), VALTYPE_STRING_COPY);
  });
}

KOR_EXPORT int Fg_getNrOfParameter(Fg_Struct_s* fg) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL},
                    [&](FgQvWrapper& o) { return o.Fg_getParameterCount(); });
}

// Pointer answers carry no error code: a missing object and an exception both give null.
KOR_EXPORT const char* Fg_getParameterName(Fg_Struct_s* fg, int index) {
  return withObject(fg, static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                    [&](FgQvWrapper& o) { return o.Fg_getParameterName(index); });
}

KOR_EXPORT int Fg_getParameterId(Fg_Struct_s* fg, int index) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL},
                    [&](FgQvWrapper& o) { return o.Fg_getParameterId(index); });
}

KOR_EXPORT int Fg_getParameterIdByName(Fg_Struct_s* fg, const char* name) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL},
                    [&](FgQvWrapper& o) { return o.Fg_getParameterIdByName(name); });
}

// A mask of 0 stands alike for a missing object, an exception and a 0 answered by the object
// itself.
KOR_EXPORT uint64_t Fg_getEventMask(Fg_Struct_s* fg, const char* name) {
  return withObject(fg, uint64_t{0}, uint64_t{0}, [&](FgQvWrapper& o) { return o.Fg_getEventMask(name); });
}

KOR_EXPORT const char* Fg_getEventName(Fg_Struct_s* fg, uint64_t mask) {
  return withObject(fg, static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                    [&](FgQvWrapper& o) { return o.Fg_getEventName(mask); });
}

// Not run through withObject: it needs the SDK table's entry and the inner handle, answers null
// when any of them is missing, and has no exception guard and no stored error.
KOR_EXPORT RegisterInfo* Fg_getParameterInfo(Fg_Struct_s* fg, int port) {
  FgQvWrapper* object = objectOf(fg);
  if (object == nullptr || object->wrapperFg()->Fg_getParameterInfo == nullptr ||
      object->moxcoreFg() == nullptr) {
    return nullptr;
  }
  return object->Fg_getParameterInfo(port);
}

// The caller's own handle is passed on with the port, buffer and length; the benchmarks use a null
// buffer with a length as the size query.
KOR_EXPORT int Fg_getParameterInfoXML(Fg_Struct_s* fg, int port, char* buffer, unsigned int* length) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL},
                    [&](FgQvWrapper& o) { return o.Fg_getParameterInfoXML(fg, port, buffer, length); });
}

KOR_EXPORT int Fg_getLastErrorNumber(Fg_Struct_s* fg) {
  // Read straight from the object without the exception guard; only a missing object answers
  // ERR_BAD_HANDLE, and that is not stored.
  FgQvWrapper* object = objectOf(fg);
  return object != nullptr ? object->Fg_getLastErrorNumber() : ERR_BAD_HANDLE;
}

// ---- Configuration ----

KOR_EXPORT int Fg_saveConfig(Fg_Struct_s* fg, const char* path) {
  // The configuration calls are given the inner handle, not the caller's `fg`.
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL},
                    [&](FgQvWrapper& o) { return o.Fg_saveConfig(o.moxcoreFg(), path); });
}

KOR_EXPORT int Fg_loadConfig(Fg_Struct_s* fg, const char* path) {
  return withObject(fg, int{ERR_BAD_HANDLE}, int{ERR_INTERNAL},
                    [&](FgQvWrapper& o) { return o.Fg_loadConfig(o.moxcoreFg(), path); });
}

// ---- Acquisition and board: forwarded to the SDK ----

KOR_EXPORT int Fg_getAppletId(Fg_Struct_s* fg, const char* ignored) {
  // The name argument is passed on to the SDK unread.
  return forwardToSdk(fg, &SdkFunctionTable::Fg_getAppletId, ignored);
}

KOR_EXPORT int Fg_getStatusEx(Fg_Struct_s* fg, int param, int data, unsigned int dma, void* memory) {
  return forwardToSdk(fg, &SdkFunctionTable::Fg_getStatusEx, param, data, dma, memory);
}

KOR_EXPORT int Fg_AcquireEx(Fg_Struct_s* fg, unsigned int dma, int count, int flags, void* memory) {
  return forwardToSdk(fg, &SdkFunctionTable::Fg_AcquireEx, dma, count, flags, memory);
}

KOR_EXPORT int Fg_stopAcquireEx(Fg_Struct_s* fg, unsigned int dma, void* memory, int flags) {
  return forwardToSdk(fg, &SdkFunctionTable::Fg_stopAcquireEx, dma, memory, flags);
}

KOR_EXPORT int Fg_getLastPicNumberEx(Fg_Struct_s* fg, unsigned int dma, void* memory) {
  return forwardToSdk(fg, &SdkFunctionTable::Fg_getLastPicNumberEx, dma, memory);
}

KOR_EXPORT int Fg_getLastPicNumberBlockingEx(Fg_Struct_s* fg, int picture, unsigned int dma, int timeout,
                                             void* memory) {
  return forwardToSdk(fg, &SdkFunctionTable::Fg_getLastPicNumberBlockingEx, picture, dma, timeout, memory);
}

KOR_EXPORT int Fg_FreeGrabber(Fg_Struct_s* fg) {
  FgQvWrapper* object = objectOf(fg);
  if (object == nullptr) {
    return ERR_BAD_HANDLE;
  }
  int result = 0;
  // The SDK's free runs on the inner handle only when the table has it; otherwise the result stays
  // 0.
  if (const auto freeGrabber = object->wrapperFg()->Fg_FreeGrabber) {
    result = freeGrabber(object->moxcoreFg());
  }
  // The object is destroyed whatever the SDK answered, and the handle's first word is cleared so a
  // later call through it finds no object; the result is returned but cannot be stored.
  kor::destroy(object);
  *reinterpret_cast<FgQvWrapper**>(fg) = nullptr;
  return result;
}

// ---- Shading: not supported ----

KOR_EXPORT ShadingMaster* Fg_AllocShading(Fg_Struct_s* fg, int set, unsigned int dma) {
  FgQvWrapper* object = objectOf(fg);
  if (object == nullptr) {
    return nullptr;
  }
  // Outside withObject, with no exception guard: a null set stores ERR_FAILED and a returned set
  // stores 0.
  ShadingMaster* shading = object->Fg_AllocShading(set, static_cast<int>(dma));
  object->setError(shading != nullptr ? 0 : ERR_FAILED);
  return shading;
}

KOR_EXPORT int Fg_FreeShading(Fg_Struct_s* fg, ShadingMaster* sh) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Fg_FreeShading(sh); });
}

KOR_EXPORT int Shad_SetSubValueLine(Fg_Struct_s* fg, ShadingMaster* sh, int x, int channel, float sub) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Shad_SetSubValueLine(sh, x, channel, sub); });
}

KOR_EXPORT int Shad_SetMultValueLine(Fg_Struct_s* fg, ShadingMaster* sh, int x, int channel, float mult) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Shad_SetMultValueLine(sh, x, channel, mult); });
}

KOR_EXPORT int Shad_SetFixedPatternNoiseLine(Fg_Struct_s* fg, ShadingMaster* sh, int x, int channel, int on) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Shad_SetFixedPatternNoiseLine(sh, x, channel, on); });
}

KOR_EXPORT int Shad_GetMaxLine(Fg_Struct_s* fg, ShadingMaster* sh) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Shad_GetMaxLine(sh); });
}

KOR_EXPORT int Shad_GetAccess(Fg_Struct_s* fg, ShadingMaster* sh) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Shad_GetAccess(sh); });
}

KOR_EXPORT int Shad_FreeAccess(Fg_Struct_s* fg, ShadingMaster* sh) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Shad_FreeAccess(sh); });
}

KOR_EXPORT int Shad_WriteActLine(Fg_Struct_s* fg, ShadingMaster* sh, int line) {
  return shading(fg, [&](FgQvWrapper& o) { return o.Shad_WriteActLine(sh, line); });
}

// ---- Temporary files ----

KOR_EXPORT int korExportedMkstemps(char* pattern, int suffixLength) {
  // Passes the pattern and suffix length unchanged to the shared temporary-file code.
  return kor::makeTempFile(pattern, suffixLength);
}
