// The environment options: which preset shows as checked for a unit choice, the dialog's radio
// rules, and the window applying OK (units, language, stored file) or nothing on Cancel.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "AppFixture.h"
#include "EnvironmentOptions.h"
#include "Language.h"
#include "StringIds.h"
#include "UnitPresets.h"
#include "WPGraph.h"

namespace {

// Positions in a TUnitChoice and indices into the dialog's UnitCombos are the uk constants minus
// one, as the Celsius case below also writes inline.
constexpr int kPower = ukPower - 1, kTorque = ukTorque - 1, kForce = ukForce - 1;

// The choice arrives by value, so the preset passed in is left unchanged; if two pairs name the
// same index, the later one wins.
TUnitChoice With(TUnitChoice choice, std::initializer_list<std::pair<int, int>> changes) {
  for (const auto& [index, position] : changes)
    choice[static_cast<std::size_t>(index)] = position;
  return choice;
}

// Each case expects a checked preset only when every position of the choice equals that preset,
// hidden force unit included. Japanese with kW and N-M expected as Metric means those two boxes
// are all that separate the two presets.
TEST(UnitPresets, CheckedPresetForAChoice) {
  const TUnitChoice sae = PresetChoice(TUnitSet::SAE), metric = PresetChoice(TUnitSet::Metric),
                    japanese = PresetChoice(TUnitSet::Japanese);
  struct TCase {
    const char* FName;
    TUnitChoice FChoice;
    std::optional<TUnitSet> FChecked;
  };
  // Both a single changed box and an invalid position (-1) must leave no preset checked, rather
  // than the nearest one.
  const TCase cases[] = {
      {"sae", sae, TUnitSet::SAE},
      {"metric", metric, TUnitSet::Metric},
      {"japanese", japanese, TUnitSet::Japanese},
      {"japanese_power_kw", With(japanese, {{kPower, 1}}), std::nullopt},
      {"japanese_power_kw_torque_nm", With(japanese, {{kPower, 1}, {kTorque, 1}}),
       TUnitSet::Metric},
      // Metric picked by hand in every shown box; the hidden force unit stays "lbs".
      {"metric_by_hand_force_lbs", With(metric, {{kForce, 0}}), std::nullopt},
      {"sae_with_celsius", With(sae, {{ukTemperature - 1, 1}}), std::nullopt},
      {"unknown_unit", With(sae, {{0, -1}}), std::nullopt},
  };
  // SCOPED_TRACE puts the case name on any failure inside the loop.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FName);
    EXPECT_EQ(CheckedPreset(c.FChoice), c.FChecked);
  }
}

// Checks the round trip in both directions: a preset's unit table reads back as its choice, and
// applying the choice to the default units is recognised as that preset again.
TEST(UnitPresets, PresetPositionsAreTheUnitSets) {
  for (const TUnitSet set : {TUnitSet::SAE, TUnitSet::Metric, TUnitSet::Japanese}) {
    SCOPED_TRACE(static_cast<int>(set));
    EXPECT_EQ(ChoiceOfUnits(BuildUnitSet(set)), PresetChoice(set));
    const TUnitTable units = UnitsOfChoice(BuildDefaultUnits(), PresetChoice(set));
    // Value-initialised so the comparison below has a defined value even if MatchUnitSet did not
    // write it; the ASSERT stops the iteration first in that case.
    TUnitSet matched{};
    ASSERT_TRUE(MatchUnitSet(units, matched));
    EXPECT_EQ(matched, set);
  }
}

class EnvOptionsDialogTest : public TAppTest {
 protected:
  // Builds options holding one preset's units with their display texts; every other option keeps
  // its default.
  static TEnvOptions OptionsWith(TUnitSet set) {
    TEnvOptions options;
    options.Units = BuildUnitSet(set);
    BuildUnitTexts(options.Units);
    return options;
  }
};

// The radio state is derived from the combo boxes. Moving one box off a preset unchecks all three
// radios, and completing another preset checks that one.
TEST_F(EnvOptionsDialogTest, RadioButtonsFollowTheUnitBoxes) {
  TEnvOptionsForm dialog(nullptr, false, false);
  dialog.SetOptions(OptionsWith(TUnitSet::Japanese));
  EXPECT_TRUE(dialog.JapanUnitsRadio->isChecked());
  dialog.UnitCombos[kPower]->setCurrentIndex(1);  // kW
  EXPECT_FALSE(dialog.SAEUnitsRadio->isChecked() || dialog.JapanUnitsRadio->isChecked() ||
               dialog.MetricUnitsRadio->isChecked());
  dialog.UnitCombos[kTorque]->setCurrentIndex(1);  // N-M
  EXPECT_TRUE(dialog.MetricUnitsRadio->isChecked());

  // Clicking a preset also moves the hidden force unit.
  dialog.SetOptions(OptionsWith(TUnitSet::SAE));
  // isVisibleTo asks about the dialog's own layout, so it works even though the dialog is never
  // shown.
  EXPECT_FALSE(dialog.UnitCombos[kForce]->isVisibleTo(&dialog));
  // click() emits the button's signals, so the preset is applied to every combo, not just the
  // radio's check state.
  dialog.MetricUnitsRadio->click();
  EXPECT_TRUE(dialog.MetricUnitsRadio->isChecked());
  EXPECT_FALSE(dialog.SAEUnitsRadio->isChecked());
  EXPECT_EQ(dialog.UnitCombos[kForce]->currentIndex(), 1);
  TUnitSet set{};
  // Options() reads the units back from the widgets, so the match proves the hidden force box
  // moved too.
  ASSERT_TRUE(MatchUnitSet(dialog.Options().Units, set));
  EXPECT_EQ(set, TUnitSet::Metric);
}

