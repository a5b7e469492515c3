// Construction, loading, destruction and the published properties of the graph control.

#include "WPGraph.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "Registry.h"

namespace {

// The control's designed size before the host lays it out.
constexpr int kInitialSide = 320;

// Label boxes 1 and 6 start on graph 1, boxes 2 and 7 on graph 2, the others on graph 0.
int InitialLabelGraph(int box) {
  // For example, box 6 starts on graph 1 and box 4 on graph 0.
  if (box == 1 || box == 6) return 1;
  if (box == 2 || box == 7) return 2;
  return 0;
}

}  // namespace

// The control starts with an empty data set of its own, so FData is never null.
TWPGraph::TWPGraph(QWidget* parent) : QWidget(parent), FData(std::make_unique<TGphData>()) {
  Construct();
}

// Construct hooks and fills the fresh data set first; SetData then replaces it, or keeps it when
// `data` is null. The -1 axis entries written by Construct go to the fresh set only, and an
// adopted set keeps its own.
TWPGraph::TWPGraph(QWidget* parent, std::unique_ptr<TGphData> data)
    : QWidget(parent), FData(std::make_unique<TGphData>()) {
  Construct();
  SetData(std::move(data));
}

void TWPGraph::Construct() {
  HookData();
  FData->FAxisEntry.fill(-1);

  LoadStrings();

  FMainTitleFont.FName = QStringLiteral("Verdana");
  FMainTitleFont.FHeight = -10;
  FMainTitleFont.FStyle = fsBold;
  FMainTitleFont.FColor = clBlack;
  // Every text font starts as a copy of the main title font; only the scale numbers then get a
  // different height.
  FMultiLabelFont = FAxisBtnFont = FSubTitleFont = FBottomTitleFont = FAxisLabelFont =
      FMainTitleFont;
  FAxisLabelFont.FHeight = -11;
  FCursorFont = FMainTitleFont;

  FRadius = 10;
  // FNumGraphs is still 0 here, so the call is not skipped. It rebuilds the icons and computes the
  // axes on the back bitmap, and the axis state it computes is reset to defaults just below.
  SetNumGraphs(1);
  FRatios = TGraphRatios{};
  FTickLen = 5;
  FMainTitle = GetGraphString(1);
  FSubTitle.clear();
  FBottomTitle.clear();
  FAxisButton = 1;

  FAxes = TAxisState{};
  for (int j = 0; j < kAxisCount; ++j) {
    auto button = std::make_unique<TPanelButton>(this);
    button->SetCaption(QStringLiteral("AXIS BUTTON"));
    button->SetStyle(pbsDropDown);
    button->setCursor(Qt::ArrowCursor);
    button->OnClick = [this](QObject* sender) { AxisBtnClick(sender); };
    button->SetTag(0);
    button->hide();
    button->SetColor(clWhite);
    button->SetTransparent(true);
    TFont font = button->GetFont();
    font.FColor = clBlack;
    button->SetFont(font);
    // Button 0 (the X axis) keeps its orientation. Odd buttons (left Y axes) and even ones (right
    // Y axes) are turned opposite ways.
    if (j > 0) button->SetOrientation(j % 2 == 1 ? 900 : 2700);
    FAxisBtn[static_cast<size_t>(j)] = std::move(button);
  }

  // The width and height are read back after the resize, so the float sizes match what the widget
  // actually took. The reference height equals the initial side.
  resize(kInitialSide, kInitialSide);
  FRefHeight = 320.0f;
  FHeightF = static_cast<float>(height());
  FWidthF = static_cast<float>(width());
  FTopF = static_cast<float>(y());

  FShowBanner = false;
  // FAutoScaling starts false, so this takes effect and also switches SnapToScale on. The
  // SetSnapToScale call below then returns at once. No host handler is assigned yet, so the raised
  // events reach nobody.
  SetAutoScale(true);
  FShowGraphBmp = false;
  FShowTickarks = FShowShadow = FForceScale = FShowIdent = FShowNegative = true;
  FZoomMode = zmZoom;
  FDisplayCoordinates = FDisplayCursor = false;
  SetSnapToScale(true);
  FVerticalDrag = FQuickMove = FCrsrTypes = FCrsrTitles = false;

  // SetBuffer also writes the margin into the data set, so both start at 0.
  SetBuffer(0);
  FZoom = TZoomHistory{};
  // The mouse modes follow the pointer without a button (read-out, cursor shapes).
  setMouseTracking(true);

  FCursorPen = TCanvasPen{};
  FQuickMove = FMagnifyer = false;
  FDisplaySmoothing = FDisplayCorrectionFactor = true;

  for (int n = 0; n < kFixedLabelBoxes; ++n) {
    auto box = std::make_unique<TMultiLabel>(this);
    box->hide();
    box->SetStyle(pbsDrag);
    box->SetTransparent(true);
    box->SetNumLabels(0);
    box->OnMouseEnter = [this](QObject* sender) { MouseEnterLabel(sender); };
    box->OnEndDrag = [this](QObject* sender, QObject* target, int x, int y) {
      LabelMoved(sender, target, x, y);
    };
    box->SetGraphIndex(InitialLabelGraph(n));
    FLabelBoxes.push_back(std::move(box));
  }

  FAreaArmed = FAreaActive = false;
  // Both area ends start at the most negative float, the marker for an end not yet placed.
  FAreaStart = FAreaEnd = kAreaUnset;
  FFocusBtn = std::make_unique<TPanelButton>(this);
  FFocusBtn->SetTransparent(true);
  FFocusBtn->setGeometry(0, 0, 1, 1);
  FFocusBtn->show();
  FMinZoomMult = 2.0f;
  FRegistry = std::make_unique<TRegistry>();
  // The arrow keys and the copy key act on the graph: it takes the focus by click and Tab.
  setFocusPolicy(Qt::StrongFocus);
}

