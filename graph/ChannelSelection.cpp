// The axis buttons' channel menus: the channels the loaded runs offer for an axis, the choice
// of one with the view each channel remembers, and the run list's gear ratio column that
// follows the X channel.

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include <vector>

#include "ChannelMenuItems.h"
#include "ChannelRanges.h"
#include "WPGraph.h"

namespace {

bool IsYAxis(int axis) {
  return axis >= 1 && axis < kAxisCount;
}

}  // namespace

void TWPGraph::AxisBtnClick(QObject* sender) {
  // The view the user leaves is kept in the channels of the axis the menu acted on last.
  if (IsYAxis(FAxisButton)) {
    const size_t a = static_cast<size_t>(FAxisButton);
    for (int r = 0; r < FNumRuns; ++r) {
      TRunData* run = FData->Run(static_cast<uint32_t>(r));
      TChannel* shown = run ? run->FShown[a - 1] : nullptr;
      if (shown)
        RememberView(*shown, {FAxes.FManMax[a], FAxes.FManMin[a]},
                     {FAxes.FManMax[0], FAxes.FManMin[0]});
    }
  }
  for (int a = 0; a < kAxisCount; ++a) {
    if (FAxisBtn[static_cast<size_t>(a)].get() == sender) FAxisButton = a;
  }
  initAxisMenus();
  // The button drops the menu down itself once this handler returns.
}

void TWPGraph::initAxisMenus() {
  if (FChannelMenu) {
    for (auto& button : FAxisBtn) {
      if (button->DropdownMenu() == FChannelMenu) button->SetDropdownMenu(nullptr);
    }
    // Deleted later: it may still be closing from the click that chose its last item.
    FChannelMenu->hide();
    FChannelMenu->deleteLater();
  }
  FChannelItems.clear();
  auto* menu = new QMenu(this);
  FChannelMenu = menu;
  const std::vector<TChannelMenuItem> items = ChannelMenuItems(*FData, FAxisButton);
  for (size_t i = 0; i < items.size(); ++i) {
    QAction* item = menu->addAction(QString::fromStdString(items[i].Caption));
    item->setVisible(items[i].Visible);
    const int entry = static_cast<int>(i);
    connect(item, &QAction::triggered, this,
            [this, entry] { SelectChannel(entry, QGuiApplication::keyboardModifiers()); });
    FChannelItems.push_back(item);
  }
  if (FAxisButton >= 0 && FAxisButton < kAxisCount)
    FAxisBtn[static_cast<size_t>(FAxisButton)]->SetDropdownMenu(menu);
}

