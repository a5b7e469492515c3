// Arithmetic of the mouse modes: pixel mapping, hit-testing and the zoomed or panned ranges.

#include "MouseGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Both ends are excluded, so a point on a plot edge is never also in an axis zone or a split.
// GraphAt counts plot edges as inside the plot.
bool Between(int low, int value, int high) {
  return low < value && value < high;
}

// Ranges as floats, as the axes keep them; nothing when one is not finite.
std::optional<TScaleRange> FloatRange(double min, double max) {
  const auto lo = static_cast<float>(min);
  const auto hi = static_cast<float>(max);
  // The check runs on the narrowed floats, so it tests the values the axes will actually hold.
  if (!std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
  return TScaleRange{hi, lo};
}

}  // namespace

double PixelToValue(float min, float max, const TRect& rect, bool xAxis, int pixel) {
  const double extent = xAxis ? rect.Right - rect.Left : rect.Bottom - rect.Top;
  // A rectangle with no extent would divide by zero, so it returns min.
  if (extent == 0) return min;
  // Y counts up from the bottom edge because screen y grows downward. Example: Top 10, Bottom 110,
  // min 0, max 50, pixel 60: offset 50 of 100, so the value is 25.
  const double offset = xAxis ? pixel - rect.Left : rect.Bottom - pixel;
  return min + offset / extent * (static_cast<double>(max) - min);
}

int GraphAt(const TPlotLayout& layout, int x, int y) {
  // The clamp keeps a NumGraphs larger than the array from indexing past Graphs, and a negative
  // count means no graphs.
  const int n = std::clamp(layout.NumGraphs, 0, kMaxGraphs);
  for (int g = 0; g < n; ++g) {
    const TRect& r = layout.Graphs[static_cast<size_t>(g)];
    if (r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom) return g;
  }
  return -1;
}

int AxisZoneAt(const TPlotLayout& layout, int x, int y) {
  const int n = std::clamp(layout.NumGraphs, 0, kMaxGraphs);
  if (n == 0) return -1;
  const TRect& lowest = layout.Graphs[static_cast<size_t>(n - 1)];
  // This is the X-axis zone: below the lowest plot, above the frame's bottom, and within that
  // plot's horizontal span.
  if (Between(lowest.Bottom, y, layout.AxisFrame.Bottom) && Between(lowest.Left, x, lowest.Right))
    return 0;
  for (int g = 0; g < n; ++g) {
    const TRect& r = layout.Graphs[static_cast<size_t>(g)];
    if (!Between(r.Top, y, r.Bottom)) continue;
    // Example: for graph 1 the left zone gives 3 and the right zone gives 4.
    if (Between(layout.AxisFrame.Left, x, r.Left)) return 2 * g + 1;
    if (Between(r.Right, x, layout.AxisFrame.Right)) return 2 * g + 2;
  }
  return -1;
}

int SplitAt(const TPlotLayout& layout, int x, int y) {
  const int n = std::clamp(layout.NumGraphs, 0, kMaxGraphs);
  for (int s = 1; s < n; ++s) {
    const TRect& above = layout.Graphs[static_cast<size_t>(s - 1)];
    const TRect& below = layout.Graphs[static_cast<size_t>(s)];
    // The split is the gap between one plot's bottom and the next plot's top, over the lower
    // plot's width.
    if (Between(above.Bottom, y, below.Top) && Between(below.Left, x, below.Right)) return s;
  }
  return 0;
}

std::optional<TBoxZoom> BoxZoomRanges(const TAxisRanges& shown, const TPlotLayout& layout,
                                      int graph, int x1, int y1, int x2, int y2, float minSpan) {
  if (graph < 0 || graph >= std::clamp(layout.NumGraphs, 0, kMaxGraphs)) return std::nullopt;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Example: a 6 by 8 box sums to 14 and is rejected. A 9 by 6 box sums to 15 and zooms.
  if ((x2 - x1) + (y2 - y1) <= 14) return std::nullopt;
  TBoxZoom box;
  box.Axes = {0, 2 * graph + 1, 2 * graph + 2};
  const TRect& xRect = layout.Graphs[0];
  const TRect& yRect = layout.Graphs[static_cast<size_t>(graph)];
  for (size_t k = 0; k < 3; ++k) {
    const auto a = static_cast<size_t>(box.Axes[k]);
    const bool x = k == 0;
    const TRect& rect = x ? xRect : yRect;
    // For Y, y1 is the upper pixel after the swap, and it gives the higher value because
    // PixelToValue counts from the bottom.
    const double hi = PixelToValue(shown.Min[a], shown.Max[a], rect, x, x ? x2 : y1);
    const double lo = PixelToValue(shown.Min[a], shown.Max[a], rect, x, x ? x1 : y2);
    const std::optional<TScaleRange> range = FloatRange(lo, hi);
    // Written so that a NaN span keeps the range too.
    if (range && range->Max - range->Min >= minSpan) {
      box.Ranges[k] = *range;
      box.Changed[k] = true;
    } else {
      box.Ranges[k] = TScaleRange{shown.Max[a], shown.Min[a]};
    }
  }
  return box;
}

