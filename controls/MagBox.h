#pragma once

// The magnifier: a small box floating over the graph that shows the curve around the vertical
// cursor enlarged, with a blue title bar and a close mark. The graph gives it what it needs at
// each draw (TMagView); the box computes the enlarged range, paints its picture and the graph
// copies that picture onto its own.

#include "PanelButton.h"

#include <QImage>

#include <functional>
#include <optional>

class TChannel;

// The data range the box enlarges.
struct TMagRange {
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  bool operator==(const TMagRange&) const = default;
};

// The range around (cursorX, yCentre) that fills a plot of the given pixels when the graph's
// scale (pixels per unit) is enlarged zoomX and zoomY times; zooms of 0 count as 1. A span below
// minSpan becomes minSpan around its centre, so a flat zoom still shows something.
TMagRange MagnifiedRange(double cursorX, double yCentre, int plotWidth, int plotHeight,
                         double pixPerUnitX, double pixPerUnitY, double zoomX, double zoomY,
                         double minSpan);

// The channel's value at x, interpolated between the two points around it (x0 < x <= x1), over
// every gear segment (a later segment's crossing wins); none when no pair of finite points
// reaches x.
std::optional<double> CurveValueAt(const TChannel& channel, double x);

// What the graph gives the box at each draw.
struct TMagView {
  int GraphWidth = 0;
  double CursorX = 0;
  double PixPerUnitX = 0, PixPerUnitY = 0;  // the graph's scale of X and of Y axis 1
  double MinSpan = 0;                       // the smallest span shown, X and Y
  TColor Background = clWhite;
  const TChannel* Channel = nullptr;  // line slot 0 of the run shown, or none
  TColor PenColor = clBlack;
  // Identifies the graph's picture of the curves: with it, the range and the size unchanged
  // (the box only moved), the box keeps its picture.
  long long CurvesKey = 0;
};

class TMagBox : public TPanelButton {
 public:
  explicit TMagBox(QWidget* parent = nullptr);

  double ZoomX = 4.0, ZoomY = 4.0;
  int CurrentRun = 0;
  // 0 while the run shown has a channel in line slot 0, else -1; set at every draw.
  int CurrentChannel = 0;
  // The box follows the curve vertically as the cursor moves.
  bool followData = true;

  void SetTitle(const QString& title);
  const QString& Title() const { return FTitle; }
  int TitleHeight() const { return FTitleHeight; }
  // Sizes the box to a fifth of the graph's width, finds the range and paints the picture.
  void Draw(const TMagView& view);
  const TMagRange& Range() const { return FRange; }
  double YCentre() const { return FYCentre; }
  // The box's whole picture (title bar, plot, frame), as the graph copies it.
  const QImage& Picture() const { return FPicture; }
  // The close area of the title bar, in box coordinates.
  QRect CloseArea() const;

  // The close mark was released on: the graph switches the magnifier off.
  std::function<void()> OnClose;
  // The title bar was taken to drag the box, and the box was put down again.
  std::function<void()> OnGrab;
  std::function<void()> OnDropped;
  // The box moved within the graph (while dragged).
  std::function<void()> OnMoved;

 protected:
  void PaintOn(TCanvas& canvas, QPoint origin) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void EndDrag() override;

 private:
  void PaintPicture(const TMagView& view);
  void DrawCurve(TCanvas& canvas, const TMagView& view, int plotWidth, int plotHeight) const;

  QString FTitle = QStringLiteral("Magnifyer");
  int FTitleHeight = 14;
  TMagRange FRange;
  double FYCentre = 0;
  double FXScale = 0, FYScale = 0;
  QImage FPicture;
  long long FPictureKey = 0;
  TMagRange FPictureRange;
  TColor FPicturePen = 0;
};
