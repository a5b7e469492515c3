// Writing title, type and notes back into run files of the three variants: what the reader gets
// back, the data bytes after the header, the time stamp, and the old file surviving every kind
// of failure.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "FileReplace.h"
#include "MHRecords.h"
#include "RunFile.h"
#include "RunFileBytes.h"
#include "RunHeaderWriter.h"
#include "RunReaderFixtures.h"
#include "RunSynth.h"
#include "TestSupport.h"

namespace {

using namespace reader_test;

// A last-write time well in the past, with nanoseconds, that every update must keep.
constexpr struct timespec kOldTime = {1577934245, 123456789};

// The whole file as bytes, for comparing before and after an update.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct timespec ModifiedTime(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mtim;
}

// Sets access and modification times alike; an ASSERT inside this void helper returns only from
// the helper, not from the test.
void SetModifiedTime(const std::filesystem::path& path, const struct timespec& time) {
  const struct timespec times[2] = {time, time};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Where the measurement data start: after "<RUN_DATA>" CR LF, the 454-byte MH100 header, or the
// MH703 header with its title and notes.
std::size_t DataStart(const std::vector<uint8_t>& bytes) {
  // M301 files are text, and their data start 12 bytes past the marker, the length of "<RUN_DATA>"
  // plus CR LF. With no marker the whole file counts as header, so DataBytes is empty.
  if (bytes.size() >= 5 && std::equal(bytes.begin(), bytes.begin() + 5, "M301\r")) {
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t marker = text.find("<RUN_DATA>\r\n");
    return marker == std::string::npos ? bytes.size() : marker + 12;
  }
  // A file at least as long as an MH703 header whose third byte is '1' is taken as MH100, whose
  // header has a fixed size.
  if (bytes.size() >= kMH703HeaderSize && bytes[2] == '1') return kMH100HeaderSize;
  // Otherwise the title and notes lengths are read as 32-bit host-order values at offsets 32 and
  // 36; lengths of 8 and 10 put the data 18 bytes past kMH703HeaderSize.
  uint32_t title = 0, notes = 0;
  std::memcpy(&title, bytes.data() + 32, 4);
  std::memcpy(&notes, bytes.data() + 36, 4);
  return kMH703HeaderSize + title + notes;
}

std::vector<uint8_t> DataBytes(const std::vector<uint8_t>& bytes) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(DataStart(bytes)), bytes.end()};
}

// Title, type and notes are overwritten so that every case starts from the same known texts,
// whatever the synthesiser wrote.
TSynthRun SampleRun(TSynthVariant variant) {
  TSynthRun run =
      variant == TSynthVariant::M301 ? M301Run(60) : MHRun({EvenDrum(60, 5000)}, variant);
  run.FTitle = "Baseline";
  run.FType = "WO";
  run.FNotes = "0123456789";
  return run;
}

// A run file written to a fresh folder, loaded, with an old time stamp.
struct TLoadedRun {
  // FDir is declared before FPath, so the folder exists by the time FPath is built from it in the
  // initializer list.
  tw_test::TTempDir FDir;
  std::filesystem::path FPath;
  TRunData FRun;
  std::vector<uint8_t> FBytes;

  explicit TLoadedRun(const TSynthRun& spec) : FPath(FDir / "pull.DRF") {
    WriteRunFile(spec, FPath);
    ::chmod(FPath.c_str(), 0640);
    // Set before loading, so the run is loaded from a file with kOldTime; changing the time
    // afterwards makes the update refuse (see changed_on_disk_time).
    SetModifiedTime(FPath, kOldTime);
    FBytes = ReadBytes(FPath);
    const uint16_t code = LoadFileData(FPath.string(), FRun, TUnitTable{});
    // Only the low byte must be zero, so runs with a bad checksum still count as loaded.
    EXPECT_EQ(code & 0xFF, 0);
  }
  void ExpectUntouched() const {
    EXPECT_EQ(ReadBytes(FPath), FBytes);
    EXPECT_EQ(ModifiedTime(FPath).tv_sec, kOldTime.tv_sec);
    EXPECT_EQ(ModifiedTime(FPath).tv_nsec, kOldTime.tv_nsec);
    // No unfinished new file is left beside the run.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.Path()), {}), 1);
  }
};

