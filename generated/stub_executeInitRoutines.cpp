// Stand-in for the start-up routines until that area defines FgQvWrapperImpl::executeInitRoutines: it does
// nothing. Delete this file in the commit that defines the real one.
#include "FgQvWrapperImpl.h"

void FgQvWrapperImpl::executeInitRoutines() {}
