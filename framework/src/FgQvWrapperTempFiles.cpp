// Temporary files: the exported mkstemps rule and the two helpers of FgQvWrapper built on it.
#include <fcntl.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/FgQvWrapper.h"

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kLetterCount = 62;
constexpr int kTries = kLetterCount * kLetterCount * kLetterCount;  // 238328
constexpr uint64_t kStepAfterFailure = 7777;

// Process-wide: every call moves it on by the uptime, every try whose name exists by 7777.
std::atomic<uint64_t> counter{0};

int openFile(const char* path, int flags, int mode) {
  return open(path, flags, static_cast<mode_t>(mode));
}

}  // namespace

namespace kor {

int makeTempFile(char* pattern, int suffixLength, int mode) {
  return makeTempFile(pattern, suffixLength, mode, &openFile);
}

int makeTempFile(char* pattern, int suffixLength, int mode, TempFileOpen openName) {
  if (pattern == nullptr || suffixLength < 0) {
    return -1;
  }
  const std::size_t length = std::strlen(pattern);
  const std::size_t suffix = static_cast<std::size_t>(suffixLength);
  if (length < suffix + 6) {
    return -1;
  }
  char* letters = pattern + length - suffix - 6;
  if (std::memcmp(letters, "XXXXXX", 6) != 0) {
    return -1;
  }
  struct sysinfo info {};
  sysinfo(&info);
  uint64_t value = counter.fetch_add(static_cast<uint64_t>(static_cast<int64_t>(info.uptime))) +
                   static_cast<uint64_t>(static_cast<int64_t>(info.uptime));
  for (int attempt = 0; attempt < kTries; ++attempt) {
    uint64_t v = value;
    for (int i = 0; i < 6; ++i) {
      letters[i] = kLetters[v % kLetterCount];
      v /= kLetterCount;
    }
    const int fd = openName(pattern, O_RDWR | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
      return fd;
    }
    // Only a name that exists is worth another; a missing or unwritable folder stays so.
    if (errno != EEXIST) {
      break;
    }
    value = counter.fetch_add(kStepAfterFailure) + kStepAfterFailure;
  }
  pattern[0] = '\0';
  return -1;
}

}  // namespace kor

char* FgQvWrapper::createTempFile() {
  constexpr char kPattern[] = "/tmp/coef-XXXXXX.tiff";
  char* name = new char[32];
  std::snprintf(name, 32, "%s", kPattern);
  const int fd = kor::makeTempFile(name, 5);
  if (fd < 0) {
    delete[] name;
    return nullptr;
  }
  close(fd);
  return name;
}

void FgQvWrapper::deleteTempFile(char* name) {
  if (name != nullptr) {
    unlink(name);
    delete[] name;
  }
}
