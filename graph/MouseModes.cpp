// The graph's mouse modes: box zoom, pan and point mode, dragging an axis zone or the split
// between two graphs, the coordinate read-out beside the pointer, the wheel, and the zoom
// history they record. The arithmetic lives in MouseGeometry and ZoomHistory; this file holds
// the state machine and the drawing over the picture.

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ToolCursors.h"
#include "WPGraph.h"

namespace {

// The font of the coordinate read-out: 12 pixels high.
QFont ReadoutFont() {
  QFont font(QStringLiteral("Arial"));
  // The size is set in pixels, not points, so the height used for the read-out rectangle does not
  // follow the screen's DPI.
  font.setPixelSize(12);
  return font;
}

// The one-pixel frame of the rectangle with corners (x1, y1) and (x2, y2), both included.
QRect BandRect(int x1, int y1, int x2, int y2) {
  // The QRect built from two corner points includes both corners, so its width is right minus left
  // plus 1.
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
               QPoint(std::max(x1, x2), std::max(y1, y2)));
}

QRegion Outline(const QRect& r) {
  // The band is four one-pixel strips, so update() repaints only the edges and not the inside of
  // the box.
  QRegion region(r.left(), r.top(), r.width(), 1);
  region += QRect(r.left(), r.bottom(), r.width(), 1);
  region += QRect(r.left(), r.top(), 1, r.height());
  region += QRect(r.right(), r.top(), 1, r.height());
  return region;
}

QRect ToQRectInclusive(const TRect& r) {
  // Width and height are the plain differences. Example: TRect{10, 20, 30, 40} gives a 20 by 20
  // QRect at (10, 20).
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

}  // namespace

// ---- Mapping and hit-testing ----

TPlotLayout TWPGraph::MousePlotLayout() const {
  // This copies the current plot geometry, so the functions in MouseGeometry can work without the
  // widget.
  TPlotLayout layout;
  layout.Graphs = FGraphRect;
  layout.NumGraphs = FNumGraphs;
  layout.AxisFrame = FAxisFrame;
  return layout;
}

long double TWPGraph::Position(int axis, int pixel) const {
  if (axis < 0 || axis >= kAxisCount) return 0;
  // A Y axis is read over its own graph's rectangle. The shared X axis uses the graph under the
  // mouse, or graph 0 when the mouse is over none.
  const int g = axis != 0                                      ? AxisGraph(axis)
                : FMouseGraph >= 0 && FMouseGraph < kMaxGraphs ? FMouseGraph
                                                               : 0;
  const auto a = static_cast<size_t>(axis);
  return PixelToValue(FAxes.FAxisMin[a], FAxes.FAxisMax[a], FGraphRect[static_cast<size_t>(g)],
                      axis == 0, pixel);
}

long double TWPGraph::fullScreenPosition(int axis, int pixel) const {
  if (axis < 0 || axis >= kAxisCount) return 0;
  // Against the desktop's extent an axis drag goes on when the pointer leaves the control.
  const QScreen* desk = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect area = desk ? desk->virtualGeometry() : QRect();
  // Right and Bottom are set one past the edge, so PixelToValue's extent equals the desktop's
  // width or height.
  const TRect rect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  const auto a = static_cast<size_t>(axis);
  return PixelToValue(FAxes.FAxisMin[a], FAxes.FAxisMax[a], rect, axis == 0, pixel);
}

int TWPGraph::getMouseAxisOnly(int x, int y) const {
  return AxisZoneAt(MousePlotLayout(), x, y);
}

int TWPGraph::GetInBox(int x, int y) const {
  return GraphAt(MousePlotLayout(), x, y);
}

// ---- Zoom history ----

void TWPGraph::UpdateZoom() {
  // This records the shown ranges as a history entry, along with the number of Y axes the graphs
  // have.
  FZoom.Update(TAxisRanges{FAxes.FAxisMin, FAxes.FAxisMax}, 2 * FNumGraphs);
}

