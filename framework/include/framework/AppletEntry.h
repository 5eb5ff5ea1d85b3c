// The applet entry shared by every deliverable: Std_entry's start-up sequence, run with the
// pieces that each deliverable supplies.
#pragma once

#include "framework/FgQvWrapper.h"
#include "mox/mox_types.h"

// Marks the C functions a deliverable exports (the linker script lists the same names).
#define KOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace kor {

struct AppletDescriptor {
  // Name of the design file loaded in place of the embedded image ("<applet>.bix").
  const char* designFileName;
  // Type of that design file, as the runtime knows it.
  int designFileType;
  // Makes the applet object with the start value of every member.
  FgQvWrapper* (*create)();
  // Builds and starts the object after its handles are stored: catalogue, identifiers,
  // record tree, start-up routines and, unless bit 0 of `flags` is set, default values.
  void (*start)(FgQvWrapper* object, int flags);
};

// Std_entry: makes, binds and starts one applet object; null on failure with the code in
// *error (when error is not null).
FgQvWrapper* stdEntry(const AppletDescriptor& applet, QVdevice* board, int* error, int flags);

// Destroys an object whose start-up failed or that the SDK frees. A lock misuse reported
// while it is destroyed cannot reach the C caller; the object is gone all the same.
void destroy(FgQvWrapper* object);

// The switch words of the environment: "yes", "true", "on" or "1" in any case; anything
// else, the empty text included, and an unset variable are off.
bool isSwitchOn(const char* value);

}  // namespace kor

// Supplied by each deliverable (wrapper/core): its design file, applet object and start-up for
// Std_entry, and its answer to the identity query (the exported Info calls it).
const kor::AppletDescriptor& appletDescriptor();
int appletInfo(int code, int first, int second, void* out1, void* out2);
