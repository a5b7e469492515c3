/*
 * Shows the curve around the graph's vertical cursor enlarged, in a box that keeps its own cached
 * picture. Each Draw sizes the box, moves the vertical centre to the curve's value at the cursor
 * when it follows the data, and derives the enlarged range with MagnifiedRange. The picture is
 * repainted only when the curves key, range, pen, size or background changed; otherwise the box
 * keeps it. PaintOn copies the picture onto the graph's canvas. The mouse handlers drag the box by
 * its title bar and report grabbing, moving, dropping and closing through the On callbacks.
 */
#include "MagBox.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "Bitmap.h"
#include "RunData.h"
#include "ToolTitleBar.h"

namespace {

constexpr TColor kPlotColor = 0xF1F1F1;  // light grey behind the enlarged curve

// Shifts 0, 8 and 16 pick the three colour bytes of a TColor.
int Byte(TColor c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

// The title's gradient from c1 at the left to c2 at the right, one band per step of the
// colour byte that changes most.
void HorzGradient(TCanvas& canvas, int width, int height, TColor c1, TColor c2) {
  // The band count is the largest byte difference: bytes differing by 10, 3 and 0 give 10 bands,
  // so each band changes the leading byte by one step.
  int n = 0;
  for (int shift : {0, 8, 16})
    n = std::max(n, std::abs(Byte(c2, shift) - Byte(c1, shift)));
  // Equal colours give no bands, and nothing at all is filled.
  if (n == 0) return;
  for (int i = 0; i < n; ++i) {
    TColor color = 0;
    for (int shift : {0, 8, 16}) {
      // Band i takes i/n of the way from c1 to c2, so the last band stops one step short of c2.
      const double v = Byte(c1, shift) + i * double(Byte(c2, shift) - Byte(c1, shift)) / n;
      color |= static_cast<TColor>(std::clamp(static_cast<int>(v + 0.5), 0, 255)) << shift;
    }
    // Edges are rounded from the same formula, so neighbouring bands meet without gaps: width 100
    // and 3 bands give 0–33, 33–67 and 67–100.
    const int left = static_cast<int>(i * double(width) / n + 0.5);
    const int right = static_cast<int>((i + 1) * double(width) / n + 0.5);
    canvas.Brush() = TBrush{color, bsSolid};
    canvas.FillRect(left, 0, right, height);
  }
}

// Not-a-number counts as invalid like an infinity: a message per bad point while painting
// would stop the drawing with a flood of boxes.
bool ValidFloat(double v) {
  return std::isfinite(v);
}

}  // namespace

TMagRange MagnifiedRange(double cursorX, double yCentre, int plotWidth, int plotHeight,
                         double pixPerUnitX, double pixPerUnitY, double zoomX, double zoomY,
                         double minSpan) {
  // A zoom of 0 would divide by zero below.
  if (zoomX == 0) zoomX = 1;
  if (zoomY == 0) zoomY = 1;
  // A graph without a scale yet (no pixels per unit) shows the minimum span only.
  const auto span = [](int pixels, double perUnit, double zoom) {
    // A 200-pixel plot at 10 pixels per unit and zoom 4 gives 200 / 10 / 4 = 5 units, so cursorX ±
    // 2.5; a scale of 0 gives infinity, hence a span of 0 and then minSpan.
    const double s = pixels / perUnit / zoom;
    return std::isfinite(s) ? std::abs(s) : 0.0;
  };
  const double xSpan = span(plotWidth, pixPerUnitX, zoomX);
  const double ySpan = span(plotHeight, pixPerUnitY, zoomY);
  TMagRange r{cursorX - xSpan / 2, cursorX + xSpan / 2, yCentre - ySpan / 2, yCentre + ySpan / 2};
  // This also widens the span of 0 that a missing scale gives; a minSpan of 0 leaves such a range
  // flat.
  if (r.XMax - r.XMin < minSpan) {
    r.XMin = cursorX - minSpan / 2;
    r.XMax = cursorX + minSpan / 2;
  }
  if (r.YMax - r.YMin < minSpan) {
    r.YMin = yCentre - minSpan / 2;
    r.YMax = yCentre + minSpan / 2;
  }
  return r;
}

std::optional<double> CurveValueAt(const TChannel& channel, double x) {
  const TGears* gears = channel.FGears.get();
  // Without gear segments or X values there is nothing to search.
  if (!gears || !channel.FX) return std::nullopt;
  const std::vector<float>& xs = *channel.FX;
  const std::vector<float>& ys = channel.FY;
  // Only indices present in both X and Y are read.
  const size_t points = std::min(xs.size(), ys.size());
  std::optional<double> found;
  const size_t segments = std::min(gears->FStart.size(), gears->FEnd.size());
  for (size_t s = 0; s < segments; ++s) {
    // From the segment's first point + 1 up to its last point - 2, as the curve is drawn.
    const size_t first = size_t{gears->FStart[s]} + 1;
    // The inner bound i + 2 <= last ends the pair at last - 1, and i + 1 < points keeps xs[i + 1]
    // inside the data.
    const size_t last = gears->FEnd[s];
    for (size_t i = first; i + 2 <= last && i + 1 < points; ++i) {
      const double x0 = xs[i], x1 = xs[i + 1], y0 = ys[i], y1 = ys[i + 1];
      if (!ValidFloat(x0) || !ValidFloat(x1) || !ValidFloat(y0) || !ValidFloat(y1)) continue;
      // Only rising pairs can contain x, and a point exactly on x0 belongs to the pair before it.
      if (x0 < x && x <= x1) {
        // Linear interpolation: (1, 10) and (3, 20) at x = 2 give 10 + 0.5 × 10 = 15.
        found = x1 == x0 ? y0 : y0 + (x - x0) / (x1 - x0) * (y1 - y0);
        // This leaves only the current segment, so a match in a later segment overwrites this one.
        break;
      }
    }
  }
  return found;
}

TMagBox::TMagBox(QWidget* parent) : TPanelButton(parent) {
  // In the drag style, a left press on the title bar starts moving the box.
  SetStyle(pbsDrag);
  FTitleHeight = std::abs(kDefaultFontHeight) + 3;
  SetFont(ToolTitleFont());
}

void TMagBox::SetTitle(const QString& title) {
  FTitle = title;
}

QRect TMagBox::CloseArea() const {
  return ToolCloseArea(GetFont(), QLatin1Char('x'), 8, width(), FTitleHeight);
}

void TMagBox::Draw(const TMagView& view) {
  const int w = std::max(view.GraphWidth / 5, 8);
  // A graph 600 pixels wide gives a box 120 pixels wide, with a plot 80 pixels high below the
  // title.
  const int h = static_cast<int>(w * 2.0 / 3.0 + FTitleHeight);
  if (width() != w || height() != h) resize(w, h);
  SetColor(view.Background);
  CurrentChannel = view.Channel ? 0 : -1;
  const int plotW = w, plotH = h - FTitleHeight;
  // The centre also moves on the first draw, while it is still 0. When the curve has no value at
  // the cursor, the previous centre stays.
  if (CurrentChannel >= 0 && (followData || FYCentre == 0)) {
    if (const auto y = CurveValueAt(*view.Channel, view.CursorX)) FYCentre = *y;
  }
  FRange = MagnifiedRange(view.CursorX, FYCentre, plotW, plotH, view.PixPerUnitX, view.PixPerUnitY,
                          ZoomX, ZoomY, view.MinSpan);
  // A CurvesKey of 0 never matches, so without a key the picture is always repainted.
  if (!FPicture.isNull() && FPicture.size() == size() && view.CurvesKey != 0 &&
      view.CurvesKey == FPictureKey && FRange == FPictureRange && view.PenColor == FPicturePen &&
      Color() == view.Background)
    return;
  PaintPicture(view);
  // The inputs are recorded only after painting, so the next Draw compares against what the
  // picture really shows.
  FPictureKey = view.CurvesKey;
  FPictureRange = FRange;
  FPicturePen = view.PenColor;
  update();
}

void TMagBox::DrawCurve(TCanvas& canvas, const TMagView& view, int plotWidth,
                        int plotHeight) const {
  const TChannel& c = *view.Channel;
  const TGears* gears = c.FGears.get();
  if (!gears || !c.FX) return;
  // Only the selected gear segment is drawn; a selection outside the segment lists draws nothing.
  const int32_t sel = gears->FSelected;
  if (sel < 0 || static_cast<size_t>(sel) >= std::min(gears->FStart.size(), gears->FEnd.size()))
    return;
  const std::vector<float>& xs = *c.FX;
  const size_t points = std::min(xs.size(), c.FY.size());
  // Drawing starts at the segment's third point and stops before its end or before the data runs
  // out.
  const size_t first = size_t{gears->FStart[static_cast<size_t>(sel)]} + 2;
  const size_t last = std::min<size_t>(size_t{gears->FEnd[static_cast<size_t>(sel)]}, points);
  canvas.Pen() = TCanvasPen{view.PenColor, 1, psSolid};
  // Points far outside the box still give a line through it; their pixels are kept in range.
  const auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
  // stroke is false at the start and after every invalid point, so the next valid point only moves
  // the pen and the curve shows a gap there.
  bool stroke = false;
  int lastSide = 0;
  for (size_t i = first; i < last; ++i) {
    const double x = xs[i], y = c.FY[i];
    if (!ValidFloat(x) || !ValidFloat(y)) {
      stroke = false;
      continue;
    }
    // Pixels run from the range's minimum, with Y flipped because screen rows grow downward.
    const int px = pixel((x - FRange.XMin) * FXScale);
    const int py = pixel(plotHeight - (y - FRange.YMin) * FYScale);
    // A line between two points beyond the same side of the box would not show: most of a
    // long run lies there, so only the moves are made.
    const int side = px < -1 ? -1 : px > plotWidth + 1 ? 1 : 0;
    // Pixels -50, -30 and 40 give a move to -50, a move to -30 on the same side, then a line from
    // -30 to 40 across the box.
    if (stroke && (side == 0 || side != lastSide))
      canvas.LineTo(px, py);
    else
      canvas.MoveTo(px, py);
    lastSide = side;
    stroke = true;
  }
}

void TMagBox::PaintPicture(const TMagView& view) {
  const int w = width(), h = height();
  // The plot is at least one pixel high, even when the box is no taller than its title.
  const int plotW = w, plotH = std::max(h - FTitleHeight, 1);
  TBitmap plot(plotW, plotH);
  TCanvas& pc = plot.Canvas();
  pc.Brush() = TBrush{kPlotColor, bsSolid};
  pc.FillRect(0, 0, plotW, plotH);
  if (CurrentChannel >= 0) {
    // A flat range would make the scales below divide by zero, so it is replaced by 0..100.
    if (FRange.XMax - FRange.XMin == 0) FRange = {0, 100, FRange.YMin, FRange.YMax};
    if (FRange.YMax - FRange.YMin == 0) FRange = {FRange.XMin, FRange.XMax, 0, 100};
    // Pixels per data unit, which DrawCurve uses to map each point.
    FXScale = plotW / (FRange.XMax - FRange.XMin);
    FYScale = plotH / (FRange.YMax - FRange.YMin);
    DrawCurve(pc, view, plotW, plotH);
  }

  // One pixel narrower, because the title is placed at x = 1 inside the frame.
  const int titleW = std::max(w - 1, 1);
  TBitmap title(titleW, FTitleHeight);
  TCanvas& tc = title.Canvas();
  HorzGradient(tc, titleW, FTitleHeight, kToolTitleBlue, kPlotColor);
  // The close mark: a raised bevel two pixels wide.
  const int l = titleW - FTitleHeight, t = 2, r = titleW - 3, b = FTitleHeight - 2;
  // Two nested outlines, one pixel apart: highlight on the left and top, shadow on the right and
  // bottom.
  for (int k = 0; k < 2; ++k) {
    tc.Pen() = TCanvasPen{clBtnHighlight, 1, psSolid};
    tc.MoveTo(l + k, b - k);
    tc.LineTo(l + k, t + k);
    tc.LineTo(r - k, t + k);
    tc.Pen() = TCanvasPen{clBtnShadow, 1, psSolid};
    tc.LineTo(r - k, b - k);
    tc.LineTo(l + k, b - k);
  }
  // A clear brush lets the title text sit on the gradient without a background box.
  tc.Brush().FStyle = bsClear;
  tc.Font() = GetFont();
  tc.TextOut(3, 0, FTitle);
  const int xw = tc.TextWidth(QStringLiteral("x"));
  TFont mark = GetFont();
  mark.FColor = clBlack;
  mark.SetSize(6);
  tc.Font() = mark;
  // Centres the small x inside the close square and lifts it two pixels.
  tc.TextOut(titleW - FTitleHeight + (FTitleHeight - 2) / 2 - xw / 2 - 2, -2, QStringLiteral("x"));
  tc.Pen() = TCanvasPen{clBtnShadow, 1, psSolid};
  // The shadow line separating the title bar from the plot.
  tc.MoveTo(0, FTitleHeight - 1);
  tc.LineTo(titleW, FTitleHeight - 1);

  FPicture = QImage(w, h, QImage::Format_RGB32);
  TCanvas box(&FPicture);
  // The box colour fills any pixel that the plot, the title and the frame do not cover.
  box.Brush() = TBrush{Color(), bsSolid};
  box.FillRect(0, 0, w, h);
  box.Draw(1, FTitleHeight, plot.Image());
  box.Draw(1, 1, title.Image());
  box.Pen() = TCanvasPen{clBtnShadow, 1, psSolid};
  box.Brush().FStyle = bsClear;
  // A shadow outline plus extra lines along the right and bottom edges.
  box.Rectangle(0, 0, w - 1, h - 1);
  box.MoveTo(w - 1, 1);
  box.LineTo(w - 1, h - 1);
  box.LineTo(1, h - 1);
  // Painting on FPicture is finished before the picture is kept and copied.
  box.End();
}

void TMagBox::PaintOn(TCanvas& canvas, QPoint origin) const {
  // Before the first Draw there is no picture, and the box paints as a plain panel button.
  if (FPicture.isNull()) {
    TPanelButton::PaintOn(canvas, origin);
    return;
  }
  canvas.Draw(origin.x(), origin.y(), FPicture);
}

void TMagBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  // A press on the close mark starts no drag; the close happens on release.
  if (CloseArea().contains(p)) return;  // the release closes
  if (p.y() >= FTitleHeight) return;    // a press in the plot does nothing
  // OnGrab runs before the base handler starts the drag.
  if (OnGrab) OnGrab();
  TPanelButton::mousePressEvent(event);
}

void TMagBox::mouseReleaseEvent(QMouseEvent* event) {
  // The close decision uses the release point and is taken before the base handler runs; OnClose
  // runs after it.
  const bool close =
      event->button() == Qt::LeftButton && CloseArea().contains(event->position().toPoint());
  TPanelButton::mouseReleaseEvent(event);
  if (close && OnClose) OnClose();
  // Focus goes back to the graph after any left release.
  if (event->button() == Qt::LeftButton && parentWidget()) parentWidget()->setFocus();
}

void TMagBox::moveEvent(QMoveEvent* event) {
  TPanelButton::moveEvent(event);
  // OnMoved follows every move, including each step of a drag.
  if (OnMoved) OnMoved();
}

void TMagBox::EndDrag() {
  // The base reports the end of the drag first, then OnDropped runs.
  TPanelButton::EndDrag();
  if (OnDropped) OnDropped();
}
