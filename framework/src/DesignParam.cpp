// The two SDK calls behind every design-parameter handle: typed set and get on the inner handle.
#include "framework/DesignParam.h"

namespace kor::design {

namespace {

// A null value is refused before the SDK is asked, an entry that is not bound answers
// ERR_UNAVAILABLE, and a code leaves only when throwErrors asks.
template <class Entry, class Value>
void handToSdk(Entry entry, Fg_Struct_s* inner, int32_t id, Value* value, FgParamTypes type,
               bool throwErrors) {
  if (!value) {
    if (throwErrors) throw static_cast<int>(ERR_BAD_ARGUMENT);
    return;
  }
  const int result = entry ? entry(inner, id, value, 0, type) : ERR_UNAVAILABLE;
  if (result != 0 && throwErrors) throw result;
}

}  // namespace

void DesignParamBase::put(const void* value, FgParamTypes type, bool throwErrors) const {
  const SdkFunctionTable* sdk = owner_ ? owner_->wrapperFg() : nullptr;
  handToSdk(sdk ? sdk->Fg_setParameterWithType : nullptr, owner_ ? owner_->moxcoreFg() : nullptr, id_, value,
            type, throwErrors);
}

void DesignParamBase::fetch(void* value, FgParamTypes type, bool throwErrors) const {
  const SdkFunctionTable* sdk = owner_ ? owner_->wrapperFg() : nullptr;
  handToSdk(sdk ? sdk->Fg_getParameterWithType : nullptr, owner_ ? owner_->moxcoreFg() : nullptr, id_, value,
            type, throwErrors);
}

}  // namespace kor::design
