// Settings: the defaults of an empty store, the rules for stored values, a save and load
// round trip, and the window placement record.

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSlider>

#include <functional>

#include "AppFixture.h"
#include "Registry.h"
#include "RegistryTable.h"
#include "SettingsKeys.h"
#include "WPGraph.h"
#include "WindowPlacement.h"

namespace {

// Fixture for the settings tests, on top of TAppTest; Store writes values into this test's store
// before MakeForm reads them.
class SettingsTest : public TAppTest {
 protected:
  // Runs `write` on the key at `path` of this test's store.
  void Store(std::string_view path, const std::function<void(TRegistry&)>& write) {
    // Opens the store under this test's root, so no other test's settings are touched.
    TRegistry registry(Root());
    // Passing true creates the key if it is missing; a failed assertion here returns only from
    // this helper, not from the test.
    ASSERT_TRUE(registry.OpenKey(path, true));
    write(registry);
    // Closing the key completes the write before the form is made and reads it.
    ASSERT_TRUE(registry.CloseKey());
  }
};

TEST_F(SettingsTest, EmptyStoreGivesTheDocumentedDefaults) {
  const auto form = MakeForm();
  const TWPGraph& graph = *form->Controls().Graph;
  const TGphData& data = form->Data();
  EXPECT_EQ(data.FCFIndex, 1);  // SAE
  EXPECT_EQ(data.FSmoothing, 5);
  EXPECT_EQ(graph.LabelType(), 2);  // conditions
  EXPECT_EQ(graph.NumGraphs(), 1);
  EXPECT_EQ(data.FXChannel, 2);      // speed
  EXPECT_EQ(data.FYChannel[0], 13);  // power
  // Every Y slot after the first starts as 0.
  for (size_t slot = 1; slot < data.FYChannel.size(); ++slot)
    EXPECT_EQ(data.FYChannel[slot], 0) << slot;
  EXPECT_TRUE(form->SaveOnExitEnabled());
  // A language choice of -1 means none is stored.
  EXPECT_EQ(form->LanguageChoice(), -1);
  EXPECT_EQ(form->GetToolbarSize(), 16);
  EXPECT_EQ(graph.ZoomMode(), zmNone);
  EXPECT_TRUE(graph.ForceScale());
  EXPECT_FALSE(graph.ShowNegative());
  EXPECT_FALSE(graph.DisplayCoordinates());
  EXPECT_EQ(graph.Buffer(), 10);
  EXPECT_TRUE(form->RecentFileList().isEmpty());
  EXPECT_EQ(form->Controls().CFCombo->currentIndex(), 1);
  EXPECT_EQ(form->Controls().SmoothingTrackBar->value(), 5);
  EXPECT_TRUE(form->Actions().DisplayConditions->isChecked());
  EXPECT_TRUE(form->Actions().PointModeAction->isChecked());
  EXPECT_TRUE(form->Actions().NumGraphs1->isChecked());
  // The default window rect is computed from the primary screen's available area.
  EXPECT_EQ(form->geometry(),
            DefaultWindowRect(QGuiApplication::primaryScreen()->availableGeometry()));
  EXPECT_TRUE(FMessages.empty());
}

// A stored value the window cannot take as it stands, and what the window makes of it.
struct TStoredCase {
  // Value name under the chosen key.
  const char* Name;
  // True writes under GraphKey::Path, false under SettingsKey::Path.
  bool GraphKey;
  // The raw integer written to the store.
  std::int32_t Stored;
  // Reads from the new form the value that the stored one should have become.
  std::function<int(TFormMain&)> Read;
  // What Read must return.
  int Expected;
};

TEST_F(SettingsTest, StoredValuesAreValidated) {
  const auto cf = [](TFormMain& f) { return static_cast<int>(f.Data().FCFIndex); };
  const auto label = [](TFormMain& f) { return f.Controls().Graph->LabelType(); };
  const auto graphs = [](TFormMain& f) { return f.Controls().Graph->NumGraphs(); };
  const auto margin = [](TFormMain& f) { return f.Controls().Graph->Buffer(); };
  const auto zoom = [](TFormMain& f) { return static_cast<int>(f.Controls().Graph->ZoomMode()); };
  const auto smoothing = [](TFormMain& f) { return static_cast<int>(f.Data().FSmoothing); };
  const auto track = [](TFormMain& f) { return f.Controls().SmoothingTrackBar->value(); };
  const auto toolbar = [](TFormMain& f) { return f.GetToolbarSize(); };
  const auto mainTitleHeight = [](TFormMain& f) {
    return f.Controls().Graph->MainTitleFont().FHeight;
  };
  const auto labelHeight = [](TFormMain& f) {
    return f.Controls().Graph->MultiLabelFont().FHeight;
  };
  // Font heights of a form built on an empty store, used below as the expected result for rejected
  // heights.
  int designedMainTitle = 0, designedLabel = 0;
  {
    // The block ends this form's life; each case below clears the store first, so anything this
    // form writes does not reach them.
    const auto designed = MakeForm();
    designedMainTitle = mainTitleHeight(*designed);
    designedLabel = labelHeight(*designed);
  }
  // Counts the checked label-display actions; a LabelType of 4 is kept, yet none of these four is
  // checked, giving 0.
  const auto checkedLabels = [](TFormMain& f) {
    const TMainActions& a = f.Actions();
    return int{a.DisplayNothing->isChecked()} + a.DisplayMaxValues->isChecked() +
           a.DisplayConditions->isChecked() + a.DisplayTitles->isChecked();
  };
  // Examples: Correction 6 and -1 give 1 while 3 is kept; DataMargin 95 and -3 give 5 while 20 is
  // kept; Smoothing 9, 99 and -1 give 5 in both data and track bar, while 0 is kept; ToolBarSize
  // 20 gives 24.
  const TStoredCase cases[] = {
      {"Correction", true, 6, cf, 1},
      {"Correction", true, -1, cf, 1},
      {"Correction", true, 3, cf, 3},
      {"LabelType", true, 4, label, 4},
      {"LabelType", true, 4, checkedLabels, 0},
      {"LabelType", true, 6, label, 2},
      {"NumGraphs", true, 0, graphs, 0},
      {"NumGraphs", true, 5, graphs, 1},
      {"DataMargin", true, 95, margin, 5},
      {"DataMargin", true, -3, margin, 5},
      {"DataMargin", true, 20, margin, 20},
      {"ZoomMode", true, 1, zoom, 1},
      {"ZoomMode", true, 7, zoom, 2},
      {"Smoothing", true, 9, smoothing, 5},
      {"Smoothing", true, 9, track, 5},
      {"ToolBarSize", false, 20, toolbar, 24},
      {"ToolBarSize", false, 16, toolbar, 16},
      {"Smoothing", true, 99, smoothing, 5},
      {"Smoothing", true, -1, smoothing, 5},
      {"Smoothing", true, 0, smoothing, 0},
      {"Smoothing", true, 0, track, 0},
      // Font heights that would blank the graph or hide a text keep the designed height.
      {"MainTitleFontHeight", true, 100000, mainTitleHeight, designedMainTitle},
      {"MainTitleFontHeight", true, -16, mainTitleHeight, -16},
      {"MultiLabelFontHeight", true, INT32_MIN, labelHeight, designedLabel},
      {"MultiLabelFontHeight", true, 145, labelHeight, designedLabel},
      {"MultiLabelFontHeight", true, 0, labelHeight, 0},
  };
  for (const TStoredCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Name << " = " << c.Stored);
    // The store is wiped and created again, so each form sees only the one value its case wrote.
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(Root());
    Store(c.GraphKey ? GraphKey::Path : SettingsKey::Path,
          [&c](TRegistry& reg) { reg.WriteInteger(c.Name, c.Stored); });
    const auto form = MakeForm();
    EXPECT_EQ(c.Read(*form), c.Expected);
  }
}