std::optional<TScaleRange> AxisDragRange(float shownSpan, float entryMin, float entryMax,
                                         double drag) {
  if (shownSpan == 0 || !std::isfinite(drag) || !std::isfinite(shownSpan)) return std::nullopt;
  // Example: shown span 10, drag 5, factor 1.5. With entry 0..20 (centre 10, half 10), a positive
  // drag gives 3.33..16.67 and a negative one gives -5..25.
  const double factor = std::abs(drag) / shownSpan + 1;
  const double centre = (static_cast<double>(entryMax) + entryMin) * 0.5;
  const double half = (static_cast<double>(entryMax) - entryMin) * 0.5;
  const double reach = drag >= 0 ? half / factor : half * factor;
  return FloatRange(centre - reach, centre + reach);
}

std::optional<TScaleRange> PanRange(float entryMin, float entryMax, double delta) {
  return FloatRange(entryMin + delta, entryMax + delta);
}

std::optional<TScaleRange> WheelRange(float min, float max, double at, double steps,
                                      float minSpan) {
  if (!std::isfinite(at) || !std::isfinite(steps)) return std::nullopt;
  // A negative step count makes keep greater than 1, which zooms out. Example: 0..10 at 5 with one
  // step gives 1..9.
  const double keep = std::pow(0.8, steps);
  const std::optional<TScaleRange> range =
      FloatRange(at - (at - min) * keep, at + (max - at) * keep);
  // The negated test also rejects a NaN span.
  if (!range || !(range->Max - range->Min >= minSpan)) return std::nullopt;
  return range;
}

TSplitDrag DragSplitRatios(const std::array<float, 3>& ratio,
                           const std::array<TRect, kMaxGraphs>& graphs, int split, int downY,
                           int y) {
  TSplitDrag result{downY, ratio, false};
  if (split < 1 || split >= kMaxGraphs) return result;
  int d = y - downY;
  if (std::abs(d) <= 5) return result;
  // DownY moves to y as soon as the dead zone is passed, even if the clamp below then rejects the
  // move. The next move is measured from here.
  result.DownY = y;
  const TRect& above = graphs[static_cast<size_t>(split - 1)];
  const TRect& below = graphs[static_cast<size_t>(split)];
  // A downward move counts only while the pointer is below the upper plot's bottom, and by at most
  // that distance. Upward moves are limited by the lower plot's top in the same way.
  if (d > 0 && y > above.Bottom)
    d = std::min(d, y - above.Bottom);
  else if (d < 0 && y < below.Top)
    d = std::max(d, y - below.Top);
  else
    return result;
  const int h = above.Bottom - above.Top;
  if (h <= 0) return result;
  const auto s = static_cast<size_t>(split);
  const float sum = ratio[s - 1] + ratio[s];
  // The upper ratio is scaled by its new height over its old one. Example: ratios 1 and 1, h 100,
  // d 20 gives 1.2, and the lower ratio gets 0.8.
  result.Ratio[s - 1] = ratio[s - 1] / static_cast<float>(h) * static_cast<float>(h + d);
  result.Ratio[s] = sum - result.Ratio[s - 1];
  result.Moved = true;
  return result;
}

std::string ReadoutText(double x, double y) {
  char text[128];
  // snprintf truncates long output, for example %.2f of a very large value, to the buffer instead
  // of writing past it.
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", x, y);
  return text;
}

std::string ReadoutText(double x, double left, double right) {
  char text[192];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", x, left, right);
  return text;
}
