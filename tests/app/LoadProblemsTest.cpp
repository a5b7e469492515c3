// The reasons and the message for files that did not load: chosen from the facts and codes
// alone, so every case is a row here without a file behind it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Language.h"
#include "LoadProblems.h"
#include "RunFile.h"
#include "StringIds.h"

namespace {

// Check is the result code of the pre-load file check, and Status holds the load's bit flags.
// Expected lists the reason string ids in the order they must appear.
struct TReasonCase {
  const char* Name;
  TFileFacts Facts;
  int Check;
  uint16_t Status;
  std::vector<int> Expected;
};

// Facts come first: a missing file or a folder gives that one reason whatever the codes say. Check
// 1 means cannot read, and check 2 means empty or not a run file, depending on size. With check 0,
// each known status bit adds its reason, and any unknown bits add a single kStrReasonUnknown after
// them.
TEST(LoadProblems, ReasonsFollowTheFactsThenTheCodes) {
  // Fields as the cases use them: exists, is a folder, size in bytes.
  const TFileFacts file{true, false, 100};
  const TReasonCase cases[] = {
      {"missing", {false, false, 0}, 1, 0, {kStrReasonMissing}},
      {"missing though loaded", {false, false, 0}, 0, kLoadCannotOpen, {kStrReasonMissing}},
      {"folder", {true, true, 0}, 1, 0, {kStrReasonFolder}},
      {"unreadable", file, 1, 0, {kStrReasonCannotRead}},
      {"vanished between check and load", file, 0, kLoadCannotOpen, {kStrReasonCannotRead}},
      {"empty", {true, false, 0}, 2, 0, {kStrReasonEmpty}},
      {"text file", file, 2, 0, {kStrReasonNotRunFile}},
      {"cut short", file, 0, kLoadBadData, {kStrReasonDamaged}},
      {"cut short with a bad checksum",
       file,
       0,
       kLoadBadData | kLoadChecksumMismatch,
       {kStrReasonDamaged, kStrReasonChecksum}},
      {"zero crank angle", file, 0, kLoadBadCrankAngle, {kStrReasonBadCrankAngle}},
      {"unknown bit", file, 0, 0x40, {kStrReasonUnknown}},
      {"unknown bit beside a known one", file, 0, 0x44, {kStrReasonDamaged, kStrReasonUnknown}},
  };
  for (const TReasonCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LoadReasonIds(c.Facts, c.Check, c.Status), c.Expected);
  }
}

// Looks up the text in whichever language was last set.
QString Str(int id) {
  return QString::fromStdString(LangStr(id));
}

// With a single problem that has a load status, the heading and the status number come first.
// Below them, the file's reasons go on one line, joined by commas. An empty list gives empty text.
TEST(LoadProblems, OneRefusedLoadKeepsTheLoadErrorFirst) {
  SetLanguage(kLangIdEnglish);
  const TLoadProblem cut{QStringLiteral("/runs/cut.DRF"), 0, 2052, {true, false, 10}};
  EXPECT_EQ(LoadProblemsText({cut}),
            QStringLiteral("Error Loading Data\r\nLoadFileData Returned With Error: 2052\r\n\r\n"
                           "/runs/cut.DRF: damaged or cut short, checksum mismatch"));
  EXPECT_TRUE(LoadProblemsText({}).isEmpty());
}

// With several files, one heading precedes them and entries are separated by blank lines, using
// CRLF breaks. An entry with a nonzero status adds a line of error text and its code, for example
// ": 4" after cut.DRF.
TEST(LoadProblems, SeveralFilesFormOneListUnderAHeading) {
  SetLanguage(kLangIdEnglish);
  const std::vector<TLoadProblem> problems = {
      {QStringLiteral("/runs/empty.DRF"), 2, 0, {true, false, 0}},
      {QStringLiteral("/runs/missing.DRF"), 1, 0, {false, false, 0}},
      {QStringLiteral("/runs/cut.DRF"), 0, 4, {true, false, 10}},
  };
  EXPECT_EQ(LoadProblemsText(problems),
            Str(kStrFilesNotLoaded) +
                QStringLiteral("\r\n\r\n/runs/empty.DRF: empty file"
                               "\r\n\r\n/runs/missing.DRF: file not found"
                               "\r\n\r\n/runs/cut.DRF: damaged or cut short\r\n") +
                Str(kStrErrorLoading) + QStringLiteral(": 4"));
  // A single file the check turned away is listed the same way.
  EXPECT_EQ(LoadProblemsText({problems[1]}),
            Str(kStrFilesNotLoaded) + QStringLiteral("\r\n\r\n/runs/missing.DRF: file not found"));
}

// The ids from kStrFilesNotLoaded to kStrReasonUnknown are walked as one contiguous range. An
// English text that is just the id's digits fails the test.
TEST(LoadProblems, EveryLanguageHasTheReasonsInItsOwnWords) {
  SetLanguage(kLangIdEnglish);
  std::vector<std::string> english;
  for (int id = kStrFilesNotLoaded; id <= kStrReasonUnknown; ++id) {
    english.push_back(LangStr(id));
    EXPECT_NE(english.back(), std::to_string(id));
  }
  // Every listed language must differ from English for each id, so an untranslated copy of the
  // English text is caught.
  for (const char* locale : {"it", "de", "nl", "fr", "es"}) {
    SetLanguage(LangIdFromLocale(locale));
    for (int id = kStrFilesNotLoaded; id <= kStrReasonUnknown; ++id) {
      SCOPED_TRACE(testing::Message() << locale << " " << id);
      EXPECT_NE(LangStr(id), english[static_cast<size_t>(id - kStrFilesNotLoaded)]);
    }
  }
  // Restores English, since the language is global.
  SetLanguage(kLangIdEnglish);
}

}  // namespace
