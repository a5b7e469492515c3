// The area measurement on the offscreen platform: armed, two clicks in a graph set its ends and
// compute the areas, the end lines lie across the graphs, the arrow keys move the last end and
// recompute, a further click or Escape ends it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <vector>

#include "RenderFixture.h"

namespace {

using tw_test::MakeCurveRun;
using tw_test::Ramp;

constexpr float kPower = 50;

class AreaMeasureTest : public tw_test::RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    UseChannelTable();
    FGraph->setAttribute(Qt::WA_DontShowOnScreen, false);
    // 0..100 s at a constant power on the left axis of the top graph; slot 2 lies on graph 1,
    // hidden while one graph is shown.
    AddRun(MakeCurveRun("FLAT.DRF", Ramp(101),
                        {{0, std::vector<float>(101, kPower)}, {2, std::vector<float>(101, 7)}}));
    Hidden().FArea = 3;
    Draw();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FGraph.get()));
    FGraph->DrawGraph();
  }

  TChannel& Shown() { return *FGraph->GetData().Run(0)->FShown[0]; }
  TChannel& Hidden() { return *FGraph->GetData().Run(0)->FShown[2]; }

  // The pixel of X value v in graph 0's plot.
  int PixelOf(double v) const {
    const TRect& r = FGraph->GraphRect(0);
    const TAxisState& a = FGraph->Axes();
    return static_cast<int>(
        (v - a.FAxisMin[0]) * (r.Right - r.Left) / (a.FAxisMax[0] - a.FAxisMin[0]) + r.Left);
  }
  void ClickAt(double v) {
    const TRect& r = FGraph->GraphRect(0);
    const QPoint p(PixelOf(v), r.Top + r.Height() / 4);
    QTest::mousePress(FGraph.get(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(FGraph.get(), Qt::LeftButton, Qt::NoModifier, p);
  }
  double Expected() const {
    return kPower * (static_cast<double>(FGraph->AreaEnd()) - FGraph->AreaStart());
  }
};

TEST_F(AreaMeasureTest, TwoClicksMeasureAndDrawTheEnds) {
  FGraph->GetAreaUnderCurve();
  EXPECT_TRUE(FGraph->AreaArmed());
  ClickAt(70);  // the end first: the ends are put in order
  EXPECT_TRUE(FGraph->AreaActive());
  EXPECT_EQ(Shown().FArea, 0) << "one end measures nothing yet";
  ClickAt(20);
  const double pixel = 1 / static_cast<double>(FGraph->Axes().FPixPerUnit[0]);
  EXPECT_NEAR(FGraph->AreaStart(), 20, 2 * pixel);
  EXPECT_NEAR(FGraph->AreaEnd(), 70, 2 * pixel);
  EXPECT_NEAR(Shown().FArea, Expected(), 1e-3 * Expected());
  EXPECT_EQ(Hidden().FArea, 3) << "a channel on a hidden graph keeps its area";

  // Both end lines run black from the top to the bottom of the plot.
  const TRect& r = FGraph->GraphRect(0);
  for (const float v : {FGraph->AreaStart(), FGraph->AreaEnd()}) {
    const int x = static_cast<int>((v - FGraph->Axes().FAxisMin[0]) * (r.Right - r.Left) /
                                       (FGraph->Axes().FAxisMax[0] - FGraph->Axes().FAxisMin[0]) +
                                   r.Left);
    for (const int y : {r.Top + 3, r.Top + r.Height() / 3, r.Bottom - 3})
      EXPECT_EQ(Pixel(x, y), QColor(Qt::black)) << "x " << x << " y " << y;
  }

  // The area label shows the area with its unit.
  FGraph->SetLabelType(5);
  const QString text = FGraph->LabelBox(5)->Label(0, 0)->Caption();
  EXPECT_TRUE(text.startsWith("FLAT.DRF Area ")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::number(Shown().FArea, 'f', 2))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QString::fromUtf8("hp\u00b7s"))) << text.toStdString();

  // A further click ends the measurement; the areas stay, the lines go.
  const QImage withLines = FGraph->BackImage().copy();
  const float area = Shown().FArea;
  ClickAt(50);
  EXPECT_FALSE(FGraph->AreaArmed());
  EXPECT_FALSE(FGraph->AreaActive());
  EXPECT_EQ(FGraph->AreaStart(), kAreaUnset);
  EXPECT_EQ(Shown().FArea, area);
  EXPECT_NE(FGraph->BackImage(), withLines);
}

TEST_F(AreaMeasureTest, ArrowKeysMoveTheLastEndAndRecompute) {
  FGraph->SetDisplayCursor(true);
  FGraph->GetAreaUnderCurve();
  ClickAt(20);
  // Only the start is set: the keys move it, and nothing is measured.
  const float start = FGraph->AreaStart();
  QTest::keyClick(FGraph.get(), Qt::Key_Right);
  EXPECT_GT(FGraph->AreaStart(), start);
  EXPECT_EQ(FGraph->AreaEnd(), kAreaUnset);
  EXPECT_EQ(Shown().FArea, 0);

  ClickAt(60);
  const double before = Shown().FArea;
  QTest::keyClick(FGraph.get(), Qt::Key_Right);
  EXPECT_GT(Shown().FArea, before);
  EXPECT_NEAR(Shown().FArea, Expected(), 1e-3 * Expected());
  // The end stepped back past the start: the ends swap and the area stays positive.
  for (int i = 0; i < 200 && FGraph->AreaEnd() > start; ++i)
    QTest::keyClick(FGraph.get(), Qt::Key_Left);
  EXPECT_LE(FGraph->AreaStart(), FGraph->AreaEnd());
  EXPECT_GE(Shown().FArea, 0);
  EXPECT_NEAR(Shown().FArea, Expected(), 1e-3 * kPower);
}

TEST_F(AreaMeasureTest, EscapeDisarmsAndTheClickPlacesTheCursorAgain) {
  const QImage plain = FGraph->BackImage().copy();
  std::vector<bool> armed;
  FGraph->SetOnAreaState([&] { armed.push_back(FGraph->AreaArmed()); });
  FGraph->GetAreaUnderCurve();
  ClickAt(30);
  EXPECT_NE(FGraph->BackImage(), plain) << "the start line is drawn";
  QTest::keyClick(FGraph.get(), Qt::Key_Escape);
  EXPECT_FALSE(FGraph->AreaArmed());
  EXPECT_FALSE(FGraph->AreaActive());
  EXPECT_EQ(FGraph->AreaStart(), kAreaUnset);
  EXPECT_EQ(FGraph->BackImage(), plain) << "the start line is gone";
  EXPECT_EQ(armed, (std::vector<bool>{true, true, false}));
  // Escape with nothing armed is no news.
  QTest::keyClick(FGraph.get(), Qt::Key_Escape);
  EXPECT_EQ(armed.size(), 3u);
}

}  // namespace