void TWPGraph::Unzoom() {
  // Without runs there is no view to go back to, and the automatic scale must stay.
  if (FNumRuns > 0) ShowZoomEntry(FZoom.Back());
}

void TWPGraph::Rezoom() {
  if (FNumRuns > 0) ShowZoomEntry(FZoom.Forward());
}

void TWPGraph::ShowZoomEntry(const TAxisRanges* entry) {
  if (!entry) return;
  // The entry is written into the manual ranges, so automatic scaling is switched off before the
  // redraw.
  SetAutoScale(false);
  FAxes.FManMin = entry->Min;
  FAxes.FManMax = entry->Max;
  DrawGraph();
}

TScaleRange TWPGraph::EntryRange(int axis) const {
  const auto a = static_cast<size_t>(axis);
  // Drags start from the current history entry rather than the shown range, so each move
  // recomputes from the same base instead of compounding. Without history the shown range is used.
  if (const TAxisRanges* entry = FZoom.Current()) return TScaleRange{entry->Max[a], entry->Min[a]};
  return TScaleRange{FAxes.FAxisMax[a], FAxes.FAxisMin[a]};
}

// ---- Range changes ----

void TWPGraph::TakeManualScale() {
  SetSnapToScale(false);
  SetAutoScale(false);
}

void TWPGraph::SetRequestedRange(int axis, const TScaleRange& range) {
  const auto a = static_cast<size_t>(axis);
  FAxes.FManMin[a] = range.Min;
  FAxes.FManMax[a] = range.Max;
}

void TWPGraph::CoupleForcedPartner(int axis) {
  // Coupling happens only with forced scale and only for Y axes 1..kAxisCount-1.
  if (!FForceScale || axis < 1 || axis >= kAxisCount) return;
  const int partner = PartnerAxis(axis);
  const auto channel = [this](int a) { return FData->FYChannel[static_cast<size_t>(a - 1)]; };
  // When either axis shows the air-fuel channel, the partner keeps its own range.
  if (channel(axis) == kAirFuelChannelID || channel(partner) == kAirFuelChannelID) return;
  FAxes.FManMin[static_cast<size_t>(partner)] = FAxes.FManMin[static_cast<size_t>(axis)];
  FAxes.FManMax[static_cast<size_t>(partner)] = FAxes.FManMax[static_cast<size_t>(axis)];
}

void TWPGraph::BoxZoom(int x1, int y1, int x2, int y2) {
  // Box mode ends and the cursor comes back before any checks, so a rejected box also leaves box
  // mode.
  FMouseState = 0;
  setCursor(FSavedCursor);
  // Without runs the empty scales stay as they are.
  const std::optional<TBoxZoom> box =
      FNumRuns > 0 ? BoxZoomRanges(TAxisRanges{FAxes.FAxisMin, FAxes.FAxisMax}, MousePlotLayout(),
                                   FDragGraph, x1, y1, x2, y2, FData->FMinXStep)
                   : std::nullopt;
  if (!box) {
    DrawGraph();  // takes the rubber band away
    return;
  }
  TakeManualScale();
  FMouseGraph = -1;
  for (size_t k = 0; k < box->Axes.size(); ++k) {
    if (!box->Changed[k]) continue;
    const auto a = static_cast<size_t>(box->Axes[k]);
    // Both the manual and the shown ranges are written, so the UpdateZoom below records the new
    // ranges at once.
    FAxes.FManMin[a] = FAxes.FAxisMin[a] = box->Ranges[k].Min;
    FAxes.FManMax[a] = FAxes.FAxisMax[a] = box->Ranges[k].Max;
  }
  UpdateZoom();
  DrawGraph();
}

void TWPGraph::Zoom(int axis, float value) {
  if (axis < 0 || axis >= kAxisCount || FNumRuns == 0) return;
  const auto a = static_cast<size_t>(axis);
  const double drag =
      static_cast<double>(fullScreenPosition(axis, axis == 0 ? FDownX : FDownY)) - value;
  const TScaleRange entry = EntryRange(axis);
  const std::optional<TScaleRange> range =
      AxisDragRange(FAxes.FAxisMax[a] - FAxes.FAxisMin[a], entry.Min, entry.Max, drag);
  if (!range) return;
  SetRequestedRange(axis, *range);
  CoupleForcedPartner(axis);
  TakeManualScale();
  DrawGraph();
}

