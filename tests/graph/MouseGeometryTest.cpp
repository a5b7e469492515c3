// The arithmetic of the mouse modes: pixels to values, what lies under a point, and the ranges
// of a box zoom, an axis drag, a pan, a wheel notch and a split drag.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "MouseGeometry.h"

namespace {

// Two stacked plots 600 x 200 pixels, 10 pixels apart, inside a frame with axis zones.
TPlotLayout TwoGraphs() {
  // Rectangles read as left, top, right, bottom: graph 0 spans x 100..700 and y 50..250, graph 1 y
  // 260..460, and the third slot is empty.
  TPlotLayout layout;
  layout.Graphs = {TRect{100, 50, 700, 250}, TRect{100, 260, 700, 460}, TRect{}};
  layout.NumGraphs = 2;
  // The frame reaches from x 20 to 780 and down to y 500, leaving the band below graph 1 for the X
  // axis and the sides for the Y axes.
  layout.AxisFrame = TRect{20, 50, 780, 500};
  return layout;
}

// X 0..60 (10 pixels a unit), left axis of graph 0 0..300, right 0..600, graph 1 0..20 / 0..40.
TAxisRanges Shown() {
  TAxisRanges shown;
  // Index 0 is X; each graph g then has its left and right axis at 2g + 1 and 2g + 2.
  shown.Min = {0, 0, 0, 0, 0, 0, 0};
  shown.Max = {60, 300, 600, 20, 40, 100, 100};
  return shown;
}

TEST(MouseGeometry, PixelsMapLinearlyOverThePlot) {
  struct {
    const char* Name;
    float Min, Max;
    TRect Rect;
    bool X;
    int Pixel;
    double Value;
  } const cases[] = {
      {"X at the left edge", 0, 60, {100, 50, 700, 250}, true, 100, 0},
      {"X at the right edge", 0, 60, {100, 50, 700, 250}, true, 700, 60},
      {"X left of the plot extrapolates", 0, 60, {100, 50, 700, 250}, true, 50, -5},
      {"Y at the bottom edge", 10, 30, {100, 50, 700, 250}, false, 250, 10},
      {"Y at the top edge", 10, 30, {100, 50, 700, 250}, false, 50, 30},
      {"Y halfway", 10, 30, {100, 50, 700, 250}, false, 150, 20},
      {"a plot without width gives the minimum", 5, 9, {100, 50, 100, 250}, true, 300, 5},
      {"a plot without height gives the minimum", 5, 9, {100, 50, 700, 50}, false, 300, 5},
  };
  // X grows to the right: pixel 50 is 50 left of 100 at 10 px a unit, so -5. Y grows upwards:
  // pixel 150 is halfway from 250 to 50, so 20 on 10..30. A plot of no width or height returns the
  // minimum.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_DOUBLE_EQ(PixelToValue(c.Min, c.Max, c.Rect, c.X, c.Pixel), c.Value);
  }
}

TEST(MouseGeometry, WhatLiesUnderAPoint) {
  struct {
    const char* Name;
    int X, Y;
    int Graph, Axis, Split;
  } const cases[] = {
      {"inside graph 0", 300, 100, 0, -1, 0},
      {"graph 0's corner is inside", 100, 50, 0, -1, 0},
      {"inside graph 1", 300, 400, 1, -1, 0},
      {"between the graphs: the split", 300, 255, -1, -1, 1},
      {"split zone ends at the plots' sides", 100, 255, -1, -1, 0},
      {"below the lowest graph: the X axis", 300, 480, -1, 0, 0},
      {"on the X zone's lower edge: nothing", 300, 500, -1, -1, 0},
      {"left of graph 0: its left axis", 60, 100, -1, 1, 0},
      {"right of graph 0: its right axis", 740, 100, -1, 2, 0},
      {"left of graph 1: its left axis", 60, 400, -1, 3, 0},
      {"right of graph 1: its right axis", 740, 400, -1, 4, 0},
      {"on the frame's left edge: nothing", 20, 100, -1, -1, 0},
      {"level with a plot's top edge: no Y zone", 60, 50, -1, -1, 0},
      {"above everything", 300, 10, -1, -1, 0},
      {"far outside the control", -5000, 90000, -1, -1, 0},
  };
  // Split 1 is the gap between graph 0's bottom 250 and graph 1's top 260, only strictly between
  // the plots' sides. Axis zones take points outside the plots but inside the frame, its edges
  // excluded; a Y zone needs the point strictly between a plot's top and bottom, and graph 1's
  // left zone is axis 2 * 1 + 1 = 3.
  const TPlotLayout layout = TwoGraphs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(GraphAt(layout, c.X, c.Y), c.Graph);
    EXPECT_EQ(AxisZoneAt(layout, c.X, c.Y), c.Axis);
    EXPECT_EQ(SplitAt(layout, c.X, c.Y), c.Split);
  }
  TPlotLayout none = layout;
  // With no graphs counted, nothing is found even where the rectangles still lie.
  none.NumGraphs = 0;
  EXPECT_EQ(GraphAt(none, 300, 100), -1);
  EXPECT_EQ(AxisZoneAt(none, 300, 480), -1);
}

