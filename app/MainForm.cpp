// Construction of the main window in its fixed order, its layout, the first showing and the
// closing.

#include "MainForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "ComputationOptions.h"
#include "CorrectionFactor.h"
#include "GraphHost.h"
#include "Language.h"
#include "ListBackground.h"
#include "Registry.h"
#include "RegistryTable.h"
#include "RunListView.h"
#include "SettingsKeys.h"
#include "StartupLanguage.h"
#include "Units.h"
#include "WPGraph.h"

namespace {

// Designed sizes of the layout.
constexpr int kDesignWidth = 782;
constexpr int kDesignHeight = 604;
// The run list and notes pane together; Splitter2 divides it into 150 − 46 − 8 = 96 pixels of
// list, the 8-pixel handle and 46 pixels of notes.
constexpr int kListPanelHeight = 150;
constexpr int kNotesHeight = 46;
constexpr int kNotesLabelWidth = 49;
constexpr int kListSplitterHandle = 8;
constexpr int kGraphSplitterHandle = 7;
constexpr int kGraphBorder = 3;
constexpr int kStatusBarHeight = 23;
// One width per run-list column, left to right; the loop in CreateLayout sizes exactly as many
// columns as there are entries here.
constexpr int kColumnWidths[] = {120, 96, 96, 96, 96, 96};
constexpr int kDefaultListRows = 6;

// Copies every field of `base` and changes only the face and the size, so a Japanese or Chinese
// font keeps the default font's colour but is 10 points instead of 8.
TFont SizedCopy(const TFont& base, const QString& face) {
  TFont font = base;
  font.FName = face;
  font.SetSize(10);
  return font;
}

}  // namespace

TFormMain::TFormMain(std::filesystem::path configRoot, QStringList params, QWidget* parent)
    : QMainWindow(parent),
      FRegistry(std::make_unique<TRegistry>(std::move(configRoot))),
      FParams(std::move(params)) {
  // The window from its design.
  resize(kDesignWidth, kDesignHeight);
  // CreateLayout creates Graph and ListView1, so it must come before ApplyGraphDesign and before
  // every later step here that reaches the data set through Graph.
  CreateActions();
  CreateLayout();
  CreateMenus();
  CreateToolBar();
  ApplyGraphDesign();

  // Settings key, recent lists (empty), list background, default font. The units file
  // sits beside the settings, in the program's own config folder.
  FUnitsFile = FRegistry->KeyFile(SettingsKey::Path).replace_extension() / kSelectedUnitsFileName;
  DefaultFont = TFont{};
  DefaultFont.FName = QStringLiteral("MS Sans Serif");
  DefaultFont.SetSize(8);
  DefaultFont.FColor = clBlack;

  // Faces for the Japanese and Chinese texts, when installed.
  if (const QString face = FindChineseFace(); !face.isEmpty())
    ChineseFont = SizedCopy(DefaultFont, face);
  if (const QString face = FindJapaneseFace(); !face.isEmpty())
    JapaneseFont = SizedCopy(DefaultFont, face);

  // Computation options, correction factors, selected units.
  TGphData& data = Graph->GetData();
  LoadComputationOptions(*FRegistry, data.FOptions);
  data.FCFs = LoadCorrectionFactors();
  // When the units file cannot be read, the default units replace whatever the failed read left in
  // the data set.
  if (!ReadSelectedUnits(FUnitsFile.string(), data.FUnits)) data.FUnits = BuildDefaultUnits();

  // The graph takes its strings from the window.
  Graph->SetOnLoadStrings([this](QStringList& list, int count) { FillGraphStrings(list, count); });
  Graph->LoadStrings();

  // The unit names follow the units read above, and the correction factor menus follow the factors
  // loaded above, so both see the loaded values.
  data.BuildUnitNames();
  BuildCorrectionFactorMenus();
  data.BuildChannelTable();
  data.BuildChannelNames();
  Graph->ResetColors();
  // Cleared before the trigger, so the action's handler sees a window that is no longer being
  // built.
  FLoading = false;
  FActions.DisplayConditions->trigger();
}

// The settings are written when the window is destroyed, not when it is closed.
TFormMain::~TFormMain() {
  CloseSettings();
}

TGphData& TFormMain::Data() {
  return Graph->GetData();
}

