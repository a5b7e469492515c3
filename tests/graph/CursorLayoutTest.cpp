// The cursor's arithmetic: where a segment crosses it and with which value, where its labels
// go (sides, plot edges, stacked labels pushed apart, the X label), where the arrow keys move
// it, and the values as clipboard text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "CursorLayout.h"
#include "CursorStep.h"
#include "CursorValues.h"
#include "CurvePath.h"

namespace {

// ---- Crossings ----

struct TCrossCase {
  // C is the cursor's X position; Values lists the crossings expected, in segment order.
  const char* Name;
  double C;
  std::vector<double> X, Y;  // a polyline, passed segment by segment
  std::vector<double> Values;
};

TEST(CursorCrossing, OneValuePerSegmentThatReachesTheCursor) {
  // Values are interpolated linearly: (1, 10) to (2, 20) at 1.5 gives 10 + 0.5 * 10 = 15. A sample
  // on the cursor yields one value, never two, whichever way X runs. A segment that only starts on
  // the cursor going right yields none, and so does a vertical one.
  const TCrossCase cases[] = {
      {"inside a rising segment", 1.5, {1, 2}, {10, 20}, {15}},
      {"inside a falling segment", 1.5, {2, 1}, {20, 10}, {15}},
      {"sample at the cursor, X rising: the segment ending there",
       2,
       {1, 2, 3},
       {10, 20, 40},
       {20}},
      {"sample at the cursor, X falling: the one from its right", 2, {3, 2, 1}, {40, 20, 10}, {20}},
      {"turning point on the cursor, coming from the left", 2, {1, 2, 1}, {10, 20, 30}, {20}},
      {"turning point on the cursor, coming from the right", 2, {3, 2, 3}, {10, 20, 30}, {20}},
      {"turning point past the cursor: both segments", 2, {1, 3, 1}, {10, 30, 50}, {20, 40}},
      {"vertical segment: no crossing, no division by zero", 2, {2, 2}, {10, 20}, {}},
      {"left of the cursor", 5, {1, 2, 3}, {1, 2, 3}, {}},
      {"starts on the cursor going right", 1, {1, 2}, {10, 20}, {}},
  };
  for (const TCrossCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<double> values;
    // Consecutive points form the segments, fed to CursorCrossing one by one and in order.
    for (size_t i = 1; i < c.X.size(); ++i)
      if (const auto v = CursorCrossing(c.C, c.X[i - 1], c.Y[i - 1], c.X[i], c.Y[i]))
        values.push_back(*v);
    ASSERT_EQ(values.size(), c.Values.size());
    for (size_t i = 0; i < values.size(); ++i)
      EXPECT_DOUBLE_EQ(values[i], c.Values[i]);
  }
}

// The segments crossing c that the trace hands its visitor while it draws, and those the scan
// finds without drawing, must be the same: a cursor step takes the one, a full redraw the other.
TEST(CursorSegments, FindTheCrossingsTheTraceFinds) {
  // NaN as X and -inf as Y make missing samples.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct TCase {
    const char* Name;
    std::vector<float> X, Y;
    double C;
    double XOffset = 0;
    // XPixPerUnit is fixed at 100 below; only the X offset and the Y scale vary per case.
    double YPixPerUnit = 2;
    size_t Expected;  // crossings
  };
  // With X 3, 4, 5, 6 the crossing lies in the segment between samples 0 and 1, which is never
  // handed over; with X 0, 3, 4, 6 it lies in the segment into sample 2, which is. Going 2, 4, 2,
  // 4, 2 crosses 3 four times. A segment on the axis minimum at both ends gives no crossing. Y =
  // 3e38 at 1e300 pixels per unit cannot become a pixel, so that segment is dropped.
  const TCase cases[] = {
      {"rising through the cursor", {0, 1, 2, 3, 4, 5}, {5, 6, 7, 8, 9, 10}, 3.5, 0, 2, 1},
      {"the first two samples are not drawn", {3, 4, 5, 6}, {5, 6, 7, 8}, 3.5, 0, 2, 0},
      {"the segment into the third sample is looked at", {0, 3, 4, 6}, {5, 6, 7, 8}, 3.5, 0, 2, 1},
      {"sample on the cursor", {0, 1, 2, 3, 4, 5}, {5, 6, 7, 8, 9, 10}, 3, 0, 2, 1},
      {"back and forth", {0, 1, 2, 4, 2, 4, 2}, {5, 6, 7, 8, 9, 10, 11}, 3, 0, 2, 4},
      {"a missing X lifts the pen", {0, 1, 2, kNaN, 4, 5}, {5, 6, 7, 8, 9, 10}, 3.5, 0, 2, 0},
      {"a missing Y lifts the pen", {0, 1, 2, 3, 4, 5}, {5, 6, 7, -kInf, 9, 10}, 3.5, 0, 2, 0},
      {"both ends at the axis minimum", {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, 3.5, 0, 2, 0},
      {"one end above the minimum", {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 1, 0}, 3.5, 0, 2, 1},
      {"the X offset shifts the crossing",
       {0, 1, 2, 3, 4, 5},
       {5, 6, 7, 8, 9, 10},
       3.5,
       1.25,
       2,
       1},
      {"the X offset moves the line past the cursor",
       {0, 1, 2, 3, 4, 5},
       {5, 6, 7, 8, 9, 10},
       3.5,
       3,
       2,
       0},
      {"a pixel that overflows is lost",
       {0, 1, 2, 3, 4, 5},
       {5, 6, 7, 8, 9, 3e38f},
       4.5,
       0,
       1e300,
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCurveMap map;
    map.XMin = 0;
    map.XPixPerUnit = 100;
    map.XOffset = c.XOffset;
    map.YMin = 0;
    map.YPixPerUnit = c.YPixPerUnit;
    map.Height = 300;
    std::vector<TCurveSegment> traced, scanned;
    // The trace's visitor sees every drawn segment, so it keeps only those that CursorCrossing
    // accepts; CursorSegments must deliver just those without any filter.
    const TSegmentVisitor trace = [&](const TCurveSegment& s) {
      if (CursorCrossing(c.C, s.X0, s.Y0, s.X1, s.Y1)) traced.push_back(s);
    };
    TTraceOptions options;
    options.CursorPlaced = true;
    options.Visit = &trace;
    TCurvePath path;
    // Both walk from sample 0 to the end with the same map.
    const int64_t last = static_cast<int64_t>(c.X.size());
    path.Trace(c.X, c.Y, 0, last, map, options);
    CursorSegments(c.X, c.Y, 0, last, map, c.C,
                   [&](const TCurveSegment& s) { scanned.push_back(s); });
    EXPECT_EQ(traced.size(), c.Expected);
    ASSERT_EQ(scanned.size(), traced.size());
    // The same segments, in the same order, down to each coordinate.
    for (size_t i = 0; i < traced.size(); ++i) {
      EXPECT_EQ(scanned[i].X0, traced[i].X0);
      EXPECT_EQ(scanned[i].Y0, traced[i].Y0);
      EXPECT_EQ(scanned[i].X1, traced[i].X1);
      EXPECT_EQ(scanned[i].Y1, traced[i].Y1);
    }
  }
}

TEST(CursorCrossing, OnlyValuesStrictlyInsideTheAxisGetALabel) {
  // Only values strictly between the axis minimum and maximum get a label: the two ends and NaN
  // get none.
  EXPECT_TRUE(LabelledValue(50, 0, 100));
  EXPECT_FALSE(LabelledValue(0, 0, 100));
  EXPECT_FALSE(LabelledValue(100, 0, 100));
  EXPECT_FALSE(LabelledValue(-1, 0, 100));
  EXPECT_FALSE(LabelledValue(std::nan(""), 0, 100));
}

// ---- Labels ----

constexpr int kH = 12;  // digit height
// Plot edges and bottom in pixels, shared by every label layout below.
constexpr int kPlotLeft = 100, kPlotRight = 900, kBottom = 500;

// Every layout uses digit height kH and the plot bounds above.
TCursorLabels Layout(const std::vector<QPoint>& points, const std::vector<int>& widths) {
  return LayoutCursorLabels(points, widths, kH, kPlotLeft, kPlotRight, kBottom);
}

// No two labels in one column have anchors within h of each other.
void ExpectApart(const TCursorLabels& layout) {
  // The same anchor x means the same column, and two labels there must be more than kH apart.
  const auto& l = layout.Labels;
  for (size_t i = 0; i < l.size(); ++i)
    for (size_t j = i + 1; j < l.size(); ++j)
      if (l[i].Anchor.x() == l[j].Anchor.x()) {
        EXPECT_GT(std::abs(l[i].Anchor.y() - l[j].Anchor.y()), kH) << i << " and " << j;
      }
}

TEST(CursorLabels, SidesAlternateAndTextsSitBesideTheirAnchors) {
  // Three crossings on one X with room on both sides: the first label goes left, the second right,
  // the third left again, each anchor 20 pixels beside its crossing.
  const TCursorLabels layout = Layout({{500, 100}, {500, 200}, {500, 300}}, {60, 60, 60});
  ASSERT_EQ(layout.Labels.size(), 3u);
  const TCursorLabel& first = layout.Labels[0];
  EXPECT_TRUE(first.Left);
  EXPECT_EQ(first.Anchor, QPoint(480, 100));
  // x - 21 - w - 0.33h = 500 - 21 - 60 - 3.96, truncated; y - h div 2.
  EXPECT_EQ(first.Text, QPoint(415, 94));
  const TCursorLabel& second = layout.Labels[1];
  EXPECT_FALSE(second.Left);
  EXPECT_EQ(second.Anchor, QPoint(520, 200));
  EXPECT_EQ(second.Text, QPoint(524, 194));  // x + 21 + 0.33h
  EXPECT_TRUE(layout.Labels[2].Left);
  // After three labels the next would go right. XLabelLow stays false because every crossing is
  // far above the bottom.
  EXPECT_FALSE(layout.NextLeft);
  EXPECT_FALSE(layout.XLabelLow);
}

TEST(CursorLabels, PlotEdgesTurnLabelsToTheSideWithRoom) {
  struct TCase {
    const char* Name;
    int X;
    int Width;
    std::vector<bool> Left;  // sides of three labels
  };
  // At x 150 a left text would start at 150 - 21 - 40 - 3.96, about 85, before the left edge 100.
  // At 860 a right one would end at 860 + 21 + 3.96 + 40, about 925, past 900. Width 500 fits
  // neither side, and then left is taken.
  const TCase cases[] = {
      {"near the left edge all go right", 150, 40, {false, false, false}},
      {"near the right edge all go left", 860, 40, {true, true, true}},
      {"no room on either side: left", 500, 500, {true, true, true}},
      {"room on both sides: alternating", 500, 40, {true, false, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TCursorLabels layout =
        Layout({{c.X, 100}, {c.X, 200}, {c.X, 300}}, {c.Width, c.Width, c.Width});
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(layout.Labels[i].Left, c.Left[i]) << "label " << i;
  }
}

TEST(CursorLabels, StackedLabelsArePushedApartInTheirColumn) {
  struct TCase {
    const char* Name;
    int X;
    std::vector<int> Y;
  };
  // The labels are pushed into each other: equal heights, a chain each within h of the next, a
  // hundred on one point. At x 500 the sides alternate, so five labels fill two columns.
  const TCase cases[] = {
      {"three at one height against the right edge", 880, {200, 200, 200}},
      {"three within h against the right edge", 880, {200, 205, 210}},
      {"five at one height, two columns", 500, {300, 300, 300, 300, 300}},
      {"a chain: each within h of the next", 880, {100, 110, 120, 130, 140, 150}},
      {"a hundred at one point", 880, std::vector<int>(100, 250)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<QPoint> points;
    for (int y : c.Y)
      points.emplace_back(c.X, y);
    const TCursorLabels layout = Layout(points, std::vector<int>(points.size(), 40));
    ASSERT_EQ(layout.Labels.size(), points.size());
    ExpectApart(layout);
    for (const TCursorLabel& l : layout.Labels) {
      // A push moves anchor and text together.
      EXPECT_EQ(l.Text.y(), l.Anchor.y() - kH / 2);
      // The crossing point itself never moves.
      EXPECT_EQ(l.Point.x(), c.X);
    }
  }
}

TEST(CursorLabels, TheHigherCrossingsLabelGoesUp) {
  // Two crossings 4 pixels apart in one column: the upper one's label moves up by
  // (h - d) div 2 + 1 = 5, the lower one's down by 5.
  const TCursorLabels apart = Layout({{880, 204}, {880, 200}}, {40, 40});
  EXPECT_EQ(apart.Labels[0].Anchor.y(), 209);
  EXPECT_EQ(apart.Labels[1].Anchor.y(), 195);
  // At one height the later label goes up.
  const TCursorLabels level = Layout({{880, 200}, {880, 200}}, {40, 40});
  // At distance 0 each label moves (12 - 0) div 2 + 1 = 7 pixels, one up and one down.
  EXPECT_EQ(level.Labels[0].Anchor.y(), 207);
  EXPECT_EQ(level.Labels[1].Anchor.y(), 193);
  // Labels on opposite sides at one height stay where they are.
  const TCursorLabels sides = Layout({{500, 200}, {500, 200}}, {40, 40});
  EXPECT_EQ(sides.Labels[0].Anchor.y(), 200);
  EXPECT_EQ(sides.Labels[1].Anchor.y(), 200);
}

TEST(CursorLabels, ALabelNearTheBottomSendsTheXLabelBelow) {
  // The threshold is 2h above the bottom: y 476 keeps the X label up, 477 sends it down. A pair at
  // 476 and 474 is 2 apart, so each moves (12 - 2) div 2 + 1 = 6, and the lower one lands at 482,
  // past the threshold.
  EXPECT_FALSE(Layout({{500, kBottom - 2 * kH}}, {40}).XLabelLow);
  EXPECT_TRUE(Layout({{500, kBottom - 2 * kH + 1}}, {40}).XLabelLow);
  // Pushed down by a neighbour counts too.
  EXPECT_TRUE(Layout({{880, kBottom - 2 * kH}, {880, kBottom - 2 * kH - 2}}, {40, 40}).XLabelLow);
  // With no labels there is nothing to avoid, so the X label stays up.
  EXPECT_FALSE(Layout({}, {}).XLabelLow);
}

TEST(CursorLabels, XLabelSitsAboveOrBelowTheBottomWithItsLeaderLine) {
  struct TCase {
    const char* Name;
    int Cx;
    bool Left, Low;
    QPoint Text, LeaderTo;
    bool ExpectLeft;
  };
  // w = 80, h = 12: left text x = trunc(cx - 21 - 80 - 3.96); y = trunc(500 - 2 -+ 18).
  const TCase cases[] = {
      {"left, above", 500, true, false, {395, 480}, {471, 486}, true},
      {"right, above", 500, false, false, {524, 480}, {524, 486}, false},
      {"left, below", 500, true, true, {395, 516}, {471, 522}, true},
      {"left wanted at the left edge: right", 150, true, false, {174, 480}, {174, 486}, false},
      {"right wanted at the right edge: left", 880, false, false, {775, 480}, {851, 486}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The leader runs from the cursor's foot on the bottom to the text at half its height. A left
    // text at 395 sends the leader to 471, while a right text gets it at its own x, and the
    // leader's y is the text's y + 6. At 150 a left text would start near 45, so it goes right, to
    // 174; at 880 a right text would pass 900, so it goes left, to 775.
    const TCursorXLabel x =
        LayoutCursorXLabel(c.Cx, 80, kH, kPlotLeft, kPlotRight, kBottom, c.Left, c.Low);
    EXPECT_EQ(x.Left, c.ExpectLeft);
    EXPECT_EQ(x.Text, c.Text);
    EXPECT_EQ(x.LeaderFrom, QPoint(c.Cx, kBottom));
    EXPECT_EQ(x.LeaderTo, c.LeaderTo);
  }
}

// ---- Arrow keys ----

TEST(CursorStep, GridLinesAndPixels) {
  // P is the cursor position; each call passes major step 10, 4 minor marks and 4 pixels per unit.
  struct TCase {
    const char* Name;
    double P;
    TCursorKey Key;
    bool Ctrl;
    double Expected;
  };
  // Major step 10 with 4 minor marks: minor lines every 2, half minor steps every 1.
  const TCase cases[] = {
      {"Left from exactly on a minor line: the previous one", 6, TCursorKey::Left, false, 4},
      {"Left from a hair below a minor line: the one before", 6 - 1e-12, TCursorKey::Left, false,
       4},
      {"Left from between two lines: the line left of it", 5, TCursorKey::Left, false, 4},
      {"Right from a minor line: the next one", 6, TCursorKey::Right, false, 8},
      {"Right from a hair below a line: the next after it", 6 - 1e-12, TCursorKey::Right, false, 8},
      {"Right from between two lines", 5, TCursorKey::Right, false, 6},
      {"Up from a major line: the next major line", 10, TCursorKey::Up, false, 20},
      {"Up from between major lines", 15, TCursorKey::Up, false, 20},
      {"Down from a major line: the previous one", 10, TCursorKey::Down, false, 0},
      {"Down from between major lines", 15, TCursorKey::Down, false, 10},
      {"Ctrl+Up: the next half minor step", 3, TCursorKey::Up, true, 4},
      {"Ctrl+Down: the previous half minor step", 3.5, TCursorKey::Down, true, 3},
      {"Ctrl+Left: one pixel left", 5, TCursorKey::Left, true, 4.75},
      {"Ctrl+Right: one pixel right", 5, TCursorKey::Right, true, 5.25},
      {"Left across zero", 0, TCursorKey::Left, false, -2},
      {"Right from below zero", -3, TCursorKey::Right, false, -2},
      {"Left from below zero", -3, TCursorKey::Left, false, -4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The minor step is 10 / (4 + 1) = 2, and one pixel is 1 / 4 = 0.25 units, hence 5 to 4.75 and
    // 5.25. A position within a hair of a line counts as on it, so 6 - 1e-12 steps to 4 and 8,
    // just like 6.
    EXPECT_NEAR(CursorStep(c.P, c.Key, c.Ctrl, 10, 4, 4), c.Expected, 1e-9);
  }
}

TEST(CursorStep, DecimalStepsLandOnTheirLinesDespiteFloatErrors) {
  // Major step 0.1 (a float) with 4 minor marks: lines every 0.02.
  const double m = 0.1f;
  double p = 0.1f;
  for (int i = 0; i < 5; ++i)
    p = CursorStep(p, TCursorKey::Left, false, m, 4, 100);
  EXPECT_NEAR(p, 0, 1e-7) << "five minor lines down from 0.1";
  p = CursorStep(p, TCursorKey::Right, false, m, 4, 100);
  EXPECT_NEAR(p, 0.02, 1e-7);
}

TEST(CursorStep, NoScaleLeavesThePositionAlone) {
  // Without a usable scale the position comes back unchanged: a zero, negative or NaN step, zero
  // or infinite pixels per unit for a pixel step, or a step so small that the line index
  // overflows. NaN stays NaN. Negative marks count as none, so the minor step is the major 10 and
  // Left from 5 lands on 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(CursorStep(5, TCursorKey::Left, false, 0, 4, 4), 5) << "no major step";
  EXPECT_EQ(CursorStep(5, TCursorKey::Up, false, -10, 4, 4), 5) << "negative step";
  EXPECT_EQ(CursorStep(5, TCursorKey::Right, false, nan, 4, 4), 5) << "step not a number";
  EXPECT_EQ(CursorStep(5, TCursorKey::Left, true, 10, 4, 0), 5) << "no pixels per unit";
  EXPECT_EQ(CursorStep(5, TCursorKey::Right, true, 10, 4, inf), 5) << "infinite scale";
  EXPECT_EQ(CursorStep(1e308, TCursorKey::Left, false, 1e-300, 4, 4), 1e308) << "index overflows";
  EXPECT_TRUE(std::isnan(CursorStep(nan, TCursorKey::Left, false, 10, 4, 4)));
  EXPECT_EQ(CursorStep(5, TCursorKey::Left, false, 10, -3, 4), 0) << "negative marks as none";
}

// ---- Clipboard text ----

TEST(CursorValues, OneTabSeparatedRowPerReading) {
  // Each reading becomes a row of file, channel, value and unit, then the X value and its unit,
  // tab-separated and newline-ended. A tab inside a field turns into a space and a newline is
  // dropped, so rows and columns stay intact. An empty unit leaves an empty column, and no
  // readings give no text.
  const std::vector<TCursorReading> readings{
      {"RUN1.DRF", "Power", "101.25", "hp"},
      {"RUN\t2.DRF", "Torque\n", "88.00", ""},
  };
  EXPECT_EQ(CursorValuesTable(readings, "12.5", "s"),
            "RUN1.DRF\tPower\t101.25\thp\t12.5\ts\n"
            "RUN 2.DRF\tTorque\t88.00\t\t12.5\ts\n");
  EXPECT_EQ(CursorValuesTable({}, "12.5", "s"), "");
}

}  // namespace
