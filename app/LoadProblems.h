#pragma once

// Why a file did not load, in words the user can act on, and the one message that lists every
// file of a batch that failed (a start, an Open, a drop, a run of hand-offs).

#include <QString>

#include <cstdint>
#include <vector>

// What the file system says about a path, gathered before the reasons are chosen, so that the
// choice itself reads no disk.
struct TFileFacts {
  bool Exists = false;
  bool IsFolder = false;
  std::int64_t Size = 0;
};

// One file that did not load. `Check` is CheckRunFile's answer; `Status` the load status of
// LoadFileData (0 when the check already turned the file away).
struct TLoadProblem {
  QString FileName;
  int Check = 0;
  std::uint16_t Status = 0;
  TFileFacts Facts;
};

// The string ids of the reasons, most telling first; never empty.
std::vector<int> LoadReasonIds(const TFileFacts& facts, int check, std::uint16_t status);

// The facts of `fileName` as the disk has them now.
TFileFacts ReadFileFacts(const QString& fileName);

// The reasons of one problem, joined by ", ".
QString LoadReasonText(const TLoadProblem& problem);

// The message for a batch. A single file that LoadFileData refused keeps the message of the
// load error with its status first; otherwise a heading precedes the list. Every file appears
// with its name and its reasons, and a refused load also with its status. Empty for no problems.
QString LoadProblemsText(const std::vector<TLoadProblem>& problems);
