// Printing the runs' texts and the graph, the print preview, the PDF export and the printer
// setup. All of them paint the same pages (PrintPages.h).

#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "LangText.h"
#include "Language.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "Metafile.h"
#include "MultiLabel.h"
#include "PrintPages.h"
#include "Registry.h"
#include "RegistryTable.h"
#include "SettingsKeys.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

// True when there is a default printer or any printer is listed. Printing and printer setup stop
// with an error otherwise; preview and PDF export do not check.
bool PrinterInstalled() {
  return !QPrinterInfo::defaultPrinter().isNull() ||
         !QPrinterInfo::availablePrinterNames().isEmpty();
}

}  // namespace

void TFormMain::PrintExecute() {
  if (!PrinterInstalled()) {
    ShowErrorDialog(this, LangText(kStrNoPrinter));
    return;
  }
  if (Graph->GetData().NumRuns() == 0) {
    ShowErrorDialog(this, LangText(kStrNoRunsToPrint));
    return;
  }
  // The printer is created on first use and kept, so choices made in the print, preview and setup
  // dialogs carry over to later uses and to the PDF's page size and orientation.
  if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(FPrinter.get(), this);
  // Ranges are turned off because PaintPrintPages always paints every page.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialog.exec() != QDialog::Accepted) return;
  PaintPages(*FPrinter);
}

bool TFormMain::PaintPages(QPagedPaintDevice& device) {
  // Label box 3 stands at the top left of the printed graph (and stays there).
  if (TMultiLabel* box = Graph->LabelBox(3)) {
    box->SetXPercent(5.0f);
    box->SetYPercent(5.0f);
  }
  QStringList strings;
  // The first filled string is passed as the correction factor's name; value(0) gives "" for an
  // empty list.
  FillGraphStrings(strings, 1);
  // The picture is recorded after the box has moved, so the box's new position is printed.
  const std::unique_ptr<TMetafile> picture = Graph->Metafile();
  const bool painted = PaintPrintPages(device, Graph->GetData(), strings.value(0), *picture);
  // ReInitGraph runs after every paint, whether or not painting succeeded.
  ReInitGraph();
  return painted;
}

void TFormMain::PrintPreviewExecute() {
  if (Graph->GetData().NumRuns() == 0) {
    ShowErrorDialog(this, LangText(kStrNoRunsToPrint));
    return;
  }
  if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintPreviewDialog preview(FPrinter.get(), this);
  preview.setWindowTitle(LangText(kStrPrintPreview));
  // The preview requests painting itself, possibly more than once, and each request repaints
  // through PaintPages.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) { PaintPages(*printer); });
  preview.exec();
}

void TFormMain::ExportPdfExecute() {
  if (Graph->GetData().NumRuns() == 0) {
    ShowErrorDialog(this, LangText(kStrNoRunsToPrint));
    return;
  }
  QString name =
      QFileDialog::getSaveFileName(this, LangText(kStrExportPdf).remove(QStringLiteral("...")),
                                   QString(), LangText(kStrPdfFilter));
  if (name.isEmpty()) return;
  // A name ending in ".pdf" in any case is kept, so "Run.PDF" stays as it is; any other name gets
  // ".pdf" appended.
  if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) name += QStringLiteral(".pdf");
  ExportPdf(name);
}

bool TFormMain::ExportPdf(const QString& fileName) {
  bool painted = false;
  {
    // The writer lives in this inner scope so it is destroyed and the file closed before its size
    // is checked.
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setPageSize(FPrinter ? FPrinter->pageLayout().pageSize() : QPageSize(QPageSize::A4));
    writer.setPageOrientation(FPrinter ? FPrinter->pageLayout().orientation()
                                       : QPageLayout::Portrait);
    // With zero margins the page is the whole viewport, and kPrintMargin alone sets the printed
    // margins.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Tracewell"));
    painted = PaintPages(writer);
  }
  // The writer reports no failure of its own; a missing or empty file is one.
  if (!painted || QFileInfo(fileName).size() == 0) {
    ShowErrorDialog(this, LangText(kStrPdfNotWritten) + fileName);
    return false;
  }
  return true;
}

void TFormMain::PrinterSetupExecute() {
  if (!PrinterInstalled()) {
    ShowErrorDialog(this, LangText(kStrNoPrinter));
    return;
  }
  if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The setting is written only when the orientation actually changed; a cancelled dialog or an
  // unchanged orientation writes nothing.
  const QPageLayout::Orientation before = FPrinter->pageLayout().orientation();
  QPageSetupDialog dialog(FPrinter.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QPageLayout::Orientation after = FPrinter->pageLayout().orientation();
  if (after == before) return;
  // The acquisition program prints in the orientation chosen here.
  TRegKeyScope key(*FRegistry, PrintPreviewKey::Path);
  // Nothing is written when the key cannot be opened.
  if (key) WriteSetting(*FRegistry, PrintPreviewKey::Orientation, after == QPageLayout::Landscape);
}
