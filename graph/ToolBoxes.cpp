// The floating tool windows of the graph: made hidden in Loaded, as children of the graph, and
// hooked so that a move, a close or a pan through them redraws only what lies over the curves.

#include <QFontMetrics>

#include <algorithm>

#include "MagBox.h"
#include "QMBox.h"
#include "ToolBoxPlaces.h"
#include "WPGraph.h"

void TWPGraph::CreateToolBoxes() {
  // A box's close mark switches its tool off; a drag brings it back at its new place over the
  // kept picture of the curves. Only a shown box can be dragged: moves of a hidden one are the
  // default place's, so they do not count as the user's.
  const auto hook = [this](auto& box, bool& toolOn, bool& placed) {
    box.OnClose = [this, &toolOn] {
      toolOn = false;
      RedrawTools();
    };
    box.OnMoved = [this, &box, &placed] {
      if (!box.isVisible()) return;
      placed = true;
      RedrawTools();
    };
  };
  if (!FMagBox) {
    FMagBox = new TMagBox(this);
    FMagBox->hide();
    FMagBox->SetTitle(GetGraphString(22).isEmpty() ? QStringLiteral("Magnifyer")
                                                   : GetGraphString(22));
    if (FMagBoxPopup) FMagBox->SetPopupMenu(FMagBoxPopup);
    hook(*FMagBox, FMagnifyer, FMagBoxPlaced);
  }
  if (!FQMBox) {
    FQMBox = new TQMBox(this);
    FQMBox->hide();
    FQMBox->SetTitleBarTitle(GetGraphString(21).isEmpty() ? QStringLiteral("QuickMove")
                                                          : GetGraphString(21));
    hook(*FQMBox, FQuickMove, FQMBoxPlaced);
    FQMBox->OnView = [this](const TQMRequest& request) { ApplyQuickMove(request); };
    FQMBox->OnRecord = [this] { UpdateZoom(); };
  }
}

void TWPGraph::PlaceToolBoxesByDefault() {
  if (FNumGraphs < 1 || (FQMBoxPlaced && FMagBoxPlaced)) return;
  const TRect& plot = FGraphRect[static_cast<size_t>(std::min(FNumGraphs, kMaxGraphs) - 1)];
  const QSize quick = FQMBox ? FQMBox->size() : QSize();
  const QSize magnifier = FMagBox ? FMagBox->size() : QSize();
  // The cursor's X value sits about two of its lines above the plot's bottom.
  const int cursorLine = QFontMetrics(ToQFont(FCursorFont)).height();
  const TToolBoxPlaces places = DefaultToolBoxPlaces(
      plot, quick.width(), quick.height(), magnifier.width(), magnifier.height(), 2 * cursorLine);
  if (FQMBox && !FQMBoxPlaced && !FQMBox->isVisible())
    FQMBox->move(places.QuickMove.X, places.QuickMove.Y);
  if (FMagBox && !FMagBoxPlaced && !FMagBox->isVisible())
    FMagBox->move(places.Magnifier.X, places.Magnifier.Y);
}

void TWPGraph::SetMagBoxPopup(QMenu* menu) {
  FMagBoxPopup = menu;
  if (FMagBox) FMagBox->SetPopupMenu(menu);
}

void TWPGraph::SetMagnifyer(bool value) {
  if (value == FMagnifyer) return;
  FMagnifyer = value;
  if (!FLoading) RedrawTools();
}

void TWPGraph::SetQuickMove(bool value) {
  if (value == FQuickMove) return;
  FQuickMove = value;
  if (!FLoading) RedrawTools();
}
