// The window's actions with their handlers, the main menu, the two pop-up menus, the graph
// tool bar with its correction-factor combo and smoothing track bar, and the check marks.

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "LangText.h"
#include "Language.h"
#include "MagBox.h"
#include "MainForm.h"
#include "RunData.h"
#include "RunListView.h"
#include "RunTexts.h"
#include "StringIds.h"
#include "ToolbarIcons.h"
#include "WPGraph.h"

namespace {

// Icon edge lengths, in pixels, of the two tool bar sizes; SetToolbarSize turns any other request
// into the large one.
constexpr int kSmallToolbar = 16;
constexpr int kLargeToolbar = 24;
// Pixels added to the widest short factor name to give the correction-factor combo its minimum
// width.
constexpr int kComboTextPadding = 25;
constexpr int kTrackBarWidth = 100;
// Cursor font sizes of the Small, Medium and Large items (cells of 13, 16 and 19 pixels).
constexpr int kCursorSmall = -10;
constexpr int kCursorMedium = -12;
constexpr int kCursorLarge = -14;
// How long the status bar keeps a tip on what a tool box still needs.
constexpr int kToolTipMilliseconds = 10000;

// Creates an action owned by `owner`, with the caption read as UTF-8; only the mode, toggle and
// choice actions pass `checkable`.
QAction* NewAction(QObject* owner, const char* caption, bool checkable = false) {
  auto* action = new QAction(QString::fromUtf8(caption), owner);
  action->setCheckable(checkable);
  return action;
}

// The tool bar picture of each action that has a tool button.
struct TActionImage {
  // A pointer to a member of TMainActions, so that one constant table can reach the actions of
  // whichever window SetToolbarSize runs on.
  QAction* TMainActions::*Action;
  int Image;
};
// SetToolbarSize walks this table at both sizes; actions that are not listed here get no icon.
constexpr TActionImage kActionImages[] = {
    {&TMainActions::OpenFile, tiOpen},
    {&TMainActions::RemoveAllRuns, tiRemoveAll},
    {&TMainActions::NumGraphs1, tiOneGraph},
    {&TMainActions::NumGraphs2, tiTwoGraphs},
    {&TMainActions::NumGraphs3, tiThreeGraphs},
    {&TMainActions::ZoomMode, tiZoom},
    {&TMainActions::PanMode, tiPan},
    {&TMainActions::PointModeAction, tiPointMode},
    {&TMainActions::Rescale, tiRescale},
};

}  // namespace

