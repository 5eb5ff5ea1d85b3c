// A minimal applet library for the tests of the stand-in SDK's host side: it loads a
// small design, makes an inner handle through the SDK it opens by name, and forwards
// two parameters to it.
#include <dlfcn.h>

#include <cstring>
#include <cstddef>

#include "bixrt/bixrt.h"
#include "mox/moxcore5.h"

// C names with default visibility, so that dlsym finds these functions by their plain names.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The design handed to the runtime; its length is taken everywhere as sizeof minus one, which
// leaves out the terminating NUL.
const char kDesign[] =
    "KORDESIGN 1\n"
    "name MinimalPlugin\n"
    "param Width u32 rw 1024\n"
    "range Width 16 4096 16\n"
    "param Gain double rw 1.5\n"
    "end\n";

// Both arrays use the same index: outer id 1 is PLUGIN_WIDTH and design parameter Width, and outer
// id 2 is PLUGIN_GAIN and Gain.
const char* const kNames[] = {"PLUGIN_WIDTH", "PLUGIN_GAIN"};
const char* const kDesignNames[] = {"Width", "Gain"};

// Entry points of the SDK library that this plugin opens itself. Every forwarded call goes through
// these pointers and not through link-time binding.
struct Sdk {
  void* library = nullptr;
  decltype(&Fg_InitHandleSlaveAware) init = nullptr;
  decltype(&Fg_FreeGrabber) freeGrabber = nullptr;
  decltype(&Fg_getParameterIdByName) idByName = nullptr;
  decltype(&Fg_setParameterWithType) set = nullptr;
  decltype(&Fg_getParameterWithType) get = nullptr;
};

// The state of one applet object, made in Std_entry and deleted in Fg_FreeGrabber. ids holds the
// inner handle's identifiers for outer ids 1 and 2.
struct Plugin {
  Sdk sdk;
  fpga_design* design = nullptr;
  Fg_Struct_s* inner = nullptr;
  int ids[2] = {0, 0};
};

// Reads the Plugin pointer from the first word of the handle the host passes. A null handle gives
// null, and so does a word that Fg_FreeGrabber has cleared, so every later call answers
// ERR_BAD_HANDLE.
Plugin* pluginOf(Fg_Struct_s* fg) {
  return fg != nullptr ? *reinterpret_cast<Plugin**>(fg) : nullptr;
}

// Maps an outer id to the inner one found at start. For example, id 2 gives ids[1], the inner id
// of Gain. Any other id gives 0, which the forwarding calls reject.
int innerId(Plugin* p, int id) {
  return id == 1 || id == 2 ? p->ids[id - 1] : 0;
}

}  // namespace

PLUGIN_EXPORT void* Std_entry(QVdevice* board, int* error, int flags) {
  int ignored = 0;
  // Lets the rest of the function write its result unconditionally when the caller passes no error
  // pointer.
  int& slot = error != nullptr ? *error : ignored;
  // This check comes before anything is opened, so there is nothing to undo.
  if ((flags & 2) != 0) {  // the tests' way to make the start fail
    slot = ERR_INIT_FAILED;
    return nullptr;
  }
#ifdef KOR_NO_DEEPBIND
  void* library = dlopen("libmoxcore5.so", RTLD_NOW);
#else
  // With RTLD_DEEPBIND the SDK resolves its own symbols ahead of the process's global ones, so its
  // internal calls reach its own Fg_setParameterWithType and Fg_getParameterWithType rather than
  // this plugin's exports of the same names.
  void* library = dlopen("libmoxcore5.so", RTLD_NOW | RTLD_DEEPBIND);
#endif
  if (library == nullptr) {
    slot = ERR_INTERNAL;
    return nullptr;
  }
  auto* p = new Plugin;
  p->sdk.library = library;
  p->sdk.init = reinterpret_cast<decltype(p->sdk.init)>(dlsym(library, "Fg_InitHandleSlaveAware"));
  p->sdk.freeGrabber = reinterpret_cast<decltype(p->sdk.freeGrabber)>(dlsym(library, "Fg_FreeGrabber"));
  p->sdk.idByName = reinterpret_cast<decltype(p->sdk.idByName)>(dlsym(library, "Fg_getParameterIdByName"));
  p->sdk.set = reinterpret_cast<decltype(p->sdk.set)>(dlsym(library, "Fg_setParameterWithType"));
  p->sdk.get = reinterpret_cast<decltype(p->sdk.get)>(dlsym(library, "Fg_getParameterWithType"));
  p->design = BixLoadDesignFromBuffer(kDesign, sizeof kDesign - 1, 1);
  p->inner = p->design != nullptr ? p->sdk.init("MinimalPlugin.bix", board, p->design, flags) : nullptr;
  // Undoes in reverse order what was made: the design, then the library, then the Plugin. Either
  // failure reports ERR_INIT_FAILED.
  if (p->inner == nullptr) {
    if (p->design != nullptr) BixUnloadBixFile(p->design);
    dlclose(library);
    delete p;
    slot = ERR_INIT_FAILED;
    return nullptr;
  }
  // The inner identifiers are looked up once by design name and stored as returned. A zero or
  // negative answer makes innerId's check reject that parameter later.
  for (int i = 0; i < 2; ++i) p->ids[i] = p->sdk.idByName(p->inner, kDesignNames[i]);
  slot = 0;
  return p;
}

