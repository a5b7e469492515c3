#pragma once

// The main window: the loaded runs as rows of a list, the notes of the selected run, and the
// graph that plots them, with the actions, menus and tool bar that drive them.
//
// The class is spread over one source file per concern: MainForm.cpp (construction, layout,
// first showing, closing), RunLoading.cpp (LoadRun, drops, hand-off, command line),
// GraphRequests.cpp (data requests, run rows, notes, open and remove), MainActions.cpp
// (actions, menus, tool bar), Captions.cpp (ApplyLanguage), Settings.cpp, RecentFiles.cpp,
// Printing.cpp.

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Font.h"
#include "GraphColorDialog.h"
#include "LoadProblems.h"
#include "MainParts.h"

class QMenu;
class QMenuBar;
class QPagedPaintDevice;
class QPrinter;
class QTimer;
class TGphData;
class TRegistry;

class TFormMain : public QMainWindow {
 public:
  // Chooses run files for the Open command, starting in `initialFolder`; nothing when the
  // user cancels.
  using TFileChooser = std::function<std::optional<QStringList>(const QString& initialFolder)>;

  // `configRoot` holds the settings keys and the units file; `params` are the run files of
  // the command line, loaded at the first showing.
  TFormMain(std::filesystem::path configRoot, QStringList params, QWidget* parent = nullptr);
  // Writes the settings (all of them, or only "SaveOnExit" when that is off).
  ~TFormMain() override;
  TFormMain(const TFormMain&) = delete;
  TFormMain& operator=(const TFormMain&) = delete;

  // ---- Runs entering the window (RunLoading.cpp) ----
  // Loads one run file unless 12 runs are loaded. A failed load is noted and reported once the
  // events of the moment are done, together with the other files of the same batch. Refreshes
  // the data and the scales, but does not redraw.
  void LoadRun(const QString& fileName);
  // Files dropped on the window: run files load until the 12-run limit, which is reported.
  void DropFiles(const QStringList& fileNames);
  // A file name handed over by a later start: handled as one dropped file.
  void HandOffReceived(const QString& fileName);
  // A later start without files: show the window in front.
  void BringToFront();
  // Shows the one message that lists the files that did not load since the last report;
  // nothing when every file loaded. Runs by itself shortly after a batch.
  void ReportLoadProblems();

  // ---- Data requests, run rows and the run list's commands (GraphRequests.cpp) ----
  // Recomputes the data set, its channel table and names, the graph strings, the run ranges
  // and the row texts. Does not redraw.
  void GraphRequestData();
  // Loads several files through `load`: the data requests of the runs after the first wait
  // for the last file and are answered by one calculation (with the axis buttons matched and
  // the scales reset as after the last file), instead of two calculations per run.
  void LoadRunBatch(const std::function<void()>& load);
  // Data calculations made so far.
  int DataCalculations() const { return FDataCalculations; }
  // The graph's string list: correction factor, main title, then ids 1901 upwards.
  void FillGraphStrings(QStringList& list, int count);
  // The Open command; the Recent menu passes the folder to start in.
  void OpenFileExecute(const std::optional<QString>& initialFolder = std::nullopt);
  void RemoveAllRunsExecute();
  // Removes the selected runs; only while the run list has the keyboard focus (or its pop-up
  // is open).
  void RemoveSelectedRunsExecute();
  // The run information dialog of the first selected run; afterwards its row and notes show
  // the run's texts, or the run is loaded again when its file had changed on disk.
  void ListView1DblClick();
  // Selection change: the notes of the one selected run.
  void ListView1SelectItem(QObject* sender, int item, bool selected);
  // Replaces the file dialog of the Open command (automation and tests).
  void SetFileChooser(TFileChooser chooser) { FFileChooser = std::move(chooser); }

  // ---- Actions, tool bar and captions (MainActions.cpp, Captions.cpp) ----
  // Smoothing from a Smoothing_n action (n), else the data set's own level.
  void SmoothingActionExecute(QObject* sender);
  void SmoothingTrackBarChange();
  // Correction factor from the combo or a factor item of either submenu.
  void CorrectionFactorPicked(QObject* sender);
  void BuildCorrectionFactorMenus();
  // Check marks, track bar, combo and graph buttons from the graph's and data set's state.
  void SyncGraphActions();
  // The Magnifier and Quick-Move Box check marks from the graph.
  void SyncToolBoxChecks();
  // 16 for the small tool bar, 24 for the large one.
  int GetToolbarSize() const { return FToolbarSize; }
  // 16 gives the small tool bar; any other value the large one.
  void SetToolbarSize(int size);
  // Every caption and hint in the current language.
  void ApplyLanguage();

  // ---- Settings (Settings.cpp) ----
  // Reads both settings keys and applies them; ends with the graph's ReInit.
  void LoadSettings();
  // Writes both settings keys, then the units file.
  void SaveSettings();
  bool SaveOnExitEnabled() const { return SaveOnExit; }
  void SetSaveOnExit(bool value) { SaveOnExit = value; }
  std::int32_t LanguageChoice() const { return Language; }
  void SetLanguageChoice(std::int32_t langid) { Language = langid; }

