// The deliverable's own exported C functions: Std_entry and Info. Built into the shared library
// only, so that programs linking the applet's objects never bind to these names.
#include "applet_entry.h"
#include "framework/AppletExports.h"

KOR_EXPORT FgQvWrapper* Std_entry(QVdevice* board, int* error, int flags) {
  return kor::stdEntry(appletDescriptor(), board, error, flags);
}

KOR_EXPORT int Info(int code, int first, int second, void* out1, void* out2) {
  return appletInfo(code, first, second, out1, out2);
}