// 100 characters, longer than any note line or notes field written back here, so it is always cut.
const std::string kLongLine(100, 'a');

struct TUpdateCase {
  const char* FName;
  TSynthVariant FVariant;
  bool FShortNoteLines = false;  // M301 note lines shorter than the 78 columns written back
  bool FBadChecksum = false;
  std::string FTitle, FType, FNotes;
  std::string FExpectTitle, FExpectNotes;
  // New file size minus old, in bytes.
  std::ptrdiff_t FSizeChange = 0;
};

TEST(RunHeaderWriter, WritesTextsAndKeepsDataTimeAndPermissions) {
  // Six lines with a first line of 100 characters: M301 keeps five lines and cuts the first to 73
  // characters, as m301Notes expects.
  const std::string sixLines = kLongLine + "\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix";
  const std::string m301Notes = std::string(73, 'a') + "\r\ntwo\r\nthree\r\nfour\r\nfive";
  const std::string thirty(30, 'n');
  // "Dyno pull1" has 10 characters and is padded with 28 spaces to M301's 38-character title.
  // Short note lines grow the file by 5 * 78 - (5 + 4 * 4) = 390 - 21 = 369 bytes. MH703 notes of
  // 30 characters instead of 10 add 20 bytes, and title "B" instead of "Baseline" removes 7.
  const TUpdateCase cases[] = {
      {"m301_title_padded_notes_cut", TSynthVariant::M301, false, false, "Dyno pull1", "AB",
       sixLines, "Dyno pull1" + std::string(28, ' '), m301Notes, 0},
      {"m301_short_note_lines_keep_data", TSynthVariant::M301, true, false, "Dyno pull1", "AB",
       "one\ntwo", "Dyno pull1" + std::string(28, ' '), "one\r\ntwo", 5 * 78 - (5 + 4 * 4)},
      {"mh100_fields", TSynthVariant::MH100, false, false, "Dyno pull1", "AB", "one\r\ntwo",
       "Dyno pull1", "one\r\ntwo", 0},
      {"mh100_notes_cut_to_field", TSynthVariant::MH100, false, false, "T", "A",
       std::string(400, 'x'), "T", std::string(376, 'x'), 0},
      {"mh703_notes_grow_by_20", TSynthVariant::MH703, false, false, "Baseline", "WO", thirty,
       "Baseline", thirty, 20},
      {"mh703_title_shrinks", TSynthVariant::MH703, false, false, "B", "AB", "0123456789", "B",
       "0123456789", -7},
      {"mh703_bad_checksum_kept", TSynthVariant::MH703, false, true, "Baseline", "WO", thirty,
       "Baseline", thirty, 20},
  };
  for (const TUpdateCase& c : cases) {
    SCOPED_TRACE(c.FName);
    TSynthRun spec = SampleRun(c.FVariant);
    spec.FBadChecksum = c.FBadChecksum;
    // A one-character first line and four empty ones, so writing the lines back at 78 columns
    // grows the file.
    if (c.FShortNoteLines) spec.FM301.FNoteLines = std::array<std::string, 5>{"x", "", "", "", ""};
    TLoadedRun loaded(spec);
    // The flag found on loading must match what the synthesised file was given.
    const bool checksumWasBad = (loaded.FRun.FFlags & kFlagChecksumMismatch) != 0;
    EXPECT_EQ(checksumWasBad, c.FBadChecksum);

    loaded.FRun.FTitle = c.FTitle;
    loaded.FRun.FType = c.FType;
    loaded.FRun.FNotes = c.FNotes;
    std::string reason;
    // ASSERT ends the test at the first case that fails here, since every later check reads the
    // new file.
    ASSERT_EQ(UpdateRunFileHeader(loaded.FRun, &reason), 0) << reason;

    const std::vector<uint8_t> after = ReadBytes(loaded.FPath);
    EXPECT_EQ(static_cast<std::ptrdiff_t>(after.size()) -
                  static_cast<std::ptrdiff_t>(loaded.FBytes.size()),
              c.FSizeChange);
    // The data after the header must stay byte for byte the same, even when the header changes
    // length.
    EXPECT_EQ(DataBytes(after), DataBytes(loaded.FBytes));
    EXPECT_EQ(ModifiedTime(loaded.FPath).tv_sec, kOldTime.tv_sec);
    EXPECT_EQ(ModifiedTime(loaded.FPath).tv_nsec, kOldTime.tv_nsec);
    struct stat info {};
    ASSERT_EQ(::stat(loaded.FPath.c_str(), &info), 0);
    // Masks all permission bits, including setuid, setgid and sticky, so the replacement must
    // carry exactly the 0640 set at load.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (c.FBadChecksum) {
      // For a file whose checksum was already wrong, the four bytes at offset 46 stay as they
      // were, and the reread below still flags the mismatch.
      EXPECT_TRUE(std::equal(after.begin() + 46, after.begin() + 50, loaded.FBytes.begin() + 46));
    }

    TRunData reread;
    EXPECT_EQ(LoadFileData(loaded.FPath.string(), reread, TUnitTable{}) & 0xFF, 0);
    EXPECT_EQ(reread.FTitle, c.FExpectTitle);
    // The type is expected back exactly as given, unlike the title and notes, which may be padded
    // or cut.
    EXPECT_EQ(reread.FType, c.FType);
    EXPECT_EQ(reread.FNotes, c.FExpectNotes);
    EXPECT_EQ((reread.FFlags & kFlagChecksumMismatch) != 0, c.FBadChecksum);
    EXPECT_EQ(reread.FDrums.size(), loaded.FRun.FDrums.size());
    // The run now matches the file on disk, so a second update is allowed.
    EXPECT_EQ(UpdateRunFileHeader(loaded.FRun, &reason), 0) << reason;
  }
}