// Answers four codes and gives ERR_UNSUPPORTED for any other. For 0x0411 the design's length is
// packed into the first out pointer itself and the text goes into the second.
PLUGIN_EXPORT int Info(int code, int, int, void** out1, void** out2) {
  switch (code) {
    case 0x1050:
      if (out2 != nullptr) *out2 = const_cast<char*>("MinimalPlugin");
      return 0;
    case 0x0411:
      if (out1 != nullptr) *out1 = reinterpret_cast<void*>(sizeof kDesign - 1);
      if (out2 != nullptr) *out2 = const_cast<char*>(kDesign);
      return 0;
    case 0x0880:
      return 1877;
    case 0x1100:
      // Here out1 is read as a C string, not written.
      return out1 != nullptr && std::strcmp(reinterpret_cast<const char*>(out1), "FG_YES") == 0
                 ? 1
                 : ERR_BAD_ARGUMENT;
    default:
      return ERR_UNSUPPORTED;
  }
}

PLUGIN_EXPORT int Fg_getNrOfParameter(Fg_Struct_s* fg) {
  return pluginOf(fg) != nullptr ? 2 : ERR_BAD_HANDLE;
}

PLUGIN_EXPORT const char* Fg_getParameterName(Fg_Struct_s* fg, int index) {
  return pluginOf(fg) != nullptr && (index == 0 || index == 1) ? kNames[index] : nullptr;
}

PLUGIN_EXPORT int Fg_getParameterId(Fg_Struct_s* fg, int index) {
  // Outer identifiers are the index plus one: index 0 gives 1 and index 1 gives 2.
  return pluginOf(fg) != nullptr && (index == 0 || index == 1) ? index + 1 : ERR_BAD_ARGUMENT;
}

PLUGIN_EXPORT int Fg_getParameterIdByName(Fg_Struct_s* fg, const char* name) {
  if (pluginOf(fg) == nullptr) return ERR_BAD_HANDLE;
  // A null name skips the loop and ends in ERR_BAD_ARGUMENT.
  for (int i = 0; name != nullptr && i < 2; ++i) {
    if (std::strcmp(name, kNames[i]) == 0) return i + 1;
  }
  return ERR_BAD_ARGUMENT;
}

// The same names as the SDK's: the SDK must not call these in place of its own.
PLUGIN_EXPORT int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, unsigned int dma,
                                          FgParamTypes type) {
  Plugin* p = pluginOf(fg);
  if (p == nullptr) return ERR_BAD_HANDLE;
  // Forwards to the SDK's own function with the inner handle and the inner id, passing value, dma
  // and type through unchanged. For example, id 1 goes out as ids[0], the inner id of Width.
  return innerId(p, id) > 0 ? p->sdk.set(p->inner, innerId(p, id), value, dma, type) : ERR_BAD_ARGUMENT;
}

PLUGIN_EXPORT int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, unsigned int dma,
                                          FgParamTypes type) {
  Plugin* p = pluginOf(fg);
  if (p == nullptr) return ERR_BAD_HANDLE;
  return innerId(p, id) > 0 ? p->sdk.get(p->inner, innerId(p, id), value, dma, type) : ERR_BAD_ARGUMENT;
}

PLUGIN_EXPORT int Fg_FreeGrabber(Fg_Struct_s* fg) {
  Plugin* p = pluginOf(fg);
  if (p == nullptr) return ERR_BAD_HANDLE;
  // The inner handle is freed first, while the SDK library is still open. Then the design is
  // unloaded and the library closed, and the SDK's result is returned.
  const int result = p->sdk.freeGrabber(p->inner);
  BixUnloadBixFile(p->design);
  dlclose(p->sdk.library);
  delete p;
  *reinterpret_cast<Plugin**>(fg) = nullptr;
  return result;
}

