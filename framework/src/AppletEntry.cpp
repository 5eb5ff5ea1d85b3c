// Std_entry's start-up sequence, run with the pieces that each deliverable supplies.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bixrt/bixrt.h"
#include "framework/AppletData.h"
#include "framework/AppletEntry.h"

namespace kor {

// Destroys an object whose start-up failed or that the SDK frees. A lock misuse reported
// while it is destroyed cannot reach the C caller; the object is gone all the same.
void destroy(FgQvWrapper* object) {
  try {
    delete object;
  } catch (...) {
  }
}

bool isSwitchOn(const char* value) {
  if (value == nullptr) {
    return false;
  }
  std::string word(value);
  for (char& c : word) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return word == "yes" || word == "true" || word == "on" || word == "1";
}

namespace {

// Frees the inner handle of an object whose start-up failed after the handle was made.
void freeInnerHandle(FgQvWrapper* object) {
  const auto freeGrabber = object->wrapperFg()->Fg_FreeGrabber;
  if (freeGrabber != nullptr && object->moxcoreFg() != nullptr) {
    freeGrabber(object->moxcoreFg());
  }
}

FgQvWrapper* startUp(const AppletDescriptor& applet, QVdevice* board, int& slot, int flags) {
  FgQvWrapper* object = applet.create();
  object->draEnabled = isSwitchOn(std::getenv("DORN_ENABLE_DRA"));

  slot = object->initializeDllFunctions("libmoxcore5.so");
  if (slot != 0) {
    destroy(object);
    return nullptr;
  }

  fpga_design* design = nullptr;
  if (std::getenv("__DORN_FORCE_EXTERNAL_BIX") != nullptr) {
    design = BixLoadBixFileWithType(applet.designFileName, applet.designFileType, 1);
  } else {
    design = BixLoadDesignFromBuffer(rawBix(), rawBixSize(), 1);
  }
  if (design == nullptr) {
    slot = ERR_INIT_FAILED;
    destroy(object);
    return nullptr;
  }

  slot = object->runFgInit(applet.designFileName, board, design, flags);
  if (slot != 0) {
    BixUnloadBixFile(design);
    destroy(object);
    return nullptr;
  }
  object->initHandles(board, design);

  try {
    applet.start(object, flags);
  } catch (...) {
    // Nothing of a start-up step may leave it; an object that did not finish is not handed out.
    freeInnerHandle(object);
    destroy(object);
    slot = ERR_INIT_FAILED;
    return nullptr;
  }
  return object;
}

}  // namespace

FgQvWrapper* stdEntry(const AppletDescriptor& applet, QVdevice* board, int* error, int flags) {
  int local = 0;
  int& slot = error != nullptr ? *error : local;
  try {
    return startUp(applet, board, slot, flags);
  } catch (...) {
    // Only making the object can fail here (exhausted memory): nothing else exists yet.
    slot = ERR_INIT_FAILED;
    return nullptr;
  }
}

}  // namespace kor