void TWPGraph::Pan(int x, int y) {
  if (FNumRuns == 0) return;
  const auto shift = [this](int axis, double delta) {
    const TScaleRange entry = EntryRange(axis);
    if (const std::optional<TScaleRange> range = PanRange(entry.Min, entry.Max, delta))
      SetRequestedRange(axis, *range);
  };
  const auto delta = [this](int axis, int from, int to) {
    // The delta is the value at the press minus the value now. Dragging right lowers the range, so
    // the curves follow the pointer.
    return static_cast<double>(Position(axis, from) - Position(axis, to));
  };
  // After a press on an axis zone (no graph pressed), only that axis pans, together with its
  // forced partner.
  if (FDownGraph == -1 && FDragAxis >= 0 && FDragAxis < kAxisCount) {
    const int axis = FDragAxis;
    shift(axis, axis == 0 ? delta(0, FDownX, x) : delta(axis, FDownY, y));
    CoupleForcedPartner(axis);
  } else if (FDownGraph >= 0 && FDownGraph < FNumGraphs) {
    shift(0, delta(0, FDownX, x));
    for (int axis : {2 * FDownGraph + 1, 2 * FDownGraph + 2}) {
      // The X axis always shifts, but a Y axis shifts only when it is in use.
      if (FData->AxisInUse(axis)) shift(axis, delta(axis, FDownY, y));
    }
  } else {
    return;
  }
  TakeManualScale();
  DrawGraph();
}

void TWPGraph::Offset(int x, int y) {
  if (FDownGraph < 0 || FDownGraph >= FNumGraphs) return;
  // Each move sets the lines' offsets to the values saved at the press plus the whole distance
  // from the press, not an increment.
  const double dx = static_cast<double>(Position(0, FDownX) - Position(0, x));
  const int g = FDownGraph;  // the selected lines move on the graph pressed
  const double dyLeft = static_cast<double>(Position(2 * g + 1, FDownY) - Position(2 * g + 1, y));
  const double dyRight = static_cast<double>(Position(2 * g + 2, FDownY) - Position(2 * g + 2, y));
  for (int j = 0; j < FNumSelected && j < kMaxSelected; ++j) {
    const auto k = static_cast<size_t>(j);
    const int a = FSelLine[k];
    // Only lines on the pressed graph move. Each graph owns axes 2g+1 and 2g+2.
    if (a < 1 || a > 6 || (a - 1) / 2 != g) continue;
    TRunData* run = FData->Run(static_cast<uint32_t>(std::max(FSelRun[k], 0)));
    TChannel* c = run ? run->FShown[static_cast<size_t>(a - 1)] : nullptr;
    if (!c) continue;
    c->FXOffset = static_cast<float>(FSelOffX[k] - dx);
    if (FVerticalDrag)
      c->FYOffset = static_cast<float>(FSelOffY[k] - (a % 2 == 0 ? dyRight : dyLeft));
  }
  DrawGraph();
}

void TWPGraph::DragSplit(int split, int y) {
  const TSplitDrag drag = DragSplitRatios(FRatios.FGraphRatio, FGraphRect, split, FDownY, y);
  // DownY is stored even when nothing moved, so the next move is measured from the last point past
  // the dead zone.
  FDownY = drag.DownY;
  if (!drag.Moved) return;
  FRatios.FGraphRatio = drag.Ratio;
  DrawGraph();
}