// An unusable stored value is replaced, not kept: what the window writes at its end is what it
// used.
TEST_F(SettingsTest, UnusableValuesAreNotWrittenBack) {
  // Both values are ones the form replaces: Smoothing 99 and DataMargin 1000 each become 5.
  Store(GraphKey::Path, [](TRegistry& reg) {
    reg.WriteInteger("Smoothing", 99);
    reg.WriteInteger("DataMargin", 1000);
  });
  // reset destroys the form at once, which runs its save.
  MakeForm().reset();  // saves on exit
  TRegistry registry(Root());
  ASSERT_TRUE(registry.OpenKey(GraphKey::Path, false));
  // ValueOr(-1) tells a missing value apart from a written 5.
  EXPECT_EQ(registry.ReadInteger("Smoothing").ValueOr(-1), 5);
  EXPECT_EQ(registry.ReadInteger("DataMargin").ValueOr(-1), 5);
}

TEST_F(SettingsTest, ValuesOfTheWrongKindCountAsMissing) {
  Store(GraphKey::Path, [](TRegistry& reg) {
    // The values are stored as strings where integers are expected, so the defaults 1 and 1 apply.
    reg.WriteString("Correction", "3");
    reg.WriteString("NumGraphs", "2");
    reg.WriteInteger("Graph0Ratio", 4);  // a float is 8 bytes of binary
  });
  const auto form = MakeForm();
  EXPECT_EQ(form->Data().FCFIndex, 1);
  EXPECT_EQ(form->Controls().Graph->NumGraphs(), 1);
  EXPECT_FLOAT_EQ(form->Controls().Graph->GetRatio(0), 1.0f);
}

