// A full redraw of the graph at 1920 x 1080 with the most a user can load: 12 runs of 16383
// points, three graphs, two channels on each graph for every run. Beside it, the same curves as
// pixel polylines drawn with a bare QPainter on an image of the same size: the yardstick for
// what the control adds (axes, text, composition) to the drawing Qt must do anyway. Then what
// the mouse costs on that picture: a rubber-band move, and a zoom step with its full redraw.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CurvePath.h"
#include "MagBox.h"
#include "QMBox.h"
#include "RunListView.h"
#include "WPGraph.h"

namespace {

constexpr int kRuns = 12;
constexpr int kPoints = 16383;  // the most points a channel has
constexpr double kDT = 0.02;    // seconds between points
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The channel of each Y axis: power and torque on the top graph, speed and engine speed in the
// middle, air/fuel and gear at the bottom.
constexpr uint32_t kTypes[6] = {ctPower, ctTorque, ctSpeed, ctRPM, ctAirFuel, ctGear};

// A run of four pulls: power, torque, speed, engine speed, air/fuel and gear on the six Y axes,
// with a little deterministic scatter of its own, as measured data has.
std::unique_ptr<TRunData> MakeRun(int seed) {
  auto run = std::make_unique<TRunData>();
  run->FFileName = "RUN" + std::to_string(seed) + ".DRF";
  auto gears = std::make_shared<TGears>();
  gears->FRatio = {1};
  gears->FStart = {0};
  gears->FEnd = {kPoints - 1};
  gears->FFlags = {0};
  TChannel& time = *run->FChannels[run->AddChannel(ctTime, ukTime, "Time")];
  time.FGears = gears;
  run->FXChannels = {&time};
  std::vector<TChannel*> channels;
  for (int slot = 0; slot < 6; ++slot) {
    TChannel& c = *run->FChannels[run->AddChannel(kTypes[slot], ukPower, "Channel")];
    c.FX = &time.FY;
    c.FAxis = SlotAxis(slot);
    c.FGears = gears;
    run->FShown[static_cast<size_t>(slot)] = &c;
    channels.push_back(&c);
  }
  for (int i = 0; i < kPoints; ++i) {
    const double t = i * kDT;
    const double tau = std::fmod(t, 81.9);
    const double speed = tau < 2 ? 20 : tau < 70 ? 20 + 2 * (tau - 2) : 156 - 5 * (tau - 70);
    const double scatter = 1 + 2e-3 * (((i * 7919 + seed * 104729) % 13) / 6.0 - 1);
    const double rpm = 40 * speed * scatter;
    const double power = (tau < 70 ? 80 + 3.4 * (speed - 20) : -40) * scatter + seed;
    time.FY.push_back(static_cast<float>(t));
    channels[0]->FY.push_back(static_cast<float>(power));
    channels[1]->FY.push_back(static_cast<float>(power * 5252 / std::max(rpm, 800.0)));
    channels[2]->FY.push_back(static_cast<float>(speed * 0.6818 * scatter));
    channels[3]->FY.push_back(static_cast<float>(rpm));
    channels[4]->FY.push_back(static_cast<float>(12.8 + 0.4 * std::sin(i * 0.01 + seed)));
    channels[5]->FY.push_back(static_cast<float>(40 * scatter));
  }
  return run;
}

// The control as the main window sets it up, with the runs loaded and the scales reset.
class TLoadedGraph {
 public:
  TLoadedGraph() {
    FGraph.setAttribute(Qt::WA_DontShowOnScreen);
    FGraph.resize(kWidth, kHeight);
    FGraph.SetListView(&FList);
    FGraph.Loaded();
    FGraph.ResetColors();
    FGraph.SetBuffer(10);
    FGraph.SetNumGraphs(3);
    FGraph.SetLabelType(2);
    TGphData& data = FGraph.GetData();
    data.FXChannel = ctTime;
    for (int slot = 0; slot < 6; ++slot)
      data.FYChannel[static_cast<size_t>(slot)] = static_cast<int32_t>(kTypes[slot]);
    for (int r = 0; r < kRuns; ++r) {
      const uint32_t index = data.AddRun(MakeRun(r));
      if (data.OnAddRun) data.OnAddRun(data);
      data.CalcRunRanges(index, FGraph.ShowNegative());
    }
    FGraph.show();
    FGraph.ResetScale();
    FGraph.DrawGraph();
    FGraph.DrawGraph();
  }

  TWPGraph& Graph() { return FGraph; }

