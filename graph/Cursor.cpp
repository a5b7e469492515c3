// The vertical cursor: the crossings the curves leave while they are traced, the cursor line
// across the graphs with a value label at each crossing and the X value below, and the values
// it shows as text for the clipboard.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <vector>

#include "CursorLayout.h"
#include "NumberFormat.h"
#include "ScaleSteps.h"
#include "WPGraph.h"

namespace {

QString EntryText(const std::vector<std::string>& texts, int entry) {
  return entry >= 0 && static_cast<size_t>(entry) < texts.size()
             ? QString::fromStdString(texts[static_cast<size_t>(entry)])
             : QString();
}

// A value as its label shows it: two decimals.
QString ValueText(double value) {
  return QString::fromStdString(FormatFloat("%f", value));
}

}  // namespace

void TWPGraph::resetCrsrNums() {
  FCrossCount = 0;
}

void TWPGraph::CollectCrossing(double cursorX, int axis, double x0, double y0, double x1, double y1,
                               TColor color, const QString& runName, const QString& unitSymbol) {
  if (FCrossCount >= kMaxCrossings || axis < 1 || axis >= kAxisCount) return;
  const std::optional<double> value = CursorCrossing(cursorX, x0, y0, x1, y1);
  const size_t a = static_cast<size_t>(axis);
  if (!value || !LabelledValue(*value, FAxes.FAxisMin[a], FAxes.FAxisMax[a])) return;
  const size_t i = static_cast<size_t>(FCrossCount++);
  FCrossX[i] = TruncInt((cursorX - FAxes.FAxisMin[0]) * FAxes.FPixPerUnit[0] + FAreaRect.Left);
  FCrossY[i] = TruncInt(FAreaRect.Height() - (*value - FAxes.FAxisMin[a]) * FAxes.FPixPerUnit[a] +
                        FAreaRect.Top);
  FCrossValue[i] = static_cast<float>(*value);
  FCrossColor[i] = color;
  FCrossRun[i] = runName;
  FCrossChan[i] = unitSymbol;
  FCrossName[i] = EntryText(FData->FChannelNames, FAxisBtn[a]->Tag());
}

