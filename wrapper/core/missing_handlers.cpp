// The handlers that the deliverable's tables name but no area of this build defines yet
// (missing_handlers.def): each refuses its parameter with ERR_UNAVAILABLE and changes nothing.
#include "FgQvWrapperImpl.h"

#if __has_include("missing_handlers.def")
#include "framework/Logger.h"

void FgQvWrapperImpl::refuseMissingHandler_P0(const char* action, const char* name, bool throwErrors) {
  if (!throwErrors) return;
  DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
           "trying to " << action << " SDK parameter '" << name << "' on process 0, which has no handler!");
  throw static_cast<int>(ERR_UNAVAILABLE);
}

#define KOR_MISSING_SET(name, T)                                         \
  void FgQvWrapperImpl::set_sdk_param_##name##_P0(T, bool throwErrors) { \
    refuseMissingHandler_P0("set", #name, throwErrors);                  \
  }
#define KOR_MISSING_GET(name, T)                        \
  void FgQvWrapperImpl::get_sdk_param_##name##_P0(T*) { \
    refuseMissingHandler_P0("get", #name, true);        \
  }
#include "missing_handlers.def"
#undef KOR_MISSING_GET
#undef KOR_MISSING_SET
#endif
