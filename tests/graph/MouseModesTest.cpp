// The mouse modes on the offscreen platform, driven by synthetic mouse and wheel events: box
// zoom and the zoom history, the rubber band over the kept picture, axis-zone drags, panning,
// the split between two graphs, the wheel, the coordinate read-out, and input that must change
// nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <vector>

#include "RenderFixture.h"

namespace {

using tw_test::MakeCurveRun;
using tw_test::Ramp;

// A pull whose power rises and falls: 101 samples over 100 seconds.
std::vector<float> Pull() {
  // Each sample is 100 + 80·sin(i/16), so the values stay between 20 and 180. For example, i = 0
  // gives 100, i ≈ 25 gives about 180 and i ≈ 75 gives about 20, which makes the curve rise, fall
  // and rise again over the ramp.
  std::vector<float> y;
  for (int i = 0; i <= 100; ++i)
    y.push_back(static_cast<float>(100 + 80 * std::sin(i / 16.0)));
  return y;
}

// The fixture adds helpers that send synthetic mouse and wheel events to FGraph in widget
// coordinates, plus snapshots of the axis ranges so each test can compare a before and an after.
class MouseModesTest : public tw_test::RenderTest {
 public:
  void SetUp() override {
    // The base SetUp runs first so that FGraph exists before its attribute is changed.
    RenderTest::SetUp();
    // Shown as a window of its own, so the events take the way the windowing system's do.
    FGraph->setAttribute(Qt::WA_DontShowOnScreen, false);
  }

