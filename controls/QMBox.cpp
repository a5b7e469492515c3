/*
 * Shows an overview of all the data in up to three graph regions stacked in a box, with a frame in
 * each region marking the part the graph shows now. Axis 0 is X, and axes 2g + 1 and 2g + 2 are
 * the left and right Y axes of graph g. TQMMap::Make fits each axis to its data, and Graph2Screen
 * and Position convert between data and pixels in both directions. Draw paints the curves into
 * FPlot once. Compose lays the title bar, the rubber band, the view frames and the border over
 * FPlot into FPicture, which PaintOn copies onto the graph. Left presses in a region pan or
 * box-zoom; PanTo and BoxZoomTo turn these into a TQMRequest, which goes to the host through
 * OnView.
 */
#include "QMBox.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "Bitmap.h"
#include "GphData.h"
#include "ToolCursors.h"
#include "ToolTitleBar.h"

namespace {

// A view frame with width plus height up to this many pixels gets a cross to be found by.
constexpr int kSmallFrame = 14;
// Half the length, in pixels, of each arm of the marking cross.
constexpr int kCrossArm = 20;

// Keeps far-off values inside int range, so a point off the box still gives a line through it.
int ClampPixel(double v) {
  return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

}  // namespace

std::array<TQMRegion, 3> DivideRegions(int n, int w, int h) {
  std::array<TQMRegion, 3> r;
  // Every region spans the full width; with one graph, or any count other than 2 or 3, all three
  // regions are the whole plot.
  r.fill(TQMRegion{0, 0, w, h});
  if (n == 2) {
    r[0].Bottom = r[1].Top = h / 2;
  } else if (n == 3) {
    // With height 200, three graphs get rows 0–66, 66–133 and 133–200; neighbours share their
    // boundary row.
    r[0].Bottom = r[1].Top = h / 3;
    r[1].Bottom = r[2].Top = h * 2 / 3;
  }
  return r;
}

TQMMap TQMMap::Make(const TQMDataRanges& data, int width, int plotHeight) {
  TQMMap m;
  // Counts outside 1..3 are clamped.
  m.NumGraphs = std::clamp(data.NumGraphs, 1, 3);
  m.Region = DivideRegions(m.NumGraphs, width, plotHeight);
  // Covers axis 0 and both Y axes of each graph.
  for (int i = 0; i <= 2 * m.NumGraphs; ++i) {
    const auto at = static_cast<size_t>(i);
    // i = 1 or 2 gives p = 2, and i = 3 or 4 gives p = 4.
    const int p = (i + 1) / 2 * 2;  // the right axis of i's graph; p - 1 its left axis
    // Without runs every axis shows 0..100. An unused Y axis does too, while axis 0 is always
    // fitted.
    if (data.NumRuns < 1 || (i > 0 && !data.InUse[at])) {
      m.Min[at] = 0;
      m.Max[at] = 100;
      continue;
    }
    double max = data.DataMax[at], min = data.DataMin[at];
    // With ForceScale, both Y axes of a graph share the union of their ranges, but only when both
    // are in use.
    if (data.ForceScale && i > 0 && data.InUse[static_cast<size_t>(p - 1)] &&
        data.InUse[static_cast<size_t>(p)]) {
      max =
          std::max(data.DataMax[static_cast<size_t>(p - 1)], data.DataMax[static_cast<size_t>(p)]);
      min =
          std::min(data.DataMin[static_cast<size_t>(p - 1)], data.DataMin[static_cast<size_t>(p)]);
    }
    // Axes whose data gave no finite range (no valid point) show 0..100.
    if (!std::isfinite(max) || !std::isfinite(min) || max < min) {
      // This also catches a maximum below the minimum.
      min = 0;
      max = 100;
    }
    const double span = max - min;
    // Buffer is a percentage of the span on each side: 0..50 with Buffer 10 becomes -5..55, and
    // then 0..55 when negatives are hidden.
    max += data.Buffer * span * 0.01;
    min -= data.Buffer * span * 0.01;
    // Any minimum at or below 0 is raised to 0.
    if (!data.ShowNegative && min <= 0) min = 0;
    m.Min[at] = min;
    m.Max[at] = max;
  }
  for (int i = 0; i < kQMAxes; ++i) {
    const auto at = static_cast<size_t>(i);
    // X takes its size from the width of region 0, which every region shares; a Y axis takes the
    // height of its own graph's region.
    const TQMRegion& r = m.Region[static_cast<size_t>(i == 0 ? 0 : std::min((i - 1) / 2, 2))];
    const double size = i == 0 ? r.Right - r.Left : r.Bottom - r.Top;
    // A region 100 pixels high over a span of 50 gives 2 pixels per unit.
    const double span = m.Max[at] - m.Min[at];
    // A span of 0 would divide by zero: it gets 1 % of the region per unit.
    m.Scale[at] = span == 0 ? size * 0.01 : size / span;
  }
  return m;
}

QPoint TQMMap::Graph2Screen(int axis, double x, double y) const {
  // Only Y axes are accepted here, and X is always mapped with axis 0.
  axis = std::clamp(axis, 1, kQMAxes - 1);
  const auto a = static_cast<size_t>(axis);
  const TQMRegion& r = Region[static_cast<size_t>((axis - 1) / 2)];
  // X counts from the plot's left edge, and Y counts upward from the bottom of the axis's region.
  return QPoint(ClampPixel((x - Min[0]) * Scale[0]),
                ClampPixel(r.Bottom - (y - Min[a]) * Scale[a]));
}

double TQMMap::Position(int axis, int pixel, int mouseGraph) const {
  // X is measured in the region of mouseGraph: for a region 120 pixels wide over 0..60, pixel 30
  // gives 15.
  if (axis <= 0) {
    const TQMRegion& r = Region[static_cast<size_t>(std::clamp(mouseGraph, 0, 2))];
    // A region with no width or height gives the axis minimum rather than dividing by zero.
    if (r.Right == r.Left) return Min[0];
    return Min[0] + double(pixel - r.Left) / (r.Right - r.Left) * (Max[0] - Min[0]);
  }
  axis = std::min(axis, kQMAxes - 1);
  const auto a = static_cast<size_t>(axis);
  // For axis ≥ 1 this is the same region index that Graph2Screen uses, (axis - 1) / 2.
  const TQMRegion& r = Region[static_cast<size_t>((axis + 1) / 2 - 1)];
  if (r.Bottom == r.Top) return Min[a];
  return Min[a] + double(r.Bottom - pixel) / (r.Bottom - r.Top) * (Max[a] - Min[a]);
}

int TQMMap::RegionAt(int x, int y) const {
  // The first match wins, so a shared boundary row belongs to the upper graph; points above the
  // plot, such as the title bar, give -1.
  for (int g = 0; g < NumGraphs; ++g) {
    const TQMRegion& r = Region[static_cast<size_t>(g)];
    if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) return g;
  }
  return -1;
}