#ifdef KOR_PLUGIN_RECORDS
// The records variant: the two parameters' records in a small tree, with two records of
// parameters that are written only (a trigger and a mode of many entries), for the views of
// the records in the host tool:
//   Image: PLUGIN_WIDTH, Gain Stage: PLUGIN_GAIN; Control: PLUGIN_TRIGGER, PLUGIN_MODE
namespace {

// The record fields are char*, so the const is cast away; the string literals must never be
// written through these pointers.
char* text(const char* s) {
  return const_cast<char*>(s);
}

// The records live in static storage, so that unloading the plugin leaves nothing behind.
void fillRecord(RegisterInfo& r, int32_t kind, const char* display, const char* name, int32_t id,
                int32_t access) {
  // Only these fields are set here. The others keep the zero values of static storage or what the
  // caller sets afterwards.
  r.kind = kind;
  r.displayName = text(display);
  r.paramName = text(name);
  r.paramId = id;
  r.accessMode = access;
  r.unit = text("");
}

template <std::size_t N>
void fillGroup(RegisterInfo& g, const char* display, RegisterInfo* (&children)[N]) {
  // A group carries no parameter name, id 0 and read access. Its child count comes from the
  // array's size.
  fillRecord(g, RI_KIND_GROUP, display, nullptr, 0, ACCESS_R);
  g.value.group.childCount = static_cast<int32_t>(N);
  g.value.group.children = children;
}

RegisterInfo* recordTree() {
  // Every record lives in static storage, so the pointers handed out stay valid for as long as
  // this copy of the library stays loaded.
  static RegisterInfo width, gain, trigger, mode, image, gainStage, control;
  static RegisterInfo* imageChildren[] = {&width, &gainStage};
  static RegisterInfo* gainChildren[] = {&gain};
  static RegisterInfo* controlChildren[] = {&trigger, &mode};
  static char* symbols[10];
  static char* texts[10];
  static int32_t values[10];
  // A static local's initializer runs once, on the first call, even when several threads call at
  // the same moment.
  static const bool filled = [] {
    fillRecord(width, RI_KIND_UINT, "Width", "PLUGIN_WIDTH", 1, ACCESS_RW);
    width.value.u32 = {16, 4096, 16};
    width.unit = text("pixel");
    fillRecord(gain, RI_KIND_DOUBLE, "Gain", "PLUGIN_GAIN", 2, ACCESS_RWC);
    gain.value.dbl = {0.5, 8.0, 0.25};
    fillRecord(trigger, RI_KIND_UINT, "Trigger", "PLUGIN_TRIGGER", 3, ACCESS_W);
    trigger.value.u32 = {1, 100, 1};
    trigger.unit = text("\xB5s");
    static const char* const names[10] = {"MODE_A", "MODE_B", "MODE_C", "MODE_D", "MODE_E",
                                          "MODE_F", "MODE_G", "MODE_H", "MODE_I", "MODE_J"};
    for (int i = 0; i < 10; ++i) {
      // Each entry uses the same string as both symbol and text, and entry i has the value i.
      symbols[i] = texts[i] = text(names[i]);
      values[i] = i;
    }
    fillRecord(mode, RI_KIND_ENUM, "Mode", "PLUGIN_MODE", 4, ACCESS_W);
    mode.value.enumeration.entryCount = 10;
    mode.value.enumeration.entryTexts = texts;
    mode.value.enumeration.entryValues = values;
    mode.value.enumeration.entrySymbols = symbols;
    fillGroup(gainStage, "Gain Stage", gainChildren);
    fillGroup(image, "Image", imageChildren);
    fillGroup(control, "Control", controlChildren);
    // Only Image and Control are top-level records, chained through next. Gain Stage is reached
    // only as a child of Image.
    image.next = &control;
    return true;
  }();
  return filled ? &image : nullptr;
}

}  // namespace

// Only port 0 has records; any other port, or an invalid handle, gives null.
PLUGIN_EXPORT RegisterInfo* Fg_getParameterInfo(Fg_Struct_s* fg, int port) {
  return pluginOf(fg) != nullptr && port == 0 ? recordTree() : nullptr;
}
#endif
