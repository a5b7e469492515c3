// The magnifier over the graph: made with the tool windows, drawn from the cursor's redraw and
// copied onto the picture at its place, with a frame on graph 0 around the enlarged region.

#include "MagBox.h"
#include "RunData.h"
#include "WPGraph.h"

void TWPGraph::HideMagBox() {
  if (FMagBox && FMagBox->isVisible()) FMagBox->hide();
}

void TWPGraph::ComposeMagBox(TCanvas& canvas, QRect& covered) {
  if (!FMagBox) return;
  if (!FMagnifyer || FNumRuns < 1 || FNumGraphs < 1) {
    HideMagBox();
    return;
  }
  TMagBox& box = *FMagBox;
  if (box.CurrentRun < 0 || box.CurrentRun >= FNumRuns) box.CurrentRun = 0;
  const TRunData* run = FData->Run(static_cast<uint32_t>(box.CurrentRun));
  TMagView view;
  view.GraphWidth = width();
  view.CursorX = FCrsrX;
  view.PixPerUnitX = FAxes.FPixPerUnit[0];
  view.PixPerUnitY = FAxes.FPixPerUnit[1];
  view.MinSpan = static_cast<double>(FData->FMinXStep) * FMinZoomMult;
  view.Background = FColorBackground;
  view.Channel = run ? run->FShown[0] : nullptr;
  view.PenColor = run ? run->FPens[0].FColor : clBlack;
  view.CurvesKey = FRecording ? 0 : FCurvesImage.cacheKey();
  box.Draw(view);
  PlaceToolBoxesByDefault();  // the box knows its size once drawn

  // The enlarged region on graph 0, clipped to its plot.
  const TMagRange& range = box.Range();
  const TPoint p1 = Graph2Screen(1, range.XMin, range.YMax);
  const TPoint p2 = Graph2Screen(1, range.XMax, range.YMin);
  const TRect& plot = FGraphRect[0];
  canvas.SetClipRect(plot.Left, plot.Top, plot.Right, plot.Bottom);
  canvas.Pen() = TCanvasPen{clBlack, 1, psSolid};
  canvas.Brush() = TBrush{clBlack, bsSolid};
  canvas.FrameRect(p1.X, p1.Y, p2.X + 1, p2.Y + 1);
  canvas.ClearClip();
  covered |= QRect(QPoint(p1.X, p1.Y), QPoint(p2.X, p2.Y)).normalized().adjusted(-1, -1, 1, 1) &
             QRect(plot.Left, plot.Top, plot.Width(), plot.Height());

  canvas.Draw(box.x(), box.y(), box.Picture());
  covered |= box.geometry();
  if (!box.isVisible()) box.show();
}
