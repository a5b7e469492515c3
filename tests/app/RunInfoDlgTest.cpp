// The run information dialog: conditions in the selected units, the drum section, and OK writing
// title, type and notes into the file, with the messages when that cannot be done.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "AppFixture.h"
#include "RunFile.h"
#include "RunInfoDlg.h"
#include "RunListView.h"
#include "StringIds.h"

namespace {

using RunInfoDlgTest = TAppTest;

// Reads the whole file as raw bytes, so a save that rewrote anything would show up in a
// comparison.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dialog formats values with the unit texts, so the texts are built alongside the table.
TUnitTable UnitSet(TUnitSet set) {
  TUnitTable units = BuildUnitSet(set);
  BuildUnitTexts(units);
  return units;
}

// The run's display values are shown as stored, with only the unit symbol changing: under Metric,
// 77 reads "77.0 °C". Pressure and temperature get one decimal, while altitude and humidity get
// none. Without units, the SAE symbols are used.
TEST_F(RunInfoDlgTest, ConditionsInTheSelectedUnits) {
  TRunData run;
  run.FBaroDisplay = 29.92;
  run.FVaporDisplay = 0.5;
  run.FTempDisplay = 77;
  run.FHumidityDisplay = 45;
  run.FAltitudeDisplay = 1200;
  const TUnitTable sae = UnitSet(TUnitSet::SAE), metric = UnitSet(TUnitSet::Metric);
  struct TCase {
    const char* FName;
    const TUnitTable* FUnits;
    QStringList FTexts;  // altitude, pressure, vapour pressure, temperature, humidity
  };
  const TCase cases[] = {
      {"sae", &sae, {"1200 ft", "29.9 in-Hg", "0.5 in-Hg", "77.0 °F", "45 %"}},
      {"metric", &metric, {"1200 m", "29.9 mBars", "0.5 mBars", "77.0 °C", "45 %"}},
      {"no_units_english", nullptr, {"1200 ft", "29.9 in-Hg", "0.5 in-Hg", "77.0 °F", "45 %"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FName);
    const TRunInfoConditions texts = RunInfoConditions(run, c.FUnits);
    EXPECT_EQ(QStringList({texts.Altitude, texts.AbsPressure, texts.VapPressure, texts.AirTemp,
                           texts.Humidity}),
              c.FTexts);
  }
}

// No drums gives one label and a group 1 + 50 high. Otherwise two drums share a row and the group
// is 1 + rows * (fieldHeight + 30) high.
TEST_F(RunInfoDlgTest, DrumSectionRowsAndHeight) {
  for (const int drums : {0, 1, 3}) {
    SCOPED_TRACE(drums);
    TRunData run;
    run.FSignature = kSignatureMH703;
    for (int d = 0; d < drums; ++d) {
      run.AddDrum(10);
      run.FDrums.back()->FName = std::to_string(4711 + d);
    }
    TRunInfoForm dialog;
    dialog.SetRun(&run);
    dialog.show();
    QApplication::processEvents();
    if (drums == 0) {
      ASSERT_EQ(dialog.DrumLabels.size(), 1u);
      EXPECT_EQ(dialog.DrumLabels[0]->text(), StrOf(kStrNoDrumData));
      EXPECT_EQ(dialog.DynoGroupBox->height(), 1 + 50);
    } else {
      ASSERT_EQ(dialog.DrumEdits.size(), static_cast<std::size_t>(drums));
      const int fieldHeight = dialog.DrumEdits[0]->height();
      EXPECT_EQ(dialog.DrumEdits[0]->text(), "4711");
      EXPECT_EQ(dialog.DrumLabels[0]->text(), StrOf(kStrDrum) + "1:");
      EXPECT_EQ(dialog.DrumEdits[0]->y(), 20);
      // Rounds up: 1 drum is 1 row, and 3 drums are 2 rows.
      const int rows = (drums + 1) / 2;
      EXPECT_EQ(dialog.DynoGroupBox->height(), 1 + rows * (fieldHeight + 30));
      if (drums == 3) {
        // Drum 2 shares the first row at the right; drum 3 is two row-pitches lower, left.
        EXPECT_EQ(dialog.DrumEdits[1]->y(), 20);
        EXPECT_EQ(dialog.DrumEdits[1]->geometry().right() + 1, dialog.DynoGroupBox->width() - 10);
        EXPECT_EQ(dialog.DrumEdits[2]->y(), 2 * (fieldHeight + 10) + 20);
        EXPECT_EQ(dialog.DrumEdits[2]->x(), dialog.DrumEdits[0]->x());
      }
    }
    // The dialog grows by the drum section and keeps OK below it.
    EXPECT_EQ(dialog.height(), 385 + dialog.DynoGroupBox->height() - 1);
    EXPECT_GT(dialog.OKBtn->y(), dialog.DynoGroupBox->y());
  }
}

class RunInfoSaveTest : public TAppTest {
 protected:
  // Works on a copy in the test's root so saves never touch the samples. Only the low byte of the
  // load status must be zero.
  void LoadCopy(const char* sample = "mh703_pull.DRF") {
    const std::filesystem::path source = tw_test::SourceDir() / "samples" / sample;
    FPath = Root() / sample;
    std::filesystem::copy_file(source, FPath);
    FRun = std::make_unique<TRunData>();
    ASSERT_EQ(LoadFileData(FPath.string(), *FRun, TUnitTable{}) & 0xFF, 0);
  }
  // Loads a fresh TRunData from disk to see what the save wrote. EXPECT is used because gtest's
  // ASSERT cannot return a value from a non-void function.
  std::unique_ptr<TRunData> Reread() const {
    auto run = std::make_unique<TRunData>();
    EXPECT_EQ(LoadFileData(FPath.string(), *run, TUnitTable{}) & 0xFF, 0);
    return run;
  }
  std::filesystem::path FPath;
  std::unique_ptr<TRunData> FRun;
};

TEST_F(RunInfoSaveTest, OkWritesTitleTypeAndNotes) {
  for (const char* sample : {"m301_pull.DRF", "mh100_pull.DRF", "mh703_pull.DRF"}) {
    SCOPED_TRACE(sample);
    // copy_file refuses an existing target by default, so any copy left from an earlier run of the
    // test is removed first.
    std::filesystem::remove(Root() / sample);
    LoadCopy(sample);
    const auto timeBefore = std::filesystem::last_write_time(FPath);
    TRunInfoForm dialog;
    dialog.SetRun(FRun.get());
    dialog.show();
    QApplication::processEvents();
    dialog.RunTitleEdit->setText("Édition");
    dialog.RunTypeEdit->setText("XY");
    dialog.RunNotesMemo->setPlainText("first\nsecond");
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(FMessages.empty());
    const auto reread = Reread();
    // The title comes back in a single-byte encoding. The literal is split because "\xC9d" would
    // read d as another hex digit. Only the first seven bytes are compared.
    EXPECT_EQ(reread->FTitle.substr(0, 7),
              "\xC9"
              "dition");
    EXPECT_EQ(reread->FType, "XY");
    // Line breaks typed in the memo are stored as CRLF.
    EXPECT_EQ(reread->FNotes, "first\r\nsecond");
    // Saving the texts leaves the file's modification time as it was before.
    EXPECT_EQ(std::filesystem::last_write_time(FPath), timeBefore);
  }
}

TEST_F(RunInfoSaveTest, M301FieldsAreLimitedToTheLayout) {
  LoadCopy("m301_pull.DRF");
  TRunInfoForm dialog;
  dialog.SetRun(FRun.get());
  dialog.show();
  QApplication::processEvents();
  // For M301 files, the edit lengths are capped at 38 and 2.
  EXPECT_EQ(dialog.RunTitleEdit->maxLength(), 38);
  EXPECT_EQ(dialog.RunTypeEdit->maxLength(), 2);
}

TEST_F(RunInfoSaveTest, ReadOnlyFileShowsTheCodeAndStaysOpen) {
  LoadCopy();
  ::chmod(FPath.c_str(), 0444);
  TRunInfoForm dialog;
  dialog.SetRun(FRun.get());
  dialog.show();
  QApplication::processEvents();
  dialog.RunTitleEdit->setText("Changed");
  dialog.OKBtn->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(FMessages.size(), 1u);
  // The message starts with the save-error text, followed by the code 1 and a CRLF. The dialog
  // stays open, and the title on disk is unchanged.
  EXPECT_TRUE(FMessages[0].Text.startsWith(StrOf(kStrErrorSavingRunFile) + "1\r\n"))
      << FMessages[0].Text.toStdString();
  EXPECT_EQ(FMessages[0].Caption, StrOf(kStrErrorSavingCaption));
  EXPECT_EQ(Reread()->FTitle, "Header and tune, 91 octane");
}

TEST_F(RunInfoSaveTest, FileChangedOnDiskOffersAReload) {
  LoadCopy();
  // Moving the file's time 5 seconds ahead makes it look changed since it was loaded, so OK asks
  // about a reload before writing.
  std::filesystem::last_write_time(
      FPath, std::filesystem::last_write_time(FPath) + std::chrono::seconds(5));
  const std::string before = FileBytes(FPath);
  for (const bool reload : {false, true}) {
    SCOPED_TRACE(reload);
    int asked = 0;
    // The observer answers the question in place of a message box. The previous observer is
    // restored after the click.
    const TQuestionObserver old = SetQuestionObserver([&](const TMessageBoxRequest& request) {
      ++asked;
      EXPECT_TRUE(request.Text.endsWith(StrOf(kStrReloadChangedRun)));
      return reload;
    });
    TRunInfoForm dialog;
    dialog.SetRun(FRun.get());
    dialog.show();
    QApplication::processEvents();
    dialog.OKBtn->click();
    SetQuestionObserver(old);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.ReloadRequested(), reload);
    // Declining keeps the dialog open, and accepting closes it with ReloadRequested set. Either
    // way the file's bytes are untouched.
    EXPECT_EQ(dialog.isVisible(), !reload);
    EXPECT_EQ(FileBytes(FPath), before);
  }
}

TEST_F(RunInfoDlgTest, NoRunIsReportedAndCloses) {
  TRunInfoForm dialog;
  dialog.show();
  QApplication::processEvents();
  // With no run set, the dialog reports the fact and hides itself once shown. The test waits until
  // it is hidden, up to the 2000 limit.
  ASSERT_TRUE(SpinUntil([&] { return !dialog.isVisible(); }, 2000));
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].Text, StrOf(kStrRunNotLoaded));
  EXPECT_EQ(FMessages[0].Caption, StrOf(kStrClosingRunInfo));
}

