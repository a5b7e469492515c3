/*
 * Turns the loaded runs into printed pages. RunPrintTexts builds each run's header text and notes
 * text. PaintPrintPages measures both with the device's font metrics and hands the heights to
 * LayoutPrintPages, which assigns each block a page and a top. It then draws the blocks in each
 * run's first pen colour and replays the graph picture into the rectangle the layout reserved.
 * Pages are only ever advanced with newPage, so blocks are drawn in layout order.
 */
#include "PrintPages.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>

#include "Color.h"
#include "Cp1252.h"
#include "LangText.h"
#include "Language.h"
#include "Metafile.h"
#include "RunTexts.h"
#include "StringIds.h"

namespace {

constexpr int kTextPointSize = 8;

// A unit table too short for `kind` gives an empty symbol instead of an out-of-range read.
QString UnitSymbol(const TUnitTable& units, int kind) {
  return units.size() > static_cast<std::size_t>(kind)
             ? QString::fromStdString(units[static_cast<std::size_t>(kind)].FSymbol)
             : QString();
}

// "%f" prints two decimals.
QString Number(double value) {
  // Always two decimals: 29.917 gives "29.92" and 1 gives "1.00".
  return QString::asprintf("%.2f", value);
}

}  // namespace

TRunPrintTexts RunPrintTexts(const TRunData& run, const TUnitTable& units,
                             const QString& factorName) {
  TRunPrintTexts texts;
  texts.First = RunFileNameText(run);
  // The parts are joined with " -  " (a dash and two spaces); a run without a title goes straight
  // from the file name to the conditions.
  if (!run.FTitle.empty()) texts.First += QStringLiteral(" -  ") + RunTitleText(run);
  texts.First += QStringLiteral(" -  ") + LangText(kStrRunConditions) + QStringLiteral(": ") +
                 Number(run.FTempDisplay) + ' ' + UnitSymbol(units, ukTemperature) +
                 QStringLiteral(", ") + Number(run.FBaroDisplay) + ' ' +
                 UnitSymbol(units, ukPressure) + QStringLiteral(", ") + factorName +
                 QStringLiteral(": ") + Number(run.FCF);
  if (!run.FType.empty())
    texts.First += '\n' + LangText(kStrPrintRunType) + QStringLiteral(":  ") + RunTypeText(run);
  // When the type is empty, the date follows the first line after a space instead of starting a
  // second line.
  if (!run.FDateText.empty())
    texts.First += ' ' + LangText(kStrPrintDate) + QStringLiteral(":  ") + RunDateText(run);
  // Without notes, Notes stays empty, so measure returns 0 and the layout places no notes block
  // for the run.
  if (!run.FNotes.empty()) texts.Notes = LangText(kStrNotes) + '\n' + RunNotesText(run);
  return texts;
}

bool PaintPrintPages(QPagedPaintDevice& device, const TGphData& data, const QString& factorName,
                     const TMetafile& graph, TPrintLayout* layoutOut) {
  QPainter painter;
  // If painting cannot begin, nothing is drawn and `layoutOut` is left untouched.
  if (!painter.begin(&device)) return false;
  QFont font = painter.font();
  font.setPointSize(kTextPointSize);
  painter.setFont(font);
  const int pageWidth = painter.viewport().width(), pageHeight = painter.viewport().height();
  // Clamped to 1 so a very narrow page still gives a positive width to wrap into.
  const int textWidth = std::max(1, PrintTextWidth(pageWidth));
  const QFontMetrics metrics(font, &device);
  const auto measure = [&](const QString& text) {
    if (text.isEmpty()) return 0;
    // The rectangle is textWidth wide with a height of 2^24 pixels, so the result is the full
    // wrapped height that drawText will use below.
    return metrics.boundingRect(QRect(0, 0, textWidth, 1 << 24), Qt::TextWordWrap, text).height();
  };

  std::vector<TRunPrintTexts> texts;
  std::vector<TRunBlockHeights> heights;
  for (uint32_t r = 0; r < data.NumRuns(); ++r) {
    const TRunData& run = *data.Run(r);
    texts.push_back(RunPrintTexts(run, data.FUnits, factorName));
    // The gap after each run is the height of one line, measured on "I".
    heights.push_back({measure(texts.back().First), measure(texts.back().Notes),
                       metrics.boundingRect(QStringLiteral("I")).height()});
  }
  const TPrintLayout layout =
      LayoutPrintPages(pageWidth, pageHeight, heights, graph.Width(), graph.Height());
  int page = 0;
  // Advances the device to page `wanted`, with one newPage per step; page 0 is the page the device
  // starts on.
  const auto toPage = [&](int wanted) {
    for (; page < wanted; ++page)
      device.newPage();
  };
  for (const TPlacedBlock& block : layout.Blocks) {
    toPage(block.Page);
    const TRunData& run = *data.Run(static_cast<uint32_t>(block.Run));
    painter.setPen(ToQColor(run.FPens[0].FColor));
    const TRunPrintTexts& runTexts = texts[static_cast<std::size_t>(block.Run)];
    const QString& text = block.Notes ? runTexts.Notes : runTexts.First;
    // The rectangle reaches a page height down; the layout has already moved blocks that would
    // cross the bottom margin onto the next page.
    painter.drawText(QRect(kPrintMargin, block.Top, textWidth, pageHeight), Qt::TextWordWrap, text);
  }
  painter.setPen(Qt::black);
  toPage(layout.GraphPage);
  const TPrintRect& g = layout.Graph;
  // A recorded picture is replayed scaled by the device's resolution over its own; the
  // target is shrunk by the same ratio so that the graph fills exactly its rectangle.
  const double dpiRatio = static_cast<double>(graph.Picture().logicalDpiX()) / device.logicalDpiX();
  // A zero-sized graph slot draws nothing.
  if (g.Width > 0 && g.Height > 0)
    graph.PlayInto(painter, QRectF(g.Left, g.Top, g.Width * dpiRatio, g.Height * dpiRatio));
  painter.end();
  if (layoutOut) *layoutOut = layout;
  return true;
}
