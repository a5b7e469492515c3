#pragma once

// The one way the program reads a file: run files, the units file, the palette, the settings.
// Only regular files are read (a FIFO, device or socket of that name could block for ever or
// never end), the open never waits, and no more than a given number of bytes is ever taken in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Owns a descriptor opened read-only on a regular file. Opening never blocks: O_NONBLOCK, then
// fstat on the descriptor itself, so a name swapped for a FIFO after a check cannot slip through.
class TCheckedFile {
 public:
  explicit TCheckedFile(const std::string& path);
  ~TCheckedFile();
  TCheckedFile(const TCheckedFile&) = delete;
  TCheckedFile& operator=(const TCheckedFile&) = delete;

  // False when the path is empty, missing, not a regular file or cannot be opened.
  bool IsOpen() const { return FFd >= 0; }
  // The size the file system reported at opening (0 when it said nothing useful).
  std::size_t SizeHint() const { return FSizeHint; }

  // Appends bytes until the file ends or `limit` bytes are held; false on a read error. Does
  // not trust the reported size, which may be 0 for generated files or change while reading.
  bool ReadUpTo(std::size_t limit, std::vector<std::uint8_t>& bytes);

 private:
  int FFd = -1;
  std::size_t FSizeHint = 0;
};

enum class TFileRead {
  frOk,
  frCannotOpen,  // missing, not a regular file, or not readable
  frTooLarge,    // more than maxSize bytes
  frReadError,
};

// Reads a whole regular file of at most maxSize bytes; `bytes` is empty unless frOk.
TFileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                          std::size_t maxSize);

// Reads at most maxSize bytes from the start of a regular file, whatever follows; true unless it
// cannot be opened or read.
bool ReadFileHead(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxSize);
