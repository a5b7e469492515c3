// The vertical cursor on the control: its read-outs against the data set's values, the arrow
// keys at the edges of the X axis, the crossings that get no label or exceed the list, the
// cursor font sizes, the copy key, and keys that find nothing to move.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ComputationOptions.h"
#include "CorrectionFactor.h"
#include "NumberFormat.h"
#include "RenderFixture.h"
#include "RunFile.h"
#include "ScaleSteps.h"

namespace {

using tw_test::MakeCurveRun;
using tw_test::Ramp;
using tw_test::RenderTest;

// One row of the clipboard text.
struct TRow {
  QString Run, Channel, Value, Unit, X, XUnit;
};

std::vector<TRow> Rows(const QString& text) {
  std::vector<TRow> rows;
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(u'\t');
    EXPECT_EQ(f.size(), 6) << line.toStdString();
    if (f.size() == 6) rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
  }
  return rows;
}

// The samples of a channel's line: those of its chosen gear segment but the first two, whose
// segments the cursor looks at from the second sample on.
std::pair<size_t, size_t> LineSamples(const TChannel& c) {
  const TGears& gears = *c.FGears;
  const size_t first = gears.FStart[static_cast<size_t>(gears.FSelected)];
  const size_t last = gears.FEnd[static_cast<size_t>(gears.FSelected)];
  return {first + 1, std::min<size_t>(last, c.FX->size())};
}

// The value a channel's line has at X value c, interpolated on the segment that reaches c.
// NaN when no segment reaches c.
double LineValueAt(const TChannel& c, double x) {
  const auto [from, to] = LineSamples(c);
  const std::vector<float>& xs = *c.FX;
  const double offset = c.FXOffset;
  for (size_t i = from + 1; i < to; ++i) {
    const double x0 = xs[i - 1] + offset, x1 = xs[i] + offset;
    if (x0 < x && x <= x1) return c.FY[i - 1] + (x - x0) / (x1 - x0) * (c.FY[i] - c.FY[i - 1]);
  }
  return std::nan("");
}

// Keys as the user presses them on the focused control.
void Press(TWPGraph& graph, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(&graph, key, modifiers);
}

// The bundled pulls against time, as the main window loads and computes them.
class SampleCursorTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    TGphData& data = FGraph->GetData();
    data.FUnits = BuildUnitSet(TUnitSet::SAE);
    data.BuildUnitNames();
    data.FCFs = LoadCorrectionFactors();
    data.FOptions = AcquisitionDefaultComputationOptions();
    data.FXChannel = ctTime;
    FGraph->OnRequestData = [this](QObject*) {
      TGphData& d = FGraph->GetData();
      d.CalculateData();
      d.BuildChannelTable();
      d.BuildChannelNames();
      d.BuildUnitNames();
      for (uint32_t r = 0; r < d.NumRuns(); ++r)
        d.CalcRunRanges(r, FGraph->ShowNegative());
    };
    for (const char* name : {"mh703_pull.DRF", "mh100_pull.DRF"}) {
      auto run = std::make_unique<TRunData>();
      const std::string path = (tw_test::SourceDir() / "samples" / name).string();
      ASSERT_EQ(LoadFileData(path, *run, data.FUnits, data.FOptions) & 0xFF, 0) << path;
      AddRun(std::move(run));
    }
    FGraph->resize(1000, 600);
    FGraph->SetDisplayCursor(true);
    // Snapped scales, as Rescale leaves them: the X axis starts and ends on grid lines.
    FGraph->SetAutoScale(true);
    FGraph->SetSnapToScale(true);
    Draw();
  }

  const TAxisState& Axes() const { return FGraph->Axes(); }
  // The middle of the X span every run's line covers (the pulls differ in length).
  double CommonMiddle() const {
    double from = -1e30, to = 1e30;
    const TGphData& data = FGraph->GetData();
    for (uint32_t r = 0; r < data.NumRuns(); ++r) {
      const TChannel& c = *data.Run(r)->FShown[0];
      const auto [first, last] = LineSamples(c);
      from = std::max<double>(from, (*c.FX)[first]);
      to = std::min<double>(to, (*c.FX)[last - 1]);
    }
    EXPECT_LT(from, to);
    return 0.5 * (from + to) + 0.01 * (to - from);  // off the samples of an even grid
  }
  // The X axis's minor grid spacing.
  double MinorStep() const { return Axes().FAxisStep[0] / MinorParts(Axes().FFmtIndex[0]); }
  QString UnitOfAxis(int axis) const {
    const auto& units = FGraph->GetData().FChannelUnitNames;
    const int tag = FGraph->AxisBtn(axis)->Tag();
    return QString::fromStdString(units.at(static_cast<size_t>(tag)));
  }
};

