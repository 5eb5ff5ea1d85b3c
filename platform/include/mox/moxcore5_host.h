// The host side of the stand-in SDK: loads an applet library as the SDK does (local
// binding, `Std_entry`, a handle whose first word is the applet object) and reaches its
// exported functions.
#pragma once

#include "mox/mox_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The applet's exports, resolved from the library; an export the library lacks is null.
typedef struct MoxAppletExports {
#define MOX_APPLET_EXPORT(name, result, params) result(*name) params;
#include "mox/applet_exports.def"
#undef MOX_APPLET_EXPORT
} MoxAppletExports;

typedef struct MoxHostApplet {
  void* library;        // the dlopen handle
  MoxAppletExports fn;  // call with `fg` as the handle
  QVdevice* board;      // the board handed to Std_entry
  Fg_Struct_s* fg;      // first word: the applet object; null before start and after stop
  int startError;       // what Std_entry wrote to its error slot
} MoxHostApplet;

// Opens the library (RTLD_NOW | RTLD_LOCAL) and resolves its exports; Std_entry is not
// called. Null on failure, with the loader's message in `message` when given.
MoxHostApplet* MoxHost_open(const char* path, char* message, unsigned int messageSize);
// Calls Std_entry(board, &error, flags) and wraps the object in a new handle. 0, or the
// code Std_entry reported (ERR_INIT_FAILED when it returned null and reported 0;
// ERR_UNAVAILABLE without Std_entry; ERR_FAILED when already started).
int MoxHost_start(MoxHostApplet* applet, int flags);
// The applet's Fg_FreeGrabber on the handle, whose result it returns; the handle goes.
// ERR_BAD_HANDLE when not started.
int MoxHost_stop(MoxHostApplet* applet);
// Stops the applet when started, closes the library and frees `applet`.
void MoxHost_close(MoxHostApplet* applet);

// Boards of the host side: each a distinct QVdevice.
QVdevice* MoxHost_newBoard(void);
void MoxHost_freeBoard(QVdevice* board);

// A handle whose first word is the given applet object, for calling exports directly;
// free it with MoxHost_freeHandle.
Fg_Struct_s* MoxHost_wrapObject(void* appletObject);
void MoxHost_freeHandle(Fg_Struct_s* fg);

#ifdef __cplusplus
}
#endif
