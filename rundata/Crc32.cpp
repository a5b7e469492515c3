/*
 * Builds a 256-entry lookup table for the reflected CRC-32 and runs bytes through it one at a
 * time. Compute is Extend starting from 0. Extend throws an int while no table exists, so Init
 * must run first; Free drops the table again. TheCrc32 keeps one calculator whose table is built
 * exactly once, on its first call.
 */
#include "Crc32.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kPolynomial = 0xEDB88320u;
constexpr std::size_t kChunk = 255;
}  // namespace

void CCrc32Dynamic::Init() {
  auto table = std::make_unique<std::array<uint32_t, 256>>();
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t entry = i;
    // Each entry is its byte after eight steps of shifting right, xoring the polynomial in
    // whenever the bit shifted out was 1.
    for (int bit = 0; bit < 8; ++bit)
      entry = (entry & 1) ? (entry >> 1) ^ kPolynomial : entry >> 1;
    (*table)[i] = entry;
  }
  FTable = std::move(table);
}

void CCrc32Dynamic::Free() {
  FTable.reset();
}

int CCrc32Dynamic::Compute(const void* data, std::size_t length, uint32_t& crc) const {
  crc = Extend(0, data, length);
  return 0;
}

uint32_t CCrc32Dynamic::Extend(uint32_t crc, const void* data, std::size_t length) const {
  if (!FTable) throw 1;
  const auto& table = *FTable;
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Inverting on entry and again on return lets a finished CRC be passed back in as crc, so
  // chunked calls chain into the CRC of the whole.
  uint32_t value = ~crc;
  // Work through a small fixed buffer in chunks, whatever the block's length; the chunking
  // does not change the result.
  uint8_t buffer[kChunk];
  while (length > 0) {
    const std::size_t count = std::min(length, kChunk);
    std::memcpy(buffer, bytes, count);
    for (std::size_t i = 0; i < count; ++i)
      value = (value >> 8) ^ table[(value ^ buffer[i]) & 0xFF];
    bytes += count;
    length -= count;
  }
  return ~value;
}

CCrc32Dynamic& TheCrc32() {
  static CCrc32Dynamic instance;
  // A static local's initialiser runs once, even under concurrent first calls.
  static const bool built = (instance.Init(), true);
  (void)built;
  return instance;
}
