#include "GraphHost.h"

#include "Language.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

// The graph's fonts as designed: Verdana, bold, black; a positive height is the character
// cell.
TFont DesignedGraphFont(int cellHeight) {
  TFont font;
  font.FName = QStringLiteral("Verdana");
  font.FHeight = cellHeight;
  font.FStyle = fsBold;
  font.FColor = clBlack;
  return font;
}

QString Str(int id) {
  return QString::fromStdString(LangStr(id));
}

}  // namespace

void ApplyDesignedGraphSettings(TWPGraph& graph) {
  graph.SetForceScl(true);
  graph.SetNegative(true);
  graph.SetShowBanner(false);
  graph.SetShowGraphBmp(false);
  graph.SetAxisLabelFont(DesignedGraphFont(15));
  const TFont font = DesignedGraphFont(13);
  graph.SetMainTitleFont(font);
  graph.SetSubTitleFont(font);
  graph.SetCursorFont(font);
  graph.SetMultiLabelFont(font);
  graph.SetBottomTitleFont(font);
  graph.SetAxisBtnFont(font);
  graph.SetColorBorder(clWhite);
  graph.SetMainTitle(QStringLiteral("HALVORN RESEARCH"));
  graph.SetBuffer(10);
  graph.SetZoomMode(zmNone);
  graph.SetVerticalDrag(false);
  graph.SetMinZoomMult(2.0f);
  graph.SetAxisButton(1);
  graph.SetRadius(10);
}

void FillGraphStrings(const TGphData& data, QStringList& list, int count) {
  list.clear();
  // The graph reads these by position, so the factor's place is kept even without one.
  QString factor;
  if (data.FCFIndex >= 0 && static_cast<size_t>(data.FCFIndex) < data.FCFs.size())
    factor =
        QString::fromStdString(CFString(data.FCFs[static_cast<size_t>(data.FCFIndex)].FIndex, 1));
  list.append(factor);
  list.append(Str(kStrMainTitle));
  for (int i = 1; i < count; ++i)
    list.append(Str(kStrGraphStringsFirst + i - 1));
}

void RefreshGraphData(TWPGraph& graph) {
  TGphData& data = graph.GetData();
  data.BuildChannelTable();
  data.BuildChannelNames();
  data.BuildUnitNames();
  // The graph refills its strings through its hook, FillGraphStrings for the designed graph.
  graph.LoadStrings();
  for (uint32_t r = 0; r < data.NumRuns(); ++r)
    data.CalcRunRanges(r, graph.ShowNegative());
}