TEST(MouseGeometry, BoxDragGivesTheBoxedRanges) {
  struct {
    const char* Name;
    int Graph;
    int X1, Y1, X2, Y2;
    float MinSpan;
    bool Zooms;
    // X, left and right axis: expected min and max, or the old range when not changed.
    float XMin = 0, XMax = 0, LMin = 0, LMax = 0, RMin = 0, RMax = 0;
    bool XChanged = false, YChanged = false;
  } const cases[] = {
      {"box on graph 0", 0, 250, 100, 400, 200, 0.01f, true, 15, 30, 75, 225, 150, 450, true, true},
      {"corners in the other order", 0, 400, 200, 250, 100, 0.01f, true, 15, 30, 75, 225, 150, 450,
       true, true},
      {"box on graph 1 reads X over graph 0", 1, 100, 360, 700, 460, 0.01f, true, 0, 60, 0, 10, 0,
       20, true, true},
      {"width plus height of 14 zooms nothing", 0, 200, 100, 210, 104, 0.01f, false},
      {"width plus height of 15 zooms", 0, 200, 100, 210, 105, 0.01f, true, 10, 11, 217.5f, 225,
       435, 450, true, true},
      {"a flat box keeps the Y ranges", 0, 200, 100, 300, 100, 0.01f, true, 10, 20, 0, 300, 0, 600,
       true, false},
      {"spans below the smallest keep their range", 0, 200, 100, 230, 130, 5, true, 0, 60, 180, 225,
       360, 450, false, true},
      {"a graph that is not there", 2, 100, 100, 300, 200, 0.01f, false},
      {"no graph at all", -1, 100, 100, 300, 200, 0.01f, false},
  };
  // Box 250..400 x 100..200 on graph 0: X (250 - 100) / 10 = 15 to 30; left 300 * (250 - 200) /
  // 200 = 75 to 225, right 150 to 450. Width plus height must reach 15: 10 + 4 gives nothing, 10 +
  // 5 gives X 10..11 and left 217.5..225. A zero-height box keeps Y; with a smallest span of 5,
  // X's span of 3 keeps 0..60 and is marked unchanged, while Y's 45 is used.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TBoxZoom> box =
        BoxZoomRanges(Shown(), TwoGraphs(), c.Graph, c.X1, c.Y1, c.X2, c.Y2, c.MinSpan);
    ASSERT_EQ(box.has_value(), c.Zooms);
    if (!box) continue;
    EXPECT_EQ(box->Axes[0], 0);
    // The boxed graph g changes X and its own pair of axes, 2g + 1 and 2g + 2.
    EXPECT_EQ(box->Axes[1], 2 * c.Graph + 1);
    EXPECT_EQ(box->Axes[2], 2 * c.Graph + 2);
    EXPECT_EQ(box->Changed[0], c.XChanged);
    EXPECT_EQ(box->Changed[1], c.YChanged);
    EXPECT_EQ(box->Changed[2], c.YChanged);
    EXPECT_FLOAT_EQ(box->Ranges[0].Min, c.XMin);
    EXPECT_FLOAT_EQ(box->Ranges[0].Max, c.XMax);
    EXPECT_FLOAT_EQ(box->Ranges[1].Min, c.LMin);
    EXPECT_FLOAT_EQ(box->Ranges[1].Max, c.LMax);
    EXPECT_FLOAT_EQ(box->Ranges[2].Min, c.RMin);
    EXPECT_FLOAT_EQ(box->Ranges[2].Max, c.RMax);
  }
}

