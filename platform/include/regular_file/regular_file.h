// The one way the readers open a file: only a regular file, and never an open that can block.
// The libraries' readers and the host tool's script reader share it; it needs nothing but the C
// library, so neither side depends on the other for it.
#pragma once

#include <cstdio>

namespace kor {

// What a path names for a reader.
enum class FileKind {
  kMissing,     // nothing there, or nothing that opens for reading
  kRegular,     // a regular file that opens for reading
  kNotRegular,  // a named pipe, a device, a directory, a socket (also through a symbolic link)
};

// Looks at the path without reading from it: a path that names no regular file is never
// opened, and the open of a regular file is non-blocking and checked again on its descriptor.
FileKind fileKind(const char* path);

// Opens the path as fileKind checks it ("r" when read-only, else "r+"); null unless the path
// names a regular file that opens so.
FILE* openRegularFile(const char* path, bool readOnly);

}  // namespace kor