// Creates every action in FActions and wires each to its handler. CreateMenus and CreateToolBar
// only place these same pointers, so they need this to have run first.
void TFormMain::CreateActions() {
  TMainActions& a = FActions;
  // The three menu-bar actions carry only titles; ConnectSubmenu copies their text, tips and
  // enabled state onto the menus built from them.
  a.FileAction = NewAction(this, "&File");
  a.ToolsMenuAction = NewAction(this, "&Tools");
  a.HelpMenuAction = NewAction(this, "&Help");

  a.OpenFile = NewAction(this, "&Open");
  a.OpenFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(a.OpenFile, &QAction::triggered, this, [this] { OpenFileExecute(); });
  a.RemoveAllRuns = NewAction(this, "Remove All Runs");
  a.RemoveAllRuns->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  connect(a.RemoveAllRuns, &QAction::triggered, this, [this] { RemoveAllRunsExecute(); });
  a.RemoveSelectedRuns = NewAction(this, "Remove Selected Run(s)");
  connect(a.RemoveSelectedRuns, &QAction::triggered, this, [this] { RemoveSelectedRunsExecute(); });
  a.PrinterSetup = NewAction(this, "Printer Setup");
  connect(a.PrinterSetup, &QAction::triggered, this, [this] { PrinterSetupExecute(); });
  a.Print = NewAction(this, "&Print");
  connect(a.Print, &QAction::triggered, this, [this] { PrintExecute(); });
  a.PrintPreview = NewAction(this, "Print Preview");
  connect(a.PrintPreview, &QAction::triggered, this, [this] { PrintPreviewExecute(); });
  a.ExportPdf = NewAction(this, "Export PDF...");
  connect(a.ExportPdf, &QAction::triggered, this, [this] { ExportPdfExecute(); });
  a.Exit = NewAction(this, "&Exit");
  a.Exit->setShortcut(QKeySequence::Quit);
  a.Exit->setMenuRole(QAction::QuitRole);
  // Exit goes through QWidget::close, so the window's usual close handling applies.
  connect(a.Exit, &QAction::triggered, this, &QWidget::close);
  a.About = NewAction(this, "&About");
  a.About->setShortcut(QKeySequence::HelpContents);
  a.About->setMenuRole(QAction::AboutRole);
  connect(a.About, &QAction::triggered, this, [this] { AboutBoxExecute(); });
  a.EnvironmentOptions = NewAction(this, "Environment Options");
  connect(a.EnvironmentOptions, &QAction::triggered, this, [this] { EnvironmentOptionsExecute(); });

  a.GraphOptionsMenu = NewAction(this, "&Graph Options");
  // The boxes' close marks switch them off behind the menu's back.
  connect(a.GraphOptionsMenu, &QAction::triggered, this, [this] { SyncToolBoxChecks(); });
  // MouseModeAction has no handler: it only titles its submenu, so the trigger on opening that
  // submenu does nothing else.
  a.MouseModeAction = NewAction(this, "Mouse Mode");
  a.CrsrOptions = NewAction(this, "Cursor Options");
  // Opening a cursor-options submenu re-reads both cursor checks from the graph.
  connect(a.CrsrOptions, &QAction::triggered, this, [this] {
    FActions.DisplayCrsrTitles->setChecked(Graph->crsrTitles());
    FActions.DisplayCrsrTypes->setChecked(Graph->crsrTypes());
  });
  a.FontSize = NewAction(this, "Font Size");
  connect(a.FontSize, &QAction::triggered, this, [this] {
    // A size that matches none of the three items returns early and leaves the three checks as
    // they were, instead of clearing them all.
    const int size = Graph->CursorFont().Size();
    if (size != kCursorSmall && size != kCursorMedium && size != kCursorLarge) return;
    FActions.CrsrSmall->setChecked(size == kCursorSmall);
    FActions.CrsrMedium->setChecked(size == kCursorMedium);
    FActions.CrsrLarge->setChecked(size == kCursorLarge);
  });
  a.Display = NewAction(this, "Display");
  a.CorrectionFactor = NewAction(this, "Correction Factor");
  // Opening either correction-factor submenu re-marks its items from the factor index held in the
  // graph data.
  connect(a.CorrectionFactor, &QAction::triggered, this, [this] { ShowCorrectionFactorChecks(); });
  a.SmoothingAction = NewAction(this, "Smoothing");
  // The trigger passes SmoothingAction itself as the sender. It matches none of the numbered
  // items, so the level stays the current one. The handler then only re-marks the checks and the
  // track bar, and since the value is unchanged nothing is reloaded.
  connect(a.SmoothingAction, &QAction::triggered, this,
          [this] { SmoothingActionExecute(FActions.SmoothingAction); });

  a.ZoomMode = NewAction(this, "&Zoom Mode", true);
  a.ZoomMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Each mode action sets the mode and then re-marks all three. Clicking an already checked one,
  // which Qt would uncheck, therefore still leaves exactly one checked.
  connect(a.ZoomMode, &QAction::triggered, this, [this] { SetMouseMode(zmZoom); });
  a.PanMode = NewAction(this, "&Pan Mode", true);
  a.PanMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(a.PanMode, &QAction::triggered, this, [this] { SetMouseMode(zmPan); });
  a.PointModeAction = NewAction(this, "Point Mode", true);
  connect(a.PointModeAction, &QAction::triggered, this, [this] { SetMouseMode(zmNone); });

  a.Rescale = NewAction(this, "&Rescale");
  a.Rescale->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  connect(a.Rescale, &QAction::triggered, this, [this] { RescaleExecute(); });
  // Back and forward through the zoom history, as through a browser's pages.
  a.Unzoom = NewAction(this, "Unzoom");
  a.Unzoom->setShortcut(QKeySequence::Back);
  connect(a.Unzoom, &QAction::triggered, this, [this] { Graph->Unzoom(); });
  a.Rezoom = NewAction(this, "Rezoom");
  a.Rezoom->setShortcut(QKeySequence::Forward);
  connect(a.Rezoom, &QAction::triggered, this, [this] { Graph->Rezoom(); });
  a.ForceScaling = NewAction(this, "&Force Scaling", true);
  // This toggle and those below flip the graph's own state, not the action's new check, then copy
  // the graph's state back, so the mark cannot drift from the graph.
  connect(a.ForceScaling, &QAction::triggered, this, [this] {
    Graph->SetForceScl(!Graph->ForceScale());
    FActions.ForceScaling->setChecked(Graph->ForceScale());
    RescaleExecute();
  });
  a.Negative = NewAction(this, "&Display Negative", true);
  connect(a.Negative, &QAction::triggered, this, [this] {
    Graph->SetNegative(!Graph->ShowNegative());
    FActions.Negative->setChecked(Graph->ShowNegative());
    RescaleExecute();
  });
  a.Cursor = NewAction(this, "&Cursor", true);
  connect(a.Cursor, &QAction::triggered, this, [this] {
    Graph->SetDisplayCursor(!Graph->DisplayCursor());
    FActions.Cursor->setChecked(Graph->DisplayCursor());
    // After the cursor display flips, the graph resets its cursor numbers, and the graph is
    // redrawn unless a load is under way.
    Graph->resetCrsrNums();
    if (!FLoading) ReInitGraph();
  });
  a.CopyCursorValues = NewAction(this, "Copy Cursor &Values");
  // Copy acts on the graph only while it has the focus; elsewhere (the notes) it copies text.
  a.CopyCursorValues->setShortcut(QKeySequence::Copy);
  // The shortcut only fires in a widget that holds this action; Graph->addAction in CreateMenus
  // supplies that, while the menus merely show the key.
  a.CopyCursorValues->setShortcutContext(Qt::WidgetShortcut);
  connect(a.CopyCursorValues, &QAction::triggered, this, [this] { Graph->CopyCursorValues(); });
  a.DisplayCrsrTitles = NewAction(this, "Display Titles", true);
  connect(a.DisplayCrsrTitles, &QAction::triggered, this, [this] {
    Graph->SetCrsrTitles(!Graph->crsrTitles());
    FActions.DisplayCrsrTitles->setChecked(Graph->crsrTitles());
    if (!FLoading) ReInitGraph();
  });
  a.DisplayCrsrTypes = NewAction(this, "Display Types", true);
  connect(a.DisplayCrsrTypes, &QAction::triggered, this, [this] {
    Graph->SetCrsrTypes(!Graph->crsrTypes());
    FActions.DisplayCrsrTypes->setChecked(Graph->crsrTypes());
    if (!FLoading) ReInitGraph();
  });
  a.CrsrSmall = NewAction(this, "Small", true);
  connect(a.CrsrSmall, &QAction::triggered, this, [this] { SetCursorFontSize(kCursorSmall); });
  a.CrsrMedium = NewAction(this, "Medium", true);
  connect(a.CrsrMedium, &QAction::triggered, this, [this] { SetCursorFontSize(kCursorMedium); });
  a.CrsrLarge = NewAction(this, "Large", true);
  connect(a.CrsrLarge, &QAction::triggered, this, [this] { SetCursorFontSize(kCursorLarge); });

  // The label types used are 0, 1, 2, 3 and 5; no action here sets type 4.
  a.DisplayNothing = NewAction(this, "Display Nothing", true);
  connect(a.DisplayNothing, &QAction::triggered, this, [this] { SetLabelAction(0); });
  a.DisplayMaxValues = NewAction(this, "Display Max Values", true);
  connect(a.DisplayMaxValues, &QAction::triggered, this, [this] { SetLabelAction(1); });
  a.DisplayConditions = NewAction(this, "Display Conditions", true);
  connect(a.DisplayConditions, &QAction::triggered, this, [this] { SetLabelAction(2); });
  a.DisplayTitles = NewAction(this, "Display Titles", true);
  connect(a.DisplayTitles, &QAction::triggered, this, [this] { SetLabelAction(3); });
  a.LineColors = NewAction(this, "Line Colours...");
  connect(a.LineColors, &QAction::triggered, this, [this] { LineColorsExecute(); });
  a.DisplayAreas = NewAction(this, "Display Areas", true);
  connect(a.DisplayAreas, &QAction::triggered, this, [this] { SetLabelAction(5); });
  a.MeasureArea = NewAction(this, "Measure Area");
  connect(a.MeasureArea, &QAction::triggered, this, [this] {
    // The areas are what the measurement is for: their labels come up with it.
    SetLabelAction(5);
    // The graph gets the focus before measuring starts, because the measurement continues with
    // clicks in the graph, as the area-state messages set up in CreateMenus show.
    Graph->setFocus(Qt::OtherFocusReason);
    Graph->GetAreaUnderCurve();
  });

  a.Magnifier = NewAction(this, "Magnifier", true);
  // Unlike the toggles above, this takes the new state from the action's own `on`.
  connect(a.Magnifier, &QAction::triggered, this, [this](bool on) {
    Graph->SetMagnifyer(on);
    // The magnifier looks through the cursor: without the cursor shown it could never appear.
    if (on && !Graph->DisplayCursor()) FActions.Cursor->trigger();
    // The tip shows only while no cursor is placed. The null check covers a status bar that does
    // not exist yet.
    if (on && !Graph->CursorPlaced() && FControls.StatusBar1)
      FControls.StatusBar1->showMessage(LangText(kStrMagnifierPlaceCursor), kToolTipMilliseconds);
  });
  a.QuickMoveBox = NewAction(this, "Quick-Move Box", true);
  connect(a.QuickMoveBox, &QAction::triggered, this, [this](bool on) {
    Graph->SetQuickMove(on);
    // The overview only has something to show once the view is narrower than the data.
    if (on && Graph->AutoScaling() && FControls.StatusBar1)
      FControls.StatusBar1->showMessage(LangText(kStrQuickMoveWhenZoomed), kToolTipMilliseconds);
  });

  // The graph buttons press one another out; none is pressed while no graph is shown.
  auto* graphs = new QActionGroup(this);
  graphs->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  // The captions are empty, so the buttons show only the icons that kActionImages assigns.
  a.NumGraphs1 = graphs->addAction(NewAction(this, "", true));
  a.NumGraphs2 = graphs->addAction(NewAction(this, "", true));
  a.NumGraphs3 = graphs->addAction(NewAction(this, "", true));
  connect(a.NumGraphs1, &QAction::triggered, this, [this] { SetNumGraphsAction(1); });
  connect(a.NumGraphs2, &QAction::triggered, this, [this] { SetNumGraphsAction(2); });
  connect(a.NumGraphs3, &QAction::triggered, this, [this] { SetNumGraphsAction(3); });

  // One checkable item per smoothing level from 0 to kMaxSmoothing, captioned with its number.
  // Each passes itself as the sender, so SmoothingActionExecute finds the level by comparing
  // pointers.
  for (int i = 0; i <= kMaxSmoothing; ++i) {
    QAction* action = NewAction(this, "", true);
    action->setText(QString::number(i));
    connect(action, &QAction::triggered, this, [this, action] { SmoothingActionExecute(action); });
    a.Smoothing_[static_cast<size_t>(i)] = action;
  }
  // Added to the window itself so that these shortcuts work anywhere in it, not only where a menu
  // or the tool bar shows them.
  addActions({a.OpenFile, a.RemoveAllRuns, a.Exit, a.About, a.ZoomMode, a.PanMode, a.Rescale});
}

