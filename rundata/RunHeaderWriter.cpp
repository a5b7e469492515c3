/*
 * Rewrites a run file's header texts in the layout of its variant. UpdateRunFileHeader checks the
 * texts against RunTextLimits, opens the file through the given TFileOps, and refuses a
 * non-regular, read-only or changed file. It then reads the file whole and has BuildUpdatedRunFile
 * choose BuildM301, BuildMH100 or BuildMH703 by the run's signature; each of these copies the
 * bytes around the fields it replaces. A changed result is written through ReplaceFileContents
 * with the old last-write time, and RewriteChecksum uses the same checksum step on an MH703 file
 * alone.
 */
#include "RunHeaderWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Crc32.h"
#include "FileTimes.h"
#include "M301Format.h"
#include "MHRecords.h"
#include "RunFileBytes.h"
#include "StringIds.h"

namespace {

// M301: "<" title (38 columns) type (2 columns) ">" CR LF, and five note lines of "<" 74
// columns ">" CR LF, as the reader expects them.
constexpr std::size_t kM301TitleWidth = 38, kM301TypeWidth = 2;
constexpr std::size_t kM301NoteLines = 5, kM301NoteWidth = 74;
// MH100 fields, zero-padded.
constexpr std::size_t kMH100TitleOffset = 32, kMH100TitleSize = 40;
constexpr std::size_t kMH100TypeOffset = 72, kMH100TypeSize = 4;
constexpr std::size_t kMH100NotesOffset = 76, kMH100NotesSize = 376;
// MH703 header fields.
constexpr std::size_t kMH703TitleLengthOffset = 32, kMH703NotesLengthOffset = 36;
constexpr std::size_t kMH703TypeOffset = 40, kMH703TypeChars = 3;
constexpr std::size_t kMH703AltitudeOffset = 44;

// Cuts the text or pads it with spaces to exactly width characters, so Padded("Run 4", 38) is "Run
// 4" followed by 33 spaces and every M301 line keeps its fixed length.
std::string Padded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

void Append(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Copies text into a zero-padded field of `size` bytes (no terminator when it fills the field).
void PutField(std::vector<uint8_t>& out, std::size_t offset, std::size_t size,
              const std::string& text) {
  std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(offset), size, uint8_t{0});
  std::copy_n(text.begin(), std::min(size, text.size()),
              out.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Stores the value little-endian, so 0x01020304 becomes the bytes 04 03 02 01; out must already
// reach offset+3.
void PutU32(std::vector<uint8_t>& out, std::size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[offset + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Reads the bytes little-endian, the inverse of PutU32: the highest byte is shifted in first, so
// 01 00 00 00 gives 1.
uint32_t GetU32(std::span<const uint8_t> bytes, std::size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

// The offset just past the line starting at pos (past its LF, or the end of the bytes).
std::size_t LineEnd(std::span<const uint8_t> bytes, std::size_t pos) {
  const auto it = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(), '\n');
  return it == bytes.end() ? bytes.size() : static_cast<std::size_t>(it - bytes.begin()) + 1;
}

bool LineIs(std::span<const uint8_t> bytes, std::size_t begin, std::size_t end,
            std::string_view text) {
  return end - begin == text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(begin));
}

bool StartsWith(std::span<const uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin());
}

// The checksum field is zeroed before the CRC of the whole file is taken, so its old value never
// enters the sum; the result is then stored in that field.
void SetMH703Checksum(std::vector<uint8_t>& file) {
  PutU32(file, kMH703ChecksumOffset, 0);
  uint32_t crc = 0;
  TheCrc32().Compute(file.data(), file.size(), crc);
  PutU32(file, kMH703ChecksumOffset, crc);
}

// The title line replaces line 2 and the five note lines replace the lines after "<NOTES>", each
// whole whatever its old length: lines of another length are not overwritten in place, so
// nothing after them moves into or out of the text part. The search for "<NOTES>" ends at
// "<RUN_DATA>", after which the bytes are binary.
int BuildM301(std::span<const uint8_t> file, const TRunData& run, std::vector<uint8_t>& out) {
  const std::size_t titleBegin = LineEnd(file, 0);
  const std::size_t titleEnd = LineEnd(file, titleBegin);
  out.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(titleBegin));
  Append(out,
         "<" + Padded(run.FTitle, kM301TitleWidth) + Padded(run.FType, kM301TypeWidth) + ">\r\n");

  std::size_t pos = titleEnd;
  bool notesFound = false;
  // Lines between the title and "<NOTES>" are copied unchanged, the "<NOTES>" line included,
  // because pos has already moved past it when the loop stops.
  while (pos < file.size() && !notesFound) {
    const std::size_t end = LineEnd(file, pos);
    if (LineIs(file, pos, end, kM301RunData)) break;
    notesFound = LineIs(file, pos, end, kM301Notes);
    pos = end;
  }
  out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(titleEnd),
             file.begin() + static_cast<std::ptrdiff_t>(pos));
  if (!notesFound) {
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(pos), file.end());
    return 0;
  }
  std::size_t notesEnd = pos;
  // Skips up to five old note lines, fewer when "<RUN_DATA>" or the end comes first, so short or
  // missing notes are still replaced by five new lines.
  for (std::size_t line = 0; line < kM301NoteLines && notesEnd < file.size(); ++line) {
    const std::size_t end = LineEnd(file, notesEnd);
    if (LineIs(file, notesEnd, end, kM301RunData)) break;
    notesEnd = end;
  }
  for (const std::string& line : SplitNoteLines(run.FNotes, kM301NoteLines, kM301NoteWidth))
    Append(out, "<" + Padded(line, kM301NoteWidth) + ">\r\n");
  out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(notesEnd), file.end());
  return 0;
}

