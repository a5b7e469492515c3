// The graph's data requests, the run rows and notes, and the run list's commands: open,
// remove all, remove selected, run summary.

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTextEdit>

#include <algorithm>
#include <utility>

#include "GraphHost.h"
#include "LangText.h"
#include "Language.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "OpenDialogEx.h"
#include "Registry.h"
#include "RegistryTable.h"
#include "RunFile.h"
#include "RunInfoDlg.h"
#include "RunListView.h"
#include "RunTexts.h"
#include "SettingsKeys.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

// One entry: "*.DRF" and every extension ending in a digit (the numbered runs "RUN.003").
// Both cases of DRF, since the file systems here tell them apart.
QString RunFileFilter() {
  QString patterns = QStringLiteral("*.DRF *.drf");
  for (int digit = 0; digit <= 9; ++digit)
    patterns += QStringLiteral(" *.*%1").arg(digit);
  return LangText(kStrRunFilesFilter) + QStringLiteral(" (*.###) or (*.DRF) (") + patterns +
         QLatin1Char(')');
}

// The folder part of a chosen file, with its trailing separator.
QString FolderWithSeparator(const QString& fileName) {
  if (fileName.isEmpty()) return {};
  QString folder = QFileInfo(fileName).absolutePath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

void TFormMain::GraphRequestData() {
  if (!Graph) return;
  TGphData& data = Graph->GetData();
  // The first run of an empty graph is computed at once: its ranges become the manual scales.
  if (FInRunBatch && data.NumRuns() > 1) {
    FBatchDataWanted = true;
    return;
  }
  ++FDataCalculations;
  if (const uint16_t code = data.CalculateData(); code != 0) {
    ShowMessageBox(this, LangText(kStrErrorCalculating) + QString::number(code),
                   LangText(kStrError), TMessageIcon::miWarning);
  }
  // Tables, names, the graph's strings (through FillGraphStrings) and the run ranges.
  RefreshGraphData(*Graph);
  UpdateRunRows();
}

void TFormMain::LoadRunBatch(const std::function<void()>& load) {
  if (FInRunBatch) {
    load();
    return;
  }
  FInRunBatch = true;
  load();
  FInRunBatch = false;
  if (!std::exchange(FBatchDataWanted, false)) return;
  GraphRequestData();
  Graph->MatchAxisBtnTags();
  Graph->ResetScale();
}

void TFormMain::UpdateRunRows() {
  const TGphData& data = Graph->GetData();
  for (uint32_t r = 0; r < data.NumRuns(); ++r) {
    const int row = static_cast<int>(r);
    const TRunData* run = data.Run(r);
    if (!run || row >= ListView1->Count() || ListView1->SubItemCount(row) <= 4) continue;
    ListView1->SetCaption(row, RunFileNameText(*run));
    ListView1->SetSubItem(row, 0, RunTitleText(*run));
    ListView1->SetSubItem(row, 1, RunDateText(*run));
    ListView1->SetSubItem(row, 2, RunTypeText(*run));
    ListView1->SetSubItem(row, 3, RunPathText(*run));
    ListView1->SetSubItem(row, 4, GearRatioText(*run));
  }
  FitRunColumns();
}

void TFormMain::FitRunColumns() {
  // Only when runs come or go, so a width the user set stays until then.
  if (ListView1->Count() == FColumnsFittedFor) return;
  FColumnsFittedFor = ListView1->Count();
  struct TFit {
    int Column;
    int Most;
  };
  // Never narrower than designed, never so wide that the other columns leave the list.
  constexpr int kDesignedWidth = 96;
  constexpr TFit kFits[] = {{1, 320}, {4, 480}};
  // Texts start 6 pixels into their cell; as much again keeps them clear of the next.
  constexpr int kTextMargins = 12;
  const QFontMetrics metrics(ListView1->font());
  for (const TFit& fit : kFits) {
    int widest = metrics.horizontalAdvance(ListView1->headerItem()->text(fit.Column));
    for (int row = 0; row < ListView1->Count(); ++row)
      widest = std::max(widest,
                        metrics.horizontalAdvance(ListView1->topLevelItem(row)->text(fit.Column)));
    ListView1->header()->resizeSection(fit.Column,
                                       std::clamp(widest + kTextMargins, kDesignedWidth, fit.Most));
  }
}

void TFormMain::FillGraphStrings(QStringList& list, int count) {
  ::FillGraphStrings(Graph->GetData(), list, count);
}

void TFormMain::OpenFileExecute(const std::optional<QString>& initialFolder) {
  QString folder;
  if (initialFolder) {
    folder = *initialFolder;
  } else {
    TRegKeyScope key(*FRegistry, SettingsKey::Path);
    if (key) folder = QString::fromStdString(ReadSettingOr(*FRegistry, SettingsKey::FileOpenPath));
  }
  const std::optional<QStringList> chosen =
      FFileChooser ? FFileChooser(folder) : ChooseRunFiles(folder);
  if (chosen) {
    LoadRunBatch([&] {
      for (auto name = chosen->crbegin(); name != chosen->crend(); ++name)
        LoadIfRunFile(*name);
    });
    ReInitGraph();
  }
  // The dialog's file name is its first chosen file; after a cancel there is none.
  const QString fileName = chosen && !chosen->isEmpty() ? chosen->front() : QString();
  TRegKeyScope key(*FRegistry, SettingsKey::Path);
  if (key)
    WriteSetting(*FRegistry, SettingsKey::FileOpenPath,
                 FolderWithSeparator(fileName).toStdString());
}

std::optional<QStringList> TFormMain::ChooseRunFiles(const QString& initialFolder) {
  TOpenDialogEx dialog(this, LangText(kStrOpenHint), initialFolder, RunFileFilter(), FUnitsFile);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles();
}

void TFormMain::RemoveAllRunsExecute() {
  TGphData& data = Graph->GetData();
  // Each deletion takes one run; the count bounds the loop whatever the graph does.
  for (uint32_t left = data.NumRuns(); left > 0 && data.NumRuns() > 0; --left)
    Graph->DeleteRun(0);
  GraphRequestData();
  Graph->SetAxisBtnTags();
  ReInitGraph();
}

void TFormMain::RemoveSelectedRunsExecute() {
  const auto firstSelected = [this] {
    for (int row = 0; row < ListView1->Count(); ++row) {
      if (ListView1->IsItemSelected(row)) return row;
    }
    return -1;
  };
  const int first = firstSelected();
  if (first < 0 || !(ListView1->hasFocus() || ListView1->viewport()->hasFocus() || FListPopupOpen))
    return;
  const int count = static_cast<int>(ListView1->selectedItems().size());
  ListView1->setUpdatesEnabled(false);
  for (int k = 0; k < count; ++k) {
    const int row = firstSelected();
    if (row < 0) break;
    const int rows = ListView1->Count();
    Graph->DeleteRun(row);
    // A run the data set refused would stay selected and be found again.
    if (ListView1->Count() >= rows) break;
  }
  ListView1->setUpdatesEnabled(true);
  if (ListView1->Count() > 0) {
    const int row = std::min(first, ListView1->Count() - 1);
    ListView1->clearSelection();
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    ListView1->setCurrentItem(item);
    item->setSelected(true);
  }
  GraphRequestData();
  Graph->SetAxisBtnTags();
  ReInitGraph();
}

void TFormMain::ListView1SelectItem(QObject*, int, bool) {
  FControls.MemoNotes->clear();
  const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
  if (selected.size() != 1) return;
  const int row = ListView1->indexOfTopLevelItem(selected.front());
  if (row < 0) return;
  if (const TRunData* run = Graph->GetData().Run(static_cast<uint32_t>(row)))
    FControls.MemoNotes->setPlainText(NotesPaneText(*run));
}

void TFormMain::ListView1DblClick() {
  for (int row = 0; row < ListView1->Count(); ++row) {
    if (!ListView1->IsItemSelected(row)) continue;
    TGphData& data = Graph->GetData();
    TRunData* run = data.Run(static_cast<uint32_t>(row));
    if (!run) return;
    TRunInfoForm dialog(this);
    dialog.SetRun(run);
    dialog.SetUnits(&data.FUnits);
    dialog.exec();
    if (dialog.ReloadRequested()) {
      // The file changed on disk: the run is loaded again from it, as the last run.
      const QString path = RunPathText(*run);
      Graph->DeleteRun(row);
      LoadRun(path);
      Graph->SetAxisBtnTags();
      ReInitGraph();
      return;
    }
    // The texts may have changed, written or not: the row and the notes show the run's own.
    UpdateRunRows();
    ListView1SelectItem(nullptr, row, true);
    return;
  }
}
