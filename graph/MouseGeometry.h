#pragma once

// The arithmetic of the graph's mouse modes, apart from the widget: pixels to axis values,
// which plot, axis zone or split lies under a point, and the ranges a box zoom, an axis drag, a
// pan, a wheel step or a split drag produce. Axis index 0 is the shared X axis, 2g+1 and 2g+2
// the left and right Y axes of graph g.

#include <array>
#include <optional>
#include <string>

#include "AxisScaling.h"
#include "GraphTypes.h"
#include "ZoomHistory.h"

// Where the stacked plots lie in the control.
struct TPlotLayout {
  std::array<TRect, kMaxGraphs> Graphs{};  // plot rectangle of each graph
  int NumGraphs = 1;
  TRect AxisFrame;  // Left / Right: outer edges of the Y-axis zones; Bottom: of the X-axis zone
};

// The graph of Y axis `axis` (1..6) and the other Y axis of that graph.
constexpr int AxisGraph(int axis) {
  return (axis + 1) / 2 - 1;
}
constexpr int PartnerAxis(int axis) {
  return axis % 2 == 1 ? axis + 1 : axis - 1;
}

// The value at `pixel` of an axis shown from min to max over `rect`: left to right for the X
// axis, bottom to top for a Y axis. A rectangle without extent gives min.
double PixelToValue(float min, float max, const TRect& rect, bool xAxis, int pixel);

// The first graph whose plot rectangle holds the point, edges included; -1 for none.
int GraphAt(const TPlotLayout& layout, int x, int y);
// The axis whose zone (between a plot and the frame) holds the point; -1 for none.
int AxisZoneAt(const TPlotLayout& layout, int x, int y);
// The split s (1..NumGraphs-1, between graph s-1 and s) under the point; 0 for none.
int SplitAt(const TPlotLayout& layout, int x, int y);

// A box zoom's new ranges for the X axis and the two Y axes of one graph.
struct TBoxZoom {
  std::array<int, 3> Axes{0, 1, 2};
  std::array<TScaleRange, 3> Ranges{};
  // False for an axis whose boxed span is below the smallest span: it keeps its range.
  std::array<bool, 3> Changed{};
};

// Boxes (x1, y1)-(x2, y2), corners in any order, on graph `graph`: the X range is read over
// graph 0's plot, the Y ranges over the graph's. Nothing (nullopt) when width plus height is at
// most 14 pixels, or the graph does not exist.
std::optional<TBoxZoom> BoxZoomRanges(const TAxisRanges& shown, const TPlotLayout& layout,
                                      int graph, int x1, int y1, int x2, int y2, float minSpan);

// Dragging an axis zone by `drag` value units (positive: left on X, down on Y) zooms the range
// of the history entry around its centre: in for a positive drag, out for a negative one, by
// 1 + |drag| / shownSpan. Nothing when the shown span is 0 or the result is not finite.
std::optional<TScaleRange> AxisDragRange(float shownSpan, float entryMin, float entryMax,
                                         double drag);

// The history entry's range moved by `delta`; nothing when the result is not finite.
std::optional<TScaleRange> PanRange(float entryMin, float entryMax, double delta);

// A wheel turn of `steps` notches (positive: away from the user, zooming in) around the value
// `at`, each notch keeping 80 % of the span; `at` keeps its place. Nothing when the span would
// fall below `minSpan` or the result is not finite.
std::optional<TScaleRange> WheelRange(float min, float max, double at, double steps, float minSpan);

// The outcome of a split drag move.
struct TSplitDrag {
  int DownY = 0;                 // the reference point for the next move
  std::array<float, 3> Ratio{};  // relative heights after the move
  bool Moved = false;            // the ratios changed: redraw
};

// Moving split `split` (between graph split-1 and split) from `downY` to `y`: moves of at most 5
// pixels are ignored, the split never passes the edge of the neighbouring plot, and the two
// ratios keep their sum.
TSplitDrag DragSplitRatios(const std::array<float, 3>& ratio,
                           const std::array<TRect, kMaxGraphs>& graphs, int split, int downY,
                           int y);

// The coordinate read-out: "(x, y)" or "(x, left, right)" with two decimals.
std::string ReadoutText(double x, double y);
std::string ReadoutText(double x, double left, double right);