int BuildMH100(std::span<const uint8_t> file, const TRunData& run, std::vector<uint8_t>& out) {
  // The MH100 fields sit at fixed offsets inside the header, so the file keeps its size; a file
  // shorter than the header is refused.
  if (file.size() < kMH100HeaderSize) return kHeaderBadLayout;
  out.assign(file.begin(), file.end());
  PutField(out, kMH100TitleOffset, kMH100TitleSize, run.FTitle);
  PutField(out, kMH100TypeOffset, kMH100TypeSize, run.FType);
  PutField(out, kMH100NotesOffset, kMH100NotesSize, run.FNotes);
  return 0;
}

int BuildMH703(std::span<const uint8_t> file, const TRunData& run, std::vector<uint8_t>& out) {
  if (file.size() < kMH703HeaderSize) return kHeaderBadLayout;
  // The lengths are widened to 64 bits so that two values near 2^32 cannot wrap in the sum and
  // pass the size check.
  const uint64_t titleLength = GetU32(file, kMH703TitleLengthOffset);
  const uint64_t notesLength = GetU32(file, kMH703NotesLengthOffset);
  if (kMH703HeaderSize + titleLength + notesLength > file.size()) return kHeaderBadLayout;
  if (run.FTitle.size() > UINT32_MAX || run.FNotes.size() > UINT32_MAX) return kHeaderTextTooLong;
  const std::size_t restBegin = kMH703HeaderSize + titleLength + notesLength;

  out.assign(file.begin(), file.begin() + kMH703HeaderSize);
  PutU32(out, kMH703TitleLengthOffset, static_cast<uint32_t>(run.FTitle.size()));
  PutU32(out, kMH703NotesLengthOffset, static_cast<uint32_t>(run.FNotes.size()));
  // At most three type characters go into a four-byte field, so at least one zero byte ends the
  // field.
  PutField(out, kMH703TypeOffset, kMH703TypeChars + 1, run.FType.substr(0, kMH703TypeChars));
  // The altitude is stored as 16 bits, low byte first, and a negative value wraps: -100 becomes
  // 0xFF9C, written as 9C FF.
  const auto altitude = static_cast<uint16_t>(run.FAltitude);
  out[kMH703AltitudeOffset] = static_cast<uint8_t>(altitude);
  out[kMH703AltitudeOffset + 1] = static_cast<uint8_t>(altitude >> 8);
  Append(out, run.FTitle);
  Append(out, run.FNotes);
  out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(restBegin), file.end());
  // A file whose checksum was already wrong keeps its old checksum bytes, and so stays marked.
  if (!(run.FFlags & kFlagChecksumMismatch)) SetMH703Checksum(out);
  return 0;
}

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Reads the whole open file, at most kMaxRunFileSize bytes.
bool ReadAll(int fd, std::vector<uint8_t>& bytes) {
  // Grows the buffer by 64 KiB, reads into the new tail and shrinks the buffer to what read
  // returned, retrying a read that EINTR interrupted. The size check comes before each read, so a
  // longer file fails with EFBIG at most one chunk past the limit.
  bytes.clear();
  constexpr std::size_t kChunk = 64 * 1024;
  while (true) {
    const std::size_t old = bytes.size();
    if (old > kMaxRunFileSize) {
      errno = EFBIG;
      return false;
    }
    bytes.resize(old + kChunk);
    const ssize_t got = ::read(fd, bytes.data() + old, kChunk);
    if (got < 0 && errno == EINTR) {
      bytes.resize(old);
      continue;
    }
    bytes.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0) return false;
    if (got == 0) return true;
  }
}

