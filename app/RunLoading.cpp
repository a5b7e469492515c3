// Every run file enters through LoadRun, whatever its road: the command line, a drop on the
// window, a later start's hand-off, the Open dialog, the Recent menu. A file that does not
// load is named with its reasons in one message per batch, after the batch.

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "Language.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "RunFile.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

std::string PathBytes(const QString& fileName) {
  return QFile::encodeName(fileName).toStdString();
}

bool IsLoadError(uint16_t status) {
  return (status & 0xFF) != 0;
}

// A later start hands its files over one by one; problems noted within this time of each
// other form one message. At start-up the same wait lets the window appear before the message.
constexpr int kGatherMs = 250;

}  // namespace

void TFormMain::LoadRun(const QString& fileName) {
  TGphData& data = Graph->GetData();
  // At the limit nothing loads and nothing is said; the callers that must tell the user
  // check the limit themselves.
  if (data.NumRuns() < kMaxRuns) {
    auto run = std::make_unique<TRunData>();
    const uint16_t status = LoadFileData(PathBytes(fileName), *run, data.FUnits, data.FOptions);
    if (IsLoadError(status)) {
      run.reset();
      NoteLoadProblem(fileName, 0, status);
    } else {
      // The window offers no way to ask for cleaned engine-speed data.
      run->FCleanRPM = 0;
      data.AddRun(std::move(run));
      if (data.OnAddRun) data.OnAddRun(data);
      AddRecentFile(fileName);
      AddRecentDir(fileName);
    }
    // After a failure this concerns the run loaded before, if any.
    if (const uint32_t count = data.NumRuns(); count > 0)
      data.CalcRunRanges(count - 1, Graph->ShowNegative());
  }
  GraphRequestData();
  Graph->ResetScale();
}

void TFormMain::DropFiles(const QStringList& fileNames) {
  bool full = false;
  LoadRunBatch([&] { full = !DropFileList(fileNames); });
  // Said once the batch's runs are computed: the message box lets the window repaint.
  if (full)
    ShowErrorDialog(this, QString::fromStdString(LangStr(kStrTooManyRuns)));
  else if (!fileNames.isEmpty())
    ReInitGraph();
}

bool TFormMain::DropFileList(const QStringList& fileNames) {
  const TGphData& data = Graph->GetData();
  if (data.NumRuns() >= kMaxRuns) return false;
  for (const QString& name : fileNames) {
    if (const int check = CheckRunFile(PathBytes(name)); check != 0) {
      NoteLoadProblem(name, check, 0);
      continue;
    }
    // The remaining files are left, and the graph keeps its picture.
    if (data.NumRuns() >= kMaxRuns) return false;
    LoadRun(name);
  }
  return true;
}

void TFormMain::HandOffReceived(const QString& fileName) {
  DropFiles({fileName});
  if (!FLoadProblems.empty()) ScheduleLoadReport(kGatherMs);
}

void TFormMain::LoadIfRunFile(const QString& fileName) {
  if (const int check = CheckRunFile(PathBytes(fileName)); check != 0)
    NoteLoadProblem(fileName, check, 0);
  else
    LoadRun(fileName);
}

void TFormMain::NoteLoadProblem(const QString& fileName, int check, uint16_t status) {
  FLoadProblems.push_back({fileName, check, status, ReadFileFacts(fileName)});
  // While the window is not up yet the report waits for it.
  ScheduleLoadReport(FShown ? 0 : kGatherMs);
}

void TFormMain::ScheduleLoadReport(int delayMs) {
  if (!FLoadReportTimer) {
    FLoadReportTimer = new QTimer(this);
    FLoadReportTimer->setSingleShot(true);
    connect(FLoadReportTimer, &QTimer::timeout, this, &TFormMain::ReportLoadProblems);
  }
  // A pending longer wait is kept, so a batch is never split.
  if (FLoadReportTimer->isActive() && FLoadReportTimer->remainingTime() >= delayMs) return;
  FLoadReportTimer->start(delayMs);
}

void TFormMain::ReportLoadProblems() {
  if (FLoadReportTimer) FLoadReportTimer->stop();
  if (FLoadProblems.empty()) return;
  // Taken first: the message box runs the event loop, in which more problems may arrive.
  const std::vector<TLoadProblem> problems = std::exchange(FLoadProblems, {});
  ShowMessageBox(this, LoadProblemsText(problems), QStringLiteral("Error"),
                 TMessageIcon::miWarning);
}

void TFormMain::BringToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TFormMain::LoadCommandLine() {
  LoadRunBatch([this] {
    for (const QString& param : FParams) {
      // Relative names count from the folder the program was started in.
      const QString path =
          param.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(param).absoluteFilePath());
      if (!path.isEmpty()) LoadIfRunFile(path);
    }
  });
  if (!FParams.isEmpty()) ReInitGraph();
  // The window is about to appear; the message follows it.
  if (!FLoadProblems.empty()) ScheduleLoadReport(kGatherMs);
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
    event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
  QStringList names;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) names.append(url.toLocalFile());
  }
  event->acceptProposedAction();
  // Loading may show messages; the drag source is not kept waiting for them.
  QMetaObject::invokeMethod(
      this, [this, names] { DropFiles(names); }, Qt::QueuedConnection);
}
