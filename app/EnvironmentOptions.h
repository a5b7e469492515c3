#pragma once

// The environment options dialog: graph options, tool bar size, language and "Save Changes On
// Exit" on the page "General"; the display unit of each unit kind, directly or by the SAE,
// Metric and Japanese presets, on the page "Current Units". The main window fills it and applies
// the result after OK; nothing is applied before, except "Save Current Settings".

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

#include "UnitPresets.h"
#include "Units.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// What the dialog shows and edits.
struct TEnvOptions {
  bool SaveOnExit = true;
  bool ShowNegative = false;
  bool DisplayCursor = false;
  bool CrsrTitles = false;
  bool CrsrTypes = false;
  bool ForceScale = false;
  bool AutoScaling = false;
  bool LargeToolbar = false;
  // -1 the system's language; a language identifier (1033, 1031, ...). After the dialog: the
  // chosen entry's identifier, 1033 ("English") when nothing is chosen.
  std::int32_t Language = -1;
  TUnitTable Units;  // the selection, one unit per kind
};

// The entries of the language list: id of the text, language identifier.
struct TLanguageEntry {
  int TextId;
  std::int32_t Language;
};
std::vector<TLanguageEntry> LanguageEntries(bool hasJapanese, bool hasChinese);

class TEnvOptionsForm : public QDialog {
 public:
  TEnvOptionsForm(QWidget* parent, bool hasJapanese, bool hasChinese);

  // Fills every control; builds the units page.
  void SetOptions(const TEnvOptions& options);
  // The options as the controls hold them.
  TEnvOptions Options() const;
  // Called by "Save Current Settings": saves the settings in force, not the dialog's.
  void SetSaveSettings(std::function<void()> save) { FSaveSettings = std::move(save); }

  // Presets and the radio buttons that follow the choice.
  void UnitsRadioClick(TUnitSet set);
  void SyncUnitPresets();
  TUnitChoice CurrentChoice() const;

  // The controls, for the window's tests.
  QTabWidget* PageControl1 = nullptr;
  QCheckBox *autoScaleChk = nullptr, *negValuesChk = nullptr, *forceScaleChk = nullptr;
  QCheckBox *vertCursorChk = nullptr, *displayCrsrTitleChk = nullptr, *displayCrsrTypeChk = nullptr;
  QRadioButton *ToolbarSmall = nullptr, *ToolbarLarge = nullptr;
  QComboBox* ComboBoxLanguage = nullptr;
  QCheckBox* SaveOnExitCheck = nullptr;
  QPushButton* SaveCurrentSettingsBtn = nullptr;
  QRadioButton *SAEUnitsRadio = nullptr, *JapanUnitsRadio = nullptr, *MetricUnitsRadio = nullptr;
  std::array<QComboBox*, kChoiceKinds> UnitCombos{};  // kinds 1..12
  std::array<QLabel*, kChoiceKinds> UnitLabels{};
  QPushButton *EnvDialogOK = nullptr, *EnvDialogCancel = nullptr;

 private:
  void BuildUnitsPage();

  std::function<void()> FSaveSettings;
  TUnitTable FUnits;  // the selection handed in; kinds left alone keep these units
  bool FSyncing = false;
};
