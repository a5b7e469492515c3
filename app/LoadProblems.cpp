/*
 * Turns failed loads into text the user can act on. LoadReasonIds picks reason string ids from
 * three inputs: the disk facts, the answer of the run-file check and the load status bits. The
 * first fatal condition ends the choice on its own. LoadReasonText joins the texts of those ids,
 * and LoadProblemsText builds one message for a whole batch from per-file entries. ReadFileFacts
 * is meant to run first, so that choosing the reasons reads plain values and not the disk.
 */
#include "LoadProblems.h"

#include <QFileInfo>

#include "LangText.h"
#include "Language.h"
#include "RunFile.h"
#include "StringIds.h"

namespace {

// "\r\n" as the string table's own texts break their lines.
const QString kLineBreak = QStringLiteral("\r\n");

// Builds one file's entry in a batch list: its name and its reasons. A refused load (non-zero
// status) adds a second line with the error-loading text and the status number.
QString ProblemEntry(const TLoadProblem& problem) {
  QString entry = problem.FileName + QStringLiteral(": ") + LoadReasonText(problem);
  if (problem.Status != 0)
    entry += kLineBreak + LangText(kStrErrorLoading) + QStringLiteral(": ") +
             QString::number(problem.Status);
  return entry;
}

}  // namespace

// Missing, folder, unreadable, empty and not-a-run-file each end the choice alone. Only a readable
// run file can collect several data reasons. The unknown reason is added when no reason matched or
// any bit outside the known five is set, so the list is never empty; e.g. kLoadBadData plus an
// unknown bit gives damaged, then unknown.
std::vector<int> LoadReasonIds(const TFileFacts& facts, int check, std::uint16_t status) {
  if (!facts.Exists) return {kStrReasonMissing};
  if (facts.IsFolder) return {kStrReasonFolder};
  if (check == 1 || (status & kLoadCannotOpen)) return {kStrReasonCannotRead};
  if (facts.Size == 0) return {kStrReasonEmpty};
  if (check == 2 || (status & kLoadNotRunFile)) return {kStrReasonNotRunFile};
  std::vector<int> ids;
  if (status & kLoadBadData) ids.push_back(kStrReasonDamaged);
  if (status & kLoadBadCrankAngle) ids.push_back(kStrReasonBadCrankAngle);
  if (status & kLoadChecksumMismatch) ids.push_back(kStrReasonChecksum);
  constexpr std::uint16_t known =
      kLoadCannotOpen | kLoadNotRunFile | kLoadBadData | kLoadBadCrankAngle | kLoadChecksumMismatch;
  if (ids.empty() || (status & ~known) != 0) ids.push_back(kStrReasonUnknown);
  return ids;
}

TFileFacts ReadFileFacts(const QString& fileName) {
  const QFileInfo info(fileName);
  TFileFacts facts;
  // An empty name counts as missing whatever QFileInfo reports for it.
  facts.Exists = !fileName.isEmpty() && info.exists();
  facts.IsFolder = info.isDir();
  facts.Size = facts.Exists && !facts.IsFolder ? info.size() : 0;
  return facts;
}

QString LoadReasonText(const TLoadProblem& problem) {
  QString text;
  for (const int id : LoadReasonIds(problem.Facts, problem.Check, problem.Status)) {
    if (!text.isEmpty()) text += QStringLiteral(", ");
    text += LangText(id);
  }
  return text;
}

QString LoadProblemsText(const std::vector<TLoadProblem>& problems) {
  if (problems.empty()) return {};
  // A lone refused load leads with its status, so no heading is shown; any other batch, even a
  // single file the check turned away, gets the heading.
  if (problems.size() == 1 && problems.front().Status != 0) {
    const TLoadProblem& problem = problems.front();
    return LangText(kStrErrorLoading) + QStringLiteral(": ") + QString::number(problem.Status) +
           kLineBreak + kLineBreak + problem.FileName + QStringLiteral(": ") +
           LoadReasonText(problem);
  }
  QString text = LangText(kStrFilesNotLoaded);
  for (const TLoadProblem& problem : problems)
    text += kLineBreak + kLineBreak + ProblemEntry(problem);
  return text;
}
