#pragma once

// Where a dragged label box may come to rest: wholly inside its plot, so no row is clipped.

#include "GraphTypes.h"

struct TBoxPlace {
  int Left = 0;
  int Top = 0;
  bool operator==(const TBoxPlace&) const = default;
};

// The place nearest to (left, top) at which a box of width x height lies inside `area`
// (Right and Bottom exclusive). A box larger than the area keeps to its left or top edge.
TBoxPlace KeepBoxInside(int left, int top, int width, int height, const TRect& area);
