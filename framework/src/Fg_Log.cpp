// An optional trace file that the configuration-file parser can write to.
#include "framework/Fg_Log.h"

Fg_Log::Fg_Log(const std::string& path) : file(std::fopen(path.c_str(), "a")) {}

Fg_Log::~Fg_Log() {
  if (file != nullptr) {
    std::fclose(file);
  }
}

void Fg_Log::trace(const std::string& text) {
  if (file == nullptr) {
    return;
  }
  std::fwrite(text.data(), 1, text.size(), file);
  std::fputc('\n', file);
  std::fflush(file);
}
