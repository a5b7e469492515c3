#pragma once

// Where the floating tool boxes sit until the user drags them somewhere else: pure arithmetic
// on the plot rectangle and the boxes' sizes.

#include "GraphTypes.h"

struct TToolBoxPlaces {
  TPoint QuickMove;
  TPoint Magnifier;
};

// The bottom-right corner of the lowest plot: rising curves leave it free more often than any
// other, and the label boxes start at the top left. The quick-move box takes the corner and
// the magnifier sits to its left; neither is pushed past the plot's left or top edge. Both
// stay `keepFreeBelow` pixels above the plot's bottom, where the cursor writes its X value.
TToolBoxPlaces DefaultToolBoxPlaces(const TRect& lowestPlot, int quickMoveWidth,
                                    int quickMoveHeight, int magnifierWidth, int magnifierHeight,
                                    int keepFreeBelow);
