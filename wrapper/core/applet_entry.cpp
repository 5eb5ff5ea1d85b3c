// What KorFrameMosaic's Std_entry runs: the design file, the applet object and its start-up.
#include "applet_entry.h"

#include "FgQvWrapperImpl.h"

void FgQvWrapperImpl::startUp(int flags) {
  initInternalMaps();
  retrieveIds();
  createUserParameters();
  executeInitRoutines();
  if ((flags & 1) == 0) {
    setDefaultValues();
  }
}

namespace {

FgQvWrapper* createApplet() {
  return new FgQvWrapperImpl;
}

void startApplet(FgQvWrapper* object, int flags) {
  static_cast<FgQvWrapperImpl*>(object)->startUp(flags);
}

}  // namespace

const kor::AppletDescriptor& appletDescriptor() {
  static const kor::AppletDescriptor descriptor{applet::kDesignFileName, applet::kDesignFileType,
                                                createApplet, startApplet};
  return descriptor;
}
