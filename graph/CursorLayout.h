#pragma once

// The arithmetic of the vertical cursor: where a drawn segment of a line crosses it and with
// which value, and where the value labels go so that they stay readable: each label sits left
// or right of the cursor line, tied to its crossing by a leader line, and labels that would
// cover one another in a column are pushed apart. Nothing here paints.

#include <QPoint>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "CurvePath.h"

// The distance from the cursor line to a label's anchor (the dot the leader line ends in).
inline constexpr int kCursorAnchorGap = 20;

// The value where the segment (x0, y0)-(x1, y1) crosses the cursor at c, by linear
// interpolation; none when it does not cross. A sample exactly at c belongs to the segment
// that ends there when X increases and to the one that starts there when X decreases, so a
// curve passing through c gives one crossing, not two.
std::optional<double> CursorCrossing(double c, double x0, double y0, double x1, double y1);

// The segments of a curve that cross the cursor at c, each as TCurvePath::Trace passes it to
// its visitor with the cursor placed (from the previous sample, X offset included; none whose
// samples are missing, whose pixel is lost or whose both ends lie at or below YMin), in the
// same order, but without tracing the pixels: a cursor step takes the crossings of every
// curve this way while the picture of the curves is kept.
void CursorSegments(std::span<const float> x, std::span<const float> y, int64_t first, int64_t last,
                    const TCurveMap& map, double c, const TSegmentVisitor& visit);

// The first half of CursorSegments, which depends on the X series alone: the samples i
// (first + 2 <= i < last) whose segment from sample i - 1, shifted by `offset`, crosses c.
// The channels of a run share their X series, so a scan serves them all.
void CursorXHits(std::span<const float> x, int64_t first, int64_t last, double offset, double c,
                 std::vector<int64_t>& hits);

// The second half: the segments at `hits` (from CursorXHits on x) that the trace would pass.
void CursorSegmentsAt(std::span<const float> x, std::span<const float> y,
                      std::span<const int64_t> hits, const TCurveMap& map,
                      const TSegmentVisitor& visit);

// X hits kept for the channels of one redraw, by series, sample range and offset.
struct TCursorXScan {
  const float* X = nullptr;
  size_t Size = 0;
  int64_t First = 0, Last = 0;
  double Offset = 0;
  std::vector<int64_t> Hits;
};

// A value gets a label only strictly inside the displayed range of its axis.
inline bool LabelledValue(double value, double axisMin, double axisMax) {
  return axisMin < value && value < axisMax;
}

// One value label: the crossing, the anchor of the leader line and the top left of the text.
struct TCursorLabel {
  QPoint Point;
  QPoint Anchor;
  QPoint Text;
  bool Left = true;  // the label lies left of the cursor line
};

struct TCursorLabels {
  std::vector<TCursorLabel> Labels;
  bool NextLeft = true;    // the side the next label (the X label) starts from
  bool XLabelLow = false;  // a label reaches down near the bottom: the X label goes below it
};

// Lays out the labels of the crossings `points` (in list order) whose texts are `widths` wide,
// in a font whose digit height is h; the plot spans plotLeft..plotRight and its lowest graph
// ends at `bottom`. The sides alternate, starting left; a label that would leave the plot
// takes the other side (left when neither fits). Labels in one column whose anchors lie within
// h of each other are pushed apart, the higher crossing's label upwards.
TCursorLabels LayoutCursorLabels(std::span<const QPoint> points, std::span<const int> widths, int h,
                                 int plotLeft, int plotRight, int bottom);

// The label of the cursor's X value below the graphs.
struct TCursorXLabel {
  QPoint Text;        // top left of the text
  QPoint LeaderFrom;  // on the bottom edge of the lowest graph, at the cursor
  QPoint LeaderTo;    // at the text's middle height, on its side towards the cursor
  bool Left = true;
};

// The X label for the cursor at pixel cx, its text `width` wide, starting from side `left`
// (corrected at the plot edges like the value labels); `low` puts it under the bottom edge.
TCursorXLabel LayoutCursorXLabel(int cx, int width, int h, int plotLeft, int plotRight, int bottom,
                                 bool left, bool low);