// Owns one descriptor and closes it on every return path of UpdateRunFileHeader; a negative value
// is never closed.
class TFd {
 public:
  explicit TFd(int fd) : FFd(fd) {}
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

void SetReason(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
}

}  // namespace

TRunTextLimits RunTextLimits(const std::string& signature) {
  switch (RunVariant(signature)) {
    case TRunVariant::M301:
      return {kM301TitleWidth, kM301TypeWidth};
    case TRunVariant::MH100:
      return {kMH100TitleSize, kMH100TypeSize};
    case TRunVariant::MH703:
      // MH703 stores the title's length as a 32-bit count, so the format sets no title limit; the
      // type's three characters sit in a four-byte field.
      return {0, kMH703TypeChars};
    case TRunVariant::None:
      break;
  }
  return {};
}

std::vector<std::string> SplitNoteLines(const std::string& text, std::size_t count,
                                        std::size_t width) {
  std::vector<std::string> lines(count);
  // One place is kept back from width, so each line padded to width ends in at least one space:
  // width 74 allows 73 characters.
  const std::size_t limit = width > 0 ? width - 1 : 0;
  std::size_t pos = 0;
  // Once pos passes the end of the text the split stops and the remaining lines stay empty, so
  // "a\r\nb" with count 5 gives "a", "b" and three empty lines.
  for (std::size_t line = 0; line < count && pos <= text.size(); ++line) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(pos, end - pos);
    std::erase(piece, '\r');
    lines[line] = piece.substr(0, limit);
    pos = end + 1;
  }
  return lines;
}

// The bits are tested in a fixed order, so the first set bit in that order picks the text; a code
// with none of these bits gets the cannot-open text.
int HeaderUpdateTextId(int code) {
  if (code & kHeaderChangedOnDisk) return kStrHeaderChangedOnDisk;
  if (code & kHeaderTextTooLong) return kStrHeaderTextTooLong;
  if (code & kHeaderCannotWrite) return kStrHeaderCannotWrite;
  if (code & kHeaderBadLayout) return kStrHeaderBadLayout;
  if (code & kHeaderNotRunFile) return kStrHeaderNotRunFile;
  return kStrHeaderCannotOpen;
}