  // The graph is drawn once, then the helper waits until the window is exposed and draws again, so
  // the picture the events act on is the one painted after exposure. A failed ASSERT_TRUE here
  // returns only from Show, and the calling test carries on.
  void Show() {
    Draw();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FGraph.get()));
    FGraph->DrawGraph();
  }
  void Load() {
    // Adds one run with a 101-sample ramp and the Pull curve at index 0, then shows it.
    AddRun(MakeCurveRun("PULL.DRF", Ramp(101), {{0, Pull()}}));
    Show();
  }

  TAxisRanges Shown() const {
    // Used as the before and after value in every comparison of the view.
    return TAxisRanges{FGraph->Axes().FAxisMin, FGraph->Axes().FAxisMax};
  }
  float Span(int axis) const {
    // The axis index is cast to size_t only so that it can index the min and max arrays.
    const auto a = static_cast<size_t>(axis);
    return FGraph->Axes().FAxisMax[a] - FGraph->Axes().FAxisMin[a];
  }

  // The point at fractions (fx, fy) of graph g's plot, from its top-left corner.
  QPoint At(int g, double fx, double fy) const {
    // The static_cast truncates toward zero. For example, a plot with Left 50 and Width 400 gives
    // x = 50 + 100 for fx 0.25. fy is measured down from Top, because screen rows grow downward.
    const TRect& r = FGraph->GraphRect(g);
    return QPoint(r.Left + static_cast<int>(fx * r.Width()),
                  r.Top + static_cast<int>(fy * r.Height()));
  }

  void Press(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    // Defaults to the left button with no modifiers, as most tests want a plain left-button drag.
    QTest::mousePress(FGraph.get(), button, modifiers, p);
  }
  void Move(QPoint p) { QTest::mouseMove(FGraph.get(), p); }
  void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    // The release never carries modifiers, whatever the press had.
    QTest::mouseRelease(FGraph.get(), button, Qt::NoModifier, p);
  }
  // Press, a move past the drag threshold, then moves through `path`, release at its end.
  void Drag(QPoint from, std::initializer_list<QPoint> path) {
    // The pointer first moves to `from`, so the widget has seen it hover there before the press.
    // Callers put their own threshold-passing step first in `path`.
    Move(from);
    Press(from);
    QPoint last = from;
    for (QPoint p : path) {
      Move(p);
      last = p;
    }
    // With an empty path, the release happens where the press was.
    Release(last);
  }
  void Wheel(QPoint p, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // 120 is Qt's angle delta for one wheel notch, so positive `notches` are notches away from the
    // user. The pixel delta is left empty and the event is not inverted.
    QWheelEvent event(QPointF(p), QPointF(FGraph->mapToGlobal(p)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // sendEvent delivers the event to the graph straight away, so the ranges have changed by the
    // time Wheel returns.
    QApplication::sendEvent(FGraph.get(), &event);
  }
};

void ExpectSameRanges(const TAxisRanges& actual, const TAxisRanges& expected, int lastAxis) {
  // Axes 0 to lastAxis are all checked, inclusive. For example, lastAxis 1 checks axes 0 and 1.
  // EXPECT_FLOAT_EQ allows a difference of four ULPs.
  for (size_t a = 0; a <= static_cast<size_t>(lastAxis); ++a) {
    SCOPED_TRACE("axis " + std::to_string(a));
    EXPECT_FLOAT_EQ(actual.Min[a], expected.Min[a]);
    EXPECT_FLOAT_EQ(actual.Max[a], expected.Max[a]);
  }
}

TEST_F(MouseModesTest, BoxZoomSetsTheBoxedRangesAndUnzoomRestoresThem) {
  Load();
  const TAxisRanges before = Shown();
  const TRect plot = FGraph->GraphRect(0);
  const QPoint a = At(0, 0.25, 0.25), b = At(0, 0.75, 0.75);
  // Maps a pixel column to a data value linearly from plot.Left, using the ranges shown before the
  // drag.
  const auto xAt = [&](int px) {
    return before.Min[0] + double(px - plot.Left) / plot.Width() * (before.Max[0] - before.Min[0]);
  };
  // Measured up from plot.Bottom, because screen y grows downward. This is why the upper press
  // point `a` gives Max[1] and the lower point `b` gives Min[1].
  const auto yAt = [&](int py) {
    return before.Min[1] +
           double(plot.Bottom - py) / plot.Height() * (before.Max[1] - before.Min[1]);
  };
  // The step to a + (20, 20) passes the drag threshold before the pointer reaches `b`.
  Drag(a, {a + QPoint(20, 20), b});

  const TAxisRanges zoomed = Shown();
  EXPECT_NEAR(zoomed.Min[0], xAt(a.x()), 1e-3);
  EXPECT_NEAR(zoomed.Max[0], xAt(b.x()), 1e-3);
  EXPECT_NEAR(zoomed.Min[1], yAt(b.y()), 1e-3);
  EXPECT_NEAR(zoomed.Max[1], yAt(a.y()), 1e-3);
  // A box zoom switches off both automatic scaling and snapping, so the boxed values are kept
  // exactly.
  EXPECT_FALSE(FGraph->AutoScaling());
  EXPECT_FALSE(FGraph->SnapToScale());

  // Unzoom steps back one entry in the history and Rezoom steps forward again.
  FGraph->Unzoom();
  ExpectSameRanges(Shown(), before, 1);
  FGraph->Rezoom();
  ExpectSameRanges(Shown(), zoomed, 1);
  // At the newest entry, Rezoom has nothing to redo and the view stays where it is.
  FGraph->Rezoom();  // nothing to redo
  ExpectSameRanges(Shown(), zoomed, 1);
}

TEST_F(MouseModesTest, RubberBandInvertsOnlyItsFrameOverTheKeptPicture) {
  Load();
  const float span = Span(0);
  const QPoint down = At(0, 0.3, 0.3);
  Move(down);
  Press(down);
  Move(down + QPoint(15, 15));  // the drag begins; no band yet
  // The deep copy is the picture before any band is drawn. Every pixel that is not on the band's
  // edge must match it later.
  const QImage picture = FGraph->BackImage().copy();
  // A larger band is drawn first. Its frame has to be erased again when the pointer moves back to
  // `corner`.
  Move(down + QPoint(200, 90));
  const QPoint corner = down + QPoint(120, 60);
  Move(corner);  // the first band goes, the second shows

  QImage expected = picture;
  // QRect(down, corner) includes both corner pixels, so right() is corner.x() and bottom() is
  // corner.y().
  const QRect band = QRect(down, corner);
  for (int x = band.left(); x <= band.right(); ++x)
    for (int y = band.top(); y <= band.bottom(); ++y)
      if (x == band.left() || x == band.right() || y == band.top() || y == band.bottom())
        expected.setPixel(x, y, ~expected.pixel(x, y) | 0xFF000000u);
  // Equality shows three things: the first, larger band left no trace, the interior of the band is
  // untouched, and only the frame is inverted.
  EXPECT_EQ(FGraph->BackImage(), expected);

  Release(corner);
  EXPECT_LT(Span(0), span);  // zoomed: the band went with the redraw
  // Drawing again must give the same picture, so no inverted pixels were left behind after the
  // release.
  const QImage after = FGraph->BackImage().copy();
  FGraph->DrawGraph();
  EXPECT_EQ(FGraph->BackImage(), after);
}

TEST_F(MouseModesTest, AxisZoneDragZoomsOrPansThatAxisAlone) {
  Load();
  const TRect plot = FGraph->GraphRect(0);
  // These points lie 8 pixels below the plot and 8 pixels left of it. The ASSERTs confirm that
  // getMouseAxisOnly gives axes 0 and 1 there, before the cases rely on it.
  const QPoint xZone((plot.Left + plot.Right) / 2, plot.Bottom + 8);
  const QPoint yZone(plot.Left - 8, (plot.Top + plot.Bottom) / 2);
  ASSERT_EQ(FGraph->getMouseAxisOnly(xZone.x(), xZone.y()), 0);
  ASSERT_EQ(FGraph->getMouseAxisOnly(yZone.x(), yZone.y()), 1);
  struct {
    const char* Name;
    TZoomModeType Mode;
    QPoint From, To;
    // Axis is the axis the drag acts on; Other is the axis that must be left exactly as it was.
    int Axis, Other;
    int Span;  // -1 smaller, +1 larger, 0 the same
  } const cases[] = {
      {"X zone to the left zooms in", zmZoom, xZone, xZone - QPoint(100, 0), 0, 1, -1},
      {"X zone to the right zooms out", zmZoom, xZone, xZone + QPoint(100, 0), 0, 1, +1},
      {"Y zone down zooms in", zmZoom, yZone, yZone + QPoint(0, 60), 1, 0, -1},
      {"Y zone up zooms out", zmZoom, yZone, yZone - QPoint(0, 60), 1, 0, +1},
      {"X zone in pan mode shifts X", zmPan, xZone, xZone + QPoint(50, 0), 0, 1, 0},
  };
  // The cases run one after another on one graph, so each case starts from the view the previous
  // one left. This is why `before` and `entries` are taken again each time.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FGraph->SetZoomMode(c.Mode);
    const TAxisRanges before = Shown();
    const int entries = FGraph->ZoomHistory().Index();
    const auto centre = [](const TAxisRanges& r, int a) {
      return (r.Min[size_t(a)] + r.Max[size_t(a)]) / 2;
    };
    // The midpoint step passes the drag threshold before the end point is reached.
    Drag(c.From, {(c.From + c.To) / 2, c.To});
    const TAxisRanges after = Shown();
    const float oldSpan = before.Max[size_t(c.Axis)] - before.Min[size_t(c.Axis)];
    const float newSpan = after.Max[size_t(c.Axis)] - after.Min[size_t(c.Axis)];
    if (c.Span < 0) {
      // The 1% margins in both directions require a real change of span, not a rounding effect.
      EXPECT_LT(newSpan, oldSpan * 0.99f);
    } else if (c.Span > 0) {
      EXPECT_GT(newSpan, oldSpan * 1.01f);
    }
    if (c.Span != 0) {
      // A zoom keeps the centre of the axis in place, to within 1e-4 of the old span.
      EXPECT_NEAR(centre(after, c.Axis), centre(before, c.Axis), oldSpan * 1e-4);
    } else {
      EXPECT_NEAR(newSpan, oldSpan, oldSpan * 1e-4);
      EXPECT_LT(after.Min[size_t(c.Axis)], before.Min[size_t(c.Axis)]);  // dragged right
    }
    EXPECT_FLOAT_EQ(after.Min[size_t(c.Other)], before.Min[size_t(c.Other)]);
    EXPECT_FLOAT_EQ(after.Max[size_t(c.Other)], before.Max[size_t(c.Other)]);
    // The expected count is capped at 4, so once Index has reached 4 the check only requires that
    // it does not fall below 4.
    EXPECT_GE(FGraph->ZoomHistory().Index(), std::min(entries + 1, 4)) << "recorded at release";
  }
}

