// The start-up routines: each area's start-up step in the order the system runs them, and the
// reading of the design's own texts that the steps share.
#include <iterator>
#include <string>

#include "FgQvWrapperImpl.h"

namespace {

// The start-up steps of the areas this deliverable has, in their order: the debug points, the
// output-format inputs, the camera simulator's start state, the trigger's start sequence.
using StartStep = void (FgQvWrapperImpl::*)();
constexpr StartStep kStartSteps[] = {
#if KOR_AREA_DEBUG
    &FgQvWrapperImpl::readDebugEntries,
#endif
#if KOR_AREA_IMAGE
    &FgQvWrapperImpl::readOutputFormatInputs,
#endif
#if KOR_AREA_SIMULATOR
    &FgQvWrapperImpl::startSimulator,
#endif
#if KOR_AREA_AREA_TRIGGER
    &FgQvWrapperImpl::startTrigger,
#endif
    nullptr,  // keeps the table non-empty for a deliverable without stepped areas
};

}  // namespace

void FgQvWrapperImpl::executeInitRoutines() {
  try {
    for (StartStep step : kStartSteps) {
      if (step != nullptr) (this->*step)();
    }
  } catch (...) {
    // The routine ends quietly at its first failure; what it stored before stays.
  }
}

std::string FgQvWrapperImpl::readDesignText(int id, int failureCode) {
  char* copy = nullptr;
  if (id <= 0 || getUnwrappedParameterWithType(id, &copy, 0, VALTYPE_STRING_COPY) != 0 || copy == nullptr)
    throw failureCode;
  std::string text(copy);
  freeUnwrappedParameterString(id, copy, 0, VALTYPE_STRING_COPY);
  return text;
}

std::string FgQvWrapperImpl::readNamedDesignText(const std::string& name) {
  return readDesignText(getParameterIdByName(name.c_str()), ERR_INTERNAL);
}