 private:
  TRunListView FList;
  TWPGraph FGraph;
};

// Made at the first benchmark that needs it; it goes before the application does.
std::unique_ptr<TLoadedGraph> gLoadedGraph;

TLoadedGraph& LoadedGraph() {
  if (!gLoadedGraph) gLoadedGraph = std::make_unique<TLoadedGraph>();
  return *gLoadedGraph;
}

void BM_DrawGraph(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  for (auto _ : state) {
    graph.DrawGraph();
    benchmark::DoNotOptimize(graph.BackImage().constBits());
  }
}
BENCHMARK(BM_DrawGraph)->Unit(benchmark::kMillisecond)->UseRealTime();

// The vertical cursor shown in the middle of the X axis, crossing every curve of every run.
void ShowCursor(TWPGraph& graph) {
  const TAxisState& axes = graph.Axes();
  graph.SetDisplayCursor(true);
  graph.SetCursorX(axes.FAxisMin[0] + 0.45 * (axes.FAxisMax[0] - axes.FAxisMin[0]));
}

// A full redraw with the cursor and its labels: the yardstick of a cursor step.
void BM_DrawGraphWithCursor(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  ShowCursor(graph);
  for (auto _ : state) {
    graph.DrawGraph();
    benchmark::DoNotOptimize(graph.BackImage().constBits());
  }
}
BENCHMARK(BM_DrawGraphWithCursor)->Unit(benchmark::kMillisecond)->UseRealTime();

// An arrow key: the cursor moves one minor grid line (right, then back left) and only the
// tools are drawn again over the kept picture of the curves, the crossings taken by tracing
// the curves without drawing them.
void BM_CursorStep(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  ShowCursor(graph);
  bool right = true;
  for (auto _ : state) {
    int key = right ? Qt::Key_Right : Qt::Key_Left;
    graph.KeyDown(key, Qt::NoModifier);
    right = !right;
    benchmark::DoNotOptimize(graph.BackImage().constBits());
  }
  state.counters["labels"] = static_cast<double>(graph.CursorValuesText().count(QLatin1Char('\n')));
}
BENCHMARK(BM_CursorStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The curves of the last redraw: every drawn sample mapped to its control pixel, one polyline
// per curve, in its run's pen.
struct TBareCurve {
  QPolygon Points;
  QColor Color;
};

std::vector<TBareCurve> BareCurves(TWPGraph& graph) {
  std::vector<TBareCurve> curves;
  const TAxisState& axes = graph.Axes();
  TGphData& data = graph.GetData();
  for (int r = 0; r < kRuns; ++r) {
    TRunData& run = *data.Run(static_cast<uint32_t>(r));
    for (int slot = 0; slot < 6; ++slot) {
      const TChannel& c = *run.FShown[static_cast<size_t>(slot)];
      const int axis = c.FAxis;
      const TRect& plot = graph.GraphRect((axis - 1) / 2);
      TBareCurve curve;
      curve.Color = ToQColor(run.FPens[static_cast<size_t>(axis - 1)].FColor);
      for (int i = 2; i < kPoints - 1; ++i) {
        const double x = ((*c.FX)[static_cast<size_t>(i)] - axes.FAxisMin[0]) * axes.FPixPerUnit[0];
        const double y = plot.Height() - (c.FY[static_cast<size_t>(i)] - axes.FAxisMin[axis]) *
                                             axes.FPixPerUnit[axis];
        curve.Points.append(
            QPoint(plot.Left + static_cast<int>(x), plot.Top + static_cast<int>(y)));
      }
      curves.push_back(std::move(curve));
    }
  }
  return curves;
}

void BM_BarePolylines(benchmark::State& state) {
  const std::vector<TBareCurve> curves = BareCurves(LoadedGraph().Graph());
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const TBareCurve& curve : curves) {
      QPen pen(curve.Color, 1);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawPolyline(curve.Points);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BarePolylines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pieces the control itself draws (repeated pixels dropped, straight runs joined), drawn
// with a bare QPainter: what Qt's line drawing alone costs for this picture.
void BM_BarePieces(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  std::vector<TBareCurve> curves;
  const TAxisState& axes = graph.Axes();
  TGphData& data = graph.GetData();
  TCurvePath path;
  for (int r = 0; r < kRuns; ++r) {
    TRunData& run = *data.Run(static_cast<uint32_t>(r));
    for (int slot = 0; slot < 6; ++slot) {
      const TChannel& c = *run.FShown[static_cast<size_t>(slot)];
      const TRect& plot = graph.GraphRect((c.FAxis - 1) / 2);
      TCurveMap map;
      map.XMin = axes.FAxisMin[0];
      map.XPixPerUnit = axes.FPixPerUnit[0];
      map.YMin = axes.FAxisMin[c.FAxis];
      map.YPixPerUnit = axes.FPixPerUnit[c.FAxis];
      map.Height = plot.Height();
      path.Trace(*c.FX, c.FY, 0, kPoints - 1, map);
      for (int i = 0; i < path.PieceCount(); ++i) {
        TBareCurve curve;
        curve.Color = ToQColor(run.FPens[static_cast<size_t>(c.FAxis - 1)].FColor);
        for (const QPoint& p : path.Piece(i))
          curve.Points.append(p + QPoint(plot.Left, plot.Top));
        curves.push_back(std::move(curve));
      }
    }
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const TBareCurve& curve : curves) {
      QPen pen(curve.Color, 1);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawPolyline(curve.Points);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BarePieces)->Unit(benchmark::kMillisecond)->UseRealTime();

void SendMouse(TWPGraph& graph, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(graph.mapToGlobal(at)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&graph, &event);
}

// The frame of the rubber band from `down` to `corner`: what a band move repaints on screen.
QRegion BandFrame(QPoint down, QPoint corner) {
  const QRect r = QRect(down, corner).normalized();
  QRegion frame(r.left(), r.top(), r.width(), 1);
  frame += QRect(r.left(), r.bottom(), r.width(), 1);
  frame += QRect(r.left(), r.top(), 1, r.height());
  frame += QRect(r.right(), r.top(), 1, r.height());
  return frame;
}

// One mouse move of a box-zoom drag: the band drawn over the picture, and the screen repainted
// where the old and the new band lie. Compare with BM_DrawGraph, the full redraw.
void BM_RubberBandMove(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  graph.SetZoomMode(zmZoom);
  graph.DrawGraph();
  const TRect& plot = graph.GraphRect(0);
  const QPoint down(plot.Left + 100, plot.Top + 30);
  SendMouse(graph, QEvent::MouseMove, down, Qt::NoButton, Qt::NoButton);
  SendMouse(graph, QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
  SendMouse(graph, QEvent::MouseMove, down + QPoint(20, 20), Qt::NoButton, Qt::LeftButton);
  QImage screen(kWidth, kHeight, QImage::Format_RGB32);
  QPoint corner = down + QPoint(20, 20);
  int step = 0;
  for (auto _ : state) {
    const QPoint next = down + QPoint(600 + step % 2 * 9, 150 + step % 2 * 7);
    ++step;
    SendMouse(graph, QEvent::MouseMove, next, Qt::NoButton, Qt::LeftButton);
    graph.render(&screen, QPoint(), BandFrame(down, corner) + BandFrame(down, next));
    corner = next;
    benchmark::DoNotOptimize(screen.constBits());
  }
  // Back to the press point: the release zooms nothing, and the next benchmark sees the same
  // scales.
  SendMouse(graph, QEvent::MouseMove, down, Qt::NoButton, Qt::LeftButton);
  SendMouse(graph, QEvent::MouseButtonRelease, down, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMillisecond)->UseRealTime();

// One mouse move of a tool box dragged by its title bar: the box put at its new place, the
// tools drawn again over the kept picture of the curves, and the screen repainted where the box
// was and is. Compare with BM_DrawGraph, the full redraw.
void DragToolBox(benchmark::State& state, TWPGraph& graph, QWidget& box) {
  QImage screen(kWidth, kHeight, QImage::Format_RGB32);
  const QPoint from(300, 200);
  box.move(from);
  int step = 0;
  for (auto _ : state) {
    const QRect before = box.geometry();
    box.move(from + QPoint(step % 2 * 9, step % 2 * 7));
    ++step;
    graph.render(&screen, QPoint(), QRegion(before) + box.geometry());
    benchmark::DoNotOptimize(graph.BackImage().constBits());
  }
  state.counters["visible"] = box.isVisible() ? 1 : 0;
}

void BM_MagBoxDrag(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  ShowCursor(graph);
  graph.SetMagnifyer(true);
  DragToolBox(state, graph, *graph.MagBox());
  graph.SetMagnifyer(false);
}
BENCHMARK(BM_MagBoxDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuickMoveBoxDrag(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  graph.SetAutoScale(false);
  graph.SetQuickMove(true);
  graph.DrawGraph();
  DragToolBox(state, graph, *graph.QMBox());
  graph.SetQuickMove(false);
  graph.SetAutoScale(true);
  graph.DrawGraph();
}
BENCHMARK(BM_QuickMoveBoxDrag)->Unit(benchmark::kMillisecond)->UseRealTime();

// One zoom step: a wheel notch over the middle of the top graph, in and out in turn, each a
// full redraw of the curves at the new scale. Last, since it leaves the scales manual.
void BM_ZoomStep(benchmark::State& state) {
  TWPGraph& graph = LoadedGraph().Graph();
  const TRect& plot = graph.GraphRect(0);
  const QPoint at((plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2);
  int notch = 1;
  for (auto _ : state) {
    QWheelEvent event(QPointF(at), QPointF(graph.mapToGlobal(at)), QPoint(), QPoint(0, 120 * notch),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&graph, &event);
    notch = -notch;
    benchmark::DoNotOptimize(graph.BackImage().constBits());
  }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gLoadedGraph.reset();
  return 0;
}