void TWPGraph::WheelZoom(int x, int y, double steps, bool yAxes) {
  const int g = GetInBox(x, y);
  std::vector<int> axes;
  if (!yAxes) {
    // X zooms when the pointer is over any plot or in the X-axis zone.
    if (g >= 0 || getMouseAxisOnly(x, y) == 0) axes = {0};
  } else {
    const int zone = getMouseAxisOnly(x, y);
    // Y zooms the graph under the pointer, or else the graph of the Y-axis zone. The X zone (0)
    // and no zone give -1.
    const int graph = g >= 0 ? g : zone > 0 ? AxisGraph(zone) : -1;
    if (graph >= 0) {
      for (int axis : {2 * graph + 1, 2 * graph + 2})
        if (FData->AxisInUse(axis)) axes.push_back(axis);
    }
  }
  bool changed = false;
  for (int axis : axes) {
    const auto a = static_cast<size_t>(axis);
    // Each axis zooms around the value under the pointer, which keeps its place.
    const double at = static_cast<double>(Position(axis, axis == 0 ? x : y));
    const std::optional<TScaleRange> range =
        WheelRange(FAxes.FAxisMin[a], FAxes.FAxisMax[a], at, steps, FData->FMinXStep);
    if (!range) continue;
    FAxes.FManMin[a] = FAxes.FAxisMin[a] = range->Min;
    FAxes.FManMax[a] = FAxes.FAxisMax[a] = range->Max;
    changed = true;
  }
  if (!changed) return;
  TakeManualScale();
  UpdateZoom();
  DrawGraph();
}

// ---- Drawing over the picture ----

void TWPGraph::DrawRubberBand(int x, int y) {
  QRegion dirty;
  TCanvas& canvas = FBackBmp.Canvas();
  canvas.Pen() = TCanvasPen{clBlack, 1, psSolid, pmNotXor};
  canvas.Brush().FStyle = bsClear;
  const auto frame = [&](int x2, int y2) {
    const QRect r = BandRect(FDownX, FDownY, x2, y2);
    // The rectangle's right and bottom are given one past the corners, so both corners are drawn.
    // The dirty region gets only the outline.
    canvas.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    dirty += Outline(r);
  };
  // Drawn twice the band inverts nothing: the previous one goes, unless the picture was
  // redrawn since and no longer holds it.
  if (FBoxX > 0 && FBackBmp.Image().cacheKey() == FBandPicture) frame(FBoxX, FBoxY);
  frame(x, y);
  // Pen mode and brush are put back so later drawing on the same canvas is copied normally.
  canvas.Pen().FMode = pmCopy;
  canvas.Brush().FStyle = bsSolid;
  // Any redraw of the picture changes its cache key, which tells the next call that the old band
  // is already gone.
  FBandPicture = FBackBmp.Image().cacheKey();
  FBoxX = x;
  FBoxY = y;
  update(dirty);
}

void TWPGraph::MoveReadout(int x, int y, int graphBefore) {
  if (FMouseGraph < 0) {
    // When the pointer leaves the plots, the read-out is erased only if it was over one before.
    if (graphBefore >= 0) EraseReadout();
    return;
  }
  // The first move into a plot, and any move while a split is tracked, leave the read-out alone.
  if (graphBefore < 0 || FSplitIndex != 0) return;
  const int g = FMouseGraph;
  const bool left = FData->AxisInUse(2 * g + 1);
  const bool right = FData->AxisInUse(2 * g + 2);
  const double xValue = static_cast<double>(Position(0, x));
  const auto yValue = [&](int axis) { return static_cast<double>(Position(axis, y)); };
  // Both Y values are shown when both axes are in use. Otherwise the one in use is shown, or the
  // left axis when neither is.
  const std::string text = left && right
                               ? ::ReadoutText(xValue, yValue(2 * g + 1), yValue(2 * g + 2))
                               : ::ReadoutText(xValue, yValue(right ? 2 * g + 2 : 2 * g + 1));
  const QString readout = QString::fromStdString(text);
  const QFontMetrics metrics(ReadoutFont());
  const int w = metrics.horizontalAdvance(readout);
  const int h = metrics.height();
  // The old place is repainted before the rectangle moves, then the new place is repainted.
  update(ToQRectInclusive(FReadoutRect));
  // The read-out sits up and left of the pointer with a 2-pixel gap. Example: x 200, y 100, w 80,
  // h 14 gives 118, 84 to 198, 98.
  FReadoutRect = TRect{x - w - 2, y - h - 2, x - 2, y - 2};
  // After a pan release the next move only moves the rectangle and keeps the text empty.
  FReadoutText = FSkipReadout ? QString() : readout;
  update(ToQRectInclusive(FReadoutRect));
}

