// The magnifier: the enlarged range around the cursor (near the data's edges, with zooms of 0,
// at a flat zoom), the curve's value at the cursor, and the box over the control: shown with
// the cursor, copied onto the picture, following the cursor, closed by its mark.

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MagBox.h"
#include "RenderFixture.h"

namespace {

using tw_test::MakeCurveRun;
using tw_test::Ramp;
using tw_test::RenderTest;

TEST(MagnifiedRangeTest, RangeAroundTheCursor) {
  // Data from 0 to 100 on a plot of 400 x 300 pixels at 4 px/unit (X) and 3 px/unit (Y): the
  // box of 200 x 120 pixels enlarged 4 times shows 12.5 units of X and 10 of Y.
  struct TCase {
    const char* Name;
    double Cursor, Centre, ZoomX, ZoomY, MinSpan;
    TMagRange Expected;
  };
  // Middle: 200 px at 4 px a unit is 50 units, enlarged 4 times 12.5, so 50 +/- 6.25; Y: 120 / 3 =
  // 40 units, / 4 = 10, so 20 +/- 5. Zoom 0 counts as 1, giving 50 +/- 25 and 0 +/- 20. A minimum
  // span of 30 widens both spans around their centres. At the data's edges the range is not
  // clamped to the data.
  const TCase cases[] = {
      {"middle", 50, 20, 4, 4, 0, {43.75, 56.25, 15, 25}},
      {"at the data's left edge: half the box lies before it",
       0,
       20,
       4,
       4,
       0,
       {-6.25, 6.25, 15, 25}},
      {"at the data's right edge", 100, 20, 4, 4, 0, {93.75, 106.25, 15, 25}},
      {"zoom 0 counts as 1", 50, 0, 0, 0, 0, {25, 75, -20, 20}},
      {"flat zoom widens to the minimum span", 50, 20, 4, 4, 30, {35, 65, 5, 35}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TMagRange r =
        MagnifiedRange(c.Cursor, c.Centre, 200, 120, 4, 3, c.ZoomX, c.ZoomY, c.MinSpan);
    EXPECT_DOUBLE_EQ(r.XMin, c.Expected.XMin);
    EXPECT_DOUBLE_EQ(r.XMax, c.Expected.XMax);
    EXPECT_DOUBLE_EQ(r.YMin, c.Expected.YMin);
    EXPECT_DOUBLE_EQ(r.YMax, c.Expected.YMax);
  }
}

// With no pixels per unit the span cannot come from the box, so each axis gets the minimum span 2
// around its point: 10 +/- 1 and 5 +/- 1.
TEST(MagnifiedRangeTest, GraphWithoutScaleGivesTheMinimumSpanNotInfinity) {
  const TMagRange r = MagnifiedRange(10, 5, 200, 120, 0, 0, 4, 4, 2);
  EXPECT_DOUBLE_EQ(r.XMin, 9);
  EXPECT_DOUBLE_EQ(r.XMax, 11);
  EXPECT_DOUBLE_EQ(r.YMin, 4);
  EXPECT_DOUBLE_EQ(r.YMax, 6);
}

TEST(CurveValueAtTest, ValueFoundOnTheSegmentThatReachesTheCursor) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct TCase {
    const char* Name;
    std::vector<float> X, Y;
    std::vector<uint32_t> Start, End;
    double Cursor;
    std::optional<double> Expected;
  };
  // Y is ten times X, so an interpolated value is easy to check: 2.5 lies between 20 and 30 and
  // gives 25.
  const std::vector<float> x = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<float> y = {0, 10, 20, 30, 40, 50, 60, 70};
  // A NaN in y[3] spoils the pair from 2 to 3 holding 2.5; an infinite x[3] spoils both pairs
  // around it, so 3.5 finds none. With two segments over the same X the second one's 15 is
  // returned, not the first's 1.5. An end index of 99 still finds the pair from 6 to 7, giving 65.
  const TCase cases[] = {
      {"between samples", x, y, {0}, {7}, 2.5, 25},
      {"exactly on a sample: the pair that ends there", x, y, {0}, {7}, 3, 30},
      {"before the first pair looked at", x, y, {0}, {7}, 0.5, std::nullopt},
      {"beyond the last pair looked at", x, y, {0}, {7}, 6.5, std::nullopt},
      {"a pair with NaN is passed over",
       x,
       {0, 10, 20, nan, 40, 50, 60, 70},
       {0},
       {7},
       2.5,
       std::nullopt},
      {"a pair with infinity is passed over",
       {0, 1, 2, inf, 4, 5, 6, 7},
       y,
       {0},
       {7},
       3.5,
       std::nullopt},
      {"a later segment wins",
       {0, 1, 2, 3, 0, 1, 2, 3},
       {0, 1, 2, 3, 0, 10, 20, 30},
       {0, 4},
       {3, 7},
       1.5,
       15},
      {"segment end beyond the points", x, y, {0}, {99}, 6.5, 65},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TChannel channel;
    // FX points at the case's own vector, which outlives the call.
    channel.FX = &c.X;
    channel.FY = c.Y;
    channel.FGears = std::make_shared<TGears>();
    // Start and End hold each segment's first and last point index, one entry per segment.
    channel.FGears->FStart = c.Start;
    channel.FGears->FEnd = c.End;
    EXPECT_EQ(CurveValueAt(channel, c.Cursor), c.Expected);
  }
}

// A rising line of 200 points on graph 0.
class MagBoxControlTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::vector<float> y;
    // Y = 100 + 2v, so the cursor at 50.5 meets the curve at 201 and at 120.5 at 341, the centres
    // checked below.
    for (float v : Ramp(200))
      y.push_back(100 + 2 * v);
    AddRun(MakeCurveRun("line.DRF", Ramp(200), {{0, y}}));
    FGraph->SetNumGraphs(1);
    FGraph->SetDisplayCursor(true);
    FGraph->SetMagnifyer(true);
    Draw();
  }
  TMagBox& Box() { return *FGraph->MagBox(); }
};

