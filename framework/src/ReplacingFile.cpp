// A file written beside the one it replaces and renamed into place only once all of it was written.
#include "framework/ReplacingFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "framework/FgQvWrapper.h"

namespace {

// The file a save replaces: the path itself, or the file a symbolic link there points at.
std::string resolvedTarget(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

ReplacingFile::~ReplacingFile() {
  discard();
}

bool ReplacingFile::open(const char* path) {
  discard();
  if (path == nullptr || *path == '\0') return false;
  const std::string target = resolvedTarget(path);
  struct stat existing;
  const bool exists = stat(target.c_str(), &existing) == 0;
  // A file that could not be opened for writing is not replaced either.
  if (exists && (!S_ISREG(existing.st_mode) || access(target.c_str(), W_OK) != 0)) return false;
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty()) return false;

  std::string temporary = folder + ".XXXXXX." + name;
  const int fd = kor::makeTempFile(temporary.data(), static_cast<int>(name.size() + 1), 0666);
  if (fd < 0) return false;
  if (exists) fchmod(fd, existing.st_mode & 07777);
  stream_ = fdopen(fd, "w");
  if (stream_ == nullptr) {
    ::close(fd);
    unlink(temporary.c_str());
    return false;
  }
  target_ = target;
  temporary_ = temporary;
  return true;
}

const char* ReplacingFile::nameForWriter() {
  if (!isOpen()) return nullptr;
  if (stream_ != nullptr) {
    fclose(stream_);
    stream_ = nullptr;
  }
  return temporary_.c_str();
}

bool ReplacingFile::commit() {
  if (!isOpen()) return false;
  // A file written by name was closed by its writer, which reported how that went.
  bool written = true;
  if (stream_ != nullptr) {
    written = fflush(stream_) == 0 && ferror(stream_) == 0;
    written = fclose(stream_) == 0 && written;
    stream_ = nullptr;
  }
  const bool replaced = written && rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!replaced) unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
  return replaced;
}

void ReplacingFile::discard() {
  if (stream_ != nullptr) {
    fclose(stream_);
    stream_ = nullptr;
  }
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  target_.clear();
}
