// "Measure Area" from the window: the status bar leads through the two clicks, the areas come up
// in their labels with the area's unit, and Escape disarms the measurement.

#include <QStatusBar>
#include <QTest>

#include "AppFixture.h"
#include "AreaUnderCurve.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

using AreaActionTest = TAppTest;

TEST_F(AreaActionTest, MeasureAreaThenTwoClicksShowTheAreaInTheLabel) {
  const auto form = MakeForm(RunFiles(1));
  TWPGraph& graph = *form->Controls().Graph;
  QStatusBar& status = *form->Controls().StatusBar1;
  ASSERT_EQ(graph.NumRuns(), 1);
  const TRect& plot = graph.GraphRect(0);
  const auto click = [&](double fx) {
    const QPoint p(plot.Left + static_cast<int>(fx * plot.Width()), plot.Top + plot.Height() / 4);
    QTest::mousePress(&graph, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(&graph, Qt::LeftButton, Qt::NoModifier, p);
  };

  form->Actions().MeasureArea->trigger();
  EXPECT_TRUE(graph.AreaArmed());
  EXPECT_EQ(graph.LabelType(), 5);
  EXPECT_TRUE(form->Actions().DisplayAreas->isChecked());
  EXPECT_EQ(status.currentMessage(), StrOf(kStrAreaClickStart));
  click(0.3);
  EXPECT_EQ(status.currentMessage(), StrOf(kStrAreaClickEnd));
  click(0.7);
  EXPECT_EQ(status.currentMessage(), StrOf(kStrAreaMeasured));

  // The first curve's area is its trapezoids between the two ends, and its label says so.
  TRunData& run = *graph.GetData().Run(0);
  const TChannel& c = *run.FShown[0];
  const TGears& gears = *c.FGears;
  const auto j = static_cast<size_t>(gears.FSelected);
  const double expected =
      CurveArea(*c.FX, c.FY, gears.FStart[j], gears.FEnd[j], graph.AreaStart(), graph.AreaEnd());
  EXPECT_GT(expected, 0);
  EXPECT_FLOAT_EQ(c.FArea, static_cast<float>(expected));
  const QString label = graph.LabelBox(5)->Label(0, 0)->Caption();
  EXPECT_TRUE(label.contains(QString::number(c.FArea, 'f', 2))) << label.toStdString();
  EXPECT_TRUE(label.contains(QString::fromUtf8("\u00b7"))) << label.toStdString();

  // Armed again, Escape gives the clicks back to the cursor and clears the status bar.
  form->Actions().MeasureArea->trigger();
  graph.setFocus();
  QTest::keyClick(&graph, Qt::Key_Escape);
  EXPECT_FALSE(graph.AreaArmed());
  EXPECT_TRUE(status.currentMessage().isEmpty());
}

}  // namespace
