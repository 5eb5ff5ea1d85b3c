// The get switch: walks the deliverable's get_routes.def, one case per row, writes the value in
// the parameter's own width and hands out copies of texts read with VALTYPE_STRING_COPY.
#include <cstring>
#include <memory>
#include <string>

#include "FgQvWrapperImpl.h"
#include "applet_entry.h"
#include "framework/Logger.h"

namespace {

void* checkedValue(void* value) {
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  return value;
}

// Writes a number in its own width.
template <class T>
void writeNumber(void* value, const T& number) {
  static_assert(std::is_arithmetic_v<T>, "a number: texts have handlers");
  std::memcpy(checkedValue(value), &number, sizeof number);
}

void throwIfFailed(int result) {
  if (result != 0) throw result;
}

}  // namespace

int FgQvWrapperImpl::getParameterWithType(int id, void* value, int dma, FgParamTypes type) {
  // Answered whatever the DMA index.
#define KOR_GET_PROCESS_COUNT(name)                                                                      \
  if (id == name) {                                                                                      \
    writeNumber(value, static_cast<int32_t>(appletInfo(APPINFO_PROCESS_COUNT, 0, 0, nullptr, nullptr))); \
    return 0;                                                                                            \
  }
#include "get_routes_walk.h"

  const int process = mapDmaToProcess(dma);
  if (process != 0) {
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
             "trying to get SDK parameter '" << id << "' on unknown process " << process << "!");
    throw static_cast<int>(ERR_BAD_ARGUMENT);
  }

  switch (id) {
#define KOR_GET_FORM_U32(name) get_sdk_param_##name##_P0(static_cast<uint32_t*>(value))
#define KOR_GET_FORM_I32(name) get_sdk_param_##name##_P0(static_cast<int32_t*>(value))
#define KOR_GET_FORM_DBL(name) get_sdk_param_##name##_P0(static_cast<double*>(value))
#define KOR_GET_FORM_U64(name) get_sdk_param_##name##_P0(static_cast<uint64_t*>(value))
#define KOR_GET_FORM_I64(name) get_sdk_param_##name##_P0(static_cast<int64_t*>(value))
#define KOR_GET_FORM_TEXT(name)                           \
  if (type == VALTYPE_STRING_COPY) {                      \
    checkedValue(value);                                  \
    stringBuffer[0] = '\0';                               \
    get_sdk_param_##name##_P0(stringBuffer);              \
    handOutStringBuffer(value);                           \
  } else {                                                \
    get_sdk_param_##name##_P0(static_cast<char*>(value)); \
  }
#define KOR_GET_FORM_FIELD(name, Entry)                                   \
  if (type == VALTYPE_FIELD_ACCESS) {                                     \
    get_sdk_param_##name##_P0(static_cast<FieldParameterAccess*>(value)); \
  } else {                                                                \
    get_sdk_param_##name##_P0(static_cast<Entry*>(value));                \
  }
#define KOR_GET_FORM_FIELD_INT(name) KOR_GET_FORM_FIELD(name, FieldParameterInt_s)
#define KOR_GET_FORM_FIELD_DBL(name) KOR_GET_FORM_FIELD(name, FieldParameterDouble_s)
#define KOR_GET_STORED(name)          \
  case name:                          \
    writeNumber(value, value_##name); \
    return 0;
#define KOR_GET_MEMBER(name, member) \
  case name:                         \
    writeNumber(value, member);      \
    return 0;
#define KOR_GET_CONST(name, T, constant)          \
  case name:                                      \
    writeNumber(value, static_cast<T>(constant)); \
    return 0;
#define KOR_GET(name, form)    \
  case name:                   \
    KOR_GET_FORM_##form(name); \
    return 0;
#define KOR_GET_INNER(name)                                             \
  case name:                                                            \
    throwIfFailed(getUnwrappedParameterWithType(id, value, dma, type)); \
    return 0;
#define KOR_GET_INNER_U32(name)                                                               \
  case name:                                                                                  \
    throwIfFailed(getUnwrappedParameterWithType(id, checkedValue(value), 0, VALTYPE_UINT32)); \
    return 0;
#define KOR_GET_DESCRIPTION(name)         \
  case name:                              \
    getParameterDescription(value, type); \
    return 0;
#include "get_routes_walk.h"
#undef KOR_GET_FORM_FIELD_DBL
#undef KOR_GET_FORM_FIELD_INT
#undef KOR_GET_FORM_FIELD
#undef KOR_GET_FORM_TEXT
#undef KOR_GET_FORM_I64
#undef KOR_GET_FORM_U64
#undef KOR_GET_FORM_DBL
#undef KOR_GET_FORM_I32
#undef KOR_GET_FORM_U32
    default:
      break;
  }
  DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
           "trying to get unknown SDK parameter '" << id << "' on process 0!");
  throw static_cast<int>(ERR_BAD_ARGUMENT);
}

void FgQvWrapperImpl::handOutStringBuffer(void* value) {
  stringBuffer[kStringBufferSize - 1] = '\0';
  const std::string text(stringBuffer, strnlen(stringBuffer, kStringBufferSize));
  std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  std::memcpy(copy.get(), text.c_str(), text.size() + 1);
  handedOutStrings.insert(copy.get());
  char* const address = copy.release();
  std::memcpy(value, &address, sizeof address);
}

void FgQvWrapperImpl::getParameterDescription(void* value, FgParamTypes type) {
  char* const name = static_cast<char*>(checkedValue(value));
  const std::string* description = findParameterDescription(name);
  const std::string text = description != nullptr ? *description : std::string("-");
  if (type == VALTYPE_STRING_COPY) {
    const std::size_t length = std::min(text.size(), kStringBufferSize - 1);
    std::memcpy(stringBuffer, text.data(), length);
    stringBuffer[length] = '\0';
    handOutStringBuffer(value);
  } else {
    std::memcpy(name, text.c_str(), text.size() + 1);
  }
}
