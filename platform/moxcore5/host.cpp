// The host side of the stand-in SDK: loads an applet library with local binding, calls
// its factory and hands out a handle whose first word is the applet object.
#include <dlfcn.h>

#include <atomic>
#include <cstring>

#include "mox/moxcore5_host.h"
#include "standin_sdk.h"

namespace {

// Wraps an applet library for a host. MoxHost_open loads the library and resolves each export
// named in the exports list. MoxHost_start creates a board if none was given, calls the applet's
// Std_entry and wraps the returned object in a new handle. MoxHost_stop and MoxHost_close undo
// these steps in reverse order. Boards get increasing indices from a process-wide atomic counter.
std::atomic<int> nextBoardIndex{0};

void copyMessage(const char* text, char* message, unsigned int size) {
  if (message == nullptr || size == 0) return;
  // The message is truncated to size - 1 characters and always terminated, and a null text writes
  // an empty message.
  std::strncpy(message, text != nullptr ? text : "", size - 1);
  message[size - 1] = '\0';
}

}  // namespace

extern "C" {

MoxHostApplet* MoxHost_open(const char* path, char* message, unsigned int messageSize) {
  if (path == nullptr) {
    copyMessage("no library path", message, messageSize);
    return nullptr;
  }
  // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here instead of at
  // the first call. RTLD_LOCAL keeps the applet's symbols out of the global namespace.
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    copyMessage(dlerror(), message, messageSize);
    return nullptr;
  }
  auto* applet = new MoxHostApplet{};
  applet->library = library;
// A missing export stays null instead of failing the open, so callers must check it, as start does
// for Std_entry and stop does for Fg_FreeGrabber.
#define MOX_APPLET_EXPORT(name, result, params) \
  applet->fn.name = reinterpret_cast<result(*) params>(dlsym(library, #name));
#include "mox/applet_exports.def"
#undef MOX_APPLET_EXPORT
  copyMessage("", message, messageSize);
  return applet;
}

int MoxHost_start(MoxHostApplet* applet, int flags) {
  if (applet == nullptr || applet->fn.Std_entry == nullptr) return ERR_UNAVAILABLE;
  // Starting again without a stop in between is refused.
  if (applet->fg != nullptr) return ERR_FAILED;
  if (applet->board == nullptr) applet->board = MoxHost_newBoard();
  int error = 0;
  void* object = applet->fn.Std_entry(applet->board, &error, flags);
  applet->startError = error;
  // A null object with no reported error still counts as a failure.
  if (object == nullptr) return error != 0 ? error : ERR_INIT_FAILED;
  applet->fg = MoxHost_wrapObject(object);
  return ERR_NONE;
}

int MoxHost_stop(MoxHostApplet* applet) {
  if (applet == nullptr || applet->fg == nullptr) return ERR_BAD_HANDLE;
  const int result =
      applet->fn.Fg_FreeGrabber != nullptr ? applet->fn.Fg_FreeGrabber(applet->fg) : ERR_UNAVAILABLE;
  MoxHost_freeHandle(applet->fg);
  applet->fg = nullptr;
  return result;
}

void MoxHost_close(MoxHostApplet* applet) {
  if (applet == nullptr) return;
  // Stopping first lets the applet free its grabber while its library is still loaded.
  if (applet->fg != nullptr) MoxHost_stop(applet);
  if (applet->library != nullptr) dlclose(applet->library);
  MoxHost_freeBoard(applet->board);
  delete applet;
}

QVdevice* MoxHost_newBoard(void) {
  return new QVdevice{nextBoardIndex++};
}

void MoxHost_freeBoard(QVdevice* board) {
  delete board;
}

Fg_Struct_s* MoxHost_wrapObject(void* appletObject) {
  return new Fg_Struct_s{appletObject};
}

void MoxHost_freeHandle(Fg_Struct_s* fg) {
  delete fg;
}

}  // extern "C"
