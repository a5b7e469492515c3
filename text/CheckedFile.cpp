#include "CheckedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

TCheckedFile::TCheckedFile(const std::string& path) {
  if (path.empty()) return;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. On a
  // regular file the flag changes nothing.
  FFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (FFd < 0) return;
  struct stat info {};
  if (::fstat(FFd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(FFd);
    FFd = -1;
    return;
  }
  FSizeHint = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

TCheckedFile::~TCheckedFile() {
  if (FFd >= 0) ::close(FFd);
}

bool TCheckedFile::ReadUpTo(std::size_t limit, std::vector<std::uint8_t>& bytes) {
  if (FFd < 0) return false;
  constexpr std::size_t kChunk = 64 * 1024;
  // Room for the size seen at opening and one byte more, so a file that keeps its size is read
  // without growing the buffer.
  bytes.reserve(std::min(limit, bytes.size() + FSizeHint + 1));
  while (bytes.size() < limit) {
    const std::size_t old = bytes.size();
    const std::size_t room = bytes.capacity() > old ? bytes.capacity() - old : kChunk;
    const std::size_t want = std::min(room, limit - old);
    bytes.resize(old + want);
    const ssize_t got = ::read(FFd, bytes.data() + old, want);
    if (got < 0 && errno == EINTR) {
      bytes.resize(old);
      continue;
    }
    if (got <= 0) {
      bytes.resize(old);
      return got == 0;
    }
    bytes.resize(old + static_cast<std::size_t>(got));
  }
  return true;
}

TFileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                          std::size_t maxSize) {
  bytes.clear();
  TCheckedFile file(path);
  if (!file.IsOpen()) return TFileRead::frCannotOpen;
  // A file larger than allowed is refused before anything is read.
  if (file.SizeHint() > maxSize) return TFileRead::frTooLarge;
  // One byte more than allowed tells an oversized file from one of exactly maxSize bytes.
  const std::size_t limit = maxSize < SIZE_MAX ? maxSize + 1 : maxSize;
  TFileRead result = TFileRead::frOk;
  if (!file.ReadUpTo(limit, bytes))
    result = TFileRead::frReadError;
  else if (bytes.size() > maxSize)
    result = TFileRead::frTooLarge;
  if (result != TFileRead::frOk) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return result;
}

bool ReadFileHead(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxSize) {
  bytes.clear();
  TCheckedFile file(path);
  if (!file.IsOpen() || !file.ReadUpTo(maxSize, bytes)) {
    bytes.clear();
    return false;
  }
  return true;
}
