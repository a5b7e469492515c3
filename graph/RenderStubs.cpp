// The tools the redraw lays over the curves, while their own source files are written: the
// area ends. Each definition leaves this file when its real one arrives.

#include "WPGraph.h"

// Vertical lines at the two ends of the area measurement, across every graph.
void TWPGraph::DrawAreaEnds(TCanvas&) {}
