/*
 * Builds the environment options dialog in code, carries a TEnvOptions into its controls and back,
 * and keeps the unit combos and the three preset radio buttons consistent. SetOptions fills the
 * controls and calls BuildUnitsPage, which sets each combo from ChoiceOfUnits. Options reads the
 * controls back and merges the combo indices into the units handed in, through UnitsOfChoice. A
 * preset click sets every combo from PresetChoice, and any combo change rechecks the radio that
 * CheckedPreset matches, or none. FSyncing suppresses that recheck while several combos change in
 * a row; SyncUnitPresets then runs once at the end.
 */
#include "EnvironmentOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "LangText.h"
#include "Language.h"
#include "StringIds.h"

namespace {

// The force kind is kept as selected but never offered.
constexpr int kHiddenKind = ukForce;

}  // namespace

// Returns the list in display order: the system default (-1), the fixed languages, then Japanese
// and Chinese only when the caller says their fonts exist.
std::vector<TLanguageEntry> LanguageEntries(bool hasJapanese, bool hasChinese) {
  std::vector<TLanguageEntry> entries = {
      {kStrLanguageSystemDefault, -1}, {kStrLanguageEnglish, 1033}, {kStrLanguageSpanish, 1034},
      {kStrLanguageGerman, 1031},      {kStrLanguageDutch, 1043},   {kStrLanguageItalian, 1040},
      {kStrLanguageFrench, 1036},
  };
  if (hasJapanese) entries.push_back({kStrLanguageJapanese, 1041});
  if (hasChinese) entries.push_back({kStrLanguageChinese, 2052});
  return entries;
}