TEST_F(RunInfoDlgTest, DoubleClickEditsTheRunAndRefreshesItsRow) {
  const QStringList files = RunFiles(1);
  const auto form = MakeForm(files);
  TRunListView& list = *form->Controls().ListView1;
  ASSERT_EQ(list.Count(), 1);
  list.topLevelItem(0)->setSelected(true);
  bool edited = false;
  // ListView1DblClick opens the dialog modally, so the timer's lambda fills it in and clicks OK
  // from inside that loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TRunInfoForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->RunTitleEdit->setText("Edited title");
    dialog->RunNotesMemo->setPlainText("Edited notes");
    dialog->OKBtn->click();
    edited = true;
  });
  form->ListView1DblClick();
  EXPECT_TRUE(edited);
  // After OK, the row's first subitem and the notes memo show the new texts, and the file on disk
  // holds the new title.
  EXPECT_EQ(list.SubItem(0, 0), "Edited title");
  EXPECT_TRUE(form->Controls().MemoNotes->toPlainText().endsWith("Edited notes"));
  TRunData reread;
  ASSERT_EQ(LoadFileData(files[0].toStdString(), reread, TUnitTable{}) & 0xFF, 0);
  EXPECT_EQ(reread.FTitle, "Edited title");
}

}  // namespace
