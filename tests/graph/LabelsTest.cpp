// The label boxes: which box each label type shows, the rows it fills, and a box dragged into
// another graph.

#include <gtest/gtest.h>

#include <set>

#include "NumberFormat.h"
#include "RenderFixture.h"

namespace {

using tw_test::MakeCurveRun;
using tw_test::Ramp;
using tw_test::RenderTest;

class LabelsTest : public RenderTest {
 protected:
  // Two runs with power on the left axis of graph 0 and air/fuel on its right one.
  void SetUp() override {
    RenderTest::SetUp();
    UseChannelTable();
    TGphData& data = FGraph->GetData();
    // Graph 0's right axis is set to air/fuel, the channel each run's second line carries.
    data.FYChannel[1] = ctAirFuel;
    for (const char* name : {"R1.DRF", "R2.DRF"}) {
      AddRun(MakeCurveRun(name, Ramp(20),
                          {{0, Ramp(20, 3), ctPower}, {1, Ramp(20, 0.5f), ctAirFuel}}));
    }
    FGraph->show();
  }

  // Collects the indices of every label box not hidden, so a case compares the whole set at once.
  std::set<int> Shown() const {
    std::set<int> shown;
    for (int i = 0; i < FGraph->NumLabelBoxes(); ++i)
      if (!FGraph->LabelBox(i)->isHidden()) shown.insert(i);
    return shown;
  }
  QString Cell(int box, int row, int cell) const {
    return FGraph->LabelBox(box)->Label(row, cell)->Caption();
  }
  // The axis button's Tag indexes the channel name table, so the name follows whichever channel
  // that axis shows; axis 0 is X, 1 and 2 are graph 0's left and right axes.
  std::string ChannelName(int axis) const {
    return FGraph->GetData().FChannelNames[static_cast<size_t>(FGraph->AxisBtn(axis)->Tag())];
  }
};

TEST_F(LabelsTest, EachTypeShowsItsOwnBox) {
  const struct {
    int type;
    std::set<int> shown;
  } cases[] = {{0, {}}, {1, {0}}, {2, {3}}, {3, {4}}, {5, {5}}, {6, {}}};
  for (const auto& c : cases) {
    FGraph->SetLabelType(c.type);
    EXPECT_EQ(Shown(), c.shown) << "type " << c.type;
  }
}

TEST_F(LabelsTest, MaximumValuesNameThePlottedChannelButNotAirFuel) {
  FGraph->SetLabelType(1);
  const TMultiLabel& box = *FGraph->LabelBox(0);
  ASSERT_EQ(box.NumLabels(), 2);
  for (int row = 0; row < 2; ++row) {
    const TRunData& run = *FGraph->GetData().Run(static_cast<uint32_t>(row));
    // The expected row uses the same pattern, so only each run's file name, channel and maximum
    // can differ.
    const std::string expected =
        Format("%s Max %s = %f ", {run.FFileName, ChannelName(1), run.FShown[0]->FYMax});
    EXPECT_EQ(Cell(0, row, 0).toStdString(), expected);
    EXPECT_EQ(Cell(0, row, 1), "") << "the air/fuel channel is not listed";
  }
  // The maximum is printed with two decimals and a trailing blank, as the pattern above gives.
  EXPECT_EQ(Cell(0, 0, 0), "R1.DRF Max Power = 57.00 ");

  // A graph whose lines are only air/fuel (or gear) channels has no maximum worth a box.
  for (uint32_t r = 0; r < 2; ++r) {
    TRunData& run = *FGraph->GetData().Run(r);
    // Both lines now point at the air/fuel channel, so after the redraw no line gives a maximum
    // and box 0 hides.
    run.FShown[0] = run.FShown[1];
  }
  FGraph->DrawGraph();
  EXPECT_TRUE(FGraph->LabelBox(0)->isHidden());
}

TEST_F(LabelsTest, ConditionsAndTitlesHaveOneRowPerRunWithItsIcon) {
  FGraph->SetLabelType(2);
  const TMultiLabel& conditions = *FGraph->LabelBox(3);
  ASSERT_EQ(conditions.NumLabels(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Cell(3, row, 0), FGraph->GetConditionsString(row));
    // Conditions use one cell per row; the second is hidden and given zero width so it takes no
    // room.
    EXPECT_TRUE(conditions.Label(row, 1)->isHidden());
    EXPECT_EQ(conditions.Label(row, 1)->width(), 0);
    const QImage* icon = conditions.GetIconImage(row);
    ASSERT_NE(icon, nullptr) << "row " << row;
    EXPECT_EQ(*icon, *FGraph->LVImages()->Image(row));
  }
  // The box sits at its percentages of the top plot.
  const TRect& plot = FGraph->GraphRect(0);
  // The box's top-left corner lies 5% of the plot's width and height in from the plot's top-left,
  // truncated to whole pixels.
  EXPECT_EQ(conditions.pos(), QPoint(static_cast<int>(plot.Left + 0.05 * plot.Width()),
                                     static_cast<int>(plot.Top + 0.05 * plot.Height())));

  // The recording for printing carries the rows' texts where the box shows them.
  const auto printed = Record().TextsReading(Cell(3, 1, 0));
  ASSERT_EQ(printed.size(), 1u);
  // The printed text of row 1 starts at the box's x plus its cell's x, the same spot the screen
  // shows.
  EXPECT_EQ(printed[0].Baseline.x(), conditions.x() + conditions.Label(1, 0)->x());

  FGraph->SetLabelType(3);
  // A title row reads as the file name followed by that run's title.
  EXPECT_EQ(Cell(4, 1, 0), "R2.DRF Title of R2.DRF");

  // Back to maximum values: the second cells come back into view.
  FGraph->SetLabelType(1);
  EXPECT_FALSE(FGraph->LabelBox(0)->Label(0, 1)->isHidden());
}

TEST_F(LabelsTest, AreasShowBothChannelsInTheirLineColours) {
  // Only the first run's left line gets an area, so its second cell keeps 0.00.
  FGraph->GetData().Run(0)->FShown[0]->FArea = 12.5f;
  FGraph->SetLabelType(5);
  const TMultiLabel& box = *FGraph->LabelBox(5);
  // Each area carries its channel's unit times the X unit.
  const auto unit = [&](int axis) {
    const auto& units = FGraph->GetData().FChannelUnitNames;
    return units[static_cast<size_t>(FGraph->AxisBtn(axis)->Tag())];
  };
  // Axis 0 is X with unit s, so each area's unit is the channel's own unit followed by a middle
  // dot and s.
  ASSERT_EQ(unit(0), "s");
  EXPECT_EQ(Cell(5, 0, 0).toStdString(),
            "R1.DRF Area " + ChannelName(1) + " = 12.50 " + unit(1) + "\u00b7s");
  EXPECT_EQ(Cell(5, 0, 1).toStdString(),
            "R1.DRF Area " + ChannelName(2) + " = 0.00 " + unit(2) + "\u00b7s");
  const TRunData& run = *FGraph->GetData().Run(0);
  // Each cell takes the colour of the pen drawing its line: pen 0 for the left axis, pen 1 for the
  // right.
  EXPECT_EQ(box.Label(0, 0)->Font().FColor, run.FPens[0].FColor);
  EXPECT_EQ(box.Label(0, 1)->Font().FColor, run.FPens[1].FColor);
}

TEST_F(LabelsTest, ABoxDraggedIntoTheLowerGraphJoinsIt) {
  FGraph->SetNumGraphs(2);
  FGraph->SetLabelType(1);
  FGraph->DrawGraph();
  TMultiLabel& box = *FGraph->LabelBox(0);
  const TRect& lower = FGraph->GraphRect(1);
  // A point a quarter across and halfway down the lower plot, well inside graph 1.
  const int x = lower.Left + lower.Width() / 4;
  const int y = lower.Top + lower.Height() / 2;
  box.move(x, y);
  // LabelMoved gives the box to graph 1 and stores its place as percentages of that plot, near 25
  // and 50 here since the quarter is rounded down to whole pixels.
  FGraph->LabelMoved(&box, FGraph.get(), x, y);
  EXPECT_EQ(box.GraphIndex(), 1);
  EXPECT_FLOAT_EQ(box.XPercent(), (x - lower.Left) * 100.0f / lower.Width());
  EXPECT_FLOAT_EQ(box.YPercent(), (y - lower.Top) * 100.0f / lower.Height());
  EXPECT_EQ(box.RefRect(), QRect(lower.Left, lower.Top, lower.Width(), lower.Height()));

  // Within its own graph's band the box stays where it belongs.
  FGraph->LabelMoved(&box, FGraph.get(), x, y + 1);
  EXPECT_EQ(box.GraphIndex(), 1);
}

TEST_F(LabelsTest, ABoxDroppedAcrossThePlotEdgeComesToRestInside) {
  FGraph->SetLabelType(1);
  FGraph->DrawGraph();
  TMultiLabel& box = *FGraph->LabelBox(0);
  const TRect& plot = FGraph->GraphRect(0);
  ASSERT_GT(box.width(), 0);
  const struct {
    const char* Name;
    int X, Y;
  } drops[] = {
      {"past the right edge", plot.Right - box.width() / 2, plot.Top + 10},
      {"past the bottom edge", plot.Left + 10, plot.Bottom - box.height() / 2},
      {"above and left of the plot", plot.Left - 20, plot.Top - 5},
  };
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.Name);
    box.move(drop.X, drop.Y);
    FGraph->LabelMoved(&box, FGraph.get(), drop.X, drop.Y);
    EXPECT_EQ(box.GraphIndex(), 0);
    EXPECT_GE(box.x(), plot.Left);
    EXPECT_GE(box.y(), plot.Top);
    EXPECT_LE(box.x() + box.width(), plot.Right);
    EXPECT_LE(box.y() + box.height(), plot.Bottom);
  }
}

}  // namespace
