// Stand-in until the direct-access modes land: no direct-access records. Remove this file
// together with the commit that defines FgQvWrapperImpl::appendDirectAccessRecords.
#include "FgQvWrapperImpl.h"

void FgQvWrapperImpl::appendDirectAccessRecords() {}
