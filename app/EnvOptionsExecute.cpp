// The Environment Options command: fills the dialog from the window and the graph, and applies
// what the user chose once OK was pressed.

#include "EnvironmentOptions.h"
#include "Language.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "Registry.h"
#include "RegistryTable.h"
#include "SettingsKeys.h"
#include "StartupLanguage.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

constexpr int kSmallToolbarSize = 16, kLargeToolbarSize = 24;
constexpr std::int32_t kEnglish = 1033;

}  // namespace

// Snapshots the live state into a TEnvOptions and runs the modal dialog. On OK it applies each
// chosen value. Cancel returns before anything is applied, though "Save Current Settings" may
// already have saved the settings in force.
void TFormMain::EnvironmentOptionsExecute() {
  TGphData& data = Graph->GetData();
  // Japanese and Chinese appear in the language list only when the matching font was found.
  TEnvOptionsForm dialog(this, JapaneseFont.has_value(), ChineseFont.has_value());
  dialog.setFont(ToQFont(WindowFont()));
  dialog.SetSaveSettings([this] { SaveSettings(); });
  TEnvOptions before;
  before.SaveOnExit = SaveOnExit;
  before.ShowNegative = Graph->ShowNegative();
  before.DisplayCursor = Graph->DisplayCursor();
  before.CrsrTitles = Graph->crsrTitles();
  before.CrsrTypes = Graph->crsrTypes();
  before.ForceScale = Graph->ForceScale();
  before.AutoScaling = Graph->AutoScaling();
  // Any size other than the small one counts as large.
  before.LargeToolbar = GetToolbarSize() != kSmallToolbarSize;
  before.Language = Language;
  before.Units = data.FUnits;
  dialog.SetOptions(before);
  if (dialog.exec() != QDialog::Accepted) return;
  const TEnvOptions chosen = dialog.Options();

  // Language.
  if (chosen.Language != Language) {
    Language = chosen.Language;
    // -1 means the system's language. SetStartupLanguage resolves it to a concrete identifier, and
    // a nonzero MessageId is shown in a message box.
    if (Language == -1) {
      const TStartupLanguage language =
          SetStartupLanguage(-1, JapaneseFont.has_value(), ChineseFont.has_value());
      Language = language.Language;
      if (language.MessageId != 0)
        ShowMessageBox(this, QString::fromStdString(LangStr(language.MessageId)),
                       QString::fromStdString(LangStr(kStrErrorCaption)), TMessageIcon::miNone);
    } else {
      SetLanguage(Language);
    }
    // Runs after Language is settled, so every caption is rebuilt in the new language.
    ApplyLanguage();
  }

  // Graph options, each only when it changed.
  if (chosen.ShowNegative != Graph->ShowNegative()) Graph->SetNegative(chosen.ShowNegative);
  if (chosen.DisplayCursor != Graph->DisplayCursor()) Graph->SetDisplayCursor(chosen.DisplayCursor);
  if (chosen.CrsrTitles != Graph->crsrTitles()) Graph->SetCrsrTitles(chosen.CrsrTitles);
  if (chosen.CrsrTypes != Graph->crsrTypes()) Graph->SetCrsrTypes(chosen.CrsrTypes);
  if (chosen.ForceScale != Graph->ForceScale()) Graph->SetForceScl(chosen.ForceScale);
  if (chosen.AutoScaling != Graph->AutoScaling()) Graph->SetAutoScale(chosen.AutoScaling);

  // Units: stored at once, through a temporary file, so the choice survives a crash.
  data.FUnits = chosen.Units;
  std::error_code error;
  // The error_code overload reports failure instead of throwing; a missing folder then shows up as
  // a failed write below.
  std::filesystem::create_directories(FUnitsFile.parent_path(), error);
  if (!WriteSelectedUnits(FUnitsFile.string(), data.FUnits))
    qWarning("Tracewell: the selected units could not be stored");
  data.BuildUnitNames();

  // Maps the dialog's flag back to pixels: 24 for large, 16 for small.
  const int toolbar = chosen.LargeToolbar ? kLargeToolbarSize : kSmallToolbarSize;
  if (toolbar != GetToolbarSize()) SetToolbarSize(toolbar);

  if (chosen.SaveOnExit != SaveOnExit) {
    SaveOnExit = chosen.SaveOnExit;
    // The setting is written only when the settings key opens; the in-memory flag changes either
    // way.
    TRegKeyScope key(*FRegistry, SettingsKey::Path);
    if (key) WriteSetting(*FRegistry, SettingsKey::SaveOnExit, SaveOnExit);
  }

  // While a load is in progress no recalculation starts here. Otherwise every run is recalculated
  // with the new options and units.
  if (!FLoading) {
    data.FRecalcAll = true;
    GraphRequestData();
    ReInitGraph();
  }
  // Runs whether or not a load is in progress.
  SyncGraphActions();
}
