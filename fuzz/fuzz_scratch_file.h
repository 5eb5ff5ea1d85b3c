// Scratch files for the fuzz targets: the parsers read paths, so each input is written to one.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace kor_fuzz {

// A file of this process, made once with the given suffix and removed when the process ends;
// in memory (/dev/shm) where the host has it, for speed.
class ScratchFile {
 public:
  explicit ScratchFile(const char* suffix) {
    const char* tmp = getenv("TMPDIR");
    std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    if (tmp != nullptr && *tmp != '\0') dir = tmp;
    std::string pattern = dir + "/kor-fuzz-XXXXXX" + suffix;
    int fd = mkstemps(&pattern[0], static_cast<int>(std::string(suffix).size()));
    if (fd < 0) abort();
    close(fd);
    path = pattern;
  }
  ~ScratchFile() { unlink(path.c_str()); }

  // Replaces the file's contents with the bytes.
  void write(const uint8_t* data, size_t size) const {
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) abort();
    while (size > 0) {
      ssize_t written = ::write(fd, data, size);
      if (written <= 0) abort();
      data += written;
      size -= static_cast<size_t>(written);
    }
    close(fd);
  }

  const char* c_str() const { return path.c_str(); }

 private:
  std::string path;
};

// A property that every input must keep; a breach stops the fuzzer with a crash report.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace kor_fuzz
