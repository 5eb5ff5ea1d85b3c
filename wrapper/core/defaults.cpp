// Default values: the steps of the deliverable's defaults.def, each a handler called with its
// default value and throwErrors false, or a design value written directly. Every step is tried;
// nothing is reported or stored.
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
#define KOR_DEFAULT_DESIGN(name, value) \
  tryStep([this] { design.name.write(static_cast<decltype(design.name)::Value>(value), false); });
#define KOR_DEFAULT_DESIGN_IF(check, name, value)                                          \
  tryStep([this] {                                                                         \
    if (check) design.name.write(static_cast<decltype(design.name)::Value>(value), false); \
  });
#include "defaults.def"
#undef KOR_DEFAULT_DESIGN_IF
#undef KOR_DEFAULT_DESIGN
#undef KOR_DEFAULT
}