TEST_F(SampleCursorTest, ReadoutsAreTheChannelsValuesAtTheCursor) {
  const double c = CommonMiddle();
  FGraph->SetCursorX(c);
  const std::vector<TRow> rows = Rows(FGraph->CursorValuesText());
  const TGphData& data = FGraph->GetData();
  ASSERT_EQ(rows.size(), data.NumRuns()) << "one crossing per pull against time";
  for (uint32_t r = 0; r < data.NumRuns(); ++r) {
    const TRunData& run = *data.Run(r);
    SCOPED_TRACE(run.FFileName);
    const TRow& row = rows[r];
    EXPECT_EQ(row.Run, QFile::decodeName(QByteArray::fromStdString(run.FFileName)));
    const double expected = LineValueAt(*run.FShown[0], c);
    ASSERT_TRUE(std::isfinite(expected));
    EXPECT_NEAR(row.Value.toDouble(), expected, 0.0051);
    EXPECT_EQ(row.Unit, UnitOfAxis(1));
    EXPECT_FALSE(row.Unit.isEmpty());
    EXPECT_FALSE(row.Channel.isEmpty());
    EXPECT_EQ(row.X,
              QString::fromStdString(FormatFloat(StepEntry(Axes().FFmtIndex[0]).FReadoutFmt, c)));
    EXPECT_EQ(row.XUnit, UnitOfAxis(0));
  }
}

TEST_F(SampleCursorTest, LabelsReadValueThenUnitThenFileAndTheXValueBelow) {
  FGraph->SetCrsrTypes(true);
  FGraph->SetCrsrTitles(true);
  FGraph->SetCursorX(CommonMiddle());
  const std::vector<TRow> rows = Rows(FGraph->CursorValuesText());
  ASSERT_EQ(rows.size(), 2u);
  const auto picture = Record();
  for (const TRow& row : rows) {
    const QString label = QStringLiteral(" %1 %2 %3").arg(row.Value, row.Unit, row.Run);
    EXPECT_EQ(picture.TextsReading(label).size(), 1u) << label.toStdString();
  }
  const auto x = picture.TextsReading(QStringLiteral(" X = %1 ").arg(rows[0].X));
  ASSERT_EQ(x.size(), 1u);
  // Above the bottom edge of the plot, unless a label sits low.
  EXPECT_LT(x[0].Top(), FGraph->GraphRect(0).Bottom);
}

TEST_F(SampleCursorTest, LineOffsetOnATimeAxisMovesTheReadout) {
  TChannel& power = *FGraph->GetData().Run(0)->FShown[0];
  power.FXOffset = 1.5f;
  const double c = CommonMiddle();
  FGraph->SetCursorX(c);
  const std::vector<TRow> rows = Rows(FGraph->CursorValuesText());
  ASSERT_FALSE(rows.empty());
  EXPECT_NEAR(rows[0].Value.toDouble(), LineValueAt(power, c), 0.0051);
  power.FXOffset = 0;
  EXPECT_GT(std::abs(LineValueAt(power, c) - LineValueAt(power, c - 1.5)), 0.01)
      << "the offset is visible in the values";
}