  // ---- Recent folders and files (RecentFiles.cpp) ----
  void AddRecentFile(const QString& fileName);
  // Adds the folder of `fileName`.
  void AddRecentDir(const QString& fileName);
  void RebuildRecentMenu();
  // Loads RecentFiles[index]; an index outside the list does nothing.
  void RecentFileClick(int index);
  // Opens the Open dialog in RecentDirs[index]; an index outside the list does nothing.
  void RecentDirClick(int index);
  const QStringList& RecentDirList() const { return RecentDirs; }
  const QStringList& RecentFileList() const { return RecentFiles; }

  // ---- About box and printing (AboutBox.cpp, Printing.cpp) ----
  void AboutBoxExecute();
  // The environment options dialog; applies its choices after OK (EnvOptionsExecute.cpp).
  void EnvironmentOptionsExecute();
  void PrintExecute();
  void PrinterSetupExecute();
  // Qt's print preview of the printed pages; needs no printer.
  void PrintPreviewExecute();
  // Asks for a file name, then ExportPdf.
  void ExportPdfExecute();
  // Writes exactly the printed pages to a PDF file; reports a failure and returns false.
  bool ExportPdf(const QString& fileName);

  // ---- Parts and state ----
  const TMainActions& Actions() const { return FActions; }
  const TMainControls& Controls() const { return FControls; }
  TGphData& Data();
  // The font of the window in the current language (Japanese, Chinese or the default).
  const TFont& WindowFont() const;
  // The face for Japanese texts when one is installed, else "".
  QString JapaneseFace() const { return JapaneseFont ? JapaneseFont->FName : QString(); }
  // Where the selected units are kept.
  const std::filesystem::path& UnitsFile() const { return FUnitsFile; }
  // The run list's "Line Colours...": the colour dialog for the selected run's slot; the pair
  // chosen with OK goes to the slot at once.
  void LineColorsExecute();
  // The magnifier's pop-up: the run it enlarges, and whether it follows that run's curve.
  void FillMagnifierMenu(QMenu* menu);
  // Replaces the colour dialog's modal loop (tests); an empty runner restores it.
  void SetColorDialogRunner(TGraphColorPicker::TRunner runner) {
    FColorDialogRunner = std::move(runner);
  }
  // How often the window asked the graph to re-initialise (tests and diagnostics).
  int ReInitCount() const { return FReInitCount; }

 protected:
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Construction (MainForm.cpp, MainActions.cpp).
  void CreateLayout();
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void ApplyGraphDesign();
  QMenu* AddSubmenu(QMenu* parent, QAction* action);
  QMenu* AddSubmenu(QMenuBar* parent, QAction* action);
  void ConnectSubmenu(QMenu* menu, QAction* action);
  void FirstShow();
  void LoadCommandLine();
  void CloseSettings();
  void ListView1Resize();
  // The printed pages onto a printer or PDF writer; then the graph's ReInit.
  bool PaintPages(QPagedPaintDevice& device);
  void ReInitGraph();
  void UpdateRunRows();
  // Title and Location columns as wide as their texts, within reason.
  void FitRunColumns();
  // The run list's pane high enough for `rows` rows in the current font.
  void SizeRunListForRows(int rows);
  void ApplyWindowFont();
  // A file that did not load (RunLoading.cpp): kept for the report, which is scheduled
  // `delayMs` from now (a later note within that time joins the same report).
  void NoteLoadProblem(const QString& fileName, int check, std::uint16_t status);
  void ScheduleLoadReport(int delayMs);
  // Loads `fileName` when it is a run file; otherwise notes why not.
  void LoadIfRunFile(const QString& fileName);
  // DropFiles' loading, without redraw or message; false when the run limit stopped it.
  bool DropFileList(const QStringList& fileNames);
  // Action handlers (MainActions.cpp).
  void SetMouseMode(int mode);
  void SetLabelAction(int type);
  void SetNumGraphsAction(int n);
  void RescaleExecute();
  void SetCursorFontSize(int size);
  void ShowCorrectionFactorChecks();
  // The file dialog of the Open command.
  std::optional<QStringList> ChooseRunFiles(const QString& initialFolder);

  TMainActions FActions;
  TMainControls FControls;
  TWPGraph* Graph = nullptr;          // FControls.Graph
  TRunListView* ListView1 = nullptr;  // FControls.ListView1

  std::unique_ptr<TRegistry> FRegistry;
  std::filesystem::path FUnitsFile;
  QStringList FParams;
  TFileChooser FFileChooser;
  std::unique_ptr<QPrinter> FPrinter;  // kept between printer setup and printing

  bool SaveOnExit = true;
  std::int32_t Language = -1;
  QStringList RecentDirs;
  QStringList RecentFiles;
  TFont DefaultFont;
  std::optional<TFont> JapaneseFont;
  std::optional<TFont> ChineseFont;
  QImage ListBackground;
  std::vector<TLoadProblem> FLoadProblems;  // not yet reported
  QTimer* FLoadReportTimer = nullptr;

  int FToolbarSize = 16;
  bool FLoading = true;         // the window is still being built
  bool FShown = false;          // the first showing has run
  bool FSettingsRead = false;   // LoadSettings ran: closing may write the settings
  bool FListPopupOpen = false;  // the run list's pop-up is open or its command runs
  int FColumnsFittedFor = -1;   // the number of rows the list's columns were sized for
  int FReInitCount = 0;
  int FDataCalculations = 0;
  bool FInRunBatch = false;       // LoadRunBatch runs
  bool FBatchDataWanted = false;  // a data request waits for the end of the batch
  TGraphColorPicker::TRunner FColorDialogRunner;
};