TEST_F(SettingsTest, SaveAndLoadRoundTrip) {
  const QStringList runs = RunFiles(2);
  QRect placed;
  {
    const auto form = MakeForm();
    form->LoadRun(runs[0]);
    form->LoadRun(runs[1]);
    // The action and item indices here are the values read back: smoothing 3 and correction 2.
    form->Actions().Smoothing_[3]->trigger();
    form->Controls().CorrectionItems1[2]->trigger();
    form->Actions().NumGraphs3->trigger();
    // DisplayTitles is read back below as label type 3.
    form->Actions().DisplayTitles->trigger();
    form->Actions().PanMode->trigger();
    form->Actions().Negative->trigger();
    form->Actions().DisplayCrsrTitles->trigger();
    form->Controls().Graph->SetRatio(1, 2.5f);
    form->SetToolbarSize(24);
    // The language id is stored and returned exactly as given.
    form->SetLanguageChoice(1031);
    placed = QRect(40, 50, 700, 500);
    // The window's geometry is set just before the form is destroyed, so the saved placement must
    // match it exactly.
    form->setGeometry(placed);
  }
  const auto form = MakeForm();
  const TWPGraph& graph = *form->Controls().Graph;
  EXPECT_EQ(form->Data().FSmoothing, 3);
  EXPECT_EQ(form->Data().FCFIndex, 2);
  EXPECT_EQ(form->Controls().CFCombo->currentIndex(), 2);
  EXPECT_EQ(graph.NumGraphs(), 3);
  EXPECT_TRUE(form->Actions().NumGraphs3->isChecked());
  EXPECT_EQ(graph.LabelType(), 3);
  EXPECT_EQ(graph.ZoomMode(), zmPan);
  EXPECT_TRUE(graph.ShowNegative());
  EXPECT_TRUE(graph.crsrTitles());
  EXPECT_TRUE(form->Actions().DisplayCrsrTitles->isChecked());
  EXPECT_FLOAT_EQ(graph.GetRatio(1), 2.5f);
  EXPECT_EQ(form->GetToolbarSize(), 24);
  EXPECT_EQ(form->LanguageChoice(), 1031);
  EXPECT_EQ(form->geometry(), placed);
  // The recent files come back in load order, runs[0] then runs[1].
  EXPECT_EQ(form->RecentFileList(), runs);
  EXPECT_EQ(form->RecentDirList(), QStringList{RootText()});
  EXPECT_TRUE(std::filesystem::exists(form->UnitsFile()));
}

TEST_F(SettingsTest, WithoutSaveOnExitOnlyThatChoiceIsWritten) {
  {
    const auto form = MakeForm();
    form->Actions().Smoothing_[2]->trigger();
    // With save-on-exit off, the smoothing change is not stored, so the next form shows the
    // default 5, while the off choice itself is kept.
    form->SetSaveOnExit(false);
  }
  const auto form = MakeForm();
  EXPECT_FALSE(form->SaveOnExitEnabled());
  EXPECT_EQ(form->Data().FSmoothing, 5);
}

