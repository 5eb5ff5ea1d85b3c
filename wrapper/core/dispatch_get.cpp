// The get switch: walks the deliverable's parameters.def, one case per row with a get route,
// writes the value in the parameter's own width (for a handler, the type its signature points
// to) and hands out copies of texts read with VALTYPE_STRING_COPY.
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "FgQvWrapperImpl.h"
#include "applet_entry.h"
#include "framework/Logger.h"

namespace {

// Throws the code as an int rather than returning it, so a null value ends the whole get; the
// caller that catches int, routeTyped in dispatch.cpp, stores that code as the result.
void* checkedValue(void* value) {
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  return value;
}

// Writes a number in its own width.
template <class T>
void writeNumber(void* value, const T& number) {
  static_assert(std::is_arithmetic_v<T>, "a number: texts have handlers");
  // Copies exactly sizeof(T) bytes, so the caller's buffer must hold the parameter's own width: an
  // int32_t row writes 4 bytes, whatever type the caller names.
  std::memcpy(checkedValue(value), &number, sizeof number);
}

// Turns an inner handle's nonzero answer into a thrown code, so a case returns 0 only when the
// inner get succeeded.
void throwIfFailed(int result) {
  if (result != 0) throw result;
}

// What a get handler writes, taken from its signature: a row never states it.
template <class Handler>
struct GetHandlerTarget;
// Only a handler of the form void(Target*) matches; any other signature hits the undefined primary
// template and fails to compile.
template <class Target>
struct GetHandlerTarget<void (FgQvWrapperImpl::*)(Target*)> {
  using type = Target;
};

// Calls a table handler in the form the caller's type selects: a run of entries with
// VALTYPE_FIELD_ACCESS, else one entry of the type the handler takes.
template <class Handler>
void getFieldThrough(Handler&& handler, void* value, FgParamTypes type) {
  // Only the field-access form is chosen at run time. The single-entry form is chosen at compile
  // time: the lambda's decltype return type drops the overloads the handler lacks, so a handler
  // without a double entry gets the int entry.
  if (type == VALTYPE_FIELD_ACCESS) {
    handler(static_cast<FieldParameterAccess*>(value));
  } else if constexpr (std::is_invocable_v<Handler, FieldParameterDouble_s*>) {
    handler(static_cast<FieldParameterDouble_s*>(value));
  } else {
    handler(static_cast<FieldParameterInt_s*>(value));
  }
}

}  // namespace

template <class Handler>
void FgQvWrapperImpl::getThroughHandler(Handler handler, void* value, FgParamTypes type) {
  using Target = typename GetHandlerTarget<Handler>::type;
  if constexpr (std::is_same_v<Target, char>) {
    // With VALTYPE_STRING_COPY the value is where a pointer goes, not a text buffer. The handler
    // fills stringBuffer, which is emptied first so that a handler writing nothing yields "", and
    // the copy handed out is the answer.
    if (type == VALTYPE_STRING_COPY) {
      checkedValue(value);
      stringBuffer[0] = '\0';
      (this->*handler)(stringBuffer);
      handOutStringBuffer(value);
    } else {
      (this->*handler)(static_cast<char*>(value));
    }
  } else {
    static_assert(std::is_arithmetic_v<Target>,
                  "a get handler writes a number or a text; table handlers have the form field");
    (this->*handler)(static_cast<Target*>(value));
  }
}

// The process_count row is answered before the DMA check, so it succeeds for any DMA index; every
// other row needs process 0.
int FgQvWrapperImpl::getParameterWithType(int id, void* value, int dma, FgParamTypes type) {
  // Answered whatever the DMA index.
#define KOR_GET_process_count(name)                                                                      \
  if (id == name) {                                                                                      \
    writeNumber(value, static_cast<int32_t>(appletInfo(APPINFO_PROCESS_COUNT, 0, 0, nullptr, nullptr))); \
    return 0;                                                                                            \
  }
#define KOR_PARAM(name, id, kept, start, get, set, text)                                         \
  KOR_GET_SELECT_##get(KOR_ROW_NOTHING, KOR_GET_process_count, KOR_ROW_NOTHING, KOR_ROW_NOTHING, \
                       KOR_ROW_NOTHING)(name)
#define KOR_UNLISTED_PARAM(name, id, get, set)                                                   \
  KOR_GET_SELECT_##get(KOR_ROW_NOTHING, KOR_GET_process_count, KOR_ROW_NOTHING, KOR_ROW_NOTHING, \
                       KOR_ROW_NOTHING)(name)