void TFormMain::CreateLayout() {
  auto* central = new QWidget(this);
  auto* centralLayout = new QVBoxLayout(central);
  centralLayout->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(central);

  auto* splitter1 = new QSplitter(Qt::Vertical, central);
  splitter1->setHandleWidth(kGraphSplitterHandle);
  // With collapsing off and every pane at a minimum height of 1, no drag of either handle can
  // shrink a pane to nothing.
  splitter1->setChildrenCollapsible(false);
  centralLayout->addWidget(splitter1);
  FControls.Splitter1 = splitter1;

  // Run list and notes.
  auto* panelListView = new QWidget(splitter1);
  panelListView->setMinimumHeight(1);
  auto* listLayout = new QVBoxLayout(panelListView);
  listLayout->setContentsMargins(0, 0, 0, 0);
  auto* splitter2 = new QSplitter(Qt::Vertical, panelListView);
  splitter2->setHandleWidth(kListSplitterHandle);
  splitter2->setChildrenCollapsible(false);
  listLayout->addWidget(splitter2);
  FControls.PanelListView = panelListView;
  FControls.Splitter2 = splitter2;

  ListView1 = new TRunListView(splitter2);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setFrameShape(QFrame::NoFrame);
  ListView1->setMinimumHeight(1);
  ListView1->setAllColumnsShowFocus(true);
  for (int c = 0; c < static_cast<int>(std::size(kColumnWidths)); ++c)
    ListView1->header()->resizeSection(c, kColumnWidths[c]);
  // The selection stays as visible without the focus as with it.
  QPalette listPalette = ListView1->palette();
  // The inactive highlight colours are copied from the active ones, so the selected rows look the
  // same when the list loses the focus.
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
  ListView1->setPalette(listPalette);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter lets eventFilter see the viewport's resize events, which rebuild the list
  // background.
  ListView1->viewport()->installEventFilter(this);
  // The window's handler is in place before the graph links the list and takes it over.
  ListView1->OnSelectItem = [this](QObject* sender, int item, bool selected) {
    ListView1SelectItem(sender, item, selected);
  };
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
  FControls.ListView1 = ListView1;

  auto* panelNotes = new QWidget(splitter2);
  panelNotes->setMinimumHeight(1);
  auto* notesLayout = new QHBoxLayout(panelNotes);
  notesLayout->setContentsMargins(0, 0, 0, 0);
  notesLayout->setSpacing(0);
  auto* notesLabel = new QLabel(QStringLiteral("Notes:"), panelNotes);
  notesLabel->setAlignment(Qt::AlignCenter);
  notesLabel->setFixedWidth(kNotesLabelWidth);
  auto* memoNotes = new QTextEdit(panelNotes);
  memoNotes->setReadOnly(true);
  memoNotes->setAcceptRichText(false);
  memoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notesLayout->addWidget(notesLabel);
  // Stretch 1 gives the notes every pixel of width beyond the label's fixed 49.
  notesLayout->addWidget(memoNotes, 1);
  FControls.PanelNotes = panelNotes;
  FControls.PanelNotesLabel = notesLabel;
  FControls.MemoNotes = memoNotes;

  splitter2->addWidget(ListView1);
  splitter2->addWidget(panelNotes);
  // When the window changes height, only the list grows or shrinks; the notes keep their height.
  splitter2->setStretchFactor(0, 1);
  splitter2->setStretchFactor(1, 0);
  splitter2->setSizes({kListPanelHeight - kNotesHeight - kListSplitterHandle, kNotesHeight});

  // The graph.
  auto* panelGraph = new QWidget(splitter1);
  panelGraph->setMinimumHeight(1);
  auto* graphLayout = new QVBoxLayout(panelGraph);
  graphLayout->setContentsMargins(kGraphBorder, kGraphBorder, kGraphBorder, kGraphBorder);
  Graph = new TWPGraph(panelGraph);
  Graph->setContextMenuPolicy(Qt::CustomContextMenu);
  graphLayout->addWidget(Graph);
  FControls.PanelGraph = panelGraph;
  FControls.Graph = Graph;

  splitter1->addWidget(panelListView);
  splitter1->addWidget(panelGraph);
  // Extra height goes to the graph: at the designed 604 pixels the top pane gets 150 and the graph
  // 454.
  splitter1->setStretchFactor(0, 0);
  splitter1->setStretchFactor(1, 1);
  splitter1->setSizes({kListPanelHeight, kDesignHeight - kListPanelHeight});

  FControls.StatusBar1 = statusBar();
  FControls.StatusBar1->setMinimumHeight(kStatusBarHeight);
}

