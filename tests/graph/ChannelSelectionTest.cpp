// Choosing an axis's channel from its button's menu, on a graph whose host recomputes the data
// set as the main window does, with the bundled sample runs (made by our synthesizer).

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CorrectionFactor.h"
#include "GearSelector.h"
#include "NumberFormat.h"
#include "RunFile.h"
#include "RunListView.h"
#include "TestSupport.h"
#include "Units.h"
#include "WPGraph.h"

namespace {

// Signed copies of the channel types, compared with FYChannel, Tag and FAxisEntry values and
// passed to Entry.
constexpr int32_t kTime = ctTime;
constexpr int32_t kRPM = ctRPM;
constexpr int32_t kPower = ctPower;
constexpr int32_t kTorque = ctTorque;
constexpr int32_t kAirFuel = ctAirFuel;

class ChannelSelectionTest : public ::testing::Test {
 protected:
  // The graph gets its registry root, list view and colours before any data. The unit, correction
  // factor and channel tables are built so the axis menus exist even with no runs loaded.
  void SetUp() override {
    FGraph = std::make_unique<TWPGraph>();
    FGraph->SetRegistryRoot(FRoot.Path());
    // Lets show() lay out and paint without a window on screen. The fixed 800 by 600 size gives
    // the graph rectangles that CurvePixels searches.
    FGraph->setAttribute(Qt::WA_DontShowOnScreen);
    FGraph->resize(800, 600);
    FGraph->SetListView(&FList);
    FGraph->Loaded();
    FGraph->ResetColors();
    TGphData& data = Data();
    data.FUnits = BuildDefaultUnits();
    data.FCFs = LoadCorrectionFactors();
    data.BuildUnitNames();
    data.BuildChannelTable();
    data.BuildChannelNames();
    // A data request recomputes through RequestData and a permissions request is only counted. The
    // gear dialog never opens: it answers with FGearAnswer, or Rejected when none is set.
    FGraph->OnRequestData = [this](QObject*) { RequestData(); };
    FGraph->OnRequestPermissions = [this](QObject*, TGphData&) { ++FPermissions; };
    FGraph->SetGearDialogRunner([this](TGearSelector& dialog) {
      ++FDialogs;
      return FGearAnswer ? FGearAnswer(dialog) : int{QDialog::Rejected};
    });
    // X starts on time and axis 1 on power, every other axis on none. With two graphs, axis 3's
    // curve is drawn in the second graph, index 1.
    const int32_t ids[] = {kTime, kPower, 0, 0, 0, 0, 0};
    FGraph->SetAxisChannels(ids);
    FGraph->SetNumGraphs(2);
    FGraph->show();
  }

  TGphData& Data() { return FGraph->GetData(); }
  // r must be the index of a loaded run.
  TRunData& Run(int r) { return *Data().Run(static_cast<uint32_t>(r)); }

  // What the main window does on a data request.
  void RequestData() {
    // Counted so a test can tell whether a channel choice led to a recompute.
    ++FRequests;
    TGphData& data = Data();
    // Data is recomputed first. Then the table, channel names and unit names are rebuilt and the
    // graph's strings reloaded, and finally each run's ranges are recalculated with the graph's
    // negative-value setting.
    data.CalculateData();
    data.BuildChannelTable();
    data.BuildChannelNames();
    data.BuildUnitNames();
    FGraph->LoadStrings();
    for (uint32_t r = 0; r < data.NumRuns(); ++r)
      data.CalcRunRanges(r, FGraph->ShowNegative());
  }

  // Loads bundled samples as the main window does, then shows them.
  void Load(std::initializer_list<const char*> samples) {
    TGphData& data = Data();
    for (const char* sample : samples) {
      auto run = std::make_unique<TRunData>();
      const std::string path = (tw_test::SourceDir() / "samples" / sample).string();
      // Only the low byte of the result has to be zero; when it is not, the sample's name is
      // printed.
      ASSERT_EQ(LoadFileData(path, *run, data.FUnits, data.FOptions) & 0xFF, 0) << sample;
      data.AddRun(std::move(run));
      // The add-run hook runs only when one is set. The new run's ranges and a full data request
      // follow before the scale is reset, and ReInit comes once after all the samples.
      if (data.OnAddRun) data.OnAddRun(data);
      data.CalcRunRanges(data.NumRuns() - 1, FGraph->ShowNegative());
      RequestData();
      FGraph->ResetScale();
    }
    FGraph->ReInit();
  }

