#include "CursorStep.h"

#include <algorithm>
#include <cmath>

#include "ScaleSteps.h"

namespace {

// The grid index of p on the lines s apart, rounded to four decimals so that a position a
// float error off a line is on it. The rounding itself leaves a residue (3.0000000000000004
// for a hair below 3), which would make ceil skip the line and Left stand still: a result
// that close to a whole number is that number.
double GridIndex(double p, double s) {
  const double index = RoundNumber(p / s, 0.0001);
  const double whole = std::round(index);
  return std::abs(index - whole) <= 1e-9 * std::max(1.0, std::abs(whole)) ? whole : index;
}

}  // namespace

double CursorStep(double p, TCursorKey key, bool ctrl, double majorStep, int minorMarks,
                  double pixPerUnit) {
  if (!std::isfinite(p)) return p;
  const bool horizontal = key == TCursorKey::Left || key == TCursorKey::Right;
  const bool forward = key == TCursorKey::Right || key == TCursorKey::Up;
  double result = p;
  if (horizontal && ctrl) {
    if (!(pixPerUnit > 0) || !std::isfinite(pixPerUnit)) return p;
    result = forward ? p + 1 / pixPerUnit : p - 1 / pixPerUnit;
  } else {
    const int n = minorMarks < 0 ? 0 : minorMarks;
    double s = majorStep;
    if (horizontal)
      s = majorStep / (n + 1);
    else if (ctrl)
      s = majorStep / (2.0 * n + 2);
    if (!(s > 0) || !std::isfinite(s)) return p;
    const double index = GridIndex(p, s);
    result = forward ? s * std::floor(index) + s : s * std::ceil(index) - s;
  }
  return std::isfinite(result) ? result : p;
}