TQMFrame ViewFrame(const TQMMap& map, int axis, double xMin, double xMax, double yMin,
                   double yMax) {
  TQMFrame f;
  // The top-left corner comes from yMax, because screen rows grow downward.
  f.TopLeft = map.Graph2Screen(axis, xMin, yMax);
  f.BottomRight = map.Graph2Screen(axis, xMax, yMin);
  // A frame 5 by 6 pixels (sum 11) gets a cross; one 10 by 5 (sum 15) does not.
  f.Cross =
      (f.BottomRight.x() - f.TopLeft.x()) + (f.BottomRight.y() - f.TopLeft.y()) <= kSmallFrame;
  return f;
}

std::optional<TQMRequest> PanTo(const TQMMap& map, const std::array<double, kQMAxes>& manMin,
                                const std::array<double, kQMAxes>& manMax, int c, int x, int y) {
  // A press or move outside every region (-1) asks for nothing.
  if (c < 0 || c >= map.NumGraphs) return std::nullopt;
  const int axes[3] = {0, 2 * c + 1, 2 * c + 2};
  // Both Y axes read the same pixel row, each in its own units.
  const double to[3] = {map.Position(0, x, c), map.Position(axes[1], y, c),
                        map.Position(axes[2], y, c)};
  TQMRequest request;
  bool moved = false;
  for (int k = 0; k < 3; ++k) {
    const auto a = static_cast<size_t>(axes[k]);
    const double centre = (manMax[a] + manMin[a]) * 0.5;
    // Each axis keeps its span while its centre moves to the point: 10..30 moved to 50 becomes
    // 40..70.
    const double shift = to[k] - centre;
    if (shift != 0) moved = true;
    request.Changed[a] = true;
    request.Min[a] = manMin[a] + shift;
    request.Max[a] = manMax[a] + shift;
  }
  // A pan that moves no axis sends no request.
  if (!moved) return std::nullopt;
  return request;
}

