#include "Crc32.h"

#include <zlib.h>

int CCrc32Dynamic::Compute(const void* data, std::size_t length, uint32_t& crc) const {
  crc = Extend(0, data, length);
  return 0;
}

uint32_t CCrc32Dynamic::Extend(uint32_t crc, const void* data, std::size_t length) const {
  if (!FReady) throw 1;
  // zlib computes the same reflected CRC-32 with slicing tables, several times faster than a
  // byte at a time; its running value is the finished CRC of what came before, as ours is.
  return static_cast<uint32_t>(
      crc32_z(crc, static_cast<const Bytef*>(data), static_cast<z_size_t>(length)));
}

CCrc32Dynamic& TheCrc32() {
  static CCrc32Dynamic instance = [] {
    CCrc32Dynamic ready;
    ready.Init();
    return ready;
  }();
  return instance;
}
