// A dropped label box comes to rest wholly inside its plot.

#include <gtest/gtest.h>

#include "LabelPlacement.h"

namespace {

// Each case gives a box's dropped top-left corner and size, and the top-left corner KeepBoxInside
// should return for the plot below.
struct TPlaceCase {
  const char* Name;
  int Left, Top, Width, Height;
  TBoxPlace Expected;
};

TEST(LabelPlacement, BoxesComeToRestInsideThePlot) {
  const TRect plot{10, 20, 210, 120};  // 200 x 100
  // Past the right edge, 180 + 60 overshoots the right side 210, so the box moves left to 210 - 60
  // = 150; a box 250 wide cannot fit in 200 and takes the plot's left edge 10.
  const TPlaceCase cases[] = {
      {"inside stays", 50, 40, 60, 30, {50, 40}},
      {"touching the far corner stays", 150, 90, 60, 30, {150, 90}},
      {"past the right edge", 180, 40, 60, 30, {150, 40}},
      {"past the bottom edge", 50, 110, 60, 30, {50, 90}},
      {"above and left", -40, -5, 60, 30, {10, 20}},
      {"wider than the plot keeps its left edge", 100, 40, 250, 30, {10, 40}},
      {"taller than the plot keeps its top edge", 50, 60, 60, 140, {50, 20}},
  };
  for (const TPlaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(KeepBoxInside(c.Left, c.Top, c.Width, c.Height, plot), c.Expected);
  }
}

}  // namespace