std::optional<TQMRequest> BoxZoomTo(const TQMMap& map, int g, int x1, int y1, int x2, int y2) {
  if (g < 0 || g >= map.NumGraphs) return std::nullopt;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Bands with width plus height up to kSmallFrame, or with no width or no height, are refused.
  if ((x2 - x1) + (y2 - y1) <= kSmallFrame || x2 == x1 || y2 == y1) return std::nullopt;
  TQMRequest r;
  // Unlike a pan, the zoom request sets SnapOff and Record.
  r.SnapOff = true;
  r.Record = true;
  r.Changed[0] = true;
  r.Min[0] = map.Position(0, x1, g);
  r.Max[0] = map.Position(0, x2, g);
  for (int a : {2 * g + 1, 2 * g + 2}) {
    const auto at = static_cast<size_t>(a);
    r.Changed[at] = true;
    // The top pixel row gives the maximum, and the bottom row the minimum.
    r.Max[at] = map.Position(a, y1, g);
    r.Min[at] = map.Position(a, y2, g);
  }
  return r;
}

TQMBox::TQMBox(QWidget* parent) : TPanelButton(parent) {
  SetStyle(pbsDrag);
  // The title bar is one pixel lower than the magnifier's.
  FTitleHeight = std::abs(kDefaultFontHeight) + 2;
  SetFont(ToolTitleFont());
}

void TQMBox::SetTitleBarTitle(const QString& title) {
  FTitle = title;
  // Compose needs FPlot, so before the first Draw only the title is stored.
  if (!FPlot.isNull()) Compose();
}

QRect TQMBox::CloseArea() const {
  return ToolCloseArea(GetFont(), QLatin1Char('X'), 2, width(), FTitleHeight);
}

void TQMBox::Draw(const TQMView& view) {
  FView = view;
  const int graphs = std::clamp(view.NumGraphs, 1, 3);
  const int w = std::max(view.GraphWidth / 5, 8);
  // The height grows by two thirds of the width per graph: a 600-pixel graph with three graphs
  // gives 120 × 240 plus the title.
  const int h = static_cast<int>(w * 2.0 / 3.0 * graphs + FTitleHeight);
  if (width() != w || height() != h) resize(w, h);
  SetColor(view.Background);
  TQMDataRanges ranges;
  ranges.NumGraphs = graphs;
  ranges.NumRuns = view.NumRuns;
  ranges.ForceScale = view.ForceScale;
  ranges.Buffer = view.Buffer;
  ranges.ShowNegative = view.ShowNegative;
  if (view.Data) {
    for (int i = 0; i < kQMAxes; ++i) {
      const auto at = static_cast<size_t>(i);
      // Axis 0 always counts as in use.
      ranges.InUse[at] = i == 0 || view.Data->AxisInUse(i);
      ranges.DataMin[at] = view.Data->GetDataMin(i);
      ranges.DataMax[at] = view.Data->GetDataMax(i);
    }
  }
  // The map covers only the plot below the title bar, so every pixel coordinate in it is relative
  // to the plot.
  FMap = TQMMap::Make(ranges, w, h - FTitleHeight);
  FPlot = QImage(w, std::max(h - FTitleHeight, 1), QImage::Format_RGB32);
  FPlot.fill(QColor(ToQColor(view.Background)));
  DrawCurves(view);
  Compose();
}

