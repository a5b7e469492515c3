// tracewell-cli edit: header texts changed on copies of the samples, the data left alone, and
// every refusal reported with a non-zero exit status and the file unchanged.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "CliTestSupport.h"
#include "RunFile.h"
#include "TestSupport.h"

namespace {

using namespace tw_test;

// Every edit runs on a copy in the temporary directory, so the bundled sample stays untouched;
// copy_file throws if the target already exists.
std::filesystem::path CopySample(const TTempDir& dir, const std::string& name) {
  const std::filesystem::path copy = dir / name;
  std::filesystem::copy_file(SamplePath(name), copy);
  return copy;
}

TEST(EditCommand, ChangesTheTextsOfEachVariant) {
  for (const char* sample : {"m301_pull.DRF", "mh100_pull.DRF", "mh703_pull.DRF"}) {
    SCOPED_TRACE(sample);
    TTempDir dir;
    const std::filesystem::path path = CopySample(dir, sample);
    // The modification time is taken before the edit and compared after it, so the edit must leave
    // the file's timestamp as it was.
    const auto timeBefore = std::filesystem::last_write_time(path);
    const TCliResult result = RunCli({"edit", path.string(), "--title", "Tuned", "--type", "AB",
                                      "--notes", "Line one\nLine two"});
    ASSERT_EQ(result.FCode, 0) << result.FErr;
    EXPECT_EQ(result.FErr, "");
    EXPECT_EQ(std::filesystem::last_write_time(path), timeBefore);

    TRunData run;
    // Only the low byte of the load code is checked and must be zero; higher bits may be set
    // without failing the test.
    ASSERT_EQ(LoadFileData(path.string(), run, TUnitTable{}) & 0xFF, 0);
    // Only the first five characters are compared, so whatever the stored title holds after
    // "Tuned" is not checked.
    EXPECT_EQ(run.FTitle.substr(0, 5), "Tuned");
    EXPECT_EQ(run.FType, "AB");
    // The newline given on the command line must come back from the file as CR LF.
    EXPECT_EQ(run.FNotes, "Line one\r\nLine two");
    // The mismatch flag must stay clear, so the edited header has to agree with the file's
    // checksum.
    EXPECT_EQ(run.FFlags & kFlagChecksumMismatch, 0u);
    // The measurement data loaded from the edited file are those of the sample.
    TRunData original;
    ASSERT_EQ(LoadFileData(SamplePath(sample), original, TUnitTable{}) & 0xFF, 0);
    ASSERT_EQ(run.FDrums.size(), original.FDrums.size());
    // Only the first drum's raw samples are compared with the untouched sample.
    EXPECT_EQ(run.FDrums[0]->FRaw, original.FDrums[0]->FRaw);
  }
}

TEST(EditCommand, RefusalsLeaveTheFileAndExitNonZero) {
  struct TCase {
    const char* FName;
    const char* FSample;
    std::vector<std::string> FOptions;
    bool FReadOnly;
    int FExit;
    const char* FMessage;
  };
  // The title of 39 characters and the three-letter type fail for the M301 sample with exit 1, the
  // read-only copy fails with exit 1, and no options at all is a usage error with exit 2.
  const TCase cases[] = {
      {"m301_title_too_long",
       "m301_pull.DRF",
       {"--title", std::string(39, 't')},
       false,
       1,
       "too long"},
      {"m301_type_too_long", "m301_pull.DRF", {"--type", "ABC"}, false, 1, "too long"},
      {"read_only", "mh703_pull.DRF", {"--title", "x"}, true, 1, "cannot be opened for writing"},
      {"nothing_to_change", "mh703_pull.DRF", {}, false, 2, "nothing to change"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FName);
    TTempDir dir;
    const std::filesystem::path path = CopySample(dir, c.FSample);
    // Setting owner_read alone replaces every permission bit, so the copy can be read but not
    // written by its owner.
    if (c.FReadOnly) std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const std::string before = ReadFile(path);
    std::vector<std::string> args{"edit", path.string()};
    args.insert(args.end(), c.FOptions.begin(), c.FOptions.end());
    const TCliResult result = RunCli(args);
    EXPECT_EQ(result.FCode, c.FExit);
    EXPECT_NE(result.FErr.find(c.FMessage), std::string::npos) << result.FErr;
    // The bytes must be identical to those read before the command ran.
    EXPECT_EQ(ReadFile(path), before);
  }
}

TEST(EditCommand, MissingFileIsReported) {
  TTempDir dir;
  const std::string path = (dir / "gone.DRF").string();
  const TCliResult result = RunCli({"edit", path, "--title", "x"});
  EXPECT_EQ(result.FCode, 1);
  EXPECT_NE(result.FErr.find(path + ": cannot read"), std::string::npos) << result.FErr;
  // The failed edit must not create the missing file.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