// Makes the menu mirror its action: the title, both tips and the enabled state are copied now and
// again on every `changed` signal of the action.
void TFormMain::ConnectSubmenu(QMenu* menu, QAction* action) {
  const auto sync = [menu, action] {
    menu->setTitle(action->text());
    menu->menuAction()->setStatusTip(action->statusTip());
    menu->menuAction()->setToolTip(action->toolTip());
    menu->setEnabled(action->isEnabled());
  };
  sync();
  connect(action, &QAction::changed, menu, sync);
  // Opening the submenu runs its action, which brings its check marks up to date.
  connect(menu, &QMenu::aboutToShow, action, &QAction::trigger);
}

// The two overloads differ only in the container. The new menu is parented to its container, which
// then owns it.
QMenu* TFormMain::AddSubmenu(QMenu* parent, QAction* action) {
  auto* menu = new QMenu(parent);
  ConnectSubmenu(menu, action);
  parent->addMenu(menu);
  return menu;
}

QMenu* TFormMain::AddSubmenu(QMenuBar* parent, QAction* action) {
  auto* menu = new QMenu(parent);
  ConnectSubmenu(menu, action);
  parent->addMenu(menu);
  return menu;
}

// The same action objects appear in several menus, so a check set in one shows in all. Both
// correction-factor submenus are left empty here and are filled by BuildCorrectionFactorMenus.
void TFormMain::CreateMenus() {
  const TMainActions& a = FActions;
  QMenuBar* bar = menuBar();

  QMenu* file = AddSubmenu(bar, a.FileAction);
  file->addAction(a.OpenFile);
  file->addAction(a.RemoveAllRuns);
  file->addSeparator();
  file->addAction(a.PrinterSetup);
  file->addAction(a.Print);
  file->addAction(a.PrintPreview);
  file->addAction(a.ExportPdf);
  file->addSeparator();
  // The Recent submenu is kept in FControls; nothing is added to it here.
  FControls.MenuItemRecent = file->addMenu(QStringLiteral("Recent"));
  file->addSeparator();
  file->addAction(a.Exit);

  QMenu* tools = AddSubmenu(bar, a.ToolsMenuAction);
  QMenu* graphOptions = AddSubmenu(tools, a.GraphOptionsMenu);
  QMenu* mouse = AddSubmenu(graphOptions, a.MouseModeAction);
  mouse->addActions({a.PointModeAction, a.PanMode, a.ZoomMode});
  QMenu* cursorOptions = AddSubmenu(graphOptions, a.CrsrOptions);
  cursorOptions->addActions({a.CrsrSmall, a.CrsrMedium, a.CrsrLarge});
  graphOptions->addActions(
      {a.Cursor, a.Rescale, a.Unzoom, a.Rezoom, a.ForceScaling, a.Negative, a.MeasureArea});
  graphOptions->addSeparator();
  graphOptions->addActions({a.Magnifier, a.QuickMoveBox});
  QMenu* display = AddSubmenu(graphOptions, a.Display);
  display->addActions(
      {a.DisplayMaxValues, a.DisplayConditions, a.DisplayTitles, a.DisplayAreas, a.DisplayNothing});
  // CorrectionFactor2 is the main-menu copy and CorrectionFactor1 the graph pop-up copy.
  // BuildCorrectionFactorMenus fills both with items in the same order.
  FControls.CorrectionFactor2 = AddSubmenu(graphOptions, a.CorrectionFactor);
  QMenu* smoothing = AddSubmenu(graphOptions, a.SmoothingAction);
  // Both smoothing submenus hold the very same level actions, so their checks always agree.
  for (QAction* action : a.Smoothing_)
    smoothing->addAction(action);
  tools->addAction(a.EnvironmentOptions);

  QMenu* help = AddSubmenu(bar, a.HelpMenuAction);
  help->addAction(a.About);

  // Run list pop-up; Delete removes the selected runs while the list has the focus.
  FControls.PopupListView = new QMenu(this);
  FControls.PopupListView->addActions({a.RemoveSelectedRuns, a.RemoveAllRuns});
  FControls.PopupListView->addSeparator();
  FControls.PopupListView->addAction(a.LineColors);
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // The pop-up's commands act on the list, so a right-click gives it the focus they ask
    // for; while the pop-up is open (and its command runs) the menu holds the focus instead.
    activateWindow();
    ListView1->setFocus(Qt::PopupFocusReason);
    FListPopupOpen = true;
    // For a scroll-area list the request position is in viewport coordinates, hence the mapping
    // through the viewport.
    FControls.PopupListView->popup(ListView1->viewport()->mapToGlobal(pos));
  });
  // The chosen command runs after the menu hides; the flag goes after the command.
  connect(FControls.PopupListView, &QMenu::aboutToHide, this, [this] {
    // The queued call runs only after the event loop regains control, which is after the chosen
    // command's handler has finished.
    QMetaObject::invokeMethod(
        this, [this] { FListPopupOpen = false; }, Qt::QueuedConnection);
  });
  // The shortcut is scoped to the list and its children, so Delete pressed elsewhere in the window
  // is not taken from other widgets.
  auto* remove = new QShortcut(QKeySequence::Delete, ListView1, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
  connect(remove, &QShortcut::activated, this, [this] { RemoveSelectedRunsExecute(); });

  // Graph pop-up.
  QMenu* popup = new QMenu(this);
  FControls.PopupGraph = popup;
  QMenu* popupMouse = AddSubmenu(popup, a.MouseModeAction);
  popupMouse->addActions({a.PointModeAction, a.PanMode, a.ZoomMode});
  QMenu* popupCursor = AddSubmenu(popup, a.CrsrOptions);
  popupCursor->addActions({a.DisplayCrsrTitles, a.DisplayCrsrTypes});
  QMenu* fontSize = AddSubmenu(popupCursor, a.FontSize);
  fontSize->addActions({a.CrsrSmall, a.CrsrMedium, a.CrsrLarge});
  popup->addActions({a.Cursor, a.CopyCursorValues, a.Rescale, a.Unzoom, a.Rezoom, a.ForceScaling,
                     a.Negative, a.MeasureArea});
  popup->addSeparator();
  popup->addActions({a.Magnifier, a.QuickMoveBox});
  // The tool boxes can be closed by their own close marks, so their checks are re-read each time
  // the graph pop-up opens.
  connect(popup, &QMenu::aboutToShow, this, [this] { SyncToolBoxChecks(); });
  // Attaching the copy action to the graph is what lets its widget-scoped Copy shortcut fire
  // there.
  Graph->addAction(a.CopyCursorValues);
  QMenu* popupDisplay = AddSubmenu(popup, a.Display);
  popupDisplay->addActions(
      {a.DisplayMaxValues, a.DisplayConditions, a.DisplayTitles, a.DisplayAreas, a.DisplayNothing});
  FControls.CorrectionFactor1 = AddSubmenu(popup, a.CorrectionFactor);
  QMenu* popupSmoothing = AddSubmenu(popup, a.SmoothingAction);
  for (QAction* action : a.Smoothing_)
    popupSmoothing->addAction(action);
  // The magnifier's own pop-up is rebuilt on every opening, so it lists the runs loaded at that
  // moment.
  auto* magnifierMenu = new QMenu(this);
  connect(magnifierMenu, &QMenu::aboutToShow, this,
          [this, magnifierMenu] { FillMagnifierMenu(magnifierMenu); });
  Graph->SetMagBoxPopup(magnifierMenu);
  // The status bar says what the next click in a graph does while an area is being measured.
  Graph->SetOnAreaState([this] {
    QStatusBar* bar = FControls.StatusBar1;
    if (!bar) return;
    if (!Graph->AreaArmed())
      bar->clearMessage();
    else if (Graph->AreaStart() == kAreaUnset)
      bar->showMessage(LangText(kStrAreaClickStart));
    else if (Graph->AreaEnd() == kAreaUnset)
      bar->showMessage(LangText(kStrAreaClickEnd));
    else
      bar->showMessage(LangText(kStrAreaMeasured));
  });
  // Graph positions are in widget coordinates, so they map straight to global ones.
  connect(Graph, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { FControls.PopupGraph->popup(Graph->mapToGlobal(pos)); });
}

