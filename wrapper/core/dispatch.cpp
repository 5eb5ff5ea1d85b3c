// The typed parameter entry points: the parameter lock, the routes to the inner handle, the raw
// registers and the switches, the error record, and the release of handed-out texts.
#include "FgQvWrapperImpl.h"

namespace {

using dorn::templates::platform::CriticalSectionGuard;

// The identifiers whose texts the inner handle hands out and releases: the rows of
// parameters.def that a get answers through it.
bool releasedByInnerHandle(int id) {
  switch (id) {
#define KOR_RELEASED(name) case name:
#define KOR_PARAM(name, id, kept, start, get, set, text) \
  KOR_GET_SELECT_##get(KOR_ROW_NOTHING, KOR_RELEASED, KOR_RELEASED, KOR_ROW_NOTHING, KOR_ROW_NOTHING)(name)
#define KOR_UNLISTED_PARAM(name, id, get, set) \
  KOR_GET_SELECT_##get(KOR_ROW_NOTHING, KOR_RELEASED, KOR_RELEASED, KOR_ROW_NOTHING, KOR_ROW_NOTHING)(name)
#include "parameters_walk.h"
#undef KOR_RELEASED
    return true;
    default:
      return false;
  }
}

// The three routes of a typed set or get: the inner handle, the raw registers and the switch.
template <class Value>
struct TypedRoutes {
  int (FgQvWrapper::*inner)(int, Value*, int, FgParamTypes);
  int (FgQvWrapperImpl::*registers)(int, Value*, FgParamTypes);
  int (FgQvWrapperImpl::*switchOperation)(int, Value*, int, FgParamTypes);
};

// A typed call under the parameter lock: the route by identifier, the result stored, 0 included.
template <class Value>
int routeTyped(FgQvWrapperImpl& object, const TypedRoutes<Value>& routes, int id, Value* value, int dma,
               FgParamTypes type) {
  if (value == nullptr) return object.setError(ERR_BAD_ARGUMENT);
  CriticalSectionGuard guard(&object.parameterLock);
  int result = 0;
  if (id > DQVA_ID_OFFSET) {
    result = (object.*routes.inner)(id - DQVA_ID_OFFSET, value, dma, type);
  } else if (object.draEnabled && id > DRA_ID_OFFSET) {
    result = (object.*routes.registers)(id - DRA_ID_OFFSET, value, type);
  } else {
    try {
      (object.*routes.switchOperation)(id, value, dma, type);
    } catch (int code) {
      result = code;
    }
  }
  return object.setError(result);
}

}  // namespace

int FgQvWrapperImpl::Fg_setParameterWithType(int id, const void* value, int dma, FgParamTypes type) {
  static constexpr TypedRoutes<const void> kSet{&FgQvWrapper::setUnwrappedParameterWithType,
                                                &FgQvWrapperImpl::writeDirectRegister,
                                                &FgQvWrapperImpl::setParameterWithType};
  return routeTyped(*this, kSet, id, value, dma, type);
}

int FgQvWrapperImpl::Fg_getParameterWithType(int id, void* value, int dma, FgParamTypes type) {
  static constexpr TypedRoutes<void> kGet{&FgQvWrapper::getUnwrappedParameterWithType,
                                          &FgQvWrapperImpl::readDirectRegister,
                                          &FgQvWrapperImpl::getParameterWithType};
  return routeTyped(*this, kGet, id, value, dma, type);
}

int FgQvWrapperImpl::Fg_freeParameterString(int id, void* value, int dma, FgParamTypes type) {
  if (id > DQVA_ID_OFFSET) {
    return setError(freeUnwrappedParameterString(id - DQVA_ID_OFFSET, value, dma, type));
  }
  int process = 0;
  try {
    process = mapDmaToProcess(dma);
  } catch (int code) {
    return setError(code);
  }
  if (process == 0 && releasedByInnerHandle(id)) {
    return freeUnwrappedParameterString(id, value, dma, type);
  }
  {
    // A get on another thread may be handing out a text right now.
    CriticalSectionGuard guard(&parameterLock);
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
