// Getting a run file's bytes into memory, and the signature check of CheckRunFile.

#include <cstdint>

#include "ByteReader.h"
#include "CheckedFile.h"
#include "RunFile.h"
#include "RunFileBytes.h"

namespace {

// CheckRunFile reads at most this many characters of line 1.
constexpr std::size_t kCheckLineLength = 77;

}  // namespace

TRunVariant RunVariant(const std::string& signature) {
  if (signature == kSignatureM301) return TRunVariant::M301;
  if (signature == kSignatureMH100) return TRunVariant::MH100;
  if (signature == kSignatureMH703) return TRunVariant::MH703;
  return TRunVariant::None;
}

bool ReadRunFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxSize) {
  return ReadRegularFile(path, bytes, maxSize) == TFileRead::frOk;
}

int CheckRunSignature(std::span<const uint8_t> bytes) {
  TByteReader in(bytes);
  std::string line;
  bool hitEnd = false;
  if (!in.ReadLine(kCheckLineLength, line, &hitEnd) || hitEnd) return kLoadNotRunFile;
  return RunVariant(line) == TRunVariant::None ? kLoadNotRunFile : 0;
}

int CheckRunFile(const std::string& path) {
  std::vector<uint8_t> head;
  // One byte past the line limit shows whether the line read stopped at its limit or at the end.
  if (!ReadFileHead(path, head, kCheckLineLength + 1)) return kLoadCannotOpen;
  return CheckRunSignature(head);
}
