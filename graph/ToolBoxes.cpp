// The floating tool windows of the graph: made hidden in Loaded, as children of the graph, and
// hooked so that a move, a close or a pan through them redraws only what lies over the curves.

#include "MagBox.h"
#include "QMBox.h"
#include "WPGraph.h"

void TWPGraph::CreateToolBoxes() {
  if (!FMagBox) {
    FMagBox = new TMagBox(this);
    FMagBox->hide();
    // Off the control's bevel and beside the quick-move box until the registry says otherwise.
    FMagBox->move(260, 24);
    FMagBox->SetTitle(GetGraphString(22).isEmpty() ? QStringLiteral("Magnifyer")
                                                   : GetGraphString(22));
    if (FMagBoxPopup) FMagBox->SetPopupMenu(FMagBoxPopup);
    FMagBox->OnClose = [this] {
      FMagnifyer = false;
      RedrawTools();
    };
    // While dragged the box comes back at its new place over the kept picture of the curves.
    FMagBox->OnMoved = [this] {
      if (FMagBox->isVisible()) RedrawTools();
    };
  }
  if (!FQMBox) {
    FQMBox = new TQMBox(this);
    FQMBox->hide();
    FQMBox->move(24, 24);
    FQMBox->SetTitleBarTitle(GetGraphString(21).isEmpty() ? QStringLiteral("QuickMove")
                                                          : GetGraphString(21));
    FQMBox->OnClose = [this] {
      FQuickMove = false;
      RedrawTools();
    };
    FQMBox->OnMoved = [this] {
      if (FQMBox->isVisible()) RedrawTools();
    };
    FQMBox->OnView = [this](const TQMRequest& request) { ApplyQuickMove(request); };
    FQMBox->OnRecord = [this] { UpdateZoom(); };
  }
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