TEST_F(MouseModesTest, AnAxisDragEndsWithItsRelease) {
  Load();
  const TRect plot = FGraph->GraphRect(0);
  const QPoint xZone((plot.Left + plot.Right) / 2, plot.Bottom + 8);
  ASSERT_EQ(FGraph->getMouseAxisOnly(xZone.x(), xZone.y()), 0);
  // This first drag leaves a zoomed X axis and one more history entry; both serve as the baseline
  // for the checks below.
  Drag(xZone, {xZone - QPoint(40, 0), xZone - QPoint(80, 0)});  // released over the zone
  const TAxisRanges zoomed = Shown();
  const int entries = FGraph->ZoomHistory().Index();
  // A later drag inside the plot in point mode neither zooms that axis nor records anything.
  FGraph->SetZoomMode(zmNone);
  const QPoint p = At(0, 0.5, 0.5);
  Drag(p, {p + QPoint(30, 0), p + QPoint(150, 60)});
  // All three axes are checked, so the point-mode drag moved no axis at all.
  ExpectSameRanges(Shown(), zoomed, 2);
  EXPECT_EQ(FGraph->ZoomHistory().Index(), entries);
  // An axis drag that comes to rest over the plot is recorded, not taken for a cursor click.
  FGraph->SetZoomMode(zmZoom);
  FGraph->SetDisplayCursor(true);
  Drag(xZone, {xZone - QPoint(40, 0), At(0, 0.3, 0.9)});
  EXPECT_LT(Span(0), zoomed.Max[0] - zoomed.Min[0]);
  // The drag ends over the plot, yet it still adds exactly one entry, capped at 4 as above.
  EXPECT_EQ(FGraph->ZoomHistory().Index(), std::min(entries + 1, 4));
}