void TWPGraph::EraseReadout() {
  // The read-out lives on the screen only: repainting its place from the picture erases it.
  update(ToQRectInclusive(FReadoutRect));
  FReadoutText.clear();
}

void TWPGraph::DrawReadout(TCanvas& screen) {
  if (!FDisplayCoordinates || FReadoutText.isEmpty()) return;
  QPainter& painter = screen.Painter();
  // The text is painted onto the screen only, never into the picture.
  if (!painter.isActive()) return;
  painter.save();
  // SourceOver blends the text normally whatever composition mode earlier drawing left set.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setFont(ReadoutFont());
  painter.setPen(Qt::black);
  painter.drawText(ToQRectInclusive(FReadoutRect), Qt::AlignLeft | Qt::AlignTop, FReadoutText);
  painter.restore();
}

// ---- Hand-offs at a press and a release ----

void TWPGraph::PickLine(int x, int y, int graph, Qt::KeyboardModifiers modifiers) {
  const QImage& image = FBackBmp.Image();
  std::optional<QRgb> found;
  // The scan covers a 7 by 7 square around the click in the back picture.
  for (int px = x - 3; px <= x + 3; ++px) {
    for (int py = y - 3; py <= y + 3; ++py) {
      if (!image.valid(px, py)) continue;
      // Alpha is masked off, so only the RGB colour is compared with the pen colours.
      const QRgb rgb = image.pixel(px, py) & 0xFFFFFF;
      if (rgb == 0xFFFFFF || rgb == 0) continue;  // background and grid, never a line
      if (found && *found != rgb) return;         // two lines here: which one is unclear
      found = rgb;
    }
  }
  if (!found) return;
  const TColor color = FromQColor(QColor::fromRgb(*found));
  // Graphs are numbered from 1 for the selection methods.
  const bool picked = modifiers == Qt::ControlModifier ? CtrlSelectLine(color, graph + 1)
                                                       : SelectLine(color, graph + 1);
  if (picked) DrawGraph();
}

void TWPGraph::SaveSelectedOffsets() {
  for (int j = 0; j < FNumSelected && j < kMaxSelected; ++j) {
    const auto k = static_cast<size_t>(j);
    const int a = FSelLine[k];
    if (a < 1 || a > 6) continue;
    const TRunData* run = FData->Run(static_cast<uint32_t>(std::max(FSelRun[k], 0)));
    const TChannel* c = run ? run->FShown[static_cast<size_t>(a - 1)] : nullptr;
    if (!c) continue;
    // These offsets are the base that Offset adds the drag distance to.
    FSelOffX[k] = c->FXOffset;
    FSelOffY[k] = c->FYOffset;
  }
}

void TWPGraph::PlaceAreaEnd(int x) {
  FAreaActive = true;
  const auto at = static_cast<float>(Position(0, x));
  // The first release sets the start. The second sets the end and computes the area.
  if (FAreaStart == kAreaUnset) {
    FAreaStart = at;
  } else {
    FAreaEnd = at;
    // The swap orders the ends whichever was clicked first.
    if (FAreaStart > FAreaEnd) std::swap(FAreaStart, FAreaEnd);
    CalcAreaUnderCurve();
  }
  FMouseGraph = -1;
  AreaStateChanged();
  RedrawTools();
}