void TQMBox::Paint(const TQMView& view) {
  FView = view;
  // Without a plot yet this falls back to a full Draw; otherwise only the overlays are rebuilt
  // with the new view.
  if (FPlot.isNull()) {
    Draw(view);
    return;
  }
  Compose();
}

void TQMBox::DrawCurves(const TQMView& view) {
  if (!view.Data) return;
  TCanvas canvas(&FPlot);
  for (int c = 0; c < FMap.NumGraphs; ++c) {
    const TQMRegion& r = FMap.Region[static_cast<size_t>(c)];
    // The curves of a region stay inside it.
    canvas.SetClipRect(r.Left, r.Top, r.Right, r.Bottom);
    // Within a region, every run draws its two line slots.
    for (int run = 0; run < view.NumRuns; ++run) {
      const TRunData* data = view.Data->Run(static_cast<uint32_t>(run));
      if (!data) continue;
      // Line slot k is drawn on axis k + 1: slots 2c and 2c + 1 use the left and right Y axes of
      // graph c.
      for (int k : {2 * c, 2 * c + 1}) {
        const TChannel* ch = data->FShown[static_cast<size_t>(k)];
        if (!ch || !ch->FX || !ch->FGears) continue;
        const TGears& gears = *ch->FGears;
        const int32_t sel = gears.FSelected;
        if (sel < 0 || static_cast<size_t>(sel) >= std::min(gears.FStart.size(), gears.FEnd.size()))
          continue;
        // Each channel starts from the default pen, then takes the run's pen when one exists; a
        // pen style outside psSolid..psInsideFrame is ignored.
        canvas.Pen() = TCanvasPen{};
        if (const TPen* pen =
                view.Data->GetRunPen(static_cast<uint32_t>(run), static_cast<uint32_t>(k))) {
          canvas.Pen().FColor = pen->FColor;
          canvas.Pen().FWidth = pen->FWidth;
          if (pen->FStyle >= psSolid && pen->FStyle <= psInsideFrame)
            canvas.Pen().FStyle = static_cast<TPenStyle>(pen->FStyle);
        }
        const auto a = static_cast<size_t>(k + 1);
        const std::vector<float>& xs = *ch->FX;
        const size_t points = std::min(xs.size(), ch->FY.size());
        const size_t end = std::min<size_t>(gears.FEnd[static_cast<size_t>(sel)], points);
        bool stroke = false;
        // As in the magnifier, only the selected gear segment is drawn, from its third point to
        // before its end or before the data runs out.
        for (size_t i = size_t{gears.FStart[static_cast<size_t>(sel)]} + 2; i < end; ++i) {
          const double x = xs[i], y = ch->FY[i];
          // NaN and infinity both mark a gap; a message per bad point would stop the drawing.
          if (!std::isfinite(x) || !std::isfinite(y)) {
            stroke = false;
            continue;
          }
          const int px = ClampPixel((x - FMap.Min[0]) * FMap.Scale[0]);
          const int py = ClampPixel(r.Bottom - (y - FMap.Min[a]) * FMap.Scale[a]);
          if (stroke)
            canvas.LineTo(px, py);
          else
            canvas.MoveTo(px, py);
          stroke = true;
        }
      }
    }
    canvas.ClearClip();
  }
  // A two-pixel grid-coloured line at the top of each region after the first separates the graphs.
  canvas.Pen() = TCanvasPen{view.Grid, 2, psSolid};
  for (int c = 1; c < FMap.NumGraphs; ++c) {
    const int top = FMap.Region[static_cast<size_t>(c)].Top;
    canvas.MoveTo(0, top);
    canvas.LineTo(FPlot.width(), top);
  }
  canvas.End();
}

