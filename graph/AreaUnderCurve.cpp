#include "AreaUnderCurve.h"

#include <algorithm>
#include <cmath>

namespace {

double Trapezoid(double xa, double ya, double xb, double yb) {
  return (xb - xa) * (ya + yb) / 2;
}

}  // namespace

double SegmentArea(double x0, double y0, double x1, double y1, double start, double end) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return 0;
  // A curve that goes back in X (a run recorded while the speed fell) is not an area.
  if (!(x0 < x1)) return 0;
  // The part of the segment between the two ends. A point lying exactly on an end still
  // counts: arrow keys step the ends onto round values, where recorded points often lie too.
  const double a = std::max(x0, start), b = std::min(x1, end);
  if (!(a < b)) return 0;
  const auto at = [&](double v) { return y0 + (v - x0) * (y1 - y0) / (x1 - x0); };
  return Trapezoid(a, a == x0 ? y0 : at(a), b, b == x1 ? y1 : at(b));
}

double CurveArea(const std::vector<float>& x, const std::vector<float>& y, uint32_t first,
                 uint32_t last, double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end) || !(start < end)) return 0;
  const size_t n = std::min(x.size(), y.size());
  if (n < 2) return 0;
  const size_t stop = std::min<size_t>(last, n - 1);
  double area = 0;
  // Every segment between two drawn points counts, the last one of the segment included.
  for (size_t k = static_cast<size_t>(first) + 1; k <= stop; ++k)
    area += SegmentArea(x[k - 1], y[k - 1], x[k], y[k], start, end);
  return area;
}