TEST_F(MouseModesTest, PanDragMovesTheViewWithThePointer) {
  Load();
  FGraph->SetZoomMode(zmPan);
  const TAxisRanges before = Shown();
  const TRect plot = FGraph->GraphRect(0);
  // Pressed beside the curve: a press on it would select the line and drag that instead.
  const QPoint from = At(0, 0.5, 0.15);
  // The net movement is 60 pixels to the right and 40 pixels down.
  Drag(from, {from + QPoint(20, 0), from + QPoint(60, 40)});
  const TAxisRanges after = Shown();
  const float xSpan = before.Max[0] - before.Min[0];
  const float ySpan = before.Max[1] - before.Min[1];
  // The data under the pointer went with it: the view moved the other way.
  EXPECT_NEAR(after.Min[0], before.Min[0] - 60.0f / plot.Width() * xSpan, xSpan * 0.01);
  EXPECT_NEAR(after.Max[0] - after.Min[0], xSpan, xSpan * 1e-4);
  EXPECT_NEAR(after.Min[1], before.Min[1] + 40.0f / plot.Height() * ySpan, ySpan * 0.01);
  EXPECT_FALSE(FGraph->AutoScaling());
  // A single Unzoom restores the view from before the drag, so the whole pan is one history entry.
  FGraph->Unzoom();
  ExpectSameRanges(Shown(), before, 1);
}

TEST_F(MouseModesTest, SplitDragShiftsHeightBetweenTwoGraphs) {
  TGphData& data = FGraph->GetData();
  // The ctPower channel is set for index 2 before the run that carries a second curve at index 2
  // is added.
  data.FYChannel[2] = ctPower;
  AddRun(MakeCurveRun("TWO.DRF", Ramp(101), {{0, Pull()}, {2, Pull()}}));
  FGraph->SetNumGraphs(2);
  Show();
  const TRect upper = FGraph->GraphRect(0);
  // The point lies halfway between the bottom of graph 0 and the top of graph 1, at the middle of
  // the plot's width.
  const QPoint split((upper.Left + upper.Right) / 2, (upper.Bottom + FGraph->GraphRect(1).Top) / 2);
  // Moving one pixel above and then onto the split lets the widget see the pointer arrive over the
  // split before the press.
  Move(split + QPoint(0, -1));
  Move(split);  // hovered
  Press(split);
  Move(split + QPoint(0, 3));  // too little to move
  EXPECT_FLOAT_EQ(FGraph->GetRatio(0), 1);
  Move(split + QPoint(0, 40));
  Release(split + QPoint(0, 40));
  EXPECT_GT(FGraph->GetRatio(0), 1.05f);
  // The ratios always add up to 2, so height moves from one graph to the other and none is added.
  EXPECT_FLOAT_EQ(FGraph->GetRatio(0) + FGraph->GetRatio(1), 2);
  EXPECT_GT(FGraph->GraphRect(0).Height(), upper.Height() + 20);
}