TEST_F(SampleCursorTest, ArrowKeysAtTheEdgesOfTheXAxis) {
  const double min = Axes().FAxisMin[0], max = Axes().FAxisMax[0];
  const double s = MinorStep();
  ASSERT_GT(s, 0);
  ASSERT_NEAR(std::remainder(min, s), 0, 1e-4 * s) << "the snapped axis starts on a line";

  // Left from the first minor line reaches the minimum, where nothing is drawn.
  FGraph->SetCursorX(min + s);
  EXPECT_FALSE(FGraph->CursorValuesText().isEmpty());
  Press(*FGraph, Qt::Key_Left);
  EXPECT_NEAR(FGraph->CursorX(), min, 1e-6 * s);
  EXPECT_TRUE(FGraph->CursorValuesText().isEmpty());
  const QImage atMin = FGraph->BackImage().copy();
  FGraph->SetDisplayCursor(false);
  FGraph->DrawGraph();
  EXPECT_EQ(atMin, FGraph->BackImage()) << "a cursor on the minimum draws nothing";
  FGraph->SetDisplayCursor(true);
  Press(*FGraph, Qt::Key_Right);
  EXPECT_NEAR(FGraph->CursorX(), min + s, 1e-6 * s);
  EXPECT_FALSE(FGraph->CursorValuesText().isEmpty());

  // Right from the last minor line reaches the maximum, where nothing is drawn either.
  FGraph->SetCursorX(max - s);
  Press(*FGraph, Qt::Key_Right);
  EXPECT_NEAR(FGraph->CursorX(), max, 1e-6 * s);
  EXPECT_TRUE(FGraph->CursorValuesText().isEmpty());

  // Ctrl+Left: exactly one pixel's worth of X.
  const double c = min + 3.5 * s;
  FGraph->SetCursorX(c);
  Press(*FGraph, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(FGraph->CursorX(), c - 1 / static_cast<double>(Axes().FPixPerUnit[0]));
  // Left from between two lines: the line left of it; again: the one before.
  FGraph->SetCursorX(c);
  Press(*FGraph, Qt::Key_Left);
  EXPECT_NEAR(FGraph->CursorX(), min + 3 * s, 1e-6 * s);
  Press(*FGraph, Qt::Key_Left);
  EXPECT_NEAR(FGraph->CursorX(), min + 2 * s, 1e-6 * s);
}

TEST_F(SampleCursorTest, HiddenCursorLeavesTheArrowKeysToOthers) {
  FGraph->SetCursorX(Axes().FAxisMin[0] + 3 * MinorStep());
  const double before = FGraph->CursorX();
  FGraph->SetDisplayCursor(false);
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
    int code = key;
    FGraph->KeyDown(code, Qt::NoModifier);
    EXPECT_EQ(code, key) << "not consumed";
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(FGraph.get(), &event);
    EXPECT_FALSE(event.isAccepted());
  }
  EXPECT_EQ(FGraph->CursorX(), before);
  // Shown again, the cursor is where it was and the keys move it.
  FGraph->SetDisplayCursor(true);
  int code = Qt::Key_Right;
  FGraph->KeyDown(code, Qt::NoModifier);
  EXPECT_EQ(code, 0);
  EXPECT_GT(FGraph->CursorX(), before);
}

TEST_F(SampleCursorTest, CopyKeyPutsTheValuesOnTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_NE(clipboard, nullptr);
  clipboard->setText(QStringLiteral("before"));
  FGraph->SetCursorX(CommonMiddle());
  const QString values = FGraph->CursorValuesText();
  ASSERT_FALSE(values.isEmpty());
  Press(*FGraph, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), values);
  // With the cursor hidden there is nothing to copy: the clipboard keeps its text.
  clipboard->setText(QStringLiteral("kept"));
  FGraph->SetDisplayCursor(false);
  FGraph->DrawGraph();
  EXPECT_TRUE(FGraph->CursorValuesText().isEmpty());
  Press(*FGraph, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
}

TEST_F(SampleCursorTest, CursorFontSizesGrowTheLabels) {
  FGraph->SetCursorX(CommonMiddle());
  const QString x = QStringLiteral(" X = %1 ").arg(Rows(FGraph->CursorValuesText()).at(0).X);
  int previous = 0;
  for (const int size : {-10, -12, -14}) {
    SCOPED_TRACE(size);
    TFont font = FGraph->CursorFont();
    font.SetSize(size);
    FGraph->SetCursorFont(font);
    const auto texts = Record().TextsReading(x);
    ASSERT_EQ(texts.size(), 1u);
    const int pixels = texts[0].Font.pixelSize();
    EXPECT_GT(pixels, previous);
    previous = pixels;
  }
}