// Every step of writing the new file can fail; the run file must come through untouched.
enum class TFailStep { Open, Create, Write, Flush, Rename };

// Wraps the real file operations and fails only the chosen step, setting errno so that the
// writer's reason text names that error.
class TFaultyOps : public TFileOps {
 public:
  explicit TFaultyOps(TFailStep step) : FStep(step) {}
  int OpenExisting(const std::string& path) const override {
    return Fail(TFailStep::Open, EACCES) ? -1 : TFileOps::OpenExisting(path);
  }
  int CreateTemporary(std::string& pathTemplate) const override {
    return Fail(TFailStep::Create, EROFS) ? -1 : TFileOps::CreateTemporary(pathTemplate);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) const override {
    // Half the bytes go out before the disk is full, as a real full disk would behave.
    if (FStep == TFailStep::Write && FWritten) return Fail(TFailStep::Write, ENOSPC) ? -1 : 0;
    FWritten = true;
    return TFileOps::Write(fd, data, FStep == TFailStep::Write ? size / 2 : size);
  }
  bool Flush(int fd) const override {
    return Fail(TFailStep::Flush, EIO) ? false : TFileOps::Flush(fd);
  }
  bool Rename(const std::string& from, const std::string& to) const override {
    return Fail(TFailStep::Rename, EXDEV) ? false : TFileOps::Rename(from, to);
  }

 private:
  // Sets errno only for the chosen step; every other step falls through to TFileOps.
  bool Fail(TFailStep step, int error) const {
    if (step != FStep) return false;
    errno = error;
    return true;
  }
  TFailStep FStep;
  // Mutable because the overrides it is set in are const.
  mutable bool FWritten = false;
};