int BuildUpdatedRunFile(std::span<const uint8_t> file, const TRunData& run,
                        std::vector<uint8_t>& updated) {
  updated.clear();
  const TRunVariant variant = RunVariant(run.FSignature);
  // The file must still be of the run's variant: its first line is the run's signature.
  if (variant == TRunVariant::None || !StartsWith(file, run.FSignature)) return kHeaderNotRunFile;
  switch (variant) {
    case TRunVariant::M301:
      return BuildM301(file, run, updated);
    case TRunVariant::MH100:
      return BuildMH100(file, run, updated);
    case TRunVariant::MH703:
      return BuildMH703(file, run, updated);
    case TRunVariant::None:
      break;
  }
  return kHeaderNotRunFile;
}

int UpdateRunFileHeader(TRunData& run, std::string* reason, const TFileOps& ops) {
  SetReason(reason, {});
  const TRunVariant variant = RunVariant(run.FSignature);
  if (variant == TRunVariant::None) return kHeaderNotRunFile;
  // Limits of 0 are skipped. MH703 types are not checked here, because BuildMH703 cuts them to
  // three characters.
  const TRunTextLimits limits = RunTextLimits(run.FSignature);
  // A longer M301 title or type would run into the next line; the MH100 fields have fixed sizes.
  if ((limits.FTitle && run.FTitle.size() > limits.FTitle) ||
      (variant != TRunVariant::MH703 && limits.FType && run.FType.size() > limits.FType) ||
      (variant == TRunVariant::M301 && (HasLineBreak(run.FTitle) || HasLineBreak(run.FType)))) {
    SetReason(reason, "this file holds a title of at most " + std::to_string(limits.FTitle) +
                          " and a type of at most " + std::to_string(limits.FType) +
                          " characters, on one line");
    return kHeaderTextTooLong;
  }

  const TFd file(ops.OpenExisting(run.FPath));
  if (file.Get() < 0) {
    SetReason(reason, std::strerror(errno));
    return kHeaderCannotOpen;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetReason(reason, "not a regular file");
    return kHeaderCannotOpen;
  }
  // Write permission for nobody marks a read-only file, even for a user whose rights would
  // let the open above or the rename pass.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    SetReason(reason, "the file is read-only");
    return kHeaderCannotOpen;
  }
  // The stamp is taken from the open descriptor and compared only when the run recorded one at
  // loading; with an unknown stamp the update goes on.
  const TFileStamp now{true, static_cast<uint64_t>(info.st_size),
                       static_cast<int64_t>(info.st_mtim.tv_sec),
                       static_cast<uint32_t>(info.st_mtim.tv_nsec)};
  if (run.FFileStamp.FKnown && !(now == run.FFileStamp)) {
    SetReason(reason, "the file changed on disk since it was loaded");
    return kHeaderChangedOnDisk;
  }
  std::vector<uint8_t> bytes;
  if (!ReadAll(file.Get(), bytes)) {
    SetReason(reason, std::strerror(errno));
    return kHeaderCannotOpen;
  }
  std::vector<uint8_t> updated;
  if (const int code = BuildUpdatedRunFile(bytes, run, updated); code != 0) return code;
  // An unchanged result writes nothing, so the file and its last-write time stay untouched; a
  // change is written with the last-write time read above.
  if (updated != bytes) {
    std::string why;
    if (!ReplaceFileContents(run.FPath, updated, {now.FSeconds, now.FNanoseconds}, why, ops)) {
      SetReason(reason, why);
      return kHeaderCannotWrite;
    }
  }
  ReadFileTimes(run.FPath, run);
  return 0;
}

bool RewriteChecksum(const std::string& path, const TFileTime& modified, const TFileOps& ops) {
  std::vector<uint8_t> bytes;
  // Any readable file at least one MH703 header long is accepted; its checksum is recomputed over
  // the whole content, and the file is rewritten with the given time.
  if (!ReadRunFileBytes(path, bytes) || bytes.size() < kMH703HeaderSize) return false;
  SetMH703Checksum(bytes);
  std::string reason;
  return ReplaceFileContents(path, bytes, modified, reason, ops);
}