void TFormMain::CreateToolBar() {
  const TMainActions& a = FActions;
  auto* bar = new QToolBar(QStringLiteral("Graph Toolbar"), this);
  bar->setObjectName(QStringLiteral("GraphToolBar"));
  // Fixed in place, and with its view toggle hidden the user cannot hide it from a context menu.
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->toggleViewAction()->setVisible(false);
  addToolBar(Qt::TopToolBarArea, bar);
  FControls.GraphToolBar = bar;

  bar->addAction(a.OpenFile);
  bar->addAction(a.RemoveAllRuns);
  bar->addSeparator();
  bar->addActions({a.NumGraphs1, a.NumGraphs2, a.NumGraphs3});

  FControls.CFLabel = new QLabel(bar);
  FControls.CFLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bar->addWidget(FControls.CFLabel);
  FControls.CFCombo = new QComboBox(bar);
  FControls.CFCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(FControls.CFCombo, &QComboBox::activated, this,
          [this] { CorrectionFactorPicked(FControls.CFCombo); });
  bar->addWidget(FControls.CFCombo);

  FControls.SmoothingLabel = new QLabel(bar);
  bar->addWidget(FControls.SmoothingLabel);
  auto* track = new QSlider(Qt::Horizontal, bar);
  track->setRange(0, kMaxSmoothing);
  track->setPageStep(1);
  track->setSingleStep(1);
  track->setTickInterval(1);
  track->setTickPosition(QSlider::TicksBelow);
  track->setFixedWidth(kTrackBarWidth);
  // setValue runs before the connect, so the starting value of 1, which matches the label, never
  // reaches SmoothingTrackBarChange.
  track->setValue(1);
  connect(track, &QSlider::valueChanged, this, [this] { SmoothingTrackBarChange(); });
  FControls.SmoothingTrackBar = track;
  bar->addWidget(track);
  FControls.SmoothingValueLabel = new QLabel(QStringLiteral(" 1 "), bar);
  bar->addWidget(FControls.SmoothingValueLabel);

  bar->addSeparator();
  bar->addActions({a.ZoomMode, a.PanMode, a.PointModeAction});
  bar->addSeparator();
  bar->addAction(a.Rescale);
  SetToolbarSize(kSmallToolbar);
}