TEST(MouseGeometry, AxisDragZoomsAroundTheHistoryEntrysCentre) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    const char* Name;
    float Span, EntryMin, EntryMax;
    double Drag;
    bool Zooms;
    float Min = 0, Max = 0;
  } const cases[] = {
      {"no drag keeps the range", 100, 0, 100, 0, true, 0, 100},
      {"left on X or down on Y zooms in", 100, 0, 100, 50, true, 50 - 50 / 1.5f, 50 + 50 / 1.5f},
      {"right on X or up on Y zooms out", 100, 0, 100, -50, true, -25, 125},
      {"the entry's centre stays, not the shown one", 40, 10, 30, 40, true, 15, 25},
      {"a shown span of 0 does nothing", 0, 0, 100, 50, false},
      {"a drag that is not a number does nothing", 100, 0, 100, nan, false},
      {"an endless zoom-out does nothing", 1e-30f, -3e38f, 3e38f, -1e10, false},
  };
  // The cases fit a factor of 1 + |drag| / span about the entry range's centre: drag 50 on span
  // 100 gives 1.5, dividing the half span 50 to zoom in or multiplying it to 75 to zoom out,
  // -25..125. Span 40 with drag 40 gives 2, taking 10..30 around 20 to 15..25. A zero span, a NaN
  // drag or a result beyond the floats gives nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TScaleRange> range = AxisDragRange(c.Span, c.EntryMin, c.EntryMax, c.Drag);
    ASSERT_EQ(range.has_value(), c.Zooms);
    if (!range) continue;
    EXPECT_FLOAT_EQ(range->Min, c.Min);
    EXPECT_FLOAT_EQ(range->Max, c.Max);
  }
}

TEST(MouseGeometry, PanMovesTheEntryRangeWithinTheFloats) {
  struct {
    const char* Name;
    float Min, Max;
    double Delta;
    bool Pans;
    float NewMin = 0, NewMax = 0;
  } const cases[] = {
      {"right", 0, 60, 15, true, 15, 75},
      {"left below zero", 0, 60, -100, true, -100, -40},
      {"no move", 5, 6, 0, true, 5, 6},
      {"beyond the largest float", 0, 3e38f, 1e38, false},
      {"below the smallest float", -3e38f, 0, -1e38, false},
      {"not a number", 0, 1, std::numeric_limits<double>::quiet_NaN(), false},
  };
  // Both ends move by the delta; 3e38 + 1e38 exceeds the largest float, about 3.4e38, so that pan
  // and a NaN delta give nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TScaleRange> range = PanRange(c.Min, c.Max, c.Delta);
    ASSERT_EQ(range.has_value(), c.Pans);
    if (!range) continue;
    EXPECT_FLOAT_EQ(range->Min, c.NewMin);
    EXPECT_FLOAT_EQ(range->Max, c.NewMax);
  }
}

