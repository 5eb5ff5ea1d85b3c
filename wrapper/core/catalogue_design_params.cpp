// Design-parameter identifiers: resolved once by name on the inner SDK handle, then handed
// to the SDK's typed set and get by the accessors.
#include "FgQvWrapperImpl.h"
#include "framework/Logger.h"

namespace {

struct DesignParameterRow {
  const char* name;
  int32_t FgQvWrapperImpl::*id;
};

// In lookup order, each with its identifier word.
constexpr DesignParameterRow kDesignParameters[] = {
#define KOR_DESIGN_PARAM(name, kind, direction) {#name, &FgQvWrapperImpl::id_##name},
#include "design_params.def"
#undef KOR_DESIGN_PARAM
};

// One typed SDK call of an accessor: a null value is refused before the SDK is asked, an entry
// that is not bound answers ERR_UNAVAILABLE, and a code leaves only when throwErrors asks.
template <class Entry, class Value>
void handToSdk(Entry entry, Fg_Struct_s* inner, int32_t id, Value* value, int dma, int type,
               bool throwErrors) {
  if (!value) {
    if (throwErrors) throw static_cast<int>(ERR_BAD_ARGUMENT);
    return;
  }
  const int result = entry ? entry(inner, id, value, dma, static_cast<FgParamTypes>(type)) : ERR_UNAVAILABLE;
  if (result != 0 && throwErrors) throw result;
}

}  // namespace

void FgQvWrapperImpl::retrieveIds() {
  for (const auto& row : kDesignParameters) {
    const int32_t id = getParameterIdByName(row.name);
    this->*row.id = id;
    if (id <= 0)
      DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
               "cannot retrieve QV id for QV parameter: '" << row.name << "'");
  }
}

void FgQvWrapperImpl::setQvParameter(int32_t id, const void* value, int dma, int type, bool throwErrors) {
  const SdkFunctionTable* sdk = wrapperFg();
  handToSdk(sdk ? sdk->Fg_setParameterWithType : nullptr, moxcoreFg(), id, value, dma, type, throwErrors);
}

void FgQvWrapperImpl::getQvParameter(int32_t id, void* value, int dma, int type, bool throwErrors) {
  const SdkFunctionTable* sdk = wrapperFg();
  handToSdk(sdk ? sdk->Fg_getParameterWithType : nullptr, moxcoreFg(), id, value, dma, type, throwErrors);
}