void TWPGraph::ShowAxisCursor(int x, int y) {
  const int axis = getMouseAxisOnly(x, y);
  if (axis < 0) {
    setCursor(Qt::ArrowCursor);
    FSavedCursor = Qt::ArrowCursor;
  } else if (FZoomMode == zmZoom) {
    // In other zoom modes, the cursor over a zone stays as it is.
    setCursor(axis == 0 ? Qt::SplitHCursor : Qt::SplitVCursor);
  } else if (FZoomMode == zmPan) {
    setCursor(axis == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
  }
}

// ---- The mouse state machine ----

void TWPGraph::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  const QPoint at = event->position().toPoint();
  const int x = at.x(), y = at.y();
  // The press itself says where the mouse is, also when no move came before it.
  FMouseGraph = GetInBox(x, y);
  // FDownGraph is -1 for a press on an axis zone, which Pan uses to pan that axis alone.
  FDownGraph = FMouseGraph;
  FDownX = x;
  FDownY = y;
  // Only a press on an axis zone drags an axis; a zone pressed before has no say any more
  // (split hovering waits for no zone).
  FDragAxis = getMouseAxisOnly(x, y);
  // State 3 means the pointer is over a split, so this press starts a split drag.
  if (FDragAxis >= 0 || FMouseState == 3) FDragging = true;

  if (FMouseGraph >= 0 && FAreaEnd != kAreaUnset) {
    // A click after a finished area measurement ends it.
    FAreaArmed = FAreaActive = false;
    FAreaStart = FAreaEnd = kAreaUnset;
    AreaStateChanged();
    DrawGraph();
    return;
  }
  if (FMouseGraph < 0) return;
  // The pick comes before saving offsets, so a newly selected line gets its base offsets too.
  PickLine(x, y, FMouseGraph, event->modifiers());
  SaveSelectedOffsets();
}

void TWPGraph::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const int x = at.x(), y = at.y();
  // A repeated position is ignored. leaveEvent resets the last position so a return counts again.
  if (x == FLastX && y == FLastY) return;
  FLastX = x;
  FLastY = y;
  const int graphBefore = FMouseGraph;
  FMouseGraph = GetInBox(x, y);
  FOverSplit = false;

  if (FDisplayCoordinates) MoveReadout(x, y, graphBefore);
  FSkipReadout = false;

  const bool boxOrPan = FMouseState == 1 || FMouseState == 2;
  // Splits are looked for only when no axis or box or pan drag is running.
  if (FDragAxis == -1 && !(FDragging && boxOrPan)) {
    const int split = SplitAt(MousePlotLayout(), x, y);
    if (split > 0) {
      // The cursor is saved once, on entering split mode.
      if (FMouseState != 3) {
        FSplitIndex = split;
        FSavedCursor = cursor().shape();
        setCursor(Qt::SplitVCursor);
        FMouseState = 3;
      }
      if (FSplitIndex == split) FOverSplit = true;
    }
  }
  if (FMouseState == 3) {
    if (FDragging) {
      DragSplit(FSplitIndex, y);
    } else if (!FOverSplit) {
      FMouseState = 0;
      FSplitIndex = 0;
      setCursor(FSavedCursor);
    }
  }

  // A box or pan drag starts only with the left button alone, while idle, with both the press and
  // the pointer on plots, after more than 10 pixels. Example: 6 right and 5 down sums to 11 and
  // starts it.
  if (event->buttons() == Qt::LeftButton && !FDragging && FMouseState == 0 && FMouseGraph >= 0 &&
      GetInBox(FDownX, FDownY) >= 0 && std::abs(x - FDownX) + std::abs(y - FDownY) > 10) {
    FDragging = true;
    FDragGraph = FMouseGraph;
    FBoxX = FBoxY = 0;
    const Qt::CursorShape shape = cursor().shape();
    // Our own drawn cursors cannot be restored by shape: the arrow stands in for them.
    FSavedCursor = shape == Qt::BitmapCursor ? Qt::ArrowCursor : shape;
    if (FZoomMode == zmZoom) {
      setCursor(MagnifyCursor());
      FMouseState = 1;
    } else if (FZoomMode == zmPan) {
      setCursor(HandMoveCursor());
      FMouseState = 2;
    }
    // The first move only enters the mode. The band or the pan starts with the next move.
    return;
  }

  if (FDragging && (FMouseState == 1 || FMouseState == 2)) {
    // The band is drawn only while the pointer stays over the graph where the drag began.
    if (FMouseState == 1 && FMouseGraph == FDragGraph) {
      DrawRubberBand(x, y);
    } else if (FMouseState == 2 && FDownGraph == FDragGraph) {
      // With lines selected and time on X, a pan drag moves those lines instead of the axes.
      if (FNumSelected > 0 && FData->FXChannel == ctTime)
        Offset(x, y);
      else
        Pan(x, y);
    }
    return;
  }
  if (FMouseState != 0) return;
  if (FDragging && FDragAxis != -1) {
    const auto value = static_cast<float>(fullScreenPosition(FDragAxis, FDragAxis == 0 ? x : y));
    if (FZoomMode == zmZoom) {
      Zoom(FDragAxis, value);
    } else if (FZoomMode == zmPan) {
      if (FDragAxis == 0)
        Pan(x, FDownY);
      else
        Pan(FDownX, y);
    }
  }
  if (!FDragging) ShowAxisCursor(x, y);
}