void TQMBox::Compose() {
  const int w = width(), h = height();
  // The whole picture is rebuilt on every call, from FPlot and the current state.
  FPicture = QImage(w, h, QImage::Format_RGB32);
  TCanvas box(&FPicture);
  box.Brush() = TBrush{kToolTitleBlue, bsSolid};
  box.FillRect(0, 0, w, FTitleHeight);
  box.Font() = GetFont();
  box.TextOut(3, 0, FTitle);
  box.TextOut(w - box.TextWidth(QStringLiteral("X")) - 2, 0, QStringLiteral("X"));
  box.Draw(0, FTitleHeight, FPlot);
  if (FBoxX > -1) {
    // The rubber band of a box zoom in progress.
    box.Pen() = TCanvasPen{clBlack, 1, psSolid};
    // FBoxX above -1 marks a band in progress. Band points are in plot coordinates and are shifted
    // down by the title height; the + 1 includes the far pixel.
    box.Brush().FStyle = bsClear;
    box.Rectangle(std::min(FDownX, FBoxX), std::min(FDownY, FBoxY) + FTitleHeight,
                  std::max(FDownX, FBoxX) + 1, std::max(FDownY, FBoxY) + FTitleHeight + 1);
  }
  // What the graph shows now, framed in each region.
  box.Brush() = TBrush{FView.Grid, bsSolid};
  box.Pen() = TCanvasPen{FView.Grid, 1, psSolid};
  for (int i = 1; i <= 2 * FMap.NumGraphs; ++i) {
    // Without data every Y axis gets a frame; with data, only the axes in use.
    if (FView.Data && !FView.Data->AxisInUse(i)) continue;
    const TQMRegion& r = FMap.Region[static_cast<size_t>((i - 1) / 2)];
    // Clipping keeps a frame from spilling into a neighbouring region.
    box.SetClipRect(r.Left, r.Top + FTitleHeight, r.Right, r.Bottom + FTitleHeight);
    const auto a = static_cast<size_t>(i);
    const TQMFrame f =
        ViewFrame(FMap, i, FView.AxisMin[0], FView.AxisMax[0], FView.AxisMin[a], FView.AxisMax[a]);
    if (f.Cross) {
      const int cx = (f.TopLeft.x() + f.BottomRight.x()) / 2;
      // The cross is centred on the tiny frame, so a view far zoomed in can still be found.
      const int cy = (f.TopLeft.y() + f.BottomRight.y()) / 2 + FTitleHeight;
      box.MoveTo(cx, cy - kCrossArm);
      box.LineTo(cx, cy + kCrossArm + 1);
      box.MoveTo(cx - kCrossArm, cy);
      box.LineTo(cx + kCrossArm + 1, cy);
    }
    box.FrameRect(f.TopLeft.x(), f.TopLeft.y() + FTitleHeight, f.BottomRight.x() + 1,
                  f.BottomRight.y() + FTitleHeight + 1);
    box.ClearClip();
  }
  // A sunken border, framed in black.
  for (int k = 1; k < 3; ++k) {
    // Two shadow-and-highlight outlines, at one and two pixels inside the outer black frame.
    box.Pen() = TCanvasPen{clBtnShadow, 1, psSolid};
    box.MoveTo(k, h - 1 - k);
    box.LineTo(k, k);
    box.LineTo(w - 1 - k, k);
    box.Pen() = TCanvasPen{clBtnHighlight, 1, psSolid};
    box.LineTo(w - 1 - k, h - 1 - k);
    box.LineTo(k, h - 1 - k);
  }
  box.Brush() = TBrush{clBlack, bsSolid};
  box.FrameRect(0, 0, w, h);
  box.End();
  update();
}