void TFormMain::SetToolbarSize(int size) {
  // Any size other than 16 becomes 24; e.g. 20 gives 24. The icons are regenerated at that size
  // and the bar's icon size is set to match.
  FToolbarSize = size == kSmallToolbar ? kSmallToolbar : kLargeToolbar;
  for (const TActionImage& image : kActionImages)
    (FActions.*image.Action)->setIcon(ToolbarIcon(image.Image, FToolbarSize));
  FControls.GraphToolBar->setIconSize(QSize(FToolbarSize, FToolbarSize));
}

// ---- Handlers ----

void TFormMain::SetMouseMode(int mode) {
  // The int mode is cast back to TZoomModeType, and exactly one of the three actions ends checked
  // when the mode is zmZoom, zmPan or zmNone.
  Graph->SetZoomMode(static_cast<TZoomModeType>(mode));
  FActions.ZoomMode->setChecked(mode == zmZoom);
  FActions.PanMode->setChecked(mode == zmPan);
  FActions.PointModeAction->setChecked(mode == zmNone);
}

// The checks are set before the graph is told. Any type other than the five listed, such as 4,
// leaves all five unchecked.
void TFormMain::SetLabelAction(int type) {
  FActions.DisplayNothing->setChecked(type == 0);
  FActions.DisplayMaxValues->setChecked(type == 1);
  FActions.DisplayConditions->setChecked(type == 2);
  FActions.DisplayTitles->setChecked(type == 3);
  FActions.DisplayAreas->setChecked(type == 5);
  Graph->SetLabelType(type);
}