  // The channel-table entry of a channel identifier, -1 when the table has none.
  int Entry(int32_t id) {
    // Linear search; the first matching entry wins.
    for (size_t i = 0; i < Data().FChannelIDs.size(); ++i)
      if (Data().FChannelIDs[i] == id) return static_cast<int>(i);
    return -1;
  }

  // Clicks axis button `axis` and chooses the channel `id` from the menu it opens.
  void Choose(int axis, int32_t id) {
    TPanelButton* button = FGraph->AxisBtn(axis);
    ASSERT_TRUE(button->isVisible()) << "axis " << axis;
    // A real click on the button's centre opens the menu, which must be both the graph's channel
    // menu and this button's dropdown.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QMenu* menu = FGraph->ChannelMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(button->DropdownMenu(), menu);
    const int entry = Entry(id);
    ASSERT_GE(entry, 0) << "channel " << id;
    // Action index equals table entry, as ChannelMenuItemsTest checks, so the channel's action is
    // found by its entry and must be visible on this axis.
    QAction* item = menu->actions().at(entry);
    ASSERT_TRUE(item->isVisible()) << item->text().toStdString();
    // The popup is closed first, then the action is fired, as a click on the item would do.
    menu->hide();
    item->trigger();
  }

  // Pixels of the run's pen colour for Y axis `axis` inside graph g's plot.
  int CurvePixels(int run, int axis, int g) {
    // Y axis n uses pen n - 1. Only the RGB bits are compared, and the plot's border rows and
    // columns are left out by starting after Left and Top and stopping before Right and Bottom.
    const QRgb color = ToQColor(Run(run).FPens[static_cast<size_t>(axis - 1)].FColor).rgb();
    const TRect& rect = FGraph->GraphRect(g);
    const QImage& image = FGraph->BackImage();
    int count = 0;
    for (int y = rect.Top + 1; y < rect.Bottom; ++y)
      for (int x = rect.Left + 1; x < rect.Right; ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++count;
    return count;
  }

  float ManMax(int axis) const { return FGraph->Axes().FManMax[static_cast<size_t>(axis)]; }
  float ManMin(int axis) const { return FGraph->Axes().FManMin[static_cast<size_t>(axis)]; }
  // The manual and the shown range both get min..max, so this is the view that a channel change
  // finds and remembers.
  void SetView(int axis, float min, float max) {
    TAxisState& axes = FGraph->Axes();
    axes.FManMin[static_cast<size_t>(axis)] = axes.FAxisMin[static_cast<size_t>(axis)] = min;
    axes.FManMax[static_cast<size_t>(axis)] = axes.FAxisMax[static_cast<size_t>(axis)] = max;
  }

  // A temporary directory as registry root keeps any settings the graph writes inside this test.
  tw_test::TTempDir FRoot;
  TRunListView FList;
  std::unique_ptr<TWPGraph> FGraph;
  int FRequests = 0;
  int FPermissions = 0;
  int FDialogs = 0;
  // The answer for the gear dialog; left empty, the dialog counts as rejected.
  std::function<int(TGearSelector&)> FGearAnswer;
};

TEST_F(ChannelSelectionTest, ChoosingTorqueForGraphTwoChangesTheChannelCaptionAndPicture) {
  Load({"mh703_pull.DRF"});
  // Captions are padded with one space on each side.
  EXPECT_EQ(FGraph->AxisBtn(3)->Caption(), " None ");
  EXPECT_EQ(CurvePixels(0, 3, 1), 0);
  const int requests = FRequests;

  Choose(3, kTorque);

  // Y axes count from 1 on the buttons but from 0 in FYChannel and FShown, so axis 3 is index 2.
  // Tag and FAxisEntry hold the table entry, not the channel type.
  EXPECT_EQ(Data().FYChannel[2], kTorque);
  EXPECT_EQ(FGraph->AxisBtn(3)->Tag(), Entry(kTorque));
  EXPECT_EQ(Data().FAxisEntry[3], Entry(kTorque));
  EXPECT_EQ(FGraph->AxisBtn(3)->Caption().toStdString(),
            " " + Data().FChannelTitles[static_cast<size_t>(Entry(kTorque))] + " ");
  // A new channel costs exactly one data request.
  EXPECT_EQ(FRequests, requests + 1);
  EXPECT_EQ(Run(0).FShown[2]->FID, static_cast<uint32_t>(kTorque));
  EXPECT_GT(CurvePixels(0, 3, 1), 100);
  EXPECT_GT(CurvePixels(0, 1, 0), 100);  // graph 1 keeps its power curve
}

TEST_F(ChannelSelectionTest, TheMenuOffersTheChannelsOfTheLoadedRunsForThatAxis) {
  // The second sample has a second roller, so numbered channels appear in the menus.
  Load({"mh703_pull.DRF", "mh703_two_rollers.DRF"});
  // Opens the axis's menu with a click and collects its visible captions. AxisButton then records
  // which button opened it.
  const auto offered = [&](int axis) {
    QTest::mouseClick(FGraph->AxisBtn(axis), Qt::LeftButton, {},
                      FGraph->AxisBtn(axis)->rect().center());
    std::vector<std::string> texts;
    for (const QAction* item : FGraph->ChannelMenu()->actions())
      if (item->isVisible()) texts.push_back(item->text().toStdString());
    FGraph->ChannelMenu()->hide();
    return texts;
  };
  // X offers engine speed but not power; a Y axis offers the second power but not the second
  // engine speed, as ChannelMenuItemsTest expects.
  const std::vector<std::string> x = offered(0);
  EXPECT_EQ(FGraph->AxisButton(), 0);
  EXPECT_NE(std::find(x.begin(), x.end(), "Engine Speed"), x.end());
  EXPECT_EQ(std::find(x.begin(), x.end(), "Power"), x.end());
  const std::vector<std::string> y = offered(2);
  EXPECT_EQ(FGraph->AxisButton(), 2);
  EXPECT_NE(std::find(y.begin(), y.end(), "Power - 2"), y.end());
  EXPECT_EQ(std::find(y.begin(), y.end(), "Engine Speed - 2"), y.end());
}

TEST_F(ChannelSelectionTest, SwitchingBackAndForthRestoresTheRememberedRanges) {
  Load({"mh703_pull.DRF", "mh100_pull.DRF"});
  // With automatic scaling off, the chosen view is shown as asked.
  FGraph->SetAutoScale(false);
  FGraph->SetSnapToScale(false);  // the ranges stay as asked, not widened to whole steps
  SetView(1, 50, 250);
  SetView(0, 3, 8);

  // Switching to torque stores the power view 50..250 in the power channel and asks for torque's
  // own range instead.
  Choose(1, kTorque);
  const TChannel& torque = *Run(0).FShown[0];
  EXPECT_EQ(torque.FID, static_cast<uint32_t>(kTorque));
  EXPECT_NE(ManMax(1), 250);
  EXPECT_EQ(FGraph->Axes().FAxisMax[1], ManMax(1));  // AutoScaling off: shown as asked
  // A torque view that the later switch back to torque must restore.
  SetView(1, 100, 300);

  // Back on power, the view stored when leaving it returns, on the manual and the shown maximum
  // alike.
  Choose(1, kPower);
  EXPECT_EQ(ManMin(1), 50);
  EXPECT_EQ(ManMax(1), 250);
  EXPECT_EQ(FGraph->Axes().FAxisMax[1], 250);
  Choose(1, kTorque);
  EXPECT_EQ(ManMin(1), 100);
  EXPECT_EQ(ManMax(1), 300);

  // The X axis likewise: engine speed and back to time.
  FGearAnswer = [](TGearSelector&) { return int{QDialog::Rejected}; };
  // Should the gear dialog open for engine speed, it is rejected.
  Choose(0, kRPM);
  // The engine speed's own range over both runs, not the time view.
  const TChannel& rpm0 = *Run(0).FXChannels[0];
  const TChannel& rpm1 = *Run(1).FXChannels[0];
  // Engine speed had no X view stored, so these are its value extremes merged over both runs.
  EXPECT_EQ(ManMax(0), std::max(rpm0.FYMax, rpm1.FYMax));
  EXPECT_EQ(ManMin(0), std::min(rpm0.FYMin, rpm1.FYMin));
  EXPECT_NE(FList.SubItem(0, 4), "N/A");  // the run list shows the gear ratio
  // Back on time, the 3..8 view stored when X left it returns, and the run list's gear column
  // reads N/A again.
  Choose(0, kTime);
  EXPECT_EQ(ManMin(0), 3);
  EXPECT_EQ(ManMax(0), 8);
  EXPECT_EQ(FList.SubItem(0, 4), "N/A");
}

TEST_F(ChannelSelectionTest, WithAutoScalingTheAutomaticScalingDecidesWhatIsShown) {
  Load({"mh703_pull.DRF"});
  ASSERT_TRUE(FGraph->AutoScaling());
  // The automatic maximum before any choice, which must still be shown after the round trip.
  const float automatic = FGraph->Axes().FAxisMax[1];
  SetView(1, 50, 250);
  Choose(1, kTorque);
  Choose(1, kPower);
  EXPECT_EQ(Run(0).FShown[0]->FScaleYMax, 250);  // remembered all the same
  EXPECT_EQ(FGraph->Axes().FAxisMax[1], automatic);
}

TEST_F(ChannelSelectionTest, ChoosingTheShownChannelAgainOnlyRemembersTheView) {
  Load({"mh703_pull.DRF"});
  SetView(1, 20, 220);
  // Choosing the channel that axis 1 already shows asks for no data and for permissions once, and
  // stores the current view in the channel.
  const int requests = FRequests, permissions = FPermissions;
  Choose(1, kPower);
  EXPECT_EQ(FRequests, requests);
  EXPECT_EQ(FPermissions, permissions + 1);
  EXPECT_EQ(Run(0).FShown[0]->FScaleYMax, 220);
  EXPECT_EQ(Run(0).FShown[0]->FScaleYMin, 20);
}

TEST_F(ChannelSelectionTest, ChoosingAChannelShownOnAnotherAxisMovesIt) {
  Load({"mh703_pull.DRF"});
  Choose(3, kPower);
  // Power leaves axis 1, which falls back to none with the range 0..100 and draws nothing in the
  // first graph.
  EXPECT_EQ(Data().FYChannel[0], 0);
  EXPECT_EQ(Data().FYChannel[2], kPower);
  EXPECT_EQ(FGraph->AxisBtn(1)->Tag(), 0);
  EXPECT_EQ(FGraph->AxisBtn(1)->Caption(), " None ");
  EXPECT_EQ(ManMin(1), 0);
  EXPECT_EQ(ManMax(1), 100);
  EXPECT_EQ(CurvePixels(0, 1, 0), 0);
  EXPECT_GT(CurvePixels(0, 3, 1), 100);
}

TEST_F(ChannelSelectionTest, AirFuelGetsTheFixedScaleWhateverTheNumberOfRuns) {
  // With ForceScl off, air/fuel gets the fixed 10..18; neither a second run nor a remembered
  // 12..14 view changes that.
  FGraph->SetForceScl(false);
  Load({"mh703_pull.DRF"});
  ASSERT_GE(Entry(kAirFuel), 0);
  Choose(2, kAirFuel);
  EXPECT_EQ(ManMax(2), 18);
  EXPECT_EQ(ManMin(2), 10);
  Load({"mh100_pull.DRF"});
  SetView(2, 12, 14);
  Choose(2, kPower);
  Choose(2, kAirFuel);
  EXPECT_EQ(ManMax(2), 18);
  EXPECT_EQ(ManMin(2), 10);
}

TEST_F(ChannelSelectionTest, TheGearDialogChoosesTheSegmentThatIsDrawn) {
  Load({"mh703_two_gears.DRF"});
  std::vector<std::vector<int>> offered;
  // The answer checks that the dialog has a group at (0, 0), records its starting index, picks
  // segment 1 and accepts.
  FGearAnswer = [&](TGearSelector& dialog) {
    EXPECT_NE(dialog.Group(0, 0), nullptr);
    offered.push_back({dialog.ItemIndex(0, 0)});
    EXPECT_TRUE(dialog.SetItemIndex(0, 0, 1));
    return int{QDialog::Accepted};
  };
  Choose(0, kRPM);
  ASSERT_EQ(FDialogs, 1);
  // One dialog, which offered segment 0 first.
  EXPECT_EQ(offered, (std::vector<std::vector<int>>{{0}}));
  const TChannel& x = *Run(0).FXChannels[0];
  ASSERT_EQ(x.FGears->Count(), 2u);
  EXPECT_EQ(x.FGears->FSelected, 1);

  // The power curve's X range is that of the second gear's points.
  const TGears& gears = *x.FGears;
  // Extremes of the X values in segment 1, skipping points where X or the shown channel's Y is not
  // finite; the loop also stops at the end of the data.
  float low = 1e30f, high = -1e30f;
  for (uint32_t i = gears.FStart[1]; i <= gears.FEnd[1] && i < x.FY.size(); ++i) {
    if (!std::isfinite(x.FY[i]) || !std::isfinite(Run(0).FShown[0]->FY[i])) continue;
    low = std::min(low, x.FY[i]);
    high = std::max(high, x.FY[i]);
  }
  EXPECT_EQ(Run(0).FShown[0]->FXMin, low);
  EXPECT_EQ(Run(0).FShown[0]->FXMax, high);
  // The run list shows segment 1's ratio with two decimals.
  EXPECT_EQ(FList.SubItem(0, 4).toStdString(), FormatFloat("%.2F", gears.FRatio[1]));

  // Engine speed chosen again asks again; closing the dialog keeps the segment.
  FGearAnswer = [](TGearSelector&) { return int{QDialog::Rejected}; };
  // Asked a second time; rejecting leaves segment 1 selected.
  Choose(0, kRPM);
  EXPECT_EQ(FDialogs, 2);
  EXPECT_EQ(x.FGears->FSelected, 1);

  // A Y axis choice asks as well, and the run list follows the segment picked there.
  FGearAnswer = [](TGearSelector& dialog) {
    EXPECT_TRUE(dialog.SetItemIndex(0, 0, 0));
    return int{QDialog::Accepted};
  };
  // A Y-axis choice opens the dialog too, and accepting segment 0 changes both the selection and
  // the ratio in the run list.
  Choose(1, kTorque);
  EXPECT_EQ(FDialogs, 3);
  EXPECT_EQ(x.FGears->FSelected, 0);
  EXPECT_EQ(FList.SubItem(0, 4).toStdString(), FormatFloat("%.2F", x.FGears->FRatio[0]));
}

TEST_F(ChannelSelectionTest, NoDialogWithoutAChannelOfSeveralSegments) {
  Load({"mh703_two_gears.DRF"});
  // With time on X, neither Y choice opens the dialog.
  Choose(1, kTorque);
  Choose(3, kPower);
  EXPECT_EQ(FDialogs, 0);  // time on X: one segment
}

TEST_F(ChannelSelectionTest, AMenuChoiceWithoutRunsDoesNoHarm) {
  // With no runs, each menu holds only None. Firing it, calling SelectChannel with indices -1, 1
  // and 1000, or with Ctrl held, must leave X on none, with no runs and no dialog.
  FGraph->ReInit();
  for (const int axis : {0, 1, 3}) {
    SCOPED_TRACE(axis);
    QTest::mouseClick(FGraph->AxisBtn(axis), Qt::LeftButton, {},
                      FGraph->AxisBtn(axis)->rect().center());
    ASSERT_NE(FGraph->ChannelMenu(), nullptr);
    EXPECT_EQ(FGraph->ChannelMenu()->actions().size(), 1);  // "None"
    FGraph->ChannelMenu()->hide();
    FGraph->ChannelMenu()->actions().front()->trigger();
    for (const int bad : {-1, 1, 1000})
      FGraph->SelectChannel(bad, Qt::NoModifier);
    FGraph->SelectChannel(0, Qt::ControlModifier);
  }
  EXPECT_EQ(Data().FXChannel, 0);
  EXPECT_EQ(FGraph->NumRuns(), 0);
  EXPECT_EQ(FDialogs, 0);
}

TEST_F(ChannelSelectionTest, CtrlHeldOnAYAxisChangesNothing) {
  Load({"mh703_pull.DRF"});
  const int requests = FRequests, permissions = FPermissions;
  // AxisBtnClick makes axis 3 the current button without a mouse click. A choice with Ctrl held
  // then changes neither the channel, the button's entry, nor the request and permission counts.
  FGraph->AxisBtnClick(FGraph->AxisBtn(3));
  FGraph->SelectChannel(Entry(kTorque), Qt::ControlModifier);
  EXPECT_EQ(Data().FYChannel[2], 0);
  EXPECT_EQ(FGraph->AxisBtn(3)->Tag(), 0);
  EXPECT_EQ(FRequests, requests);
  EXPECT_EQ(FPermissions, permissions);
}

}  // namespace
