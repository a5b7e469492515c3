/*
 * Reads palette files and builds a fallback palette. ParsePalette checks the RIFF, "PAL " and
 * "data" tags and the version and count words in a 24-byte header, then copies 4-byte entries. Any
 * mismatch gives nullopt rather than a partial palette. ColorCubePalette builds 256 entries
 * without any file.
 */
#include "PaletteFile.h"

#include <cstring>

#include "CheckedFile.h"

namespace {

constexpr std::size_t kHeaderBytes = 24;
constexpr uint16_t kPaletteVersion = 0x0300;
constexpr int kMaxEntries = 256;

// Reads a little-endian 16-bit word; the header size check in ParsePalette keeps every offset used
// in range.
uint16_t Word(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

bool Tag(std::span<const uint8_t> bytes, std::size_t offset, const char* tag) {
  return std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

}  // namespace

std::optional<std::vector<TPaletteEntry>> ParsePalette(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "PAL ") || !Tag(bytes, 12, "data"))
    return std::nullopt;
  if (Word(bytes, 20) != kPaletteVersion) return std::nullopt;
  const int count = Word(bytes, 22);
  if (count < 1 || count > kMaxEntries) return std::nullopt;
  // A file that declares more entries than it holds is malformed: no entry is made up.
  if (bytes.size() < kHeaderBytes + 4 * static_cast<std::size_t>(count)) return std::nullopt;
  std::vector<TPaletteEntry> entries(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const uint8_t* e = bytes.data() + kHeaderBytes + 4 * i;
    // The four bytes go into the entry in file order.
    entries[i] = {e[0], e[1], e[2], e[3]};
  }
  return entries;
}

std::optional<std::vector<TPaletteEntry>> ReadPaletteFile(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadFileHead(file.string(), bytes, kMaxPaletteFileBytes)) return std::nullopt;
  return ParsePalette(bytes);
}

std::vector<TPaletteEntry> ColorCubePalette() {
  std::vector<TPaletteEntry> entries(kMaxEntries);
  for (int i = 0; i < kMaxEntries; ++i) {
    // The index bits split 3-3-2, each scaled to 0..255: i = 37 gives 36, 36, 85 and 0.
    entries[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(((i >> 5) & 7) * 255 / 7),
                                            static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7),
                                            static_cast<uint8_t>((i & 3) * 255 / 3), 0};
  }
  return entries;
}