// The first selected row is taken as the run index, so list rows are treated as matching graph
// runs. Nothing happens with no selection or when the row lies beyond the graph's runs.
void TFormMain::LineColorsExecute() {
  int run = -1;
  for (int row = 0; row < ListView1->Count() && run < 0; ++row)
    if (ListView1->IsItemSelected(row)) run = row;
  if (run < 0 || run >= Graph->NumRuns()) return;
  // The swatches are the pairs of the twelve slots; those of the other loaded runs are taken.
  TGraphColorPicker picker;
  picker.Caption = Graph->GetGraphString(16);
  // There are twelve slots with two colours each (index 0 left, 1 right). A slot is free when it
  // is the chosen run's own or no loaded run holds it; e.g. with 3 runs and run 1 chosen, slots 0
  // and 2 are taken and 1 and 3 to 11 are free.
  for (int s = 0; s < 12; ++s) {
    for (int i = 0; i < 2; ++i) {
      picker.FColors[static_cast<size_t>(i)][static_cast<size_t>(s)] = Graph->GetLineColor(s, i);
      picker.FAvailable[static_cast<size_t>(i)][static_cast<size_t>(s)] =
          s == run || s >= Graph->NumRuns();
    }
  }
  picker.LeftColor = Graph->GetLineColor(run, 0);
  picker.RightColor = Graph->GetLineColor(run, 1);
  picker.SetRunner(FColorDialogRunner);
  // A cancelled picker leaves the colours and the graph untouched.
  if (!picker.Execute(this)) return;
  Graph->SetRunColors(run, picker.LeftColor, picker.RightColor);
  ReInitGraph();
}

// `n` must be 1 to 3, since it indexes the three buttons. The button is re-checked because
// clicking the checked one in an ExclusiveOptional group would uncheck it. The graph is redrawn
// only when the count actually changed and no load is under way.
void TFormMain::SetNumGraphsAction(int n) {
  const int old = Graph->NumGraphs();
  Graph->SetNumGraphs(n);
  QAction* buttons[] = {FActions.NumGraphs1, FActions.NumGraphs2, FActions.NumGraphs3};
  buttons[n - 1]->setChecked(true);
  if (!FLoading && Graph->NumGraphs() != old) ReInitGraph();
}

// Drops the current scale and turns auto-scaling and snapping back on before the redraw.
void TFormMain::RescaleExecute() {
  Graph->ResetScale();
  Graph->SetAutoScale(true);
  Graph->SetSnapToScale(true);
  if (!FLoading) ReInitGraph();
}

// Copies the graph's cursor font, changes only the size, writes it back, then marks the matching
// item.
void TFormMain::SetCursorFontSize(int size) {
  TFont font = Graph->CursorFont();
  font.SetSize(size);
  Graph->SetCursorFont(font);
  FActions.CrsrSmall->setChecked(size == kCursorSmall);
  FActions.CrsrMedium->setChecked(size == kCursorMedium);
  FActions.CrsrLarge->setChecked(size == kCursorLarge);
  if (!FLoading) ReInitGraph();
}