// The two flags add entries: 7 with neither, 9 with both, appended after the seven in the order
// 1041 then 2052.
TEST_F(EnvOptionsDialogTest, LanguageEntriesByInstalledFonts) {
  EXPECT_EQ(LanguageEntries(false, false).size(), 7u);
  const auto all = LanguageEntries(true, true);
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all[7].Language, 1041);
  EXPECT_EQ(all[8].Language, 2052);
  TEnvOptionsForm dialog(nullptr, false, false);
  TEnvOptions options = OptionsWith(TUnitSet::SAE);
  options.Language = 1036;
  dialog.SetOptions(options);
  EXPECT_EQ(dialog.ComboBoxLanguage->currentText(), StrOf(kStrLanguageFrench));
  options.Language = 1041;  // no Japanese entry without its font
  dialog.SetOptions(options);
  // A language with no entry leaves the combo unselected, and Options() then reports 1033 instead
  // of the requested 1041.
  EXPECT_EQ(dialog.ComboBoxLanguage->currentIndex(), -1);
  EXPECT_EQ(dialog.Options().Language, 1033);
}

// EnvironmentOptionsExecute runs the dialog modally. The zero-delay timer fires inside that modal
// loop and drives the dialog, and the call returns once Cancel or OK closes it. An ASSERT failing
// inside the lambda only leaves the lambda.
TEST_F(EnvOptionsDialogTest, OkAppliesUnitsAndLanguageCancelChangesNothing) {
  const auto form = MakeForm(RunFiles(1));
  const int languageBefore = GetLanguageOffset();

  // Cancel after clicking Metric and German.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TEnvOptionsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->MetricUnitsRadio->click();
    dialog->ComboBoxLanguage->setCurrentIndex(dialog->ComboBoxLanguage->findData(1031));
    dialog->EnvDialogCancel->click();
  });
  // After Cancel, the units are still SAE, which they were beforehand, and the global language
  // offset is unchanged.
  form->EnvironmentOptionsExecute();
  TUnitSet set{};
  ASSERT_TRUE(MatchUnitSet(form->Data().FUnits, set));
  EXPECT_EQ(set, TUnitSet::SAE);
  EXPECT_EQ(GetLanguageOffset(), languageBefore);

  // OK with the same choices.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TEnvOptionsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->MetricUnitsRadio->click();
    dialog->ComboBoxLanguage->setCurrentIndex(dialog->ComboBoxLanguage->findData(1031));
    // The negative-values box is flipped instead of set, so the check below holds whatever its
    // starting state.
    dialog->negValuesChk->setChecked(!dialog->negValuesChk->isChecked());
    dialog->EnvDialogOK->click();
  });
  // Read before the dialog runs, because the OK path changes it.
  const bool negativeBefore = form->Controls().Graph->ShowNegative();
  form->EnvironmentOptionsExecute();
  ASSERT_TRUE(MatchUnitSet(form->Data().FUnits, set));
  EXPECT_EQ(set, TUnitSet::Metric);
  EXPECT_EQ(form->LanguageChoice(), 1031);
  EXPECT_EQ(GetLanguageOffset(), kOffsetGerman);
  // StrOf reads the now-German table, so equality shows the menu text was translated again, not
  // left in English.
  EXPECT_EQ(form->Actions().FileAction->text(), StrOf(kStrFileMenu));
  EXPECT_NE(form->Controls().Graph->ShowNegative(), negativeBefore);
  TUnitTable stored;
  // Reading the window's units file back shows that OK stored the choice, not just kept it in
  // memory.
  ASSERT_TRUE(ReadSelectedUnits(form->UnitsFile().string(), stored));
  ASSERT_TRUE(MatchUnitSet(stored, set));
  EXPECT_EQ(set, TUnitSet::Metric);
  // The run's conditions are recomputed in the new units: the power unit name is "kW".
  EXPECT_EQ(form->Data().FUnits[ukPower].FSymbol, "kW");
  // The language is process-wide state, so it is reset to 1033 for the tests that follow.
  SetLanguage(1033);
}

}  // namespace
