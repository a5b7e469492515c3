#pragma once

// Replacing a file's contents so that a failure at any moment leaves either the old file or the
// new one, never a mix or nothing: the new bytes go to a file beside the old one in the same
// folder, are flushed to the disk, and only then renamed over the old name.

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The file-system calls of a replacement, one virtual per step so that a test can make any step
// fail. Every call reports failure the POSIX way (-1 or false) with errno set.
class TFileOps {
 public:
  virtual ~TFileOps() = default;
  // Opens an existing file for reading and writing (the check that the user may change it).
  virtual int OpenExisting(const std::string& path) const;
  // Creates a new file from a mkstemp template (its XXXXXX replaced by the name chosen).
  virtual int CreateTemporary(std::string& pathTemplate) const;
  virtual ssize_t Write(int fd, const void* data, std::size_t size) const;
  // Forces the written bytes to the disk.
  virtual bool Flush(int fd) const;
  virtual bool Rename(const std::string& from, const std::string& to) const;
};

// Plain POSIX calls.
const TFileOps& SystemFileOps();

// A file's last-write time, kept across a rewrite.
struct TFileTime {
  int64_t FSeconds = 0;
  uint32_t FNanoseconds = 0;
};

// Writes `bytes` as the new contents of the existing file `path` (a symbolic link is followed
// and its target replaced), with the old file's permission bits and the given last-write time.
// On failure the old file is untouched, no stray file is left, and `reason` tells why.
bool ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes,
                         const TFileTime& modified, std::string& reason,
                         const TFileOps& ops = SystemFileOps());
