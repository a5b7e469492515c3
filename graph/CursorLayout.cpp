#include "CursorLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ScaleSteps.h"

namespace {

// A third of the text height: the room between a label's dot and its text.
double Third(int h) {
  return 0.33 * h;
}

// The side a label of `width` takes at cursor pixel x, starting from `left`: away from an edge
// it would cross; left when it would cross both.
bool SideAt(int x, int width, int h, int plotLeft, int plotRight, bool left) {
  const double reach = 21 + width + Third(h);
  if (plotLeft >= x - reach) left = false;
  if (plotRight <= x + reach) left = true;
  return left;
}

// The text's left edge for a label on `left` side of pixel x.
int TextLeft(int x, int width, int h, bool left) {
  return left ? TruncInt(x - 21 - width - Third(h)) : TruncInt(x + 21 + Third(h));
}

// Pushes apart the labels whose anchors share a column and lie within h of each other, until
// none do. Each push opens the pair beyond h, the higher crossing's label going up, so a
// column spreads until it settles; the cap bounds the passes for a pathological input.
void Separate(std::vector<TCursorLabel>& labels, int h) {
  const size_t n = labels.size();
  // A column of n labels at one point settles in about n * n / 3 passes.
  const size_t maxPasses = 64 + n * n;
  for (size_t pass = 0; pass < maxPasses; ++pass) {
    bool moved = false;
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        TCursorLabel& a = labels[i];
        TCursorLabel& b = labels[j];
        if (a.Anchor.x() != b.Anchor.x()) continue;
        const int d = std::abs(a.Anchor.y() - b.Anchor.y());
        if (d > h) continue;
        const int v = (h - d) / 2 + 1;
        // For crossings at the same height the later label goes up.
        TCursorLabel& upper = a.Point.y() < b.Point.y() ? a : b;
        TCursorLabel& lower = &upper == &a ? b : a;
        upper.Anchor.ry() -= v;
        upper.Text.ry() -= v;
        lower.Anchor.ry() += v;
        lower.Text.ry() += v;
        moved = true;
      }
    }
    if (!moved) return;
  }
}

}  // namespace

void CursorXHits(std::span<const float> x, int64_t first, int64_t last, double offset, double c,
                 std::vector<int64_t>& hits) {
  hits.clear();
  last = std::min(last, static_cast<int64_t>(x.size()));
  const int64_t start = std::max<int64_t>(first, 0) + 2;
  // Most segments lie to one side of the cursor, so this test is the whole cost of a scan. A
  // missing X (not a number) fails it; an infinite one is caught with the samples' Y later.
  for (int64_t i = start; i < last; ++i) {
    const double x0 = x[static_cast<size_t>(i - 1)] + offset;
    const double x1 = x[static_cast<size_t>(i)] + offset;
    if ((x0 < c && c <= x1) || (x1 <= c && c < x0)) hits.push_back(i);
  }
}

void CursorSegmentsAt(std::span<const float> x, std::span<const float> y,
                      std::span<const int64_t> hits, const TCurveMap& map,
                      const TSegmentVisitor& visit) {
  const double offset = map.XOffset, yMin = map.YMin;
  const int64_t count = static_cast<int64_t>(std::min(x.size(), y.size()));
  for (const int64_t i : hits) {
    if (i < 1 || i >= count) continue;
    const double x0 = x[static_cast<size_t>(i - 1)] + offset;
    const double x1 = x[static_cast<size_t>(i)] + offset;
    const float y0 = y[static_cast<size_t>(i - 1)], y1 = y[static_cast<size_t>(i)];
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
      continue;
    if (!(y1 > yMin || y0 > yMin)) continue;
    // A sample whose pixel overflows lifts the pen like a missing one.
    const double px = (x[static_cast<size_t>(i)] - map.XMin + offset) * map.XPixPerUnit;
    const double py = map.Height - (y1 - yMin) * map.YPixPerUnit;
    if (!std::isfinite(px) || !std::isfinite(py)) continue;
    visit({x0, static_cast<double>(y0), x1, static_cast<double>(y1)});
  }
}

void CursorSegments(std::span<const float> x, std::span<const float> y, int64_t first, int64_t last,
                    const TCurveMap& map, double c, const TSegmentVisitor& visit) {
  std::vector<int64_t> hits;
  CursorXHits(x, first, std::min(last, static_cast<int64_t>(y.size())), map.XOffset, c, hits);
  CursorSegmentsAt(x, y, hits, map, visit);
}

std::optional<double> CursorCrossing(double c, double x0, double y0, double x1, double y1) {
  if (!((x0 < c && c <= x1) || (x1 <= c && c < x0))) return std::nullopt;
  return y0 + (c - x0) / (x1 - x0) * (y1 - y0);
}

TCursorLabels LayoutCursorLabels(std::span<const QPoint> points, std::span<const int> widths, int h,
                                 int plotLeft, int plotRight, int bottom) {
  TCursorLabels result;
  const size_t n = std::min(points.size(), widths.size());
  result.Labels.reserve(n);
  bool left = true;
  for (size_t i = 0; i < n; ++i) {
    const QPoint p = points[i];
    const int w = widths[i];
    left = SideAt(p.x(), w, h, plotLeft, plotRight, left);
    TCursorLabel label;
    label.Point = p;
    label.Left = left;
    label.Anchor = QPoint(left ? p.x() - kCursorAnchorGap : p.x() + kCursorAnchorGap, p.y());
    label.Text = QPoint(TextLeft(p.x(), w, h, left), p.y() - h / 2);
    result.Labels.push_back(label);
    left = !left;
  }
  result.NextLeft = left;
  Separate(result.Labels, h);
  result.XLabelLow =
      std::any_of(result.Labels.begin(), result.Labels.end(),
                  [&](const TCursorLabel& l) { return l.Anchor.y() > bottom - 2 * h; });
  return result;
}

TCursorXLabel LayoutCursorXLabel(int cx, int width, int h, int plotLeft, int plotRight, int bottom,
                                 bool left, bool low) {
  TCursorXLabel label;
  label.Left = SideAt(cx, width, h, plotLeft, plotRight, left);
  const int y = low ? TruncInt(bottom - 2 + 1.5 * h) : TruncInt(bottom - 2 - 1.5 * h);
  label.Text = QPoint(TextLeft(cx, width, h, label.Left), y);
  label.LeaderFrom = QPoint(cx, bottom);
  label.LeaderTo = label.Left ? QPoint(TruncInt(label.Text.x() + width - Third(h)), y + h / 2)
                              : QPoint(label.Text.x(), y + h / 2);
  return label;
}