TEST_F(MouseModesTest, WheelZoomsAroundThePointerIntoTheHistory) {
  Load();
  const TAxisRanges before = Shown();
  const TRect plot = FGraph->GraphRect(0);
  const QPoint p = At(0, 0.25, 0.5);
  // Gives the X value under the pointer for a set of ranges.
  const auto xAt = [&](const TAxisRanges& r) {
    return r.Min[0] + double(p.x() - plot.Left) / plot.Width() * (r.Max[0] - r.Min[0]);
  };
  // One notch makes the X span 0.8 times as large and keeps the value under the pointer. For
  // example, with the pointer at 0.25 of the width and a span of 100, the new span is 80 and
  // Min[0] rises by 25 − 20 = 5.
  Wheel(p, 1);
  const TAxisRanges zoomed = Shown();
  EXPECT_NEAR(zoomed.Max[0] - zoomed.Min[0], 0.8 * (before.Max[0] - before.Min[0]), 1e-3);
  EXPECT_NEAR(xAt(zoomed), xAt(before), 1e-3) << "the value under the pointer stays";
  EXPECT_FLOAT_EQ(zoomed.Min[1], before.Min[1]);

  // With Control held, the Y axis is zoomed instead, and X stays exactly as it was.
  Wheel(p, 1, Qt::ControlModifier);
  EXPECT_NEAR(Span(1), 0.8 * (zoomed.Max[1] - zoomed.Min[1]), 1e-3);
  EXPECT_FLOAT_EQ(Shown().Min[0], zoomed.Min[0]);

  // Each wheel step is its own history entry, so two Unzoom calls are needed to get back to
  // `before`.
  FGraph->Unzoom();
  ExpectSameRanges(Shown(), zoomed, 1);
  FGraph->Unzoom();
  ExpectSameRanges(Shown(), before, 1);
}

TEST_F(MouseModesTest, ReadoutFollowsThePointerOverAPlot) {
  Load();
  FGraph->SetDisplayCoordinates(true);
  const TRect plot = FGraph->GraphRect(0);
  // The pointer first moves inside the plot, so the move to the corner is a move within the plot.
  Move(At(0, 0.5, 0.5));
  Move(QPoint(plot.Left, plot.Bottom));
  const TAxisRanges shown = Shown();
  // At the bottom-left corner of the plot, the read-out is both minima with two decimals each.
  EXPECT_EQ(FGraph->Readout(), QString::asprintf("(%.2f, %.2f)", shown.Min[0], shown.Min[1]));
  Move(QPoint(3, 3));  // out of every plot: the read-out goes
  EXPECT_TRUE(FGraph->Readout().isEmpty());
  Move(At(0, 0.5, 0.5));
  // A second move inside the plot brings the read-out back before the label box is entered.
  Move(At(0, 0.6, 0.5));
  ASSERT_FALSE(FGraph->Readout().isEmpty());
  FGraph->MouseEnterLabel(FGraph->LabelBox(0));  // the pointer went onto a label box
  EXPECT_TRUE(FGraph->Readout().isEmpty());
}

TEST_F(MouseModesTest, PressGivesTheGraphTheKeys) {
  Load();
  Press(At(0, 0.5, 0.5));
  Release(At(0, 0.5, 0.5));
  // A press inside the plot gives the graph the keyboard focus.
  EXPECT_EQ(FGraph->focusWidget(), FGraph.get());
}

// Clicks and drags that must leave every range as it was, with and without runs.
struct TIdleCase {
  // The name is used as the SCOPED_TRACE text, so a failure names the case it came from.
  const char* Name;
  // Each action gets both the fixture, to send events, and the graph, for its geometry and mode.
  std::function<void(MouseModesTest&, TWPGraph&)> Act;
};

