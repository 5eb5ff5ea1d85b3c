// An optional trace file that the configuration-file parser can write to.
#pragma once

#include <cstdio>
#include <string>

// Appends one line per trace call to a file; nothing in the library makes one by default.
class Fg_Log {
 public:
  explicit Fg_Log(const std::string& path);
  Fg_Log(const Fg_Log&) = delete;
  Fg_Log& operator=(const Fg_Log&) = delete;
  ~Fg_Log();

  bool isOpen() const { return file != nullptr; }
  // Writes the text and a line feed; does nothing when the file could not be opened.
  void trace(const std::string& text);

 private:
  std::FILE* file;
};