void TWPGraph::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  const int x = event->position().toPoint().x();
  const int y = event->position().toPoint().y();
  FDragging = false;
  if (FMouseState == 1) {
    // Both zero mean no rubber band was ever drawn during this drag.
    if (FBoxX == 0 && FBoxY == 0) {
      // No rubber band was drawn: nothing to zoom to.
      FMouseState = 0;
      setCursor(FSavedCursor);
      DrawGraph();
    } else {
      BoxZoom(FDownX, FDownY, FBoxX, FBoxY);
    }
  } else if (FMouseState == 2) {
    setCursor(FSavedCursor);
    FSkipReadout = true;
    FMouseState = 0;
    // A pan adds one history entry, at the release, not one per move.
    UpdateZoom();
    DrawGraph();
  } else if (FMouseState == 3 && !FOverSplit) {
    setCursor(FSavedCursor);
    FSplitIndex = 0;
    FMouseState = 0;
    DrawGraph();
  } else if (FDragAxis != -1) {
    // An axis drag ends here even when the pointer came to rest over a plot: it must neither
    // place the cursor nor miss the history.
    FDragAxis = -1;
    FSavedCursor = Qt::ArrowCursor;
    ShowAxisCursor(x, y);
    UpdateZoom();
    FDownGraph = -1;
    DrawGraph();
  } else if (FAreaArmed && FMouseGraph >= 0) {
    PlaceAreaEnd(x);
  } else if (FDisplayCursor && FMouseGraph >= 0) {
    SetCursorX(static_cast<double>(Position(0, x)));
  }
  // These resets apply after every branch above.
  FDragAxis = -1;
  FBoxX = FBoxY = 0;
}

void TWPGraph::wheelEvent(QWheelEvent* event) {
  // A standard wheel notch reports 120 in angleDelta.
  const double steps = event->angleDelta().y() / 120.0;
  // Events not handled here go to the base widget.
  if (steps == 0 || FNumRuns == 0 || FDragging) {
    QWidget::wheelEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  // With Ctrl the wheel zooms the Y axes, otherwise the X axis.
  WheelZoom(at.x(), at.y(), steps, event->modifiers().testFlag(Qt::ControlModifier));
  event->accept();
}

void TWPGraph::leaveEvent(QEvent* event) {
  if (FDisplayCoordinates && FMouseGraph >= 0) EraseReadout();
  // During a drag the state is kept, so the drag continues outside the control.
  if (!FDragging) {
    FMouseGraph = -1;
    if (FMouseState == 3) {
      FMouseState = 0;
      FSplitIndex = 0;
      setCursor(FSavedCursor);
    }
  }
  // Coming back to the same pixel is a move again.
  FLastX = FLastY = -1;
  QWidget::leaveEvent(event);
}