class MouseBadInputTest : public MouseModesTest {
 public:
  std::vector<TIdleCase> Cases() {
    // Computes the centre of plot 0 from the graph as it is when the action runs.
    const auto inside = [](TWPGraph& g) {
      const TRect& r = g.GraphRect(0);
      return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    return {
        {"click outside every plot",
         [](MouseModesTest& t, TWPGraph&) {
           // (3, 3) lies outside every plot, as the read-out test also relies on.
           t.Press({3, 3});
           t.Release({3, 3});
         }},
        {"click inside a plot",
         [&](MouseModesTest& t, TWPGraph& g) {
           t.Press(inside(g));
           t.Release(inside(g));
         }},
        {"zero-size rubber band",
         [&](MouseModesTest& t, TWPGraph& g) {
           const QPoint p = inside(g);
           // The drag goes 12 pixels right, which passes the threshold, and then returns to the
           // press point, so the band has no size.
           t.Drag(p, {p + QPoint(12, 0), p});
         }},
        {"rubber band of 14 pixels",
         [&](MouseModesTest& t, TWPGraph& g) {
           const QPoint p = inside(g);
           // The drag ends 7 pixels right and 7 pixels down of the press point, so the band's
           // width plus height is 14.
           t.Drag(p, {p + QPoint(11, 0), p + QPoint(7, 7)});
         }},
        {"drag beyond the widget",
         [&](MouseModesTest& t, TWPGraph& g) {
           const QPoint p = inside(g);
           // The path leaves the widget past its top-left corner and ends beyond its bottom-right
           // corner.
           t.Drag(p, {p + QPoint(20, 20), {-40, -40}, {g.width() + 100, g.height() + 100}});
         }},
        {"right-button drag",
         [&](MouseModesTest& t, TWPGraph& g) {
           const QPoint p = inside(g);
           t.Press(p, Qt::NoModifier, Qt::RightButton);
           t.Move(p + QPoint(80, 80));
           t.Release(p + QPoint(80, 80), Qt::RightButton);
         }},
        {"wheel over the title",
         [](MouseModesTest& t, TWPGraph& g) {
           // Three notches at row 4, near the top of the widget above the plot.
           t.Wheel({g.width() / 2, 4}, 3);
         }},
    };
  }
};

TEST_F(MouseBadInputTest, LeavesTheRangesWithRuns) {
  Load();
  // The cases run one after another on the loaded run, and all three axes must stay as they were
  // after each one.
  for (const TIdleCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const TAxisRanges before = Shown();
    c.Act(*this, *FGraph);
    ExpectSameRanges(Shown(), before, 2);
  }
}

TEST_F(MouseBadInputTest, LeavesTheEmptyScalesWithoutRuns) {
  // No run is added, so the graph shows its empty scales of 0 to 100.
  Show();
  std::vector<TIdleCase> cases = Cases();
  const auto plotCentre = [](TWPGraph& g) {
    const TRect& r = g.GraphRect(0);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  // The extra cases below only make sense for an empty plot, so they are added to this test's list
  // alone.
  cases.push_back({"box drag over the empty plot", [&](MouseModesTest& t, TWPGraph& g) {
                     const QPoint p = plotCentre(g);
                     t.Drag(p, {p + QPoint(20, 20), p + QPoint(150, 100)});
                   }});
  cases.push_back({"wheel over the empty plot", [&](MouseModesTest& t, TWPGraph& g) {
                     t.Wheel(plotCentre(g), 2);
                     t.Wheel(plotCentre(g), -2, Qt::ControlModifier);
                   }});
  cases.push_back({"pan drag over the empty plot", [&](MouseModesTest& t, TWPGraph& g) {
                     g.SetZoomMode(zmPan);
                     const QPoint p = plotCentre(g);
                     t.Drag(p, {p + QPoint(20, 20), p + QPoint(150, 100)});
                     // Zoom mode is set back to zmZoom after the pan case.
                     g.SetZoomMode(zmZoom);
                   }});
  for (const TIdleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Act(*this, *FGraph);
    // After each case, every one of the three axes must still show 0 to 100.
    for (size_t a = 0; a < 3; ++a) {
      EXPECT_FLOAT_EQ(FGraph->Axes().FAxisMin[a], 0);
      EXPECT_FLOAT_EQ(FGraph->Axes().FAxisMax[a], 100);
    }
  }
  // With nothing recorded, Unzoom and Rezoom leave automatic scaling and snapping switched on.
  FGraph->Unzoom();
  FGraph->Rezoom();
  EXPECT_TRUE(FGraph->AutoScaling());
  EXPECT_TRUE(FGraph->SnapToScale());
}

}  // namespace
