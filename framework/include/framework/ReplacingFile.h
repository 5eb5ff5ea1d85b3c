// A file written beside the one it replaces and renamed into place only once all of it was written.
#pragma once

#include <cstdio>
#include <string>

// The one way a save writes its file, so that a refused or failed save never damages the file it
// was to replace: the new contents go to a file of their own in the target's folder (named "."
// + six letters + "." + the target's name, so that it keeps the target's extension), which is
// flushed, closed and renamed over the target only when everything was written. A target that is
// a symbolic link is replaced where the link points. The new file takes the permissions of the
// file it replaces, else those a new file gets.
//
// open() is the only step that touches the target's folder; until commit() succeeds the target
// stays as it was, and an unfinished file is removed by discard() and by the destructor.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();  // discards an unfinished file
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Makes the new file beside `path` and opens it for buffered writing; false (nothing made) for
  // a null or empty path, a target that exists and is no regular file or is not writable, or a
  // folder in which no file can be made. An unfinished file of an earlier open is discarded
  // first.
  bool open(const char* path);
  bool isOpen() const { return !temporary_.empty(); }

  // The stream to write to, while open and not handed over by name.
  FILE* stream() const { return stream_; }
  // For a writer that opens the file by its name: closes the stream and gives the new file's
  // name (null when nothing is open). The writer closes it again before commit().
  const char* nameForWriter();

  // Flushes and closes the new file and renames it over the target. False when a step
  // fails: the new file is removed and the target stays as it was.
  bool commit();
  // Removes the new file; the target stays as it was.
  void discard();

 private:
  FILE* stream_ = nullptr;
  std::string target_;
  std::string temporary_;
};