// A numbered item as the sender picks its level; any other sender keeps the current one. E.g.
// Smoothing_[3] clicked while at 1: item 3 alone is checked, the bar moves to 3, the label reads "
// 3 ", the data is requested again and the graph is redrawn.
void TFormMain::SmoothingActionExecute(QObject* sender) {
  TGphData& data = Graph->GetData();
  const int old = data.FSmoothing;
  for (QAction* action : FActions.Smoothing_)
    action->setChecked(false);
  int value = old;
  for (int i = 0; i <= kMaxSmoothing; ++i) {
    if (sender == FActions.Smoothing_[static_cast<size_t>(i)]) value = i;
  }
  // Guards against a stored level outside the range, which would leave every item unchecked.
  if (value >= 0 && value <= kMaxSmoothing)
    FActions.Smoothing_[static_cast<size_t>(value)]->setChecked(true);
  {
    // The track bar's own change would come back here.
    const QSignalBlocker block(FControls.SmoothingTrackBar);
    FControls.SmoothingTrackBar->setValue(std::clamp(value, 0, kMaxSmoothing));
  }
  // The label reads the bar back, so it shows the clamped value even when the stored level lies
  // outside 0 to kMaxSmoothing.
  FControls.SmoothingValueLabel->setText(
      QStringLiteral(" %1 ").arg(FControls.SmoothingTrackBar->value()));
  data.FSmoothing = value;
  // Refetching the data and redrawing happen only on a real change outside a load, so re-marking
  // alone costs no reload.
  if (!FLoading && value != old) {
    GraphRequestData();
    ReInitGraph();
  }
}

// The track bar goes through the numbered item at its clamped position, so the bar and the menus
// share one path.
void TFormMain::SmoothingTrackBarChange() {
  const int position = std::clamp(FControls.SmoothingTrackBar->value(), 0, kMaxSmoothing);
  SmoothingActionExecute(FActions.Smoothing_[static_cast<size_t>(position)]);
}

// Rebuilds both factor submenus and the combo from data.FCFs. Each factor gets one item per menu
// and one combo entry at the same index, which CorrectionFactorPicked relies on. The short name is
// shown and the long name becomes the tips. The combo's selection is set with its signals blocked;
// an out-of-range index leaves it as the combo has it.
void TFormMain::BuildCorrectionFactorMenus() {
  TMainControls& c = FControls;
  const TGphData& data = Graph->GetData();
  c.CFCombo->clear();
  c.CorrectionFactor1->clear();
  c.CorrectionFactor2->clear();
  c.CorrectionItems1.clear();
  c.CorrectionItems2.clear();
  const QFontMetrics metrics(font());
  int widest = 0;
  for (const TCorrectionFactor& factor : data.FCFs) {
    const QString shortName = QString::fromStdString(CFString(factor.FIndex, 1));
    const QString longName = QString::fromStdString(CFString(factor.FIndex, 0));
    for (QMenu* menu : {c.CorrectionFactor1, c.CorrectionFactor2}) {
      QAction* item = menu->addAction(shortName);
      item->setCheckable(true);
      item->setStatusTip(longName);
      item->setToolTip(longName);
      connect(item, &QAction::triggered, this, [this, item] { CorrectionFactorPicked(item); });
      (menu == c.CorrectionFactor1 ? c.CorrectionItems1 : c.CorrectionItems2).push_back(item);
    }
    c.CFCombo->addItem(shortName);
    widest = std::max(widest, metrics.horizontalAdvance(shortName));
  }
  // Blocked so that setting the selection does not count as the user picking a factor.
  const QSignalBlocker block(c.CFCombo);
  if (data.FCFIndex >= 0 && data.FCFIndex < c.CFCombo->count())
    c.CFCombo->setCurrentIndex(data.FCFIndex);
  // Room for the text and the arrow; the style may need more than the design's 25 pixels.
  c.CFCombo->setMinimumWidth(widest + kComboTextPadding);
}

// The sender is a factor menu item or the combo. Nothing changes unless the combo has a valid
// index and both item lists cover every factor. Otherwise all checks are cleared and the chosen
// index is marked in both menus and the combo.
void TFormMain::CorrectionFactorPicked(QObject* sender) {
  TMainControls& c = FControls;
  TGphData& data = Graph->GetData();
  const int old = data.FCFIndex;
  const int count = static_cast<int>(data.FCFs.size());
  int comboIndex = c.CFCombo->currentIndex();
  if (comboIndex >= 0 && comboIndex < count &&
      static_cast<int>(c.CorrectionItems1.size()) >= count &&
      static_cast<int>(c.CorrectionItems2.size()) >= count) {
    // E.g. combo at 2 and pop-up item 4 clicked: index 2 matches the combo first, then index 4
    // matches the sender, so 4 is chosen. With item 1 clicked instead, 1 matches first and the
    // combo no longer counts, so 1 is chosen.
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
      QAction* item1 = c.CorrectionItems1[static_cast<size_t>(i)];
      QAction* item2 = c.CorrectionItems2[static_cast<size_t>(i)];
      item1->setChecked(false);
      item2->setChecked(false);
      // After a match the combo no longer counts, so a clicked item wins over the combo.
      if (sender == item1 || sender == item2 || comboIndex == i) {
        chosen = i;
        comboIndex = -1;
      }
    }
    data.FCFIndex = chosen;
    c.CorrectionItems1[static_cast<size_t>(chosen)]->setChecked(true);
    c.CorrectionItems2[static_cast<size_t>(chosen)]->setChecked(true);
    const QSignalBlocker block(c.CFCombo);
    c.CFCombo->setCurrentIndex(chosen);
  }
  // The data is refetched and the graph redrawn only when the index really changed outside a load.
  if (!FLoading && data.FCFIndex != old) {
    GraphRequestData();
    ReInitGraph();
  }
}

