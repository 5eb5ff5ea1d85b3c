// The set switch: walks the deliverable's parameters.def, one case per row with a set route, and
// hands the caller's value to the parameter's handler in the type the handler's signature has.
#include <cstring>
#include <type_traits>

#include "FgQvWrapperImpl.h"
#include "framework/Logger.h"

namespace {

// The argument type of a set handler, taken from its signature: a row never states it.
template <class Handler>
struct SetHandlerArgument;
template <class Argument>
struct SetHandlerArgument<void (FgQvWrapperImpl::*)(Argument, bool)> {
  using type = Argument;
};

// The caller's value as the handler's argument: the number at the value, or the value as text.
template <class Argument>
Argument argumentAt(const void* value) {
  if constexpr (std::is_same_v<Argument, const char*>) {
    return static_cast<const char*>(value);
  } else {
    static_assert(std::is_arithmetic_v<Argument>,
                  "a set handler takes a number or a text; table handlers have the form field");
    Argument number;
    std::memcpy(&number, value, sizeof number);
    return number;
  }
}

// Calls a set handler with the caller's value in the handler's own argument type.
template <class Handler>
void setThrough(FgQvWrapperImpl& object, Handler handler, const void* value) {
  (object.*handler)(argumentAt<typename SetHandlerArgument<Handler>::type>(value), true);
}

}  // namespace

// The type only tells a field parameter's run from its single entry: a deliverable without field
// parameters (no lookup tables) reads it nowhere.
int FgQvWrapperImpl::setParameterWithType(int id, const void* value, int dma,
                                          [[maybe_unused]] FgParamTypes type) {
  const int process = mapDmaToProcess(dma);
  if (process != 0) {
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
             "trying to set SDK parameter '" << id << "' on unknown process " << process << "!");
    throw static_cast<int>(ERR_BAD_ARGUMENT);
  }
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);

  switch (id) {
#define KOR_SET_handler(name)                                              \
  case name:                                                               \
    setThrough(*this, &FgQvWrapperImpl::set_sdk_param_##name##_P0, value); \
    return 0;
#define KOR_SET_field(name)                                                             \
  case name:                                                                            \
    if (type == VALTYPE_FIELD_ACCESS) {                                                 \
      set_sdk_param_##name##_P0(static_cast<const FieldParameterAccess*>(value), true); \
    } else {                                                                            \
      set_sdk_param_##name##_P0(static_cast<const FieldParameterInt_s*>(value), true);  \
    }                                                                                   \
    return 0;
#define KOR_SET_read_only(name)                                                  \
  case name:                                                                     \
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,                              \
             "trying to set read-only SDK parameter '" #name "' on process 0!"); \
    throw static_cast<int>(ERR_UNAVAILABLE);
#define KOR_SET_none(name)
#define KOR_PARAM(name, id, kept, start, get, set, text) KOR_SET_##set(name)
#define KOR_UNLISTED_PARAM(name, id, get, set) KOR_SET_##set(name)
#include "parameters_walk.h"
#undef KOR_SET_none
#undef KOR_SET_read_only
#undef KOR_SET_field
#undef KOR_SET_handler
    default:
      break;
  }
  DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
           "trying to set unknown SDK parameter '" << id << "' on process 0!");
  throw static_cast<int>(ERR_BAD_ARGUMENT);
}