TEST_F(MagBoxControlTest, AppearsWithTheCursorOnThePictureAndFollowsIt) {
  ASSERT_NE(FGraph->MagBox(), nullptr);
  EXPECT_FALSE(Box().isVisible()) << "no cursor placed yet";
  FGraph->SetCursorX(50.5);
  ASSERT_TRUE(Box().isVisible());
  EXPECT_EQ(Box().width(), FGraph->width() / 5);
  EXPECT_DOUBLE_EQ(Box().YCentre(), 201);
  EXPECT_DOUBLE_EQ(0.5 * (Box().Range().XMin + Box().Range().XMax), 50.5);
  // The box's picture is part of the control's picture.
  const QRect at = Box().geometry();
  // Both images are converted to one format so the pixels are compared, not the image formats.
  EXPECT_EQ(FGraph->BackImage().copy(at).convertToFormat(QImage::Format_RGB32),
            Box().Picture().convertToFormat(QImage::Format_RGB32));

  FGraph->SetCursorX(120.5);
  EXPECT_DOUBLE_EQ(Box().YCentre(), 341);
  EXPECT_DOUBLE_EQ(0.5 * (Box().Range().XMin + Box().Range().XMax), 120.5);
}

TEST_F(MagBoxControlTest, WithoutFollowDataTheFirstCentreStays) {
  // With followData off, the Y centre taken at the first cursor position, 201, is kept when the
  // cursor moves to 120.5.
  Box().followData = false;
  FGraph->SetCursorX(50.5);
  FGraph->SetCursorX(120.5);
  EXPECT_DOUBLE_EQ(Box().YCentre(), 201);
}

TEST_F(MagBoxControlTest, HiddenWhileTheCursorIsNotShownOrTheSwitchIsOff) {
  FGraph->SetCursorX(50.5);
  ASSERT_TRUE(Box().isVisible());
  FGraph->SetDisplayCursor(false);
  // The cursor switch is checked after a redraw; switching the magnifier off hides the box without
  // one.
  FGraph->DrawGraph();
  EXPECT_FALSE(Box().isVisible());
  FGraph->SetDisplayCursor(true);
  FGraph->DrawGraph();
  EXPECT_TRUE(Box().isVisible());
  FGraph->SetMagnifyer(false);
  EXPECT_FALSE(Box().isVisible());
}

TEST_F(MagBoxControlTest, CloseMarkSwitchesTheMagnifierOffAndMovingKeepsItOnThePicture) {
  FGraph->SetCursorX(50.5);
  ASSERT_TRUE(Box().isVisible());
  Box().move(30, 40);
  // After the move the control's picture holds the box at its new geometry, not at its old place.
  EXPECT_EQ(FGraph->BackImage().copy(Box().geometry()).convertToFormat(QImage::Format_RGB32),
            Box().Picture().convertToFormat(QImage::Format_RGB32));
  const QPoint mark = Box().CloseArea().center();
  QTest::mouseClick(&Box(), Qt::LeftButton, Qt::NoModifier, mark);
  EXPECT_FALSE(FGraph->Magnifyer());
  EXPECT_FALSE(Box().isVisible());
}

TEST_F(MagBoxControlTest, NoRunsNoBox) {
  // With no runs there is no curve to magnify, so placing the cursor leaves the box hidden.
  FGraph->GetData().ClearRuns();
  FGraph->SetCursorX(50.5);
  EXPECT_FALSE(Box().isVisible());
}

}  // namespace