// OnRequestData is set before Loaded so that the graph's data requests reach GraphRequestData. The
// list view must already carry the window's OnSelectItem handler when SetListView takes it over.
void TFormMain::ApplyGraphDesign() {
  Graph->OnRequestData = [this](QObject*) { GraphRequestData(); };
  ApplyDesignedGraphSettings(*Graph);
  Graph->SetRegistryRoot(FRegistry->Root());
  Graph->SetListView(ListView1);
  Graph->Loaded();
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // showEvent runs on every showing; FShown limits FirstShow to the first one.
  if (!FShown) {
    FShown = true;
    FirstShow();
  }
}

void TFormMain::FirstShow() {
  setAcceptDrops(true);
  // The designed pane shows four rows; six by default, in the window's font. Stored pane
  // heights replace these in LoadSettings.
  ApplyWindowFont();
  // The row height is measured in the font applied on the line above, so the two calls must stay
  // in this order.
  SizeRunListForRows(kDefaultListRows);
  LoadSettings();
  RebuildRecentMenu();
  ApplyLanguage();
  GraphRequestData();
  Graph->SetAxisBtnTags();
  SyncGraphActions();
  // Command-line runs load last, after the settings, the language and a first data request.
  LoadCommandLine();
}

void TFormMain::CloseSettings() {
  // Settings that were never read would be overwritten with the designed defaults.
  if (!FSettingsRead) return;
  if (SaveOnExit) {
    SaveSettings();
    return;
  }
  // When the settings key cannot be opened, nothing is written.
  TRegKeyScope key(*FRegistry, SettingsKey::Path);
  if (key) WriteSetting(*FRegistry, SettingsKey::SaveOnExit, false);
}

const TFont& TFormMain::WindowFont() const {
  const int offset = GetLanguageOffset();
  // A language whose face was not found falls back to the default font.
  if (offset == kOffsetJapanese && JapaneseFont) return *JapaneseFont;
  if (offset == kOffsetChinese && ChineseFont) return *ChineseFont;
  return DefaultFont;
}

void TFormMain::ApplyWindowFont() {
  setFont(ToQFont(WindowFont()));
}

void TFormMain::ReInitGraph() {
  ++FReInitCount;
  Graph->ReInit();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on to the base class and its answer returned, so the resize is never
  // consumed here.
  if (watched == ListView1->viewport() && event->type() == QEvent::Resize) ListView1Resize();
  return QMainWindow::eventFilter(watched, event);
}

void TFormMain::SizeRunListForRows(int rows) {
  // One row measured as the list lays it out: text, icon and the style's margins.
  const int probe = ListView1->AddItem(QStringLiteral("Xg"), {});
  QPixmap swatch(ListView1->iconSize());
  swatch.fill(Qt::white);
  ListView1->topLevelItem(probe)->setIcon(0, QIcon(swatch));
  // The floor of 1 keeps the height from becoming zero when the list reports no size hint.
  const int rowHeight = std::max(ListView1->sizeHintForRow(probe), 1);
  ListView1->DeleteItem(probe);
  // Room for a horizontal scroll bar too, which wide paths bring.
  const int listHeight = ListView1->header()->sizeHint().height() + rows * rowHeight +
                         ListView1->horizontalScrollBar()->sizeHint().height() +
                         2 * ListView1->frameWidth();
  FControls.Splitter2->setSizes({listHeight, kNotesHeight});
  const int paneHeight = listHeight + kListSplitterHandle + kNotesHeight;
  const QList<int> outer = FControls.Splitter1->sizes();
  // A missing size counts as 0, and the floor leaves the graph at least one pixel below the pane.
  const int whole = std::max(outer.value(0) + outer.value(1), paneHeight + 1);
  FControls.Splitter1->setSizes({paneHeight, whole - paneHeight});
}

void TFormMain::ListView1Resize() {
  const QSize size = ListView1->viewport()->size();
  // The background is rebuilt only when the viewport's size has changed.
  if (ListBackground.size() == size) return;
  const QPalette& palette = ListView1->palette();
  ListBackground = MakeListBackground(size, palette.color(QPalette::Active, QPalette::Base),
                                      palette.color(QPalette::Active, QPalette::Button));
  QPalette viewportPalette = ListView1->viewport()->palette();
  viewportPalette.setBrush(QPalette::Base, QBrush(ListBackground));
  ListView1->viewport()->setPalette(viewportPalette);
  ListView1->viewport()->update();
}
