// Default values: the steps of the deliverable's defaults.def, each handler called with its
// default value and throwErrors false. Every step is tried; nothing is reported or stored.
#include "FgQvWrapperImpl.h"

namespace {

// Runs one step; a code that still leaves it is dropped, so that the next step runs.
template <class Step>
void tryStep(Step&& step) {
  try {
    step();
  } catch (int) {
  }
}

}  // namespace

void FgQvWrapperImpl::setDefaultValues() {
#define KOR_DEFAULT(name, value) tryStep([this] { set_sdk_param_##name##_P0(value, false); });
#include "defaults.def"
#undef KOR_DEFAULT
}
