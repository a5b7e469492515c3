// The quick-move box: its regions, the overview's ranges and frames, the view after a click or
// a rectangle in it (tables), and the box over the control: shown only without AutoScaling,
// a rectangle zooming the graph into the zoom history, a click panning it, bad input ignored.

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "MagBox.h"
#include "QMBox.h"
#include "RenderFixture.h"
#include "ToolBoxPlaces.h"

namespace {

using tw_test::MakeCurveRun;
using tw_test::Ramp;

// Neighbouring regions share their boundary row. With three graphs, 100/3 truncates to 33, which
// gives bounds at 0, 33 and 66, and the last region reaches 100. A slot with no graph, such as the
// third one for two graphs, covers the whole box.
TEST(QMBoxGeometryTest, RegionsShareTheirBoundaryRows) {
  struct TCase {
    const char* Name;
    int Graphs;
    std::array<TQMRegion, 3> Expected;
  };
  const TCase cases[] = {
      {"one graph", 1, {{{0, 0, 90, 100}, {0, 0, 90, 100}, {0, 0, 90, 100}}}},
      {"two graphs", 2, {{{0, 0, 90, 50}, {0, 50, 90, 100}, {0, 0, 90, 100}}}},
      {"three graphs", 3, {{{0, 0, 90, 33}, {0, 33, 90, 66}, {0, 66, 90, 100}}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DivideRegions(c.Graphs, 90, 100), c.Expected);
  }
}

// Worked numbers for the 10% buffer: the X span of 200 adds 20 on each side, giving −20 to 220.
// The left span of 100 gives −20 to 100, and the right span of 20 gives 3 to 27. Without
// ShowNegative, the left minimum of −10 becomes 0. Axes without data, or without any run, fall
// back to 0 to 100.
TEST(QMBoxGeometryTest, OverviewRangesShowTheWholeData) {
  // Graph 0: X data 0..200, left axis -10..90, right axis 5..25.
  TQMDataRanges base;
  base.NumGraphs = 1;
  base.NumRuns = 1;
  base.InUse = {true, true, true, false, false, false, false};
  base.DataMin = {0, -10, 5, 0, 0, 0, 0};
  base.DataMax = {200, 90, 25, 0, 0, 0, 0};
  struct TCase {
    const char* Name;
    // A plain function pointer works here, because every case's lambda captures nothing.
    void (*Change)(TQMDataRanges&);
    double XMin, XMax, LeftMin, LeftMax, RightMin, RightMax;
  };
  const TCase cases[] = {
      {"negative data from 0 without ShowNegative", [](TQMDataRanges&) {}, 0, 200, 0, 90, 5, 25},
      {"with ShowNegative", [](TQMDataRanges& d) { d.ShowNegative = true; }, 0, 200, -10, 90, 5,
       25},
      {"buffer of 10 %", [](TQMDataRanges& d) { d.Buffer = 10, d.ShowNegative = true; }, -20, 220,
       -20, 100, 3, 27},
      {"ForceScale gives both Y axes one range",
       [](TQMDataRanges& d) { d.ForceScale = true, d.ShowNegative = true; }, 0, 200, -10, 90, -10,
       90},
      {"an axis without data", [](TQMDataRanges& d) { d.InUse[2] = false; }, 0, 200, 0, 90, 0, 100},
      {"no runs", [](TQMDataRanges& d) { d.NumRuns = 0; }, 0, 100, 0, 100, 0, 100},
      {"data without a valid point",
       [](TQMDataRanges& d) { d.DataMin[1] = INFINITY, d.DataMax[1] = -INFINITY; }, 0, 200, 0, 100,
       5, 25},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQMDataRanges data = base;
    c.Change(data);
    // The data ranges are turned into a map for an overview 100 wide and 60 high.
    const TQMMap m = TQMMap::Make(data, 100, 60);
    EXPECT_DOUBLE_EQ(m.Min[0], c.XMin);
    EXPECT_DOUBLE_EQ(m.Max[0], c.XMax);
    EXPECT_DOUBLE_EQ(m.Min[1], c.LeftMin);
    EXPECT_DOUBLE_EQ(m.Max[1], c.LeftMax);
    EXPECT_DOUBLE_EQ(m.Min[2], c.RightMin);
    EXPECT_DOUBLE_EQ(m.Max[2], c.RightMax);
    // Every scale must be finite and positive, including those of unused axes.
    for (double s : m.Scale)
      EXPECT_TRUE(std::isfinite(s) && s > 0);
  }
}

TEST(QMBoxGeometryTest, FlatDataGetsAScaleNotADivisionByZero) {
  TQMDataRanges data;
  data.NumRuns = 1;
  data.InUse = {true, true, false, false, false, false, false};
  data.DataMin = {5, 7, 0, 0, 0, 0, 0};
  data.DataMax = {5, 7, 0, 0, 0, 0, 0};
  const TQMMap m = TQMMap::Make(data, 100, 60);
  // Both values are the box's size divided by 100: 100/100 for X and 60/100 for axis 1.
  EXPECT_DOUBLE_EQ(m.Scale[0], 1.0);
  EXPECT_DOUBLE_EQ(m.Scale[1], 0.6);
}

// X 0..100 and Y 0..100 on a 100 x 100 overview of one graph: one pixel per unit.
TQMMap UnitMap() {
  // Three axes run from 0 to 100 on a 100 × 100 box, so a data value and its pixel coincide. Y is
  // then flipped, so value v lies at row 100 − v.
  TQMDataRanges data;
  data.NumRuns = 1;
  data.InUse = {true, true, true, false, false, false, false};
  data.DataMin = {0, 0, 0, 0, 0, 0, 0};
  data.DataMax = {100, 100, 100, 0, 0, 0, 0};
  return TQMMap::Make(data, 100, 100);
}

TEST(QMBoxGeometryTest, FrameAroundTheView) {
  const TQMMap m = UnitMap();
  struct TCase {
    const char* Name;
    double XMin, XMax, YMin, YMax;
    QPoint TopLeft, BottomRight;
    bool Cross;
  };
  // Y is flipped. For example, Y 40 to 90 gives a top of 100 − 90 = 10 and a bottom of 100 − 40 =
  // 60. A view beyond the data keeps its negative pixel instead of being clamped.
  const TCase cases[] = {
      {"everything", 0, 100, 0, 100, {0, 0}, {100, 100}, false},
      {"a quarter", 25, 75, 40, 90, {25, 10}, {75, 60}, false},
      {"smaller than 15 pixels: a cross as well", 50, 57, 50, 57, {50, 43}, {57, 50}, true},
      {"beyond the data", -50, 50, 0, 100, {-50, 0}, {50, 100}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TQMFrame f = ViewFrame(m, 1, c.XMin, c.XMax, c.YMin, c.YMax);
    EXPECT_EQ(f.TopLeft, c.TopLeft);
    EXPECT_EQ(f.BottomRight, c.BottomRight);
    EXPECT_EQ(f.Cross, c.Cross);
  }
}

TEST(QMBoxGeometryTest, ClickCentresTheViewOnThePoint) {
  const TQMMap m = UnitMap();
  // The current view: X 20 to 40, centred on 30; axis 1 30 to 50, centred on 40; axis 2 35 to 45,
  // centred on 40.
  std::array<double, kQMAxes> manMin{20, 30, 35, 0, 0, 0, 0},
      manMax{40, 50, 45, 100, 100, 100, 100};
  struct TCase {
    const char* Name;
    int Graph, X, Y;
    std::optional<std::array<double, 6>> Expected;  // min and max of axes 0, 1, 2
  };
  // A click at (70, 20) moves the X centre to 70, which gives 60 to 80. It moves the Y centre to
  // 100 − 20 = 80, which gives 70 to 90 for axis 1 and 75 to 85 for axis 2, each span kept. A
  // click at (30, 60) lands on the current centres, so nothing is returned.
  const TCase cases[] = {
      {"a click moves the centre, spans kept", 0, 70, 20, {{60, 80, 70, 90, 75, 85}}},
      {"a click at the centre changes nothing", 0, 30, 60, std::nullopt},
      {"a click outside every region", -1, 30, 60, std::nullopt},
      {"a graph the box does not show", 2, 30, 60, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto r = PanTo(m, manMin, manMax, c.Graph, c.X, c.Y);
    ASSERT_EQ(r.has_value(), c.Expected.has_value());
    if (!r) continue;
    const auto& e = *c.Expected;
    for (int a = 0; a < 3; ++a) {
      SCOPED_TRACE("axis " + std::to_string(a));
      EXPECT_TRUE(r->Changed[static_cast<size_t>(a)]);
      EXPECT_DOUBLE_EQ(r->Min[static_cast<size_t>(a)], e[static_cast<size_t>(2 * a)]);
      EXPECT_DOUBLE_EQ(r->Max[static_cast<size_t>(a)], e[static_cast<size_t>(2 * a + 1)]);
    }
    // The click itself is never recorded; the test message names the release as the point where a
    // pan is recorded.
    EXPECT_FALSE(r->Record) << "a pan is recorded at its release";
  }
}

TEST(QMBoxGeometryTest, RectangleGivesTheView) {
  const TQMMap m = UnitMap();
  struct TCase {
    const char* Name;
    int Graph, X1, Y1, X2, Y2;
    bool Zooms;
  };
  // Only drags whose width plus height reaches 15 zoom: 7 + 7 gives nothing, while 7 + 8 zooms.
  // Rows are flipped as 100 − y, which is why the larger Y gives Min[1].
  const TCase cases[] = {
      {"drawn down to the right", 0, 10, 20, 50, 70, true},
      {"drawn up to the left", 0, 50, 70, 10, 20, true},
      {"no width", 0, 10, 20, 10, 70, false},
      {"no height", 0, 10, 20, 50, 20, false},
      {"a point", 0, 10, 20, 10, 20, false},
      {"width plus height of 14", 0, 10, 20, 17, 27, false},
      {"width plus height of 15", 0, 10, 20, 17, 28, true},
      {"begun outside the regions", -1, 10, 20, 50, 70, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto r = BoxZoomTo(m, c.Graph, c.X1, c.Y1, c.X2, c.Y2);
    ASSERT_EQ(r.has_value(), c.Zooms);
    if (!r) continue;
    EXPECT_DOUBLE_EQ(r->Min[0], std::min(c.X1, c.X2));
    EXPECT_DOUBLE_EQ(r->Max[0], std::max(c.X1, c.X2));
    EXPECT_DOUBLE_EQ(r->Min[1], 100 - std::max(c.Y1, c.Y2));
    EXPECT_DOUBLE_EQ(r->Max[1], 100 - std::min(c.Y1, c.Y2));
    EXPECT_TRUE(r->Changed[2]);
    // A rectangle switches snapping off and is recorded in the history.
    EXPECT_TRUE(r->SnapOff && r->Record);
  }
}

// A rising and falling pull on graph 0, shown as a window so the box gets real events.
class QMBoxControlTest : public tw_test::RenderTest {
 protected:
  // Automatic scaling is switched off only after the first draw has been exposed. ReInit then sets
  // the view, and the view it gives becomes FBefore.
  void SetUp() override {
    RenderTest::SetUp();
    FGraph->setAttribute(Qt::WA_DontShowOnScreen, false);
    std::vector<float> y;
    for (int i = 0; i <= 100; ++i)
      y.push_back(static_cast<float>(100 + 80 * std::sin(i / 16.0)));
    AddRun(MakeCurveRun("PULL.DRF", Ramp(101), {{0, y}}));
    FGraph->SetNumGraphs(1);
    FGraph->SetQuickMove(true);
    Draw();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FGraph.get()));
    FGraph->SetAutoScale(false);
    FGraph->ReInit();
    FBefore = TAxisRanges{FGraph->Axes().FAxisMin, FGraph->Axes().FAxisMax};
  }
  // The box pointer is dereferenced without a check; the first test asserts that it exists.
  TQMBox& Box() { return *FGraph->QMBox(); }
  // A point of the overview's plot, in box coordinates.
  QPoint InPlot(int x, int y) { return QPoint(x, y + Box().TitleHeight()); }
  // A press, a move to the midpoint and a move to the end, so the drag passes any threshold before
  // the release at `b`.
  void Rectangle(QPoint a, QPoint b) {
    QTest::mousePress(&Box(), Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(&Box(), (a + b) / 2);
    QTest::mouseMove(&Box(), b);
    QTest::mouseRelease(&Box(), Qt::LeftButton, Qt::NoModifier, b);
  }
  // The view right after SetUp; Unzoom must bring the graph back to it.
  TAxisRanges FBefore;
};

TEST_F(QMBoxControlTest, ShownOnlyWithoutAutoScalingAndOnThePicture) {
  ASSERT_NE(FGraph->QMBox(), nullptr);
  ASSERT_TRUE(Box().isVisible());
  // Both images are converted to RGB32, so only their pixels are compared and not their formats.
  EXPECT_EQ(FGraph->BackImage().copy(Box().geometry()).convertToFormat(QImage::Format_RGB32),
            Box().Picture().convertToFormat(QImage::Format_RGB32));
  FGraph->SetAutoScale(true);
  FGraph->DrawGraph();
  EXPECT_FALSE(Box().isVisible());
  FGraph->SetAutoScale(false);
  FGraph->DrawGraph();
  EXPECT_TRUE(Box().isVisible());
  FGraph->SetQuickMove(false);
  EXPECT_FALSE(Box().isVisible());
}

TEST_F(QMBoxControlTest, RectangleZoomsTheGraphAndUnzoomRestoresIt) {
  const TQMMap map = Box().Map();
  const QPoint a = InPlot(Box().width() / 4, 10), b = InPlot(Box().width() / 2, 40);
  Rectangle(a, b);
  const auto& axes = FGraph->Axes();
  // The Y checks use the plot rows 10 and 40, without the title offset. The upper row gives the
  // maximum.
  EXPECT_NEAR(axes.FManMin[0], map.Position(0, a.x(), 0), 1e-3);
  EXPECT_NEAR(axes.FManMax[0], map.Position(0, b.x(), 0), 1e-3);
  EXPECT_NEAR(axes.FManMax[1], map.Position(1, 10, 0), 1e-3);
  EXPECT_NEAR(axes.FManMin[1], map.Position(1, 40, 0), 1e-3);
  EXPECT_LT(axes.FAxisMax[0] - axes.FAxisMin[0], FBefore.Max[0] - FBefore.Min[0]);
  EXPECT_FALSE(FGraph->SnapToScale());

  // A single Unzoom restores axes 0 and 1, so the rectangle made one history entry.
  FGraph->Unzoom();
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_FLOAT_EQ(FGraph->Axes().FAxisMin[k], FBefore.Min[k]);
    EXPECT_FLOAT_EQ(FGraph->Axes().FAxisMax[k], FBefore.Max[k]);
  }
}

TEST_F(QMBoxControlTest, BadRectanglesZoomNothing) {
  struct TCase {
    const char* Name;
    QPoint A, B;
  };
  const TCase cases[] = {
      {"zero size", InPlot(20, 20), InPlot(20, 20)},
      {"too small to mean it", InPlot(20, 20), InPlot(26, 26)},
      {"released over the title bar", InPlot(20, 20), QPoint(40, 2)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Neither the view nor the number of history entries may change, and the box stays shown.
    const int steps = FGraph->ZoomHistory().Index();
    Rectangle(c.A, c.B);
    EXPECT_FLOAT_EQ(FGraph->Axes().FAxisMin[0], FBefore.Min[0]);
    EXPECT_FLOAT_EQ(FGraph->Axes().FAxisMax[0], FBefore.Max[0]);
    EXPECT_EQ(FGraph->ZoomHistory().Index(), steps);
    EXPECT_TRUE(Box().isVisible());
  }
}

TEST_F(QMBoxControlTest, ClickInPanModeCentresTheViewAndGoesIntoTheHistory) {
  FGraph->SetZoomMode(zmPan);
  FGraph->SetSnapToScale(false);  // the pan keeps the scale's snapping, which would round the view
  FGraph->DrawGraph();
  const TQMMap map = Box().Map();
  // The span of the manual X range before the click; the pan must keep it.
  const double span = FGraph->Axes().FManMax[0] - FGraph->Axes().FManMin[0];
  const QPoint p = InPlot(Box().width() / 3, 20);
  QTest::mouseClick(&Box(), Qt::LeftButton, Qt::NoModifier, p);
  const auto& axes = FGraph->Axes();
  EXPECT_NEAR(0.5 * (axes.FManMin[0] + axes.FManMax[0]), map.Position(0, p.x(), 0), 1e-3);
  EXPECT_NEAR(axes.FManMax[0] - axes.FManMin[0], span, 1e-3);
  // Unzoom brings back the view from before the click, so the click was recorded.
  FGraph->Unzoom();
  EXPECT_FLOAT_EQ(FGraph->Axes().FAxisMin[0], FBefore.Min[0]);
}

TEST_F(QMBoxControlTest, SitsInThePlotsCornerUntilTheUserMovesIt) {
  // The box must lie wholly inside the plot, within 20 pixels of its right edge and within 60
  // pixels of its bottom.
  const auto inCorner = [this] {
    const TRect plot = FGraph->GraphRect(0);
    const QRect box = Box().geometry();
    return QRect(plot.Left, plot.Top, plot.Width(), plot.Height()).contains(box) &&
           plot.Right - box.right() < 20 && plot.Bottom - box.bottom() < 60;
  };
  EXPECT_TRUE(inCorner());
  // A wider graph takes the box along to its new corner...
  FGraph->resize(FGraph->width() + 200, FGraph->height());
  // Switching QuickMove off and on places the box again for the new size.
  FGraph->SetQuickMove(false);
  FGraph->SetQuickMove(true);
  EXPECT_TRUE(inCorner());
  // ...but not once the user has put it somewhere.
  Box().move(30, 40);
  FGraph->resize(FGraph->width() - 200, FGraph->height());
  FGraph->SetQuickMove(false);
  FGraph->SetQuickMove(true);
  EXPECT_EQ(Box().pos(), QPoint(30, 40));
}

TEST_F(QMBoxControlTest, CloseMarkSwitchesQuickMoveOff) {
  // A click on the centre of the close area.
  QTest::mouseClick(&Box(), Qt::LeftButton, Qt::NoModifier, Box().CloseArea().center());
  EXPECT_FALSE(FGraph->QuickMove());
  EXPECT_FALSE(Box().isVisible());
}

}  // namespace

namespace {

// The boxes' places survive the graph under its RegistryKey, as fractions of its width: a
// graph as high as before but twice as wide puts them twice as far down, too.
TEST(ToolBoxPlacesTest, KeptRelativeToTheGraphsWidth) {
  // A temporary directory serves as the registry root, so the stored places come only from this
  // test.
  tw_test::TTempDir root;
  // Each graph gets the same root and key, is kept off the screen, is resized and then has Loaded
  // called.
  const auto make = [&](int w, int h) {
    auto graph = std::make_unique<TWPGraph>();
    graph->SetRegistryRoot(root.Path());
    graph->SetRegistryKey("\\Software\\Halvorn Research Inc.\\Test\\Graph");
    graph->setAttribute(Qt::WA_DontShowOnScreen);
    graph->resize(w, h);
    graph->Loaded();
    return graph;
  };
  {
    // The braces end the first graph before the second one is made with the same root and key.
    auto graph = make(1000, 300);
    graph->MagBox()->move(250, 100);
    graph->QMBox()->move(40, 60);
    graph->MagBox()->followData = false;
  }
  auto graph = make(2000, 300);
  // The places scale with the width. The magnifier at (250, 100) on a width of 1000 is at 0.25 and
  // 0.1 of the width, which gives (500, 200) at 2000. The quick-move box at (40, 60) gives (80,
  // 120).
  EXPECT_EQ(graph->MagBox()->pos(), QPoint(500, 200));
  EXPECT_EQ(graph->QMBox()->pos(), QPoint(80, 120));
  EXPECT_FALSE(graph->MagBox()->followData);
}

}  // namespace

namespace {

TEST(ToolBoxPlacesTest, DefaultCornerOfTheLowestPlot) {
  struct {
    const char* Name;
    TRect Plot;
    TPoint QuickMove, Magnifier;
  } const cases[] = {
      {"room for both", {100, 50, 1100, 650}, {890, 460}, {670, 490}},
      {"too narrow: the magnifier stops at the left edge",
       {100, 50, 400, 650},
       {190, 460},
       {110, 490}},
      {"too low: both stop at the top edge", {100, 50, 1100, 150}, {890, 60}, {670, 60}},
  };
  // With room for both: the quick-move box is at 1100 − 200 − 10 = 890 and 650 − 150 − 40 = 460,
  // and the magnifier at 890 − 210 − 10 = 670 and 650 − 120 − 40 = 490. When these results fall
  // past the left or top edge, they stop 10 pixels inside it, at 110 or at 60.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A 200 x 150 quick-move box and a 210 x 120 magnifier, 30 pixels kept for the cursor.
    const TToolBoxPlaces places = DefaultToolBoxPlaces(c.Plot, 200, 150, 210, 120, 30);
    EXPECT_EQ(places.QuickMove, c.QuickMove);
    EXPECT_EQ(places.Magnifier, c.Magnifier);
  }
}

}  // namespace
