#pragma once

// The quick-move box: a small overview floating over the graph that shows the whole data of
// every run, one region per stacked graph, with a frame around what the graph shows now. A
// click or drag in it pans the graph, a rectangle drawn in it zooms the graph there.
//
// The arithmetic (regions, overview ranges, pixel <-> value, the view after a pan or a box
// zoom) is pure and lives in TQMMap and the free functions; the box paints and forwards the
// mouse to the graph through OnView.

#include "PanelButton.h"

#include <QImage>

#include <array>
#include <functional>
#include <optional>

class TGphData;

inline constexpr int kQMAxes = 7;  // 0 = X, 2g+1 / 2g+2 = left / right Y axis of graph g

// A region of the overview in plot-image pixels; neighbours share their boundary row.
struct TQMRegion {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TQMRegion&) const = default;
};

// Regions 0..n-1 of an image of width w and height h, stacked (n is 1..3; others count as 1).
std::array<TQMRegion, 3> DivideRegions(int n, int w, int h);

// What the overview ranges are made from: the data ranges of the axes and the graph's scaling.
struct TQMDataRanges {
  int NumGraphs = 1;
  int NumRuns = 0;
  std::array<bool, kQMAxes> InUse{};
  std::array<double, kQMAxes> DataMin{}, DataMax{};
  bool ForceScale = false;
  int Buffer = 0;  // margin in percent of the span
  bool ShowNegative = false;
};

// The overview's mapping: ranges, regions and pixels per unit of every axis.
struct TQMMap {
  std::array<double, kQMAxes> Min{}, Max{}, Scale{};
  std::array<TQMRegion, 3> Region{};
  int NumGraphs = 1;

  // The whole data with the margin; 0..100 for an axis without data.
  static TQMMap Make(const TQMDataRanges& data, int width, int plotHeight);
  // Value to plot-image pixel of `axis` (1..6), in the region of its graph.
  QPoint Graph2Screen(int axis, double x, double y) const;
  // Plot-image pixel to value; axis 0 in the region of `mouseGraph` (region 0 when -1).
  double Position(int axis, int pixel, int mouseGraph) const;
  // The region that holds the point (edges included), or -1.
  int RegionAt(int x, int y) const;
};

// Where the graph's view of Y axis `axis` is in the overview: the frame's corners, and whether
// it is too small to find without the cross.
struct TQMFrame {
  QPoint TopLeft, BottomRight;
  bool Cross = false;
};
TQMFrame ViewFrame(const TQMMap& map, int axis, double xMin, double xMax, double yMin, double yMax);

// A new requested range for some axes.
struct TQMRequest {
  std::array<bool, kQMAxes> Changed{};
  std::array<double, kQMAxes> Min{}, Max{};
  bool SnapOff = false;  // a box zoom also switches SnapToScale off
  bool Record = false;   // goes into the zoom history at once (a pan does at the release)
};
// The view centred on plot pixel (x, y) of graph c, spans kept; none when it is already there
// or the point is in no region.
std::optional<TQMRequest> PanTo(const TQMMap& map, const std::array<double, kQMAxes>& manMin,
                                const std::array<double, kQMAxes>& manMax, int c, int x, int y);
// The view of the pixel rectangle in graph g; none for a rectangle too small to mean it
// (width plus height up to 14 pixels, or no width or height) or outside the regions.
std::optional<TQMRequest> BoxZoomTo(const TQMMap& map, int g, int x1, int y1, int x2, int y2);

// What the graph gives the box at each draw.
struct TQMView {
  int GraphWidth = 0;
  const TGphData* Data = nullptr;
  int NumRuns = 0;
  int NumGraphs = 1;
  bool ForceScale = false, ShowNegative = false;
  int Buffer = 0;
  TColor Background = clWhite, Grid = clBlack;
  // What the graph shows now (displayed) and asks for (requested), per axis.
  std::array<double, kQMAxes> AxisMin{}, AxisMax{}, ManMin{}, ManMax{};
  int ZoomMode = 0;  // 0 zoom, 1 pan, 2 none
};

class TQMBox : public TPanelButton {
 public:
  explicit TQMBox(QWidget* parent = nullptr);

  void SetTitleBarTitle(const QString& title);
  const QString& Title() const { return FTitle; }
  int TitleHeight() const { return FTitleHeight; }
  // Sizes the box, recomputes the overview of every run and paints the picture.
  void Draw(const TQMView& view);
  // Only the frames and title over the kept overview (the graph's view changed).
  void Paint(const TQMView& view);
  const QImage& Picture() const { return FPicture; }
  const TQMMap& Map() const { return FMap; }
  QRect CloseArea() const;

  // The graph takes the request: requested ranges, AutoScaling off, redraw, zoom history.
  std::function<void(const TQMRequest&)> OnView;
  // A pan through the box ended: the graph records its view in the zoom history.
  std::function<void()> OnRecord;
  std::function<void()> OnClose;
  std::function<void()> OnMoved;

 protected:
  void PaintOn(TCanvas& canvas, QPoint origin) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void DrawCurves(const TQMView& view);
  void MoveGraphTo(int x, int y);
  void Compose();

  QString FTitle;
  int FTitleHeight = 13;
  TQMMap FMap;
  QImage FPlot;     // the overview of the curves
  QImage FPicture;  // title, overview, frames and border
  TQMView FView;
  int FMouseGraph = 0;
  int FDragGraph = 0;
  int FDownX = 0, FDownY = 0;
  int FBoxX = -1, FBoxY = -1;
  bool FPanning = false;
  bool FBanding = false;
};