TEST_F(SettingsTest, RecentEntriesWithGapsAreCompactedOnSave) {
  Store(SettingsKey::Path, [](TRegistry& reg) {
    reg.WriteString("OldFile0", "/runs/a.DRF");
    reg.WriteString("OldFile2", "/runs/c.DRF");
  });
  { MakeForm(); }
  TRegistry registry(Root());
  ASSERT_TRUE(registry.OpenKey(SettingsKey::Path, false));
  EXPECT_EQ(registry.ReadString("OldFile0").ValueOr(""), "/runs/a.DRF");
  // The gap closes: entries 0 and 2 come back as 0 and 1.
  EXPECT_EQ(registry.ReadString("OldFile1").ValueOr(""), "/runs/c.DRF");
  // Entries beyond the list are left as they were.
  EXPECT_EQ(registry.ReadString("OldFile2").ValueOr(""), "/runs/c.DRF");
}

TEST_F(SettingsTest, UnusablePlacementsGiveTheComputedDefault) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  // The window's left edge lies 500 past the right edge of the work area.
  const TWindowPlacement offScreen = PlacementOf(QRect(work.right() + 500, 100, 600, 400), false);
  // The width is 2 to the power 28.
  const TWindowPlacement absurd = PlacementOf(QRect(0, 0, 1 << 28, 400), false);
  TWindowPlacement negative = PlacementOf(QRect(10, 10, 600, 400), false);
  // Right lies before Left, so the width is negative.
  negative.Right = negative.Left - 5;
  std::vector<std::uint8_t> shortRecord =
      EncodePlacement(PlacementOf(QRect(10, 10, 600, 400), false));
  // Dropping the last byte leaves the record one byte short of its full length.
  shortRecord.pop_back();
  for (const std::vector<std::uint8_t>& bytes :
       {EncodePlacement(offScreen), EncodePlacement(absurd), EncodePlacement(negative),
        shortRecord}) {
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(Root());
    // The placement record is stored as binary under "WP".
    Store(SettingsKey::Path, [&bytes](TRegistry& reg) { reg.WriteBinaryData("WP", bytes); });
    const auto form = MakeForm();
    EXPECT_EQ(form->geometry(), DefaultWindowRect(work));
  }
}

TEST(WindowPlacementTest, RecordRoundTripAndChecks) {
  TWindowPlacement placement = PlacementOf(QRect(-20, 30, 640, 480), true);
  const std::vector<std::uint8_t> bytes = EncodePlacement(placement);
  // A record is 44 bytes, and its first byte holds that length.
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(bytes[0], 44);  // the length field comes first
  EXPECT_EQ(DecodePlacement(bytes), placement);
  // NormalRect gives back the rectangle the placement was built from, negative left edge included.
  EXPECT_EQ(NormalRect(placement), QRect(-20, 30, 640, 480));

  std::vector<std::uint8_t> wrongLength = bytes;
  // A length field that does not match the record is rejected.
  wrongLength[0] = 40;
  EXPECT_FALSE(DecodePlacement(wrongLength));
  // A record cut to 43 bytes is rejected.
  EXPECT_FALSE(DecodePlacement(std::span(bytes).first(43)));

  // Two screens side by side make a desktop 3200 wide; twice that is 6400, which the 9000 wide
  // case exceeds.
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const struct {
    QRect Normal;
    bool Usable;
  } cases[] = {
      {QRect(100, 100, 800, 600), true},
      {QRect(2500, 200, 800, 600), true},   // on the second screen
      {QRect(-700, 100, 800, 600), true},   // partly off, title bar reachable
      {QRect(-900, 100, 800, 600), false},  // entirely left of the screens
      {QRect(100, 1085, 800, 600), false},  // title bar below the screens
      {QRect(100, -15, 800, 600), true},    // title bar partly above, still grabbable
      {QRect(100, 100, 50, 600), false},    // too narrow to use
      {QRect(0, 0, 9000, 600), false},      // wider than twice the desktop
  };
  // Each placement is judged against the two screens, and the rect is printed when a case fails.
  for (const auto& c : cases)
    EXPECT_EQ(PlacementUsable(PlacementOf(c.Normal, false), screens), c.Usable)
        << c.Normal.x() << "," << c.Normal.y();
  // For a 1000 by 801 work area the default is 900 by 720 at 50,40, centred: (1000 − 900) / 2 = 50
  // and (801 − 720) / 2 = 40 with the half pixel dropped.
  EXPECT_EQ(DefaultWindowRect(QRect(0, 0, 1000, 801)), QRect(50, 40, 900, 720));
}

}  // namespace
