/*
 * Returns the nearest top-left corner at which a box fits inside an area; each axis is clamped on
 * its own.
 */
#include "LabelPlacement.h"

#include <algorithm>

namespace {

int KeepInside(int start, int extent, int from, int to) {
  // Clamps the far end first and the near end last, so a box longer than the span starts at
  // `from`.
  return std::max(from, std::min(start, to - extent));
}

}  // namespace

TBoxPlace KeepBoxInside(int left, int top, int width, int height, const TRect& area) {
  return {KeepInside(left, width, area.Left, area.Right),
          KeepInside(top, height, area.Top, area.Bottom)};
}