TEnvOptionsForm::TEnvOptionsForm(QWidget* parent, bool hasJapanese, bool hasChinese)
    : QDialog(parent) {
  // The flags give a title, a system menu and a close button, and no minimize, maximize or
  // context-help buttons.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(LangText(kStrEnvironmentOptions));
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  layout->addWidget(PageControl1);

  // ---- General ----
  auto* general = new QWidget(PageControl1);
  auto* generalLayout = new QVBoxLayout(general);
  auto* graphBox = new QGroupBox(LangText(kStrGraphOptions), general);
  auto* graphGrid = new QGridLayout(graphBox);
  autoScaleChk = new QCheckBox(LangText(kStrAutomaticScaling), graphBox);
  negValuesChk = new QCheckBox(LangText(kStrDisplayNegativeValues), graphBox);
  forceScaleChk = new QCheckBox(LangText(kStrForceScaling), graphBox);
  vertCursorChk = new QCheckBox(LangText(kStrDisplayVerticalCursor), graphBox);
  displayCrsrTitleChk = new QCheckBox(LangText(kStrDisplayRunNameOnCursor), graphBox);
  displayCrsrTypeChk = new QCheckBox(LangText(kStrDisplayUnitNameOnCursor), graphBox);
  // Three rows of two: the scaling options on the left, the cursor options on the right.
  graphGrid->addWidget(autoScaleChk, 0, 0);
  graphGrid->addWidget(negValuesChk, 1, 0);
  graphGrid->addWidget(forceScaleChk, 2, 0);
  graphGrid->addWidget(vertCursorChk, 0, 1);
  graphGrid->addWidget(displayCrsrTitleChk, 1, 1);
  graphGrid->addWidget(displayCrsrTypeChk, 2, 1);
  generalLayout->addWidget(graphBox);

  auto* toolbarBox = new QGroupBox(LangText(kStrToolbarSize), general);
  auto* toolbarLayout = new QHBoxLayout(toolbarBox);
  ToolbarSmall = new QRadioButton(LangText(kStrToolbarSmall), toolbarBox);
  ToolbarLarge = new QRadioButton(LangText(kStrToolbarLarge), toolbarBox);
  toolbarLayout->addWidget(ToolbarSmall);
  toolbarLayout->addWidget(ToolbarLarge);
  generalLayout->addWidget(toolbarBox);

  auto* generalGroup = new QGroupBox(general);
  auto* generalGrid = new QGridLayout(generalGroup);
  // This label keeps its English text in every language, so that a user lost in a foreign
  // language still finds the list.
  generalGrid->addWidget(new QLabel(QStringLiteral("Current Language:"), generalGroup), 0, 0);
  ComboBoxLanguage = new QComboBox(generalGroup);
  ComboBoxLanguage->setMinimumWidth(209);
  generalGrid->addWidget(ComboBoxLanguage, 0, 1);
  SaveOnExitCheck = new QCheckBox(LangText(kStrSaveChangesOnExit), generalGroup);
  generalGrid->addWidget(SaveOnExitCheck, 1, 0);
  SaveCurrentSettingsBtn = new QPushButton(LangText(kStrSaveCurrentSettings), generalGroup);
  // Not auto-default, so focusing it never makes Enter trigger a save instead of OK.
  SaveCurrentSettingsBtn->setAutoDefault(false);
  generalGrid->addWidget(SaveCurrentSettingsBtn, 1, 1);
  connect(SaveCurrentSettingsBtn, &QPushButton::clicked, this, [this] {
    // Without SetSaveSettings the button does nothing. The save happens at once, even if the
    // dialog is cancelled afterwards.
    if (FSaveSettings) FSaveSettings();
  });
  generalLayout->addWidget(generalGroup);
  generalLayout->addStretch(1);
  PageControl1->addTab(general, LangText(kStrGeneral));

  // ---- Current Units ----
  auto* units = new QWidget(PageControl1);
  auto* unitsLayout = new QVBoxLayout(units);
  // The stretches above and below centre the two unit groups vertically.
  unitsLayout->addStretch(1);
  auto* presets = new QGroupBox(LangText(kStrPreDefinedUnits), units);
  auto* presetLayout = new QHBoxLayout(presets);
  SAEUnitsRadio = new QRadioButton(LangText(kStrUnitsSAE), presets);
  JapanUnitsRadio = new QRadioButton(LangText(kStrUnitsJapanese), presets);
  MetricUnitsRadio = new QRadioButton(LangText(kStrUnitsMetric), presets);
  // Not exclusive: a choice that matches no preset unchecks all three.
  for (QRadioButton* radio : {SAEUnitsRadio, JapanUnitsRadio, MetricUnitsRadio}) {
    radio->setAutoExclusive(false);
    presetLayout->addWidget(radio);
  }
  connect(SAEUnitsRadio, &QRadioButton::clicked, this, [this] { UnitsRadioClick(TUnitSet::SAE); });
  connect(JapanUnitsRadio, &QRadioButton::clicked, this,
          [this] { UnitsRadioClick(TUnitSet::Japanese); });
  connect(MetricUnitsRadio, &QRadioButton::clicked, this,
          [this] { UnitsRadioClick(TUnitSet::Metric); });
  unitsLayout->addWidget(presets);
  auto* unitsBox = new QGroupBox(units);
  auto* unitsGrid = new QGridLayout(unitsBox);
  // The catalogue is built once for the constructor. It is looked up by kind number for each row's
  // quantity name and by unit id for each item's symbol.
  const TUnitTable catalogue = [] {
    TUnitTable all = BuildAllUnits();
    BuildUnitTexts(all);
    return all;
  }();
  // Kinds run from 1 to kChoiceKinds. Array slot i holds kind i + 1, the same order CurrentChoice
  // and TUnitChoice use.
  for (int kind = 1; kind <= kChoiceKinds; ++kind) {
    const int i = kind - 1;
    UnitLabels[i] = new QLabel(
        QString::fromStdString(catalogue[static_cast<std::size_t>(kind)].FQuantityName), unitsBox);
    UnitCombos[i] = new QComboBox(unitsBox);
    // Each item's data is its unit id, but TUnitChoice stores the item's index, not the id.
    for (const int32_t id : KindUnits(kind))
      UnitCombos[i]->addItem(
          QString::fromStdString(catalogue[static_cast<std::size_t>(id)].FSymbol), id);
    // Connected before the hidden kind is skipped, so the hidden combo still counts in preset
    // matching.
    connect(UnitCombos[i], &QComboBox::currentIndexChanged, this, [this] { SyncUnitPresets(); });
    // The hidden kind's controls exist and keep their selection, but they are never added to the
    // grid.
    if (kind == kHiddenKind) {
      UnitLabels[i]->hide();
      UnitCombos[i]->hide();
      continue;
    }
    // The eleven kinds shown fill two columns; the hidden kind leaves no gap.
    const int shown = kind < kHiddenKind ? i : i - 1;
    // Six rows per column pair. For example, shown 0 goes to row 0 in columns 0 and 1, and shown 7
    // goes to row 1 in columns 2 and 3.
    const int column = shown < 6 ? 0 : 2;
    unitsGrid->addWidget(UnitLabels[i], shown % 6, column);
    unitsGrid->addWidget(UnitCombos[i], shown % 6, column + 1);
  }
  unitsLayout->addWidget(unitsBox);
  unitsLayout->addStretch(1);
  PageControl1->addTab(units, LangText(kStrCurrentUnits));
  // The dialog opens on the General page.
  PageControl1->setCurrentIndex(0);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  EnvDialogOK = new QPushButton(LangText(kStrOK), this);
  EnvDialogCancel = new QPushButton(LangText(kStrCancel), this);
  buttons->addWidget(EnvDialogOK);
  buttons->addWidget(EnvDialogCancel);
  layout->addLayout(buttons);
  connect(EnvDialogOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(EnvDialogCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Each item's data is its language identifier; SetOptions finds it with findData and Options
  // reads it back.
  for (const TLanguageEntry& entry : LanguageEntries(hasJapanese, hasChinese))
    ComboBoxLanguage->addItem(LangText(entry.TextId), entry.Language);
  resize(478, 459);
}

// Call this before exec: it is the only place FUnits is set and the unit combos are filled.
void TEnvOptionsForm::SetOptions(const TEnvOptions& options) {
  SaveOnExitCheck->setChecked(options.SaveOnExit);
  negValuesChk->setChecked(options.ShowNegative);
  vertCursorChk->setChecked(options.DisplayCursor);
  displayCrsrTitleChk->setChecked(options.CrsrTitles);
  displayCrsrTypeChk->setChecked(options.CrsrTypes);
  forceScaleChk->setChecked(options.ForceScale);
  autoScaleChk->setChecked(options.AutoScaling);
  ToolbarLarge->setChecked(options.LargeToolbar);
  ToolbarSmall->setChecked(!options.LargeToolbar);
  // A language without an entry selects nothing.
  ComboBoxLanguage->setCurrentIndex(ComboBoxLanguage->findData(options.Language));
  FUnits = options.Units;
  BuildUnitsPage();
}

void TEnvOptionsForm::BuildUnitsPage() {
  // The flag blocks SyncUnitPresets for each combo change below; it runs once after the flag is
  // cleared.
  FSyncing = true;
  const TUnitChoice choice = ChoiceOfUnits(FUnits);
  for (int i = 0; i < kChoiceKinds; ++i)
    UnitCombos[i]->setCurrentIndex(choice[i]);  // -1: no entry for a unit not in the catalogue
  FSyncing = false;
  SyncUnitPresets();
}

// One combo index per kind, in slot order; -1 where a combo has no current item.
TUnitChoice TEnvOptionsForm::CurrentChoice() const {
  TUnitChoice choice;
  for (int i = 0; i < kChoiceKinds; ++i)
    choice[i] = UnitCombos[i]->currentIndex();
  return choice;
}

// The combos take the preset's indices. The radio state is then recomputed from the combos, not
// taken from the click.
void TEnvOptionsForm::UnitsRadioClick(TUnitSet set) {
  const TUnitChoice choice = PresetChoice(set);
  FSyncing = true;
  for (int i = 0; i < kChoiceKinds; ++i)
    UnitCombos[i]->setCurrentIndex(choice[i]);
  FSyncing = false;
  SyncUnitPresets();
}

void TEnvOptionsForm::SyncUnitPresets() {
  // Skipped while a batch of combo changes is in progress.
  if (FSyncing) return;
  // An empty result equals none of the presets, so all three radios end unchecked.
  const std::optional<TUnitSet> checked = CheckedPreset(CurrentChoice());
  SAEUnitsRadio->setChecked(checked == TUnitSet::SAE);
  JapanUnitsRadio->setChecked(checked == TUnitSet::Japanese);
  MetricUnitsRadio->setChecked(checked == TUnitSet::Metric);
}

TEnvOptions TEnvOptionsForm::Options() const {
  TEnvOptions options;
  options.SaveOnExit = SaveOnExitCheck->isChecked();
  options.ShowNegative = negValuesChk->isChecked();
  options.DisplayCursor = vertCursorChk->isChecked();
  options.CrsrTitles = displayCrsrTitleChk->isChecked();
  options.CrsrTypes = displayCrsrTypeChk->isChecked();
  options.ForceScale = forceScaleChk->isChecked();
  options.AutoScaling = autoScaleChk->isChecked();
  options.LargeToolbar = ToolbarLarge->isChecked();
  const QVariant language = ComboBoxLanguage->currentData();
  // When no entry is selected, the result is 1033 rather than -1.
  options.Language = language.isValid() ? language.toInt() : 1033;
  // UnitsOfChoice starts from the units given to SetOptions and applies the current combo indices.
  options.Units = UnitsOfChoice(FUnits, CurrentChoice());
  return options;
}
