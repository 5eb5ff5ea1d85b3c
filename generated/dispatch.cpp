// The typed parameter entry points: the parameter lock, the routes to the inner handle, the raw
// registers and the switches, the error record, and the release of handed-out texts.
#include "FgQvWrapperImpl.h"

namespace {

using dorn::templates::platform::CriticalSectionGuard;

// The identifiers whose texts the inner handle hands out and releases (get_routes.def).
bool releasedByInnerHandle(int id) {
  switch (id) {
// The case labels come from get_routes.def. Only KOR_GET_PROCESS_COUNT and KOR_GET_INNER entries
// become labels; every other macro expands to nothing.
#define KOR_GET_PROCESS_COUNT(name) case name:
#define KOR_GET_INNER(name) case name:
#define KOR_GET_STORED(name)
#define KOR_GET_MEMBER(name, member)
#define KOR_GET_CONST(name, T, constant)
#define KOR_GET(name, form)
#define KOR_GET_INNER_U32(name)
#define KOR_GET_DESCRIPTION(name)
#include "get_routes.def"
#undef KOR_GET_DESCRIPTION
#undef KOR_GET_INNER_U32
#undef KOR_GET
#undef KOR_GET_CONST
#undef KOR_GET_MEMBER
#undef KOR_GET_STORED
#undef KOR_GET_INNER
#undef KOR_GET_PROCESS_COUNT
    // All the labels fall through to this one return.
    return true;
    default:
      return false;
  }
}

}  // namespace

int FgQvWrapperImpl::Fg_setParameterWithType(int id, const void* value, int dma, FgParamTypes type) {
  // A null value is refused before the lock is taken.
  if (value == nullptr) return setError(ERR_BAD_ARGUMENT);
  // The guard holds the lock for the whole call, including the path where a handler throws.
  CriticalSectionGuard guard(&parameterLock);
  int result = 0;
  // The ranges are tested in this order. An id above DQVA_ID_OFFSET goes to the inner handle with
  // that offset taken off. Only after that test, and only with direct access enabled, is an id
  // above DRA_ID_OFFSET a raw register.
  if (id > DQVA_ID_OFFSET) {
    result = setUnwrappedParameterWithType(id - DQVA_ID_OFFSET, value, dma, type);
  } else if (draEnabled && id > DRA_ID_OFFSET) {
    result = writeDirectRegister(id - DRA_ID_OFFSET, value, type);
  } else {
    // The typed handlers report failure by throwing an int code. That code becomes the result, and
    // success leaves 0.
    try {
      setParameterWithType(id, value, dma, type);
    } catch (int code) {
      result = code;
    }
  }
  return setError(result);
}

int FgQvWrapperImpl::Fg_getParameterWithType(int id, void* value, int dma, FgParamTypes type) {
  if (value == nullptr) return setError(ERR_BAD_ARGUMENT);
  CriticalSectionGuard guard(&parameterLock);
  int result = 0;
  if (id > DQVA_ID_OFFSET) {
    result = getUnwrappedParameterWithType(id - DQVA_ID_OFFSET, value, dma, type);
  } else if (draEnabled && id > DRA_ID_OFFSET) {
    result = readDirectRegister(id - DRA_ID_OFFSET, value, type);
  } else {
    try {
      getParameterWithType(id, value, dma, type);
    } catch (int code) {
      result = code;
    }
  }
  return setError(result);
}

int FgQvWrapperImpl::Fg_freeParameterString(int id, void* value, int dma, FgParamTypes type) {
  // Inner-handle ids are released without taking the parameter lock.
  if (id > DQVA_ID_OFFSET) {
    return setError(freeUnwrappedParameterString(id - DQVA_ID_OFFSET, value, dma, type));
  }
  int process = 0;
  try {
    // An unknown dma is refused before any text is touched.
    process = mapDmaToProcess(dma);
  } catch (int code) {
    return setError(code);
  }
  if (process == 0 && releasedByInnerHandle(id)) {
    // On process 0, texts of inner-handle identifiers go back with the id unchanged, and the
    // result is not stored with setError.
    return freeUnwrappedParameterString(id, value, dma, type);
  }
  {
    // A get on another thread may be handing out a text right now.
    CriticalSectionGuard guard(&parameterLock);
    // Only pointers recorded in handedOutStrings are deleted. Any other pointer, including a
    // second release of the same one, gets ERR_BAD_ARGUMENT.
    const auto found = handedOutStrings.find(static_cast<char*>(value));
    if (found != handedOutStrings.end()) {
      char* text = *found;
      handedOutStrings.erase(found);
      delete[] text;
      return 0;
    }
  }
  return setError(ERR_BAD_ARGUMENT);
}

int FgQvWrapperImpl::mapDmaToProcess(int dma) const {
  const auto found = dmaToProcess.find(dma);
  // It throws instead of returning, so callers inside the try blocks take the code as their
  // result.
  if (found == dmaToProcess.end()) throw static_cast<int>(ERR_BAD_ARGUMENT);
  return found->second;
}
