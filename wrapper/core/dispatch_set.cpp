// The set switch: walks the deliverable's set_routes.def, one case per row, and hands the
// caller's value to the parameter's handler in the handler's own type.
#include <cstring>

#include "FgQvWrapperImpl.h"
#include "framework/Logger.h"

namespace {

// The number at the caller's value, as the handler's argument reads it.
template <class T>
T numberAt(const void* value) {
  T number;
  std::memcpy(&number, value, sizeof number);
  return number;
}

}  // namespace

int FgQvWrapperImpl::setParameterWithType(int id, const void* value, int dma, FgParamTypes type) {
  const int process = mapDmaToProcess(dma);
  if (process != 0) {
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
             "trying to set SDK parameter '" << id << "' on unknown process " << process << "!");
    throw static_cast<int>(ERR_BAD_ARGUMENT);
  }
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);

  switch (id) {
#define KOR_SET_FORM_U32(name) set_sdk_param_##name##_P0(numberAt<uint32_t>(value), true)
#define KOR_SET_FORM_I32(name) set_sdk_param_##name##_P0(numberAt<int32_t>(value), true)
#define KOR_SET_FORM_DBL(name) set_sdk_param_##name##_P0(numberAt<double>(value), true)
#define KOR_SET_FORM_U64(name) set_sdk_param_##name##_P0(numberAt<uint64_t>(value), true)
#define KOR_SET_FORM_TEXT(name) set_sdk_param_##name##_P0(static_cast<const char*>(value), true)
#define KOR_SET_FORM_FIELD_INT(name)                                                  \
  if (type == VALTYPE_FIELD_ACCESS) {                                                 \
    set_sdk_param_##name##_P0(static_cast<const FieldParameterAccess*>(value), true); \
  } else {                                                                            \
    set_sdk_param_##name##_P0(static_cast<const FieldParameterInt_s*>(value), true);  \
  }
#define KOR_SET(name, form)    \
  case name:                   \
    KOR_SET_FORM_##form(name); \
    return 0;
#define KOR_SET_READ_ONLY(name)                                                  \
  case name:                                                                     \
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,                              \
             "trying to set read-only SDK parameter '" #name "' on process 0!"); \
    throw static_cast<int>(ERR_UNAVAILABLE);
#include "set_routes.def"
#undef KOR_SET_READ_ONLY
#undef KOR_SET
#undef KOR_SET_FORM_FIELD_INT
#undef KOR_SET_FORM_TEXT
#undef KOR_SET_FORM_U64
#undef KOR_SET_FORM_DBL
#undef KOR_SET_FORM_I32
#undef KOR_SET_FORM_U32
    default:
      break;
  }
  DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
           "trying to set unknown SDK parameter '" << id << "' on process 0!");
  throw static_cast<int>(ERR_BAD_ARGUMENT);
}