TEST(RunHeaderWriter, FailureAtAnyWriteStepLeavesTheFileIntact) {
  struct TFaultCase {
    const char* FName;
    TFailStep FStep;
    int FCode;
    const char* FReasonPart;
  };
  // A failure to open the run file gives kHeaderCannotOpen, and a failure at any step from
  // creating the new file on gives kHeaderCannotWrite. Each reason part is the usual system text
  // for EACCES, EROFS, ENOSPC, EIO or EXDEV.
  const TFaultCase cases[] = {
      {"open", TFailStep::Open, kHeaderCannotOpen, "Permission denied"},
      {"create", TFailStep::Create, kHeaderCannotWrite, "Read-only file system"},
      {"write", TFailStep::Write, kHeaderCannotWrite, "No space left"},
      {"flush", TFailStep::Flush, kHeaderCannotWrite, "Input/output error"},
      {"rename", TFailStep::Rename, kHeaderCannotWrite, "cross-device"},
  };
  // Runs each failing step on both a binary MH703 file and a text M301 file.
  for (const TSynthVariant variant : {TSynthVariant::MH703, TSynthVariant::M301}) {
    for (const TFaultCase& c : cases) {
      SCOPED_TRACE(c.FName);
      TLoadedRun loaded(SampleRun(variant));
      // Longer notes, so the update has something to write and reaches every step.
      loaded.FRun.FNotes = std::string(30, 'n');
      std::string reason;
      EXPECT_EQ(UpdateRunFileHeader(loaded.FRun, &reason, TFaultyOps(c.FStep)), c.FCode);
      EXPECT_NE(reason.find(c.FReasonPart), std::string::npos) << reason;
      // Besides bytes and time, this checks that no half-written temporary file remains in the
      // folder.
      loaded.ExpectUntouched();
    }
  }
}

TEST(RunHeaderWriter, RefusesWhatItCannotWriteSafely) {
  struct TRefusal {
    const char* FName;
    TSynthVariant FVariant;
    void (*FChange)(TLoadedRun&);
    int FCode;
  };
  // The limits are a 38-character title and a 2-character type for M301 and a 40-character title
  // for MH100 (see TextLimitsByVariant), so each case is one over. A line break in an M301 title
  // is refused with the same code.
  const TRefusal cases[] = {
      {"m301_title_39", TSynthVariant::M301,
       [](TLoadedRun& r) { r.FRun.FTitle = std::string(39, 't'); }, kHeaderTextTooLong},
      {"m301_type_3", TSynthVariant::M301, [](TLoadedRun& r) { r.FRun.FType = "ABC"; },
       kHeaderTextTooLong},
      {"m301_title_line_break", TSynthVariant::M301,
       [](TLoadedRun& r) { r.FRun.FTitle = "a\r\nb"; }, kHeaderTextTooLong},
      {"mh100_title_41", TSynthVariant::MH100,
       [](TLoadedRun& r) { r.FRun.FTitle = std::string(41, 't'); }, kHeaderTextTooLong},
      {"read_only", TSynthVariant::MH703, [](TLoadedRun& r) { ::chmod(r.FPath.c_str(), 0444); },
       kHeaderCannotOpen},
      {"changed_on_disk_size", TSynthVariant::MH703,
       [](TLoadedRun& r) {
         // Appends one byte, then restores the old time, so only the size shows that the file
         // changed.
         std::ofstream(r.FPath, std::ios::binary | std::ios::app) << 'x';
         SetModifiedTime(r.FPath, kOldTime);
       },
       kHeaderChangedOnDisk},
      {"changed_on_disk_time", TSynthVariant::MH100,
       [](TLoadedRun& r) {
         // Same size, but the time moves one second later with zero nanoseconds.
         SetModifiedTime(r.FPath, {kOldTime.tv_sec + 1, 0});
       },
       kHeaderChangedOnDisk},
      {"not_a_run_any_more", TSynthVariant::MH703,
       [](TLoadedRun& r) { r.FRun.FSignature = kSignatureMH100; }, kHeaderNotRunFile},
  };
  for (const TRefusal& c : cases) {
    SCOPED_TRACE(c.FName);
    TLoadedRun loaded(SampleRun(c.FVariant));
    // A changed note, so every case has something to write.
    loaded.FRun.FNotes = "changed";
    c.FChange(loaded);
    const std::vector<uint8_t> before = ReadBytes(loaded.FPath);
    const struct timespec time = ModifiedTime(loaded.FPath);
    std::string reason;
    EXPECT_EQ(UpdateRunFileHeader(loaded.FRun, &reason), c.FCode);
    // A not-run refusal may come with no reason text; every other refusal must explain itself.
    if (c.FCode != kHeaderNotRunFile) {
      EXPECT_FALSE(reason.empty());
    }
    EXPECT_EQ(ReadBytes(loaded.FPath), before);
    // Compared with the time read just before the call, since some cases change it on purpose.
    EXPECT_EQ(ModifiedTime(loaded.FPath).tv_sec, time.tv_sec);
  }
}