void TWPGraph::DrawCrsr(TCanvas& canvas, double c) {
  FCursorReadings.clear();
  FCursorXText.clear();
  FCursorXUnit.clear();
  const int graphs = std::clamp(FNumGraphs, 0, kMaxGraphs);
  const double min = FAxes.FAxisMin[0], max = FAxes.FAxisMax[0];
  const int count = std::clamp(FCrossCount, 0, kMaxCrossings);
  FCrossCount = 0;
  if (!FRecording) {
    FKeptCrossCount = count;
    FKeptCrossX = c;
    FKeptCrossKey = FCurvesImage.cacheKey();
  }
  FMouseGraph = -1;
  // What the cursor covers on the picture, for the next step to restore (see RedrawTools).
  QRect covered;
  const auto cover = [&](int left, int top, int right, int bottom) {
    covered |= QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                     QPoint(std::max(left, right), std::max(top, bottom)));
  };
  struct TKeepCovered {
    TWPGraph& Graph;
    QRect& Covered;
    int Margin = 0;
    ~TKeepCovered() {
      if (!Graph.FRecording) Graph.FCursorRect = Covered.adjusted(-Margin, -Margin, Margin, Margin);
    }
  } keep{*this, covered};
  // A cursor outside the shown X range draws nothing, but the magnifier still shows around it.
  if (graphs == 0 || !(min < c && c < max)) {
    ComposeMagBox(canvas, covered);
    return;
  }

  canvas.Font() = FCursorFont;
  canvas.Pen() = TCanvasPen{clBlack, 1, psSolid};
  const int h = canvas.TextHeight(QStringLiteral("8"));
  // Antialiased and slanted text reaches a little beyond its cell, a wide pen beyond its line.
  keep.Margin = h + std::max(FCursorPen.FWidth, 1) + 2;

  for (int g = 0; g < graphs; ++g) {
    const TRect& r = FGraphRect[static_cast<size_t>(g)];
    const int x = r.Left + Round((c - min) * (r.Right - r.Left) / (max - min));
    canvas.MoveTo(x, r.Top);
    canvas.LineTo(x, r.Bottom);
    cover(x, r.Top, x, r.Bottom);
  }

  // The placement measures the name before the unit, each with a blank; the drawn text puts the
  // unit first and ends in the name, so it fits within the width placed.
  std::vector<QPoint> points;
  std::vector<int> widths;
  std::vector<QString> texts;
  points.reserve(static_cast<size_t>(count));
  widths.reserve(static_cast<size_t>(count));
  texts.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    const QString reading = ValueText(FCrossValue[i]);
    const QString value = QStringLiteral(" ") + reading + QStringLiteral(" ");
    QString measured = value, drawn = value;
    if (FCrsrTitles) measured += FCrossRun[i] + QStringLiteral(" ");
    if (FCrsrTypes) {
      measured += FCrossChan[i] + QStringLiteral(" ");
      drawn += FCrossChan[i] + QStringLiteral(" ");
    }
    if (FCrsrTitles) drawn += FCrossRun[i];
    points.emplace_back(FCrossX[i], FCrossY[i]);
    widths.push_back(canvas.TextWidth(measured));
    texts.push_back(drawn);
    FCursorReadings.push_back(TCursorReading{FCrossRun[i], FCrossName[i], reading, FCrossChan[i]});
  }
  const TRect& top = FGraphRect[0];
  const int bottom = FGraphRect[static_cast<size_t>(graphs - 1)].Bottom;
  const TCursorLabels layout = LayoutCursorLabels(points, widths, h, top.Left, top.Right, bottom);

  const int radius = h / 3;
  for (size_t i = 0; i < layout.Labels.size(); ++i) {
    const TCursorLabel& label = layout.Labels[i];
    canvas.MoveTo(label.Point.x(), label.Point.y());
    canvas.Pen() = FCursorPen;
    canvas.Brush() = TBrush{FCrossColor[i], bsSolid};
    canvas.LineTo(label.Anchor.x(), label.Anchor.y());
    canvas.Pen().FColor = FCrossColor[i];
    canvas.Ellipse(label.Anchor.x() - radius, label.Anchor.y() - radius, label.Anchor.x() + radius,
                   label.Anchor.y() + radius);
    canvas.Brush().FStyle = bsClear;
    canvas.TextOut(label.Text.x(), label.Text.y(), texts[i]);
    cover(label.Point.x(), label.Point.y(), label.Anchor.x(), label.Anchor.y());
    // The placement width holds the drawn text (the same words, one blank more).
    cover(label.Text.x(), label.Text.y(), label.Text.x() + widths[i], label.Text.y() + h);
  }

  // The X value below the graphs, in the format of the X axis's read-out.
  FCursorXText = QString::fromStdString(FormatFloat(StepEntry(FAxes.FFmtIndex[0]).FReadoutFmt, c));
  FCursorXUnit = EntryText(FData->FChannelUnitNames, FAxisBtn[0]->Tag());
  const QString text = QStringLiteral(" X = ") + FCursorXText + QStringLiteral(" ");
  const int w = canvas.TextWidth(text);
  const int cx = TruncInt((c - min) * FAxes.FPixPerUnit[0] + top.Left);
  const TCursorXLabel xLabel =
      LayoutCursorXLabel(cx, w, h, top.Left, top.Right, bottom, layout.NextLeft, layout.XLabelLow);
  canvas.Pen() = FCursorPen;
  canvas.Brush().FStyle = bsClear;
  canvas.TextOut(xLabel.Text.x(), xLabel.Text.y(), text);
  canvas.MoveTo(xLabel.LeaderFrom.x(), xLabel.LeaderFrom.y());
  canvas.LineTo(xLabel.LeaderTo.x(), xLabel.LeaderTo.y());
  cover(xLabel.LeaderFrom.x(), xLabel.LeaderFrom.y(), xLabel.LeaderTo.x(), xLabel.LeaderTo.y());
  cover(xLabel.Text.x(), xLabel.Text.y(), xLabel.Text.x() + w, xLabel.Text.y() + h);
  canvas.Brush().FStyle = bsSolid;
  ComposeMagBox(canvas, covered);
}

QString TWPGraph::CursorValuesText() const {
  if (!(FCrsrPlaced && FDisplayCursor)) return {};
  return CursorValuesTable(FCursorReadings, FCursorXText, FCursorXUnit);
}

void TWPGraph::CopyCursorValues() {
  const QString text = CursorValuesText();
  if (text.isEmpty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

void TWPGraph::SetCursorX(double x) {
  const bool kept = FCrsrPlaced;
  FCrsrPlaced = true;
  FCrsrX = x;
  // The curves drawn before the first placing lift the pen below the axes differently.
  if (kept)
    RedrawTools();
  else
    DrawGraph();
}
