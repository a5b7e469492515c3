#pragma once

// Writing a run's title, type and notes back into the header of its file, in the layout of the
// file's variant. The measurement data after the header are carried over byte for byte, and the
// file keeps its last-write time. The new file is complete on the disk before it takes the old
// one's place, so a failure at any step leaves the old file as it was.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FileReplace.h"
#include "RunData.h"

// Result codes of UpdateRunFileHeader; 0 is success.
inline constexpr int kHeaderCannotOpen = 1;         // missing, not a regular file, or read-only
inline constexpr int kHeaderNotRunFile = 2;         // the run's or the file's signature is unknown
inline constexpr int kHeaderBadLayout = 4;          // the file's header is incomplete
inline constexpr int kHeaderTextTooLong = 0x100;    // a text does not fit the variant's field
inline constexpr int kHeaderChangedOnDisk = 0x200;  // the file changed since the run was loaded
inline constexpr int kHeaderCannotWrite = 0x400;    // the new file could not be written

// The longest title and type each variant holds; 0 means no limit of the format.
struct TRunTextLimits {
  std::size_t FTitle = 0;
  std::size_t FType = 0;
};
// By the run's signature line ("M301\r\n", ...); no limits for an unknown signature.
TRunTextLimits RunTextLimits(const std::string& signature);

// Splits text at each line break (CR LF, or LF alone) into exactly `count` lines of at most
// width - 1 characters: longer lines are cut, lines after the count-th dropped, missing ones
// empty. A stray CR inside a line is dropped, since it would break a line-based header.
std::vector<std::string> SplitNoteLines(const std::string& text, std::size_t count,
                                        std::size_t width);

// The file's bytes with the run's FTitle, FType and FNotes (and, for MH703, FAltitude) in the
// header of the variant of run.FSignature. MH703: the checksum is recomputed when the run's
// checksum was valid at loading, else the old checksum bytes are kept. Returns 0 or a code.
int BuildUpdatedRunFile(std::span<const uint8_t> file, const TRunData& run,
                        std::vector<uint8_t>& updated);

// The string id that explains a nonzero code of UpdateRunFileHeader.
int HeaderUpdateTextId(int code);

// Writes the run's header texts into run.FPath. Refuses texts that do not fit and a file that
// changed on disk since it was loaded (size or last-write time against run.FFileStamp). On
// success the run's file times and stamp are those of the new file. `reason`, when given,
// receives the system's explanation of a failure.
int UpdateRunFileHeader(TRunData& run, std::string* reason = nullptr,
                        const TFileOps& ops = SystemFileOps());

// Recomputes an MH703 file's checksum and gives the file the last-write time `modified`.
// True when the file was rewritten.
bool RewriteChecksum(const std::string& path, const TFileTime& modified,
                     const TFileOps& ops = SystemFileOps());