void TQMBox::PaintOn(TCanvas& canvas, QPoint origin) const {
  if (FPicture.isNull()) {
    TPanelButton::PaintOn(canvas, origin);
    return;
  }
  canvas.Draw(origin.x(), origin.y(), FPicture);
}

void TQMBox::MoveGraphTo(int x, int y) {
  // The pan uses the region under the mouse now, and the manual ranges of the current view.
  if (const auto request = PanTo(FMap, FView.ManMin, FView.ManMax, FMouseGraph, x, y)) {
    if (OnView) OnView(*request);
  }
}

void TQMBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  // Here the close acts on the press itself.
  if (CloseArea().contains(p)) {
    if (OnClose) OnClose();
    return;
  }
  FMouseGraph = FMap.RegionAt(p.x(), p.y() - FTitleHeight);
  FDragGraph = FMouseGraph;
  FDownX = p.x();
  // The press point is kept in plot coordinates.
  FDownY = p.y() - FTitleHeight;
  FBoxX = FBoxY = -1;
  if (p.y() < FTitleHeight) {
    // The drag style of the base moves the box.
    TPanelButton::mousePressEvent(event);  // the title bar drags the box
    return;
  }
  // Zoom mode 1 jumps to the press point at once; mode 0 starts a rubber band; any other mode pans
  // only as the mouse moves.
  if (FView.ZoomMode == 1) {
    FPanning = true;
    MoveGraphTo(FDownX, FDownY);
  } else if (FView.ZoomMode == 0) {
    FBanding = true;
  } else {
    FPanning = true;
  }
}

void TQMBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int px = p.x(), py = p.y() - FTitleHeight;
  // The region is tracked on every move, so a pan follows the region under the mouse.
  FMouseGraph = FMap.RegionAt(px, py);
  if (!FPanning && !FBanding) {
    TPanelButton::mouseMoveEvent(event);
    return;
  }
  raise();
  // Moves outside the box are ignored while panning or banding.
  if (!rect().contains(p)) return;
  if (FBanding) {
    setCursor(MagnifyCursor());
    // Over another graph's region the band stays where it was.
    if (FMouseGraph == FDragGraph) {
      // The band's corner is kept only while it stays inside the graph where it started.
      FBoxX = px;
      FBoxY = py;
      Compose();
    }
  } else {
    setCursor(HandMoveCursor());
    MoveGraphTo(px, py);
  }
}

void TQMBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    TPanelButton::mouseReleaseEvent(event);
    return;
  }
  // The flags are copied and cleared before the base handler and the callbacks run.
  const bool banding = FBanding, panning = FPanning;
  FBanding = FPanning = false;
  unsetCursor();
  const QPoint p = event->position().toPoint();
  // The base handler ends any title-bar drag.
  TPanelButton::mouseReleaseEvent(event);
  const bool inTitle = p.y() < FTitleHeight;
  // The rectangle as last drawn, not the release point, is the one zoomed to.
  if (banding && !inTitle && FBoxX > -1) {
    // A band that BoxZoomTo refuses, or a host without OnView, just makes the band disappear on
    // recompose.
    const auto request = BoxZoomTo(FMap, FDragGraph, FDownX, FDownY, FBoxX, FBoxY);
    FBoxX = FBoxY = -1;
    if (request && OnView)
      OnView(*request);
    else
      Compose();  // the band goes
  } else if (banding) {
    FBoxX = FBoxY = -1;
    Compose();
  }
  // A pan is one step of the zoom history however far it was dragged.
  if (panning && !inTitle && FView.ZoomMode == 1 && OnRecord) OnRecord();
  // The band is cleared on every left release.
  FBoxX = FBoxY = -1;
  // Focus goes back to the graph after any left release.
  if (parentWidget()) parentWidget()->setFocus();
}

void TQMBox::moveEvent(QMoveEvent* event) {
  TPanelButton::moveEvent(event);
  // OnMoved follows every move of the box.
  if (OnMoved) OnMoved();
}
