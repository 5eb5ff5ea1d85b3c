// Stand-in for the parameter-record tree until that area defines FgQvWrapperImpl::createUserParameters: it
// does nothing. Delete this file in the commit that defines the real one.
#include "FgQvWrapperImpl.h"

void FgQvWrapperImpl::createUserParameters() {}
