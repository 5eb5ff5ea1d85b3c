// The stand-in SDK's configuration file: every parameter of an inner handle as
// "name = value" lines under a header naming the design.
#include <cstdio>

#include "standin_sdk.h"

using namespace standin;

extern "C" {

int Fg_saveConfig(Fg_Struct_s* fg, const char* fileName) {
  countCall(Fn::Fg_saveConfig);
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = liveHandle(fg);
  if (h == nullptr) return ERR_BAD_HANDLE;
  if (fileName == nullptr || *fileName == '\0') return h->lastError = ERR_BAD_ARGUMENT;
  std::FILE* f = std::fopen(fileName, "w");
  if (f == nullptr) return h->lastError = ERR_FILE_ACCESS;
  bool ok = std::fprintf(f, "# stand-in SDK configuration\ndesign = %s\n", h->design->name.c_str()) > 0;
  for (const Param& p : h->params) {
    ok = ok && std::fprintf(f, "%s = %s\n", p.name, valueText(p.value).c_str()) > 0;
  }
  ok = (std::fclose(f) == 0) && ok;
  return h->lastError = ok ? ERR_NONE : ERR_FILE_ACCESS;
}

// Bound by applets, never called: not offered by the stand-in.
int Fg_loadConfig(Fg_Struct_s*, const char*) {
  countCall(Fn::Fg_loadConfig);
  return ERR_UNSUPPORTED;
}

}  // extern "C"