TWPGraph::~TWPGraph() {
  // The registry values are written first, while the label boxes and colours are still intact.
  WriteRegistry();
  // The host's list keeps living: give it back its own selection handler and drop our hooks.
  if (FListView) {
    FListView->OnSelectItem = FOldSelectItem;
    FListView->OnKeyDown = nullptr;
    FListView->OnKeyUp = nullptr;
    FListView->OnMouseUp = nullptr;
    // The image list is detached only while it is still ours, so a host that has set its own list
    // keeps it.
    if (FListView->SmallImages() == FLVImages.get()) FListView->SetSmallImages(nullptr);
  }
  // The data set's callbacks capture this graph; clearing them keeps run events from reaching it
  // while its members are destroyed.
  if (FData) {
    FData->OnAddRun = nullptr;
    FData->OnClearRuns = nullptr;
  }
}

void TWPGraph::Loaded() {
  // A second call would take our own hooks for the host's handlers.
  if (!FLoading) return;
  FLoading = false;
  // The frame is inset one pixel on each side, e.g. {1, 1, 319, 319} for a 320-pixel square.
  FFrameRect = TRect{1, 1, width() - 1, height() - 1};
  setDefaultColors();
  CreateToolBoxes();
  // The registry is read only after the tool boxes exist.
  ReadRegistry();
  // The run icons are the graph's own: the label rows use them with or without a run list.
  FLVImages = std::make_unique<TImageList>();
  if (FListView) {
    // The host's handler is saved before ours replaces it; the destructor puts it back.
    FOldSelectItem = FListView->OnSelectItem;
    FListView->OnKeyDown = [this](QObject* sender, int key, Qt::KeyboardModifiers modifiers) {
      ListViewKeyDown(sender, key, modifiers);
    };
    FListView->OnKeyUp = [this](QObject* sender, int key, Qt::KeyboardModifiers modifiers) {
      ListViewKeyUp(sender, key, modifiers);
    };
    FListView->OnMouseUp = [this](QObject* sender, Qt::MouseButton button,
                                  Qt::KeyboardModifiers modifiers,
                                  QPoint pos) { ListViewMouseUp(sender, button, modifiers, pos); };
    FListView->OnSelectItem = [this](QObject* sender, int item, bool selected) {
      RunSelected(sender, item, selected);
    };
    FListView->SetSmallImages(FLVImages.get());
  }
  FData->CalcDataRanges();
}

void TWPGraph::HookData() {
  FData->OnAddRun = [this](TGphData& sender) { NewRun(sender); };
  FData->OnClearRuns = [this](TGphData& sender) { RunsCleared(sender); };
}

// Assigning FData frees the previous data set. The selection is reset because its entries named
// runs of the old set. The run count is capped at the colour slots, e.g. 15 runs give 12.
void TWPGraph::SetData(std::unique_ptr<TGphData> data) {
  if (!data) return;
  FData = std::move(data);
  HookData();
  FNumSelected = 0;
  FNumRuns = static_cast<int>(std::min<uint32_t>(FData->NumRuns(), kRunSlots));
}

void TWPGraph::SetRegistryRoot(const std::filesystem::path& root) {
  // The previous registry object is dropped; reading and writing go to the new root from then on.
  FRegistry = std::make_unique<TRegistry>(root);
}

void TWPGraph::RedrawUnlessLoading() {
  if (!FLoading) DrawGraph();
}

void TWPGraph::paintEvent(QPaintEvent*) {
  Paint();
}

void TWPGraph::resizeEvent(QResizeEvent* event) {
  // The base class handles the event first, so width() and height() already hold the new size when
  // WMSize redraws.
  QWidget::resizeEvent(event);
  WMSize();
}

void TWPGraph::WMSize() {
  if (FLoading) return;
  DrawGraph();
  RedrawQMBox();
}

// ---- Properties ----

void TWPGraph::SetNumGraphs(int n) {
  // For example, 5 becomes 3 and -1 becomes 0. A lower count first raises OnRequestPermissions,
  // while the old count is still in force.
  n = std::clamp(n, 0, kMaxGraphs);
  if (n == FNumGraphs) return;
  if (n < FNumGraphs) GetPermissions();
  FNumGraphs = n;
  DoLVIcons();
  update();
  RedrawQMBox();
  CalculateAxes(FBackBmp.Canvas());
}

