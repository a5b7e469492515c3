// The area measurement of the graph: arming it, the areas of the shown channels between the two
// ends, and the end lines drawn over the curves.

#include <cmath>

#include "AreaUnderCurve.h"
#include "WPGraph.h"

void TWPGraph::GetAreaUnderCurve() {
  FAreaArmed = true;
  FAreaActive = false;
  FAreaStart = FAreaEnd = kAreaUnset;
  AreaStateChanged();
  FToolsKey = 0;
  RedrawTools();
}

void TWPGraph::CancelAreaUnderCurve() {
  if (!FAreaArmed && !FAreaActive) return;
  FAreaArmed = FAreaActive = false;
  FAreaStart = FAreaEnd = kAreaUnset;
  AreaStateChanged();
  // The end lines lie over the kept picture of the curves: all of it comes back, not only what
  // the cursor covered.
  FToolsKey = 0;
  RedrawTools();
}

void TWPGraph::AreaStateChanged() {
  if (FOnAreaState) FOnAreaState();
}

void TWPGraph::CalcAreaUnderCurve() {
  if (FAreaStart == kAreaUnset || FAreaEnd == kAreaUnset) return;
  for (uint32_t r = 0; r < FData->NumRuns(); ++r) {
    TRunData* run = FData->Run(r);
    if (!run) continue;
    for (const auto& owned : run->FChannels) {
      TChannel* c = owned.get();
      // Channels on a hidden graph keep the area they had.
      if (!c || c->FAxis < 1 || c->FAxis > 2 * FNumGraphs) continue;
      c->FArea = 0;
      const TGears* gears = c->FGears.get();
      if (!c->FX || !gears) continue;
      const int32_t j = gears->FSelected;
      if (j < 0 || static_cast<size_t>(j) >= gears->FStart.size() ||
          static_cast<size_t>(j) >= gears->FEnd.size())
        continue;
      c->FArea =
          static_cast<float>(CurveArea(*c->FX, c->FY, gears->FStart[static_cast<size_t>(j)],
                                       gears->FEnd[static_cast<size_t>(j)], FAreaStart, FAreaEnd));
    }
  }
}

void TWPGraph::DrawAreaEnds(TCanvas& canvas) {
  const double min = FAxes.FAxisMin[0];
  const double span = FAxes.FAxisMax[0] - min;
  if (span == 0 || !std::isfinite(span)) return;
  canvas.Pen() = TCanvasPen{clBlack, 1, psSolid};
  for (int g = 0; g < FNumGraphs; ++g) {
    const TRect& r = FGraphRect[static_cast<size_t>(g)];
    for (const float v : {FAreaStart, FAreaEnd}) {
      if (v == kAreaUnset || !std::isfinite(v) || !(v > min && v < FAxes.FAxisMax[0])) continue;
      const double at = (v - min) * (r.Right - r.Left) / span + r.Left;
      const int x = static_cast<int>(std::trunc(at));
      canvas.MoveTo(x, r.Top);
      canvas.LineTo(x, r.Bottom);
    }
  }
}
