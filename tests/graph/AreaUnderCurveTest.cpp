/*
 * Checks CurveArea, the trapezoid area of a Y series over X between two X ends. The cases cover
 * whole and partial segments, gaps, X stepping back, ends that are reversed, unset or outside the
 * curve, and the point range and series lengths it may read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AreaUnderCurve.h"

namespace {

// Negative infinity in Y marks a gap: both segments touching that point add nothing, so {10, 10,
// gap, 10, 10} keeps only 0..1 and 3..4, giving 20.
constexpr float kGap = -std::numeric_limits<float>::infinity();

struct TAreaCase {
  std::string Name;
  std::vector<float> X, Y;
  double Start, End;
  double Expected;
};

TEST(AreaUnderCurve, TrapezoidsBetweenTheEnds) {
  const std::vector<float> x{0, 1, 2, 3, 4};
  const std::vector<float> constant{10, 10, 10, 10, 10};
  const std::vector<float> ramp{0, 1, 2, 3, 4};  // y = x
  const double nan = std::nan("");
  // The results match Y read along the line of a segment where an end falls inside it: y = x from
  // 0.5 to 3.5 gives (12.25 - 0.25) / 2 = 6.
  const std::vector<TAreaCase> cases{
      {"constant over the whole curve", x, constant, -1, 5, 40},
      {"constant between two points", x, constant, 1, 3, 20},
      {"constant, ends inside segments", x, constant, 0.5, 2.25, 17.5},
      {"both ends inside one segment", x, constant, 1.25, 1.75, 5},
      {"ramp between inner positions", x, ramp, 0.5, 3.5, (3.5 * 3.5 - 0.25) / 2},
      {"ramp, end exactly on the last point", x, ramp, 2, 4, 6},
      {"ramp, start exactly on the first point", x, ramp, 0, 2, 2},
      {"a gap drops the segments beside it", x, {10, 10, kGap, 10, 10}, -1, 5, 20},
      // 0..1 and 0.5..2 and 2..3 count; the step back from 1 to 0.5 does not.
      {"X going back adds nothing there", {0, 1, 0.5, 2, 3}, constant, -1, 5, 35},
      {"negative values subtract", x, {-2, -2, -2, -2, -2}, 1, 3, -4},
      {"ends in the wrong order give nothing", x, constant, 3, 1, 0},
      {"zero width", x, constant, 2, 2, 0},
      {"end before the first point", x, constant, -5, -1, 0},
      {"start after the last point", x, constant, 5, 9, 0},
      {"an unset end", x, constant, -3.4028235e38, nan, 0},
  };
  for (const TAreaCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each table case passes the whole series as the point range, 0 to size - 1; the next test
    // narrows it.
    EXPECT_NEAR(CurveArea(c.X, c.Y, 0, static_cast<uint32_t>(c.X.size() - 1), c.Start, c.End),
                c.Expected, 1e-9);
  }
}

TEST(AreaUnderCurve, KeepsToTheSegmentAndTheSeries) {
  const std::vector<float> x{0, 1, 2, 3, 4};
  const std::vector<float> y{10, 10, 10, 10, 10};
  // Only points 1..3 belong to the selected gear segment.
  EXPECT_DOUBLE_EQ(CurveArea(x, y, 1, 3, -1, 5), 20);
  // A segment reaching past the values, or a Y series shorter than X, reads no further.
  EXPECT_DOUBLE_EQ(CurveArea(x, y, 0, 99, -1, 5), 40);
  // With two Y values only the segment from X 0 to 1 is read, 10 over a width of 1.
  EXPECT_DOUBLE_EQ(CurveArea(x, {10, 10}, 0, 4, -1, 5), 10);
  // A first point after the last point measures nothing.
  EXPECT_DOUBLE_EQ(CurveArea(x, y, 4, 2, -1, 5), 0);
  EXPECT_DOUBLE_EQ(CurveArea({}, {}, 0, 0, -1, 5), 0);
}

}  // namespace