void TWPGraph::SelectChannel(int item, Qt::KeyboardModifiers modifiers) {
  const int a = FAxisButton;
  if (a < 0 || a >= kAxisCount) return;
  // The menu may be older than the table (runs removed since it opened): an entry the table no
  // longer has is no choice.
  if (item < 0 || static_cast<size_t>(item) >= FData->ChannelCount()) return;
  if ((modifiers & Qt::ControlModifier) && IsYAxis(a)) return;

  TPanelButton& button = *FAxisBtn[static_cast<size_t>(a)];
  bool changed = false;
  if (button.Tag() != item) {
    button.SetTag(item);
    changed = true;
  }
  // Engine speed on X is cut into gear segments: choosing it again asks for the segments anew.
  if (a == 0 && FData->FXChannel == static_cast<int32_t>(ctRPM)) changed = true;

  if (IsYAxis(a)) {
    // A channel is shown on one Y axis at most: it leaves the axis that showed it.
    for (int other = 1; other < kAxisCount; ++other) {
      TPanelButton& otherButton = *FAxisBtn[static_cast<size_t>(other)];
      if (other == a || otherButton.Tag() != item) continue;
      otherButton.SetTag(0);
      SetAxisCaption(other);
      FData->FYChannel[static_cast<size_t>(other - 1)] = 0;
    }
  }
  GetPermissions();

  // The runs still hold the previous channels: the view is remembered in the one replaced.
  const int32_t id = FData->FChannelIDs[static_cast<size_t>(item)];
  const TAxisRange xView{FAxes.FManMax[0], FAxes.FManMin[0]};
  if (a == 0) {
    FData->FXChannel = id;
    for (int r = 0; r < FNumRuns; ++r) {
      TRunData* run = FData->Run(static_cast<uint32_t>(r));
      if (!run) continue;
      for (TChannel* x : run->FXChannels) {
        if (x) RememberView(*x, xView, xView);
      }
    }
  } else {
    FData->FYChannel[static_cast<size_t>(a - 1)] = id;
    const TAxisRange own{FAxes.FManMax[static_cast<size_t>(a)],
                         FAxes.FManMin[static_cast<size_t>(a)]};
    for (int r = 0; r < FNumRuns; ++r) {
      TRunData* run = FData->Run(static_cast<uint32_t>(r));
      TChannel* shown = run ? run->FShown[static_cast<size_t>(a - 1)] : nullptr;
      if (shown) RememberView(*shown, own, xView);
    }
  }
  if (!changed) return;

  for (int axis = 0; axis < kAxisCount; ++axis)
    SetAxisCaption(axis);
  Raise(OnRequestData);
  GetRpmGears();
  if (a == 0) {
    RequestXRange();
  } else {
    RequestYRange(a);
    // The gear dialog may have changed a segment on this road too; the column shows it.
    for (int r = 0; r < FNumRuns; ++r)
      RefreshRatioColumn(r);
  }

  RedrawQMBox();
  DrawGraph();
  DoLVIcons();
}

void TWPGraph::RequestYRange(int axis) {
  const size_t a = static_cast<size_t>(axis);
  std::vector<const TChannel*> shown;
  for (int r = 0; r < FNumRuns; ++r) {
    const TRunData* run = FData->Run(static_cast<uint32_t>(r));
    shown.push_back(run ? run->FShown[a - 1] : nullptr);
  }
  if (const std::optional<TAxisRange> range = RequestedYRange(shown, FForceScale)) {
    FAxes.FManMax[a] = range->Max;
    FAxes.FManMin[a] = range->Min;
  }
  if (!FAutoScaling) {
    FAxes.FAxisMin[a] = FAxes.FManMin[a];
    FAxes.FAxisMax[a] = FAxes.FManMax[a];
    UpdateZoom();
  }
}

void TWPGraph::RequestXRange() {
  std::vector<const TChannel*> xChannels;
  for (int r = 0; r < FNumRuns; ++r) {
    TRunData* run = FData->Run(static_cast<uint32_t>(r));
    TChannel* x = run && !run->FXChannels.empty() ? run->FXChannels[0] : nullptr;
    // A channel that never showed its view has no ranges of its own yet.
    if (x && x->FScaleXMax == 0 && x->FScaleXMin == 0)
      FData->CalcRunRanges(static_cast<uint32_t>(r), FShowNegative);
    xChannels.push_back(x);
    RefreshRatioColumn(r);
  }
  if (const std::optional<TAxisRange> range = RequestedXRange(xChannels)) {
    FAxes.FManMax[0] = range->Max;
    FAxes.FManMin[0] = range->Min;
  }
  if (!FAutoScaling) {
    FAxes.FAxisMin[0] = FAxes.FManMin[0];
    FAxes.FAxisMax[0] = FAxes.FManMax[0];
    UpdateZoom();
  }
}

void TWPGraph::RefreshRatioColumn(int run) {
  if (!FListView || run < 0 || run >= FListView->Count() || FListView->SubItemCount(run) <= 4)
    return;
  const TRunData* data = FData->Run(static_cast<uint32_t>(run));
  if (!data) return;
  FListView->SetSubItem(run, 4, QString::fromStdString(GearRatioColumnText(*data)));
}