TEST(MouseGeometry, WheelNotchKeepsThePointUnderThePointer) {
  struct {
    const char* Name;
    float Min, Max;
    double At, Steps;
    float MinSpan;
    bool Zooms;
    float NewMin = 0, NewMax = 0;
  } const cases[] = {
      {"one notch in at the centre", 0, 100, 50, 1, 0.01f, true, 10, 90},
      {"one notch in at a quarter", 0, 100, 25, 1, 0.01f, true, 5, 85},
      {"one notch out", 10, 90, 50, -1, 0.01f, true, 0, 100},
      {"two notches in", 0, 100, 0, 2, 0.01f, true, 0, 64},
      {"below the smallest span nothing", 0, 1, 0.5, 1, 0.9f, false},
      {"pointer value not a number", 0, 100, std::numeric_limits<double>::quiet_NaN(), 1, 0, false},
      {"zooming out past the floats", -3e38f, 3e38f, 0, -10, 0, false},
  };
  // One notch in scales the span by 0.8 about the pointer: at 25, 25 - 0.8 * 25 = 5 and 25 + 0.8 *
  // 75 = 85; two notches give 0.64, so 0..64; one out divides 80 by 0.8 back to 0..100. A span
  // under the smallest (0.8 < 0.9), a NaN pointer value or an overflowing zoom-out gives nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TScaleRange> range = WheelRange(c.Min, c.Max, c.At, c.Steps, c.MinSpan);
    ASSERT_EQ(range.has_value(), c.Zooms);
    if (!range) continue;
    EXPECT_FLOAT_EQ(range->Min, c.NewMin);
    EXPECT_FLOAT_EQ(range->Max, c.NewMax);
  }
}

TEST(MouseGeometry, SplitDragMovesInStepsAndKeepsTheRatiosSum) {
  const std::array<TRect, kMaxGraphs> graphs = TwoGraphs().Graphs;  // graph 0 is 200 high
  struct {
    const char* Name;
    int Split, DownY, Y;
    bool Moved;
    int NewDownY;
    float Upper, Lower;
  } const cases[] = {
      {"5 pixels are ignored", 1, 255, 260, false, 255, 1, 1},
      {"down 20 pixels", 1, 255, 275, true, 275, 1.1f, 0.9f},
      {"up 10 pixels", 1, 255, 245, true, 245, 0.95f, 1.05f},
      {"down is clamped at graph 0's bottom", 1, 240, 256, true, 256, 1.03f, 0.97f},
      {"down but above graph 0's bottom: reference only", 1, 200, 230, false, 230, 1, 1},
      {"up but below graph 1's top: reference only", 1, 290, 270, false, 270, 1, 1},
      {"no such split", 3, 255, 300, false, 255, 1, 1},
      {"split 0 is none", 0, 255, 300, false, 255, 1, 1},
  };
  // Graph 0 is 200 high, so 20 pixels shift 0.1 of ratio between the two graphs and 10 pixels
  // 0.05; 5 pixels are ignored. Starting above graph 0's bottom 250, only the 6 pixels past it
  // count: 6 / 200 = 0.03. Drags staying on the wrong side only move DownY, and a split with no
  // pair of graphs changes nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSplitDrag drag = DragSplitRatios({1, 1, 1}, graphs, c.Split, c.DownY, c.Y);
    EXPECT_EQ(drag.Moved, c.Moved);
    EXPECT_EQ(drag.DownY, c.NewDownY);
    EXPECT_FLOAT_EQ(drag.Ratio[0], c.Upper);
    EXPECT_FLOAT_EQ(drag.Ratio[1], c.Lower);
    EXPECT_FLOAT_EQ(drag.Ratio[0] + drag.Ratio[1], 2);
    EXPECT_FLOAT_EQ(drag.Ratio[2], 1);
  }
  std::array<TRect, kMaxGraphs> flat = graphs;
  flat[0].Bottom = flat[0].Top;  // no height to scale from
  // A plot of no height gives no scale from pixels to ratio, so the drag does nothing.
  EXPECT_FALSE(DragSplitRatios({1, 1, 1}, flat, 1, 45, 70).Moved);
}

TEST(MouseGeometry, ReadoutPrintsTwoDecimals) {
  EXPECT_EQ(ReadoutText(1, 2.5), "(1.00, 2.50)");
  // -0.125 prints as -0.12, and a million with all its digits.
  EXPECT_EQ(ReadoutText(-0.125, 1e6, 3.14159), "(-0.12, 1000000.00, 3.14)");
  // Even the largest float stays within the text's bounds.
  EXPECT_FALSE(ReadoutText(3e38, -3e38, 3e38).empty());
}

}  // namespace
