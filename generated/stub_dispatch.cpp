// Stand-in typed parameter entry points until the dispatch defines them (delete this file with
// members/stub_dispatch.inc): every call is refused with ERR_BAD_ARGUMENT, stored.
#include "FgQvWrapperImpl.h"

int FgQvWrapperImpl::Fg_setParameterWithType(int, const void*, int, FgParamTypes) {
  return setError(ERR_BAD_ARGUMENT);
}

int FgQvWrapperImpl::Fg_getParameterWithType(int, void*, int, FgParamTypes) {
  return setError(ERR_BAD_ARGUMENT);
}

int FgQvWrapperImpl::Fg_freeParameterString(int, void*, int, FgParamTypes) {
  return setError(ERR_BAD_ARGUMENT);
}
