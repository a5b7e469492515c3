#pragma once

// The area under a curve between two X positions, by trapezoids over the drawn points. Pure
// arithmetic on the channel's values, apart from the graph that asks for it.

#include <cstdint>
#include <vector>

// Signed area of one segment (x0, y0)-(x1, y1) clipped to [start, end]: the part of the straight
// line between the two ends, heights taken as they are (negative values subtract).
// A segment that does not increase in X, or has a value that is not finite, adds nothing.
double SegmentArea(double x0, double y0, double x1, double y1, double start, double end);

// Sum of SegmentArea over the points first..last (inclusive) of x and y; indices past the end
// of either series are left out. 0 when start or end is not finite or start >= end.
double CurveArea(const std::vector<float>& x, const std::vector<float>& y, uint32_t first,
                 uint32_t last, double start, double end);