float TWPGraph::GetRatio(int index) const {
  if (index < 0 || index >= kMaxGraphs) return 0;
  return FRatios.FGraphRatio[static_cast<size_t>(index)];
}

void TWPGraph::SetRatio(int index, float value) {
  // A ratio that is not a number would only be put aside again by the height division.
  if (index < 0 || index >= kMaxGraphs || !std::isfinite(value)) return;
  FRatios.FGraphRatio[static_cast<size_t>(index)] = value;
}

void TWPGraph::SetAutoScale(bool value) {
  if (value == FAutoScaling) return;
  FAutoScaling = value;
  // Switching AutoScaling on also forces SnapToScale on; switching it off leaves SnapToScale as it
  // is.
  if (value) SetSnapToScale(true);
  Raise(OnAutoScalingChange);
}

void TWPGraph::SetForceScl(bool value) {
  if (value == FForceScale) return;
  FForceScale = value;
  RedrawQMBox();
  Raise(OnForceScaleChange);
}

void TWPGraph::SetSnapToScale(bool value) {
  if (value == FSnapToScale) return;
  FSnapToScale = value;
  RedrawQMBox();
  Raise(OnSnapToScaleChange);
}

void TWPGraph::SetNegative(bool value) {
  if (value == FShowNegative) return;
  FShowNegative = value;
  // Every run in the data set is recomputed, including runs beyond the colour slots. Nothing is
  // redrawn here.
  for (uint32_t run = 0; run < FData->NumRuns(); ++run)
    FData->CalcRunRanges(run, value);
}

void TWPGraph::SetBuffer(int percent) {
  // The percent is stored without range checks, e.g. 10 becomes a 10.0f margin in the data set.
  FBuffer = percent;
  FData->FMarginPercent = static_cast<float>(percent);
}

void TWPGraph::SetShowShadow(bool value) {
  FShowShadow = value;
  RedrawUnlessLoading();
}

void TWPGraph::SetShowTickarks(bool value) {
  FShowTickarks = value;
  RedrawUnlessLoading();
}

void TWPGraph::SetShowGraphBmp(bool value) {
  FShowGraphBmp = value;
  RedrawUnlessLoading();
}

// Unlike the show setters, the colour setters call DrawGraph even while loading.
void TWPGraph::SetColorBackground(TColor color) {
  FColorBackground = color;
  DrawGraph();
}

void TWPGraph::SetColorFade(TColor color) {
  FColorFade = color;
  DrawGraph();
}

void TWPGraph::SetColorBorder(TColor color) {
  FColorBorder = color;
  // The control's own colour follows the border colour.
  FColor = color;
  DrawGraph();
}

void TWPGraph::SetColorShadow(TColor color) {
  FColorShadow = color;
  DrawGraph();
}

void TWPGraph::SetColorGrid(TColor color) {
  FColorGrid = color;
  DrawGraph();
}

void TWPGraph::SetColorFrame(TColor color) {
  FColorFrame = color;
  DrawGraph();
}

void TWPGraph::SetColorTickMarks(TColor color) {
  FColorTickMarks = color;
  DrawGraph();
}

void TWPGraph::SetColorGraph(TColor color) {
  FColorGraph = color;
  DrawGraph();
}

void TWPGraph::SetColorAxisLabel(TColor color) {
  FColorAxisLabel = color;
  // The axis button captions take this colour through their font.
  FAxisBtnFont.FColor = color;
  DrawGraph();
}

void TWPGraph::SetColorAxisScale(TColor color) {
  FColorAxisScale = color;
  // The scale numbers take this colour through the axis label font that CalculateAxes puts on the
  // canvas.
  FAxisLabelFont.FColor = color;
  DrawGraph();
}

void TWPGraph::SetColorMainTitle(TColor color) {
  FMainTitleFont.FColor = color;
  FColorMainTitle = color;
  DrawGraph();
}

void TWPGraph::SetColorSubTitle(TColor color) {
  FSubTitleFont.FColor = color;
  FColorSubTitle = color;
  DrawGraph();
}

void TWPGraph::SetColorBottomTitle(TColor color) {
  FBottomTitleFont.FColor = color;
  FColorBottomTitle = color;
  DrawGraph();
}

void TWPGraph::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  // Only the axis buttons are switched; the label boxes and tool windows are not touched.
  for (const auto& button : FAxisBtn)
    button->setEnabled(!value);
}

QString TWPGraph::GetIDLabel(int index) const {
  const auto found = FIDLabels.find(index);
  // The lookup does not insert, so asking for an unset index leaves the map unchanged and returns
  // an empty string.
  return found == FIDLabels.end() ? QString() : found->second;
}

TPanelButton* TWPGraph::AxisBtn(int axis) const {
  if (axis < 0 || axis >= kAxisCount) return nullptr;
  return FAxisBtn[static_cast<size_t>(axis)].get();
}

TMultiLabel* TWPGraph::LabelBox(int index) const {
  // The bound is the current box count, so custom boxes added after the fixed eight are reachable
  // too.
  if (index < 0 || index >= NumLabelBoxes()) return nullptr;
  return FLabelBoxes[static_cast<size_t>(index)].get();
}
