// Opening a file for reading only when it is a regular file, without ever blocking.
#include "regular_file/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kor {

namespace {

// A descriptor of the path when it names a regular file, else -1 with `kind` telling why. The
// name is looked at first, so that a pipe or device is never opened; the open itself does not
// wait for a pipe's writer, and the descriptor is checked again in case the name was replaced.
int openRegular(const char* path, int access, FileKind& kind) {
  kind = FileKind::kMissing;
  struct stat info;
  if (path == nullptr || stat(path, &info) != 0) return -1;
  if (!S_ISREG(info.st_mode)) {
    kind = FileKind::kNotRegular;
    return -1;
  }
  const int fd = open(path, access | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    kind = FileKind::kNotRegular;
    return -1;
  }
  // Reads of a regular file never wait; the flag goes so that the stream behaves as fopen's.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  kind = FileKind::kRegular;
  return fd;
}

}  // namespace

FileKind fileKind(const char* path) {
  FileKind kind = FileKind::kMissing;
  const int fd = openRegular(path, O_RDONLY, kind);
  if (fd >= 0) close(fd);
  return kind;
}

FILE* openRegularFile(const char* path, bool readOnly) {
  FileKind kind = FileKind::kMissing;
  const int fd = openRegular(path, readOnly ? O_RDONLY : O_RDWR, kind);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, readOnly ? "r" : "r+");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace kor
