// The applet object's error record.
#include "framework/Fg_Error.h"

#include "mox/mox_types.h"

int Fg_Error::setErrLevel2(int, const char*) {
  return ERR_UNSUPPORTED;
}