#include "parameters_walk.h"
#undef KOR_GET_process_count

  const int process = mapDmaToProcess(dma);
  if (process != 0) {
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
             "trying to get SDK parameter '" << id << "' on unknown process " << process << "!");
    throw static_cast<int>(ERR_BAD_ARGUMENT);
  }

  switch (id) {
// Empty here, so the process_count row gets no case in the switch; it has already returned above.
#define KOR_GET_process_count(name, kept, start)
#define KOR_GET_stored(name, kept, start) \
  case name:                              \
    writeNumber(value, value_##name);     \
    return 0;
#define KOR_GET_reported(name, kept, start) \
  case name:                                \
    writeNumber(value, reported_##name);    \
    return 0;
// Only a row whose value is a constant (constant_i32, constant_u32) has one to answer.
#define KOR_CONSTANT_constant_i32(start) static_cast<int32_t>(start)
#define KOR_CONSTANT_constant_u32(start) static_cast<uint32_t>(start)
// Writes the row's start value in the width its kept column names, e.g. constant_u32 writes 4
// unsigned bytes.
#define KOR_GET_constant(name, kept, start)         \
  case name:                                        \
    writeNumber(value, KOR_CONSTANT_##kept(start)); \
    return 0;
#define KOR_GET_handler(name, kept, start)                                       \
  case name:                                                                     \
    getThroughHandler(&FgQvWrapperImpl::get_sdk_param_##name##_P0, value, type); \
    return 0;
// A table handler's overloads as one callable, so that its entry type stays the handler's.
#define KOR_TABLE_HANDLER(name)                                             \
  [this](auto* entry) -> decltype(this->get_sdk_param_##name##_P0(entry)) { \
    get_sdk_param_##name##_P0(entry);                                       \
  }
#define KOR_GET_field(name, kept, start)                   \
  case name:                                               \
    getFieldThrough(KOR_TABLE_HANDLER(name), value, type); \
    return 0;
// Passes the caller's own id, dma and type unchanged. The offset is subtracted only on the DQVA
// route in dispatch.cpp.
#define KOR_GET_inner(name, kept, start)                                \
  case name:                                                            \
    throwIfFailed(getUnwrappedParameterWithType(id, value, dma, type)); \
    return 0;
// Always reads as VALTYPE_UINT32 with DMA 0, whatever type and index the caller gave, so exactly 4
// bytes come back.
#define KOR_GET_inner_u32(name, kept, start)                                                  \
  case name:                                                                                  \
    throwIfFailed(getUnwrappedParameterWithType(id, checkedValue(value), 0, VALTYPE_UINT32)); \
    return 0;
#define KOR_GET_description(name, kept, start) \
  case name:                                   \
    getParameterDescription(value, type);      \
    return 0;
#define KOR_GET_none(name, kept, start)
#define KOR_PARAM(name, id, kept, start, get, set, text) KOR_GET_##get(name, kept, start)
// An unlisted row has no kept or start column; every route except constant ignores both, so the
// placeholders are never read.
#define KOR_UNLISTED_PARAM(name, id, get, set) KOR_GET_##get(name, none, -)
#include "parameters_walk.h"
#undef KOR_GET_none
#undef KOR_GET_description
#undef KOR_GET_inner_u32
#undef KOR_GET_inner
#undef KOR_GET_field
#undef KOR_TABLE_HANDLER
#undef KOR_GET_handler
#undef KOR_GET_constant
#undef KOR_CONSTANT_constant_u32
#undef KOR_CONSTANT_constant_i32
#undef KOR_GET_reported
#undef KOR_GET_stored
#undef KOR_GET_process_count
    // Ids without a get route, including read-only-for-set rows with get none, end here and are
    // refused.
    default:
      break;
  }
  DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
           "trying to get unknown SDK parameter '" << id << "' on process 0!");
  throw static_cast<int>(ERR_BAD_ARGUMENT);
}

// Forces a terminator into the last byte so strnlen stays inside the buffer even if a handler
// overran it without one.
void FgQvWrapperImpl::handOutStringBuffer(void* value) {
  stringBuffer[kStringBufferSize - 1] = '\0';
  const std::string text(stringBuffer, strnlen(stringBuffer, kStringBufferSize));
  std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  // Registered before release: if insert throws, the unique_ptr still frees the copy, and
  // Fg_freeParameterString finds only texts recorded here.
  handedOutStrings.insert(copy.get());
  char* const address = copy.release();
  // The pointer's bytes are written at the value, so the caller receives a char* it must return
  // through Fg_freeParameterString.
  std::memcpy(value, &address, sizeof address);
}

// The value carries the parameter name in and the description out; a name with no description
// answers "-".
void FgQvWrapperImpl::getParameterDescription(void* value, FgParamTypes type) {
  char* const name = static_cast<char*>(checkedValue(value));
  const std::string* description = findParameterDescription(name);
  const std::string text = description != nullptr ? *description : std::string("-");
  if (type == VALTYPE_STRING_COPY) {
    // The copy form truncates to fit stringBuffer. The plain form below writes the full
    // description plus its terminator over the name, so the caller's buffer must be large enough.
    const std::size_t length = std::min(text.size(), kStringBufferSize - 1);
    std::memcpy(stringBuffer, text.data(), length);
    stringBuffer[length] = '\0';
    handOutStringBuffer(value);
  } else {
    std::memcpy(name, text.c_str(), text.size() + 1);
  }
}
