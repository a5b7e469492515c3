// Reading and writing "SelectedUnits.cfg". Every field is encoded byte by byte in little-endian
// order, so the file is the same whatever the host's byte order or struct layout.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "CheckedFile.h"
#include "Units.h"

namespace {

constexpr std::size_t kCountSize = 4;
constexpr std::size_t kMaxFileBytes = kCountSize + kUnitKindCount * kSelectedUnitsRecordSize;

uint32_t GetU32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint64_t GetU64(const unsigned char* p) {
  return uint64_t{GetU32(p)} | uint64_t{GetU32(p + 4)} << 32;
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU64(std::string& out, uint64_t v) {
  PutU32(out, static_cast<uint32_t>(v));
  PutU32(out, static_cast<uint32_t>(v >> 32));
}

std::string FileNameOrDefault(const std::string& fileName) {
  return fileName.empty() ? std::string(kSelectedUnitsFileName) : fileName;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// The rename itself is made durable by syncing the folder that holds the name.
void SyncFolderOf(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ParseSelectedUnits(std::string_view bytes, TUnitTable& table) {
  table.clear();
  if (bytes.size() < kCountSize) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const uint32_t count = GetU32(data);
  // Bound the count before any arithmetic with it: at most one unit per kind.
  if (count == 0 || count > static_cast<uint32_t>(kUnitKindCount)) return false;
  if (bytes.size() < kCountSize + count * kSelectedUnitsRecordSize) return false;

  TUnitTable units;
  units.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* record = data + kCountSize + i * kSelectedUnitsRecordSize;
    const auto kind = static_cast<int32_t>(GetU32(record));
    const auto fid = static_cast<int32_t>(GetU32(record + 4));
    const auto multiplier = std::bit_cast<double>(GetU64(record + 8));
    const auto offset = std::bit_cast<double>(GetU64(record + 16));
    if (!std::isfinite(multiplier) || !std::isfinite(offset)) return false;
    if (fid < 0 || fid >= kCatalogueSize) return false;
    TUnit unit = CatalogueUnit(fid);
    if (unit.FKind != kind || kind != static_cast<int32_t>(i)) return false;
    // The stored name is kept as its bytes: up to 31 of them, ending at the first zero.
    const char* name = reinterpret_cast<const char*>(record + 24);
    unit.FName.assign(name, std::find(name, name + kUnitNameSize - 1, '\0'));
    units.push_back(std::move(unit));
  }
  table = std::move(units);
  return true;
}

bool FormatSelectedUnits(const TUnitTable& table, std::string& bytes) {
  bytes.clear();
  if (!IsValidUnitSelection(table)) return false;
  bytes.reserve(kCountSize + table.size() * kSelectedUnitsRecordSize);
  PutU32(bytes, static_cast<uint32_t>(table.size()));
  for (const TUnit& unit : table) {
    PutU32(bytes, static_cast<uint32_t>(unit.FKind));
    PutU32(bytes, static_cast<uint32_t>(unit.FID));
    PutU64(bytes, std::bit_cast<uint64_t>(unit.FMultiplier));
    PutU64(bytes, std::bit_cast<uint64_t>(unit.FOffset));
    std::string name = unit.FName.substr(0, kUnitNameSize - 1);
    name.resize(kUnitNameSize, '\0');  // zero-padded; the last byte is always 0
    bytes += name;
  }
  return true;
}

bool ReadSelectedUnits(const std::string& fileName, TUnitTable& table) {
  table.clear();
  // Nothing past the largest valid file matters, so no more than that is ever read.
  std::vector<std::uint8_t> bytes;
  if (!ReadFileHead(FileNameOrDefault(fileName), bytes, kMaxFileBytes)) return false;
  return ParseSelectedUnits(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), table);
}

bool WriteSelectedUnits(const std::string& fileName, const TUnitTable& table) {
  std::string bytes;
  if (!FormatSelectedUnits(table, bytes)) return false;
  const std::string target = FileNameOrDefault(fileName);
  // A temporary name of its own beside the file: two windows saving at once each write their
  // own, and the rename puts one whole file in place.
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes);
  // On disk before the rename: after a crash the name holds the old file or the new one,
  // never an empty one.
  written = ::fsync(fd) == 0 && written;
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(target);
  return true;
}
