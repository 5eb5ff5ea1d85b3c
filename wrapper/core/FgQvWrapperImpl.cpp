// FgQvWrapperImpl: construction with the start value of every member, and destruction.
#include "FgQvWrapperImpl.h"

FgQvWrapperImpl::FgQvWrapperImpl() : FgQvWrapper(applet::kProcessCount) {
  // The direct inner-parameter flags are kept by exact name.
  properties.setStrictKeys(true);
  properties.setCaseSensitive(true);
}

FgQvWrapperImpl::~FgQvWrapperImpl() {
  // Copies the caller never released; the remaining members go in reverse order of
  // declaration, the parameter lock after them, then the base.
  for (char* text : handedOutStrings) {
    delete[] text;
  }
  handedOutStrings.clear();
}
