// The quick-move box over the graph: its overview redrawn when the data or the layout changes,
// its frames and picture composed at each redraw, and the views it asks for applied as the
// graph's own zooms and pans are.

#include "QMBox.h"
#include "WPGraph.h"

namespace {

std::array<double, kQMAxes> Widen(const std::array<float, kAxisCount>& values) {
  std::array<double, kQMAxes> out{};
  for (size_t a = 0; a < out.size() && a < values.size(); ++a)
    out[a] = values[a];
  return out;
}

}  // namespace

TQMView TWPGraph::QuickMoveView() const {
  TQMView view;
  view.GraphWidth = width();
  view.Data = FData.get();
  view.NumRuns = FNumRuns;
  view.NumGraphs = FNumGraphs;
  view.ForceScale = FForceScale;
  view.ShowNegative = FShowNegative;
  view.Buffer = FBuffer;
  view.Background = FColorBackground;
  view.Grid = FColorGrid;
  view.AxisMin = Widen(FAxes.FAxisMin);
  view.AxisMax = Widen(FAxes.FAxisMax);
  view.ManMin = Widen(FAxes.FManMin);
  view.ManMax = Widen(FAxes.FManMax);
  view.ZoomMode = FZoomMode;
  return view;
}

bool TWPGraph::QuickMoveShown() const {
  return FQMBox && FQuickMove && !FAutoScaling && FNumRuns > 0 && FNumGraphs > 0;
}

void TWPGraph::RedrawQMBox() {
  if (!FQMBox || FLoading) return;
  if (!QuickMoveShown()) {
    FQMBox->hide();
    return;
  }
  FData->CalcDataRanges();
  FQMBox->Draw(QuickMoveView());
  // The picture already holds the box as it was; put the new overview on it.
  if (isVisible() && !FCurvesImage.isNull()) RedrawTools();
}

void TWPGraph::ComposeQuickMoveBox(TCanvas& canvas) {
  if (!FQMBox) return;
  if (!QuickMoveShown()) {
    if (FQMBox->isVisible()) FQMBox->hide();
    return;
  }
  FQMBox->Paint(QuickMoveView());
  PlaceToolBoxesByDefault();  // the box knows its size once painted
  canvas.Draw(FQMBox->x(), FQMBox->y(), FQMBox->Picture());
  if (!FRecording) FQMBoxRect = FQMBox->geometry();
  if (!FQMBox->isVisible()) FQMBox->show();
}

void TWPGraph::ApplyQuickMove(const TQMRequest& request) {
  if (FNumRuns == 0) return;
  for (size_t a = 0; a < request.Changed.size() && a < FAxes.FManMin.size(); ++a) {
    if (!request.Changed[a]) continue;
    FAxes.FManMin[a] = static_cast<float>(request.Min[a]);
    FAxes.FManMax[a] = static_cast<float>(request.Max[a]);
  }
  if (request.SnapOff) SetSnapToScale(false);
  SetAutoScale(false);
  DrawGraph();
  if (request.Record) UpdateZoom();
}
