/*
 * Default screen places for the quick-move and magnifier boxes: each box is set a margin in from
 * the right and bottom of the lowest plot, the magnifier left of the quick-move box, and both are
 * clamped at the plot's left and top margins.
 */
#include "ToolBoxPlaces.h"

#include <algorithm>

namespace {

// The gap between a box and the plot's frame, and between the two boxes.
constexpr int kMargin = 10;

}  // namespace

TToolBoxPlaces DefaultToolBoxPlaces(const TRect& lowestPlot, int quickMoveWidth,
                                    int quickMoveHeight, int magnifierWidth, int magnifierHeight,
                                    int keepFreeBelow) {
  const auto left = [&](int x) { return std::max(x, lowestPlot.Left + kMargin); };
  const auto top = [&](int height) {
    // For a plot with Top 0 and Bottom 200, keepFreeBelow 30 and a 50-pixel box: 200 - 30 - 50 -
    // 10 = 110. A 180-pixel box gives -20, so max() lifts it to the top margin at 10.
    return std::max(lowestPlot.Bottom - keepFreeBelow - height - kMargin, lowestPlot.Top + kMargin);
  };
  TToolBoxPlaces places;
  places.QuickMove = {left(lowestPlot.Right - quickMoveWidth - kMargin), top(quickMoveHeight)};
  places.Magnifier = {left(places.QuickMove.X - magnifierWidth - kMargin), top(magnifierHeight)};
  return places;
}