// Checks the item at the stored factor index in both menus; an index outside the lists clears
// every check.
void TFormMain::ShowCorrectionFactorChecks() {
  const int index = Graph->GetData().FCFIndex;
  for (const auto* items : {&FControls.CorrectionItems1, &FControls.CorrectionItems2}) {
    for (size_t i = 0; i < items->size(); ++i)
      (*items)[i]->setChecked(static_cast<int>(i) == index);
  }
}

void TFormMain::FillMagnifierMenu(QMenu* menu) {
  // The run choices of the last opening belong to their group, not to the menu: clear alone
  // would keep them, and a new group, for every opening.
  qDeleteAll(menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
  menu->clear();
  TMagBox* box = Graph->MagBox();
  // Without a magnifier box the menu stays empty.
  if (!box) return;
  auto* runs = new QActionGroup(menu);
  for (int r = 0; r < Graph->NumRuns(); ++r) {
    const TRunData* run = Graph->GetData().Run(static_cast<uint32_t>(r));
    // Runs with no data are skipped but keep their index `r`, so each item still names the right
    // run.
    if (!run) continue;
    QAction* item = runs->addAction(RunFileNameText(*run));
    item->setCheckable(true);
    item->setChecked(r == box->CurrentRun);
    // The box is fetched again at the click and null-checked, since the pointer read when the menu
    // opened is not kept. The tools are then redrawn.
    connect(item, &QAction::triggered, this, [this, r] {
      if (TMagBox* magnifier = Graph->MagBox()) magnifier->CurrentRun = r;
      Graph->RedrawTools();
    });
  }
  menu->addActions(runs->actions());
  menu->addSeparator();
  QAction* follow = menu->addAction(LangText(kStrMagnifierFollow));
  follow->setCheckable(true);
  follow->setChecked(box->followData);
  connect(follow, &QAction::triggered, this, [this](bool on) {
    if (TMagBox* magnifier = Graph->MagBox()) magnifier->followData = on;
    Graph->RedrawTools();
  });
}

// Re-reads the magnifier and quick-move states from the graph.
void TFormMain::SyncToolBoxChecks() {
  FActions.Magnifier->setChecked(Graph->Magnifyer());
  FActions.QuickMoveBox->setChecked(Graph->QuickMove());
}

// Brings every check, the smoothing bar and label, the combo and the graph buttons in line with
// the graph's current state. The bar and combo signals are blocked, so no handler runs and nothing
// is reloaded.
void TFormMain::SyncGraphActions() {
  const int mode = Graph->ZoomMode();
  FActions.ZoomMode->setChecked(mode == zmZoom);
  FActions.PanMode->setChecked(mode == zmPan);
  FActions.PointModeAction->setChecked(mode == zmNone);
  // Custom labels have no action: they leave all five unchecked.
  const int labelType = Graph->LabelType();
  FActions.DisplayNothing->setChecked(labelType == 0);
  FActions.DisplayMaxValues->setChecked(labelType == 1);
  FActions.DisplayConditions->setChecked(labelType == 2);
  FActions.DisplayTitles->setChecked(labelType == 3);
  FActions.DisplayAreas->setChecked(labelType == 5);
  FActions.ForceScaling->setChecked(Graph->ForceScale());
  FActions.Negative->setChecked(Graph->ShowNegative());
  FActions.Cursor->setChecked(Graph->DisplayCursor());
  SyncToolBoxChecks();
  const TGphData& data = Graph->GetData();
  {
    const QSignalBlocker block(FControls.SmoothingTrackBar);
    FControls.SmoothingTrackBar->setValue(std::clamp(data.FSmoothing, 0, kMaxSmoothing));
  }
  FControls.SmoothingValueLabel->setText(
      QStringLiteral(" %1 ").arg(FControls.SmoothingTrackBar->value()));
  if (data.FCFIndex >= 0 && data.FCFIndex < FControls.CFCombo->count()) {
    const QSignalBlocker block(FControls.CFCombo);
    FControls.CFCombo->setCurrentIndex(data.FCFIndex);
  }
  QAction* buttons[] = {FActions.NumGraphs1, FActions.NumGraphs2, FActions.NumGraphs3};
  // A graph count outside 1 to 3 leaves all three buttons unchecked, which the ExclusiveOptional
  // group allows.
  for (int n = 1; n <= 3; ++n)
    buttons[n - 1]->setChecked(Graph->NumGraphs() == n);
}
