#pragma once

// The printed pages: the runs' text blocks in their line colours and the graph's picture below
// them. The printer, the print preview and the PDF export all paint through PaintPrintPages.

#include <QString>

#include "GphData.h"
#include "PrintLayout.h"

class QPagedPaintDevice;
class TMetafile;

struct TRunPrintTexts {
  QString First;  // name, title, conditions with the correction factor, type, date
  QString Notes;  // empty when the run has no notes
};

// `factorName` is the current correction factor's short name, "" when there is none.
TRunPrintTexts RunPrintTexts(const TRunData& run, const TUnitTable& units,
                             const QString& factorName);

// Paints every page onto `device`, which stands at its first page. False when painting could
// not begin (a PDF file that cannot be created, for example). `layout`, when given, receives the
// layout used.
bool PaintPrintPages(QPagedPaintDevice& device, const TGphData& data, const QString& factorName,
                     const TMetafile& graph, TPrintLayout* layout = nullptr);