// ---- Hand-made lines with known crossings ----

class CursorCrossingTest : public RenderTest {
 protected:
  // Shows the control with fixed ranges: X 0..100, the top left axis 0..80.
  void DrawFixed() {
    FGraph->show();
    FGraph->SetSnapToScale(false);
    FGraph->SetAutoScale(false);
    TAxisState& axes = FGraph->Axes();
    axes.FManMin[0] = 0;
    axes.FManMax[0] = 100;
    axes.FManMin[1] = 10;
    axes.FManMax[1] = 80;
    FGraph->SetDisplayCursor(true);
    FGraph->DrawGraph();
  }
};

TEST_F(CursorCrossingTest, ValuesOnTheAxisLimitsGetNoLabel) {
  struct TCase {
    const char* Name;
    std::vector<float> Y;  // over X = 0, 1, 2, ... 100
    double Cursor;
    size_t Labels;
  };
  std::vector<float> rising = Ramp(101);  // y = x
  const TCase cases[] = {
      {"a value inside the axis", rising, 50.5, 1},
      {"the value equals the maximum", rising, 80, 0},
      {"the value equals the minimum", rising, 10, 0},
      {"just above the minimum", rising, 10.5, 1},
      {"a flat line on the maximum", std::vector<float>(101, 80), 50.5, 0},
      {"a flat line above the axis", std::vector<float>(101, 90), 50.5, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FGraph->GetData().ClearRuns();
    AddRun(MakeCurveRun("LINE.DRF", Ramp(101), {{0, c.Y}}));
    DrawFixed();
    ASSERT_EQ(FGraph->Axes().FAxisMax[1], 80.0f);
    ASSERT_EQ(FGraph->Axes().FAxisMin[1], 10.0f);
    FGraph->SetCursorX(c.Cursor);
    EXPECT_EQ(Rows(FGraph->CursorValuesText()).size(), c.Labels);
  }
}

TEST_F(CursorCrossingTest, AtMostAHundredCrossingsInDrawingOrder) {
  // X runs back and forth over the cursor 150 times; Y counts the samples up.
  std::vector<float> x, y;
  for (int i = 0; i < 152; ++i) {
    x.push_back(i % 2 == 0 ? 20.0f : 60.0f);
    y.push_back(11 + 0.25f * static_cast<float>(i));
  }
  AddRun(MakeCurveRun("ZIGZAG.DRF", x, {{0, y}}));
  DrawFixed();
  FGraph->SetCursorX(30);
  const std::vector<TRow> rows = Rows(FGraph->CursorValuesText());
  ASSERT_EQ(rows.size(), 100u);
  // The pen starts on the third sample; the first segment looked at comes from the second,
  // from X 60 down to 20, at X 30 three quarters of the way from 11.25 to 11.5 ...
  EXPECT_EQ(rows.front().Value, QStringLiteral("11.44"));
  // ... and the hundredth runs from sample 100 to 101, from X 20 up to 60.
  EXPECT_EQ(rows.back().Value, QStringLiteral("36.06"));
  // The picture shows them: the redraw after a key gives the same list.
  int key = Qt::Key_Right;
  FGraph->KeyDown(key, Qt::ControlModifier);
  key = Qt::Key_Left;
  FGraph->KeyDown(key, Qt::ControlModifier);
  EXPECT_EQ(Rows(FGraph->CursorValuesText()).size(), 100u);
}

TEST_F(RenderTest, KeysWithoutRunsChangeNothing) {
  FGraph->SetDisplayCursor(true);
  Draw();
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "cursor placed" : "cursor not placed");
    if (placed) FGraph->SetCursorX(50);
    const QImage before = FGraph->BackImage().copy();
    const double x = FGraph->CursorX();
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
      Press(*FGraph, key);
      Press(*FGraph, key, Qt::ControlModifier);
    }
    Press(*FGraph, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(FGraph->CursorX(), x);
    EXPECT_EQ(FGraph->BackImage(), before);
    EXPECT_TRUE(FGraph->CursorValuesText().isEmpty());
  }
}

}  // namespace
