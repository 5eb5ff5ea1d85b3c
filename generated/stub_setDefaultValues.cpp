// Stand-in for the default values until that area defines FgQvWrapperImpl::setDefaultValues: it does
// nothing. Delete this file in the commit that defines the real one.
#include "FgQvWrapperImpl.h"

void FgQvWrapperImpl::setDefaultValues() {}