TEST(RunHeaderWriter, VanishedFileIsReportedAndNotRecreated) {
  TLoadedRun loaded(SampleRun(TSynthVariant::MH703));
  // Removed after loading; the update must fail at opening rather than create a new file at the
  // path.
  std::filesystem::remove(loaded.FPath);
  std::string reason;
  EXPECT_EQ(UpdateRunFileHeader(loaded.FRun, &reason), kHeaderCannotOpen);
  EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
  EXPECT_FALSE(std::filesystem::exists(loaded.FPath));
}

TEST(RunHeaderWriter, LinkedFileIsUpdatedThroughTheLink) {
  TLoadedRun loaded(SampleRun(TSynthVariant::MH703));
  const std::filesystem::path link = loaded.FDir / "link.DRF";
  std::filesystem::create_symlink(loaded.FPath, link);
  TRunData run;
  ASSERT_EQ(LoadFileData(link.string(), run, TUnitTable{}) & 0xFF, 0);
  run.FTitle = "Through the link";
  // The run was loaded through the link. Afterwards the link must still be a link and the target
  // must carry the new title, so the target is what gets replaced.
  ASSERT_EQ(UpdateRunFileHeader(run), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  TRunData reread;
  ASSERT_EQ(LoadFileData(loaded.FPath.string(), reread, TUnitTable{}) & 0xFF, 0);
  EXPECT_EQ(reread.FTitle, "Through the link");
}

TEST(RunHeaderWriter, RewriteChecksumMendsTheChecksumAndKeepsTheTime) {
  TSynthRun spec = SampleRun(TSynthVariant::MH703);
  spec.FBadChecksum = true;
  TLoadedRun loaded(spec);
  // The given time uses 5 nanoseconds instead of kOldTime's, so the check below shows the passed
  // time was applied.
  ASSERT_TRUE(RewriteChecksum(loaded.FPath.string(), {kOldTime.tv_sec, 5}));
  TRunData reread;
  // The whole load code must be 0 here, not only its low byte, so the mended file loads with
  // nothing flagged.
  EXPECT_EQ(LoadFileData(loaded.FPath.string(), reread, TUnitTable{}), 0);
  EXPECT_EQ(ModifiedTime(loaded.FPath).tv_nsec, 5);
  EXPECT_EQ(DataBytes(ReadBytes(loaded.FPath)), DataBytes(loaded.FBytes));
}

TEST(RunHeaderWriter, SplitNoteLines) {
  struct TSplitCase {
    const char* FName;
    std::string FText;
    std::vector<std::string> FLines;
  };
  const TSplitCase cases[] = {
      {"empty", "", {"", "", ""}},
      {"crlf", "a\r\nb", {"a", "b", ""}},
      {"lf_alone", "a\nb\n", {"a", "b", ""}},
      {"cut_to_width_minus_one", "abcdefgh\r\nxy", {"abcd", "xy", ""}},
      {"lines_after_count_dropped", "1\r\n2\r\n3\r\n4", {"1", "2", "3"}},
      {"stray_cr_dropped", "a\rb\r\n\r\nc", {"ab", "", "c"}},
  };
  for (const TSplitCase& c : cases) {
    SCOPED_TRACE(c.FName);
    // Three lines of width 5 hold at most 4 characters each, so "abcdefgh" becomes "abcd". Missing
    // lines come back empty, extra lines are dropped, a lone CR is removed and a lone LF ends a
    // line.
    EXPECT_EQ(SplitNoteLines(c.FText, 3, 5), c.FLines);
  }
}

TEST(RunHeaderWriter, TextLimitsByVariant) {
  EXPECT_EQ(RunTextLimits(kSignatureM301).FTitle, 38u);
  EXPECT_EQ(RunTextLimits(kSignatureM301).FType, 2u);
  EXPECT_EQ(RunTextLimits(kSignatureMH100).FTitle, 40u);
  EXPECT_EQ(RunTextLimits(kSignatureMH703).FType, 3u);
  // A signature of no known variant gives a title limit of zero.
  EXPECT_EQ(RunTextLimits("XYZ\r\n").FTitle, 0u);
}

}  // namespace
