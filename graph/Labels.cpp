// The label boxes over the plots: one row per run with its maximum values, its conditions, its
// title or the areas under its curves, refilled at every redraw; a box dragged into another
// graph's band joins that graph.

#include <QFile>

#include <algorithm>

#include "Cp1252.h"
#include "LabelPlacement.h"
#include "LabelTexts.h"
#include "NumberFormat.h"
#include "WPGraph.h"

namespace {

constexpr int kMaxBox = 0;                      // boxes 0..2: maximum values of graph 0..2
constexpr int kConditionsBox = 3;               // run conditions
constexpr int kTitlesBox = 4;                   // run titles
constexpr int kAreaBox = 5;                     // boxes 5..7: areas of graph 0..2
// Boxes at this index and above come from AddLabel calls by the host and are filled only by the
// host's hook for label type 4.
constexpr int kCustomBoxes = kFixedLabelBoxes;  // added by the host

// A value of the channel table by axis button Tag; empty outside the table.
std::string EntryBytes(const std::vector<std::string>& texts, int entry) {
  return entry >= 0 && static_cast<size_t>(entry) < texts.size() ? texts[static_cast<size_t>(entry)]
                                                                 : std::string();
}

std::string FileNameUtf8(const TRunData& run) {
  // decodeName turns the stored 8-bit file name into Unicode, so non-ASCII names appear correctly
  // in the rows.
  return QFile::decodeName(QByteArray::fromStdString(run.FFileName)).toStdString();
}

QRect ToQRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// What a box's rows need while they are refilled: the label font and whether the box must
// arrange its rows again.
struct TRowFill {
  // This is a reference, so a TRowFill must not outlive the font it was built with; the callers
  // pass DrawLabels' local copy.
  const TFont& Font;
  // Starts from PrepareLabelRows' answer and decides whether PlaceLabelBox makes the box arrange
  // its rows again.
  bool Changed = false;

  // Shows `text` in the cell in the label font; a cell that was hidden or flattened for
  // another label type comes back at its text's size.
  void Text(TLabelCell* cell, const QString& text) {
    if (!cell) return;
    if (cell->Caption() != text) {
      cell->SetCaption(text);
      Changed = true;
    }
    const TFont& now = cell->Font();
    // Colour is left out of this comparison, so a colour set by Color survives later Text calls
    // unless the name, height or style differ; SetFont then replaces the colour as well, which is
    // why the area rows call Color after Text.
    if (now.FName != Font.FName || now.FHeight != Font.FHeight || now.FStyle != Font.FStyle) {
      cell->SetFont(Font);
      Changed = true;
    }
    cell->SetTransparent(true);
    // A cell hidden by Hide has zero width, and one flattened by Flatten has zero height;
    // AdjustBounds sizes it to its caption again.
    if (cell->isHidden() || cell->width() == 0 || cell->height() == 0) {
      cell->show();
      cell->AdjustBounds();
      Changed = true;
    }
  }
  // A cell that a label type does not use: hidden and no width.
  void Hide(TLabelCell* cell) {
    // A cell that is already hidden with no width leaves Changed alone, so redraws of an unchanged
    // box do not arrange its rows again.
    if (!cell || (cell->isHidden() && cell->width() == 0)) return;
    cell->hide();
    // Only the width is cleared, so the row keeps the height of its first cell.
    cell->resize(0, cell->height());
    Changed = true;
  }
  // A row without content takes no height.
  void Flatten(TLabelCell* cell) {
    if (!cell || cell->height() == 0) return;
    cell->resize(cell->width(), 0);
    Changed = true;
  }
  void Color(TLabelCell* cell, TColor color) {
    // A colour change never sets Changed, so it alone does not make the box arrange its rows
    // again.
    if (!cell || cell->Font().FColor == color) return;
    TFont font = cell->Font();
    font.FColor = color;
    cell->SetFont(font);
  }
};

// A box at its place in `area`, its rows arranged again when they changed, shown or hidden.
void PlaceLabelBox(TMultiLabel& box, bool changed, const TRect& area, bool shown) {
  box.SetRect(ToQRect(area));
  // A hidden box is not arranged, even when its rows changed.
  if (changed && shown) box.CheckLabels();
  box.setVisible(shown);
}

}  // namespace

void TWPGraph::SetLabelType(int type) {
  // Any type outside 0..5 becomes 0, and DrawLabels then hides all the fixed boxes.
  FLabelType = (type >= 0 && type <= 5) ? type : 0;
  RedrawUnlessLoading();
}

void TWPGraph::DrawLabels() {
  if (FData->NumRuns() == 0 || FLabelType == 0) {
    HideLabelBoxes(0, kFixedLabelBoxes);
    return;
  }
  // A copy, so that a change of the property in a handler cannot pull it away mid-way.
  const TFont font = FMultiLabelFont;
  // Type 1 is maximum values, 2 conditions, 3 titles, 4 the host's own boxes and 5 areas.
  switch (FLabelType) {
    case 1:
      DrawMaxLabels(font);
      break;
    case 2:
    case 3:
      DrawRunLabels(font);
      break;
    case 4:
      DrawCustomLabels();
      break;
    case 5:
      DrawAreaLabels(font);
      break;
    default:
      break;
  }
}

void TWPGraph::HideLabelBoxes(int from, int to) {
  const int boxes = NumLabelBoxes();
  // The range is clamped to the boxes that exist, so callers may pass any bounds.
  for (int i = std::max(from, 0); i < std::min(to, boxes); ++i)
    FLabelBoxes[static_cast<size_t>(i)]->hide();
}

bool TWPGraph::PrepareLabelRows(TMultiLabel& box) {
  // One row per run with the run's colour icon.
  bool changed = false;
  if (box.NumLabels() != FNumRuns) {
    box.SetNumLabels(FNumRuns);
    changed = true;
  }
  for (int j = 0; j < FNumRuns; ++j) {
    // Without an image list every icon is null, and rows whose icon is already null are skipped.
    const QImage* icon = FLVImages ? FLVImages->Image(j) : nullptr;
    const QImage* now = box.GetIconImage(j);
    if (!icon && !now) continue;
    if (icon && now && *icon == *now) continue;
    // Replacing one image with another only sets the new icon; Changed is set only when a row
    // gains or loses its icon.
    if (!icon != !now) changed = true;
    box.SetIconImage(icon, j);
  }
  return changed;
}

const TRect& TWPGraph::LabelArea(const TMultiLabel& box) const {
  const int g = box.GraphIndex();
  // An index outside 0..kMaxGraphs-1 falls back to the first plot.
  return FGraphRect[static_cast<size_t>(g >= 0 && g < kMaxGraphs ? g : 0)];
}

void TWPGraph::DrawMaxLabels(const TFont& font) {
  const int boxes = NumLabelBoxes();
  const std::string maxWord = GetGraphString(16).toStdString();
  for (int i = 0; i < FNumGraphs && kMaxBox + i < boxes; ++i) {
    TMultiLabel& box = *FLabelBoxes[static_cast<size_t>(kMaxBox + i)];
    TRowFill fill{font};
    fill.Changed = PrepareLabelRows(box);
    // Axis button 0 belongs to X, so graph i uses buttons 2i+1 and 2i+2 but shown slots 2i and
    // 2i+1; for i = 1 these are buttons 3 and 4 and slots 2 and 3.
    const int a = 2 * i + 1, b = 2 * i + 2;
    // These flags decide whether the box is shown, and any run whose channel on that side is
    // air/fuel or gear clears the flag for the whole box.
    bool hasLeft = FData->AxisInUse(a), hasRight = FData->AxisInUse(b);
    const int leftTag = FAxisBtn[static_cast<size_t>(a)]->Tag();
    const int rightTag = FAxisBtn[static_cast<size_t>(b)]->Tag();
    const std::string leftName = EntryBytes(FData->FChannelNames, leftTag);
    const std::string rightName = EntryBytes(FData->FChannelNames, rightTag);
    const bool leftKnown = leftTag >= 0 && static_cast<uint32_t>(leftTag) < FData->ChannelCount();
    const bool rightKnown =
        rightTag >= 0 && static_cast<uint32_t>(rightTag) < FData->ChannelCount();
    for (int j = 0; j < FNumRuns; ++j) {
      const TRunData* run = FData->Run(static_cast<uint32_t>(j));
      const TChannel* lc = run ? run->FShown[static_cast<size_t>(2 * i)] : nullptr;
      const TChannel* rc = run ? run->FShown[static_cast<size_t>(2 * i + 1)] : nullptr;
      // The whole air/fuel and gear channels have no maximum worth showing.
      if (lc && (lc->FID == ctAirFuel || lc->FID == ctGear)) {
        lc = nullptr;
        hasLeft = false;
      }
      if (rc && (rc->FID == ctAirFuel || rc->FID == ctGear)) {
        rc = nullptr;
        hasRight = false;
      }
      TLabelCell* cell0 = box.Label(j, 0);
      TLabelCell* cell1 = box.Label(j, 1);
      // A run with nothing to show on either side keeps its row, but with empty cells.
      if (!lc && !rc) {
        fill.Text(cell0, {});
        fill.Text(cell1, {});
        continue;
      }
      const std::string file = run ? FileNameUtf8(*run) : std::string();
      // Cleared first, so that a run with only a right channel has its text in the first cell and
      // an empty second cell.
      fill.Text(cell1, {});
      if (lc) {
        fill.Text(cell0, QString::fromStdString(
                             MaxLabelText(file, maxWord, leftName, lc->FYMax, run && leftKnown)));
        if (rc)
          fill.Text(cell1,
                    QString::fromStdString(MaxLabelRightText(maxWord, rightName, rc->FYMax)));
      } else {
        fill.Text(cell0, QString::fromStdString(
                             MaxLabelText(file, maxWord, rightName, rc->FYMax, run && rightKnown)));
      }
    }
    // The box is hidden when neither axis ends up with a channel worth a maximum.
    PlaceLabelBox(box, fill.Changed, LabelArea(box), hasLeft || hasRight);
  }
  // This hides every box after the shown maximum boxes, including the host's added boxes.
  HideLabelBoxes(FNumGraphs, boxes);
}

void TWPGraph::DrawRunLabels(const TFont& font) {
  const int boxes = NumLabelBoxes();
  const bool conditions = FLabelType == 2;
  const int shownBox = conditions ? kConditionsBox : kTitlesBox;
  // If the box does not exist, nothing is filled, and the hiding below still runs.
  if (shownBox < boxes) {
    TMultiLabel& box = *FLabelBoxes[static_cast<size_t>(shownBox)];
    TRowFill fill{font};
    fill.Changed = PrepareLabelRows(box);
    for (int j = 0; j < FNumRuns; ++j) {
      QString text;
      if (conditions) {
        text = GetConditionsString(j);
      } else if (const TRunData* run = FData->Run(static_cast<uint32_t>(j))) {
        text =
            QString::fromStdString(TitleLabelText(FileNameUtf8(*run), Cp1252ToUtf8(run->FTitle)));
      }
      fill.Text(box.Label(j, 0), text);
      // The second cell is hidden with zero width, so the one text takes the whole row.
      fill.Hide(box.Label(j, 1));
    }
    // This box always sits over the first plot, whatever its GraphIndex says.
    PlaceLabelBox(box, fill.Changed, FGraphRect[0], true);
  }
  HideLabelBoxes(0, shownBox);
  // Together with the line above, this hides every box except the shown one, including the host's
  // added boxes.
  HideLabelBoxes(shownBox + 1, boxes);
}

void TWPGraph::DrawCustomLabels() {
  // The hook fills the custom boxes first, and then each box is laid over its area.
  if (OnUpdateCustomLabels) OnUpdateCustomLabels(this);
  for (int i = kCustomBoxes; i < NumLabelBoxes(); ++i) {
    TMultiLabel& box = *FLabelBoxes[static_cast<size_t>(i)];
    const int g = box.GraphIndex();
    // A negative graph index spans the whole widget; LabelArea would otherwise map it to the first
    // plot.
    box.SetRect(g < 0 ? rect() : ToQRect(LabelArea(box)));
  }
  HideLabelBoxes(0, kFixedLabelBoxes);
}

void TWPGraph::DrawAreaLabels(const TFont& font) {
  const int boxes = NumLabelBoxes();
  const std::string areaWord = GetGraphString(17).toStdString();
  for (int i = 0; i < FNumGraphs && kAreaBox + i < boxes; ++i) {
    TMultiLabel& box = *FLabelBoxes[static_cast<size_t>(kAreaBox + i)];
    TRowFill fill{font};
    fill.Changed = PrepareLabelRows(box);
    const std::string leftName =
        EntryBytes(FData->FChannelNames, FAxisBtn[static_cast<size_t>(2 * i + 1)]->Tag());
    const std::string rightName =
        EntryBytes(FData->FChannelNames, FAxisBtn[static_cast<size_t>(2 * i + 2)]->Tag());
    // The X unit comes from axis button 0 and is the same for every graph's rows.
    const std::string xUnit = EntryBytes(FData->FChannelUnitNames, FAxisBtn[0]->Tag());
    const auto areaUnit = [&](int axis) {
      return AreaUnitText(
          EntryBytes(FData->FChannelUnitNames, FAxisBtn[static_cast<size_t>(axis)]->Tag()), xUnit);
    };
    const std::string leftUnit = areaUnit(2 * i + 1), rightUnit = areaUnit(2 * i + 2);
    for (int j = 0; j < FNumRuns; ++j) {
      const TRunData* run = FData->Run(static_cast<uint32_t>(j));
      const TChannel* lc = run ? run->FShown[static_cast<size_t>(2 * i)] : nullptr;
      const TChannel* rc = run ? run->FShown[static_cast<size_t>(2 * i + 1)] : nullptr;
      TLabelCell* cell0 = box.Label(j, 0);
      TLabelCell* cell1 = box.Label(j, 1);
      // Unlike the maximum rows, empty area rows are flattened to zero height, so the box holds
      // only the runs with areas.
      if (!lc && !rc) {
        fill.Flatten(cell0);
        fill.Flatten(cell1);
        continue;
      }
      // At least one shown channel exists here, so run is not null.
      const std::string file = FileNameUtf8(*run);
      const auto text = [&](const TChannel& c, const std::string& name, const std::string& unit) {
        return QString::fromStdString(AreaLabelText(file, areaWord, name, c.FArea, unit));
      };
      // Each cell takes the colour of the pen that draws its curve: pen 2i on the left, pen 2i+1
      // on the right.
      const TColor leftColor = run->FPens[static_cast<size_t>(2 * i)].FColor;
      const TColor rightColor = run->FPens[static_cast<size_t>(2 * i + 1)].FColor;
      if (lc) {
        fill.Text(cell0, text(*lc, leftName, leftUnit));
        fill.Color(cell0, leftColor);
        fill.Text(cell1, rc ? text(*rc, rightName, rightUnit) : QString());
        fill.Color(cell1, rightColor);
      } else {
        fill.Text(cell0, text(*rc, rightName, rightUnit));
        fill.Color(cell0, rightColor);
        fill.Text(cell1, {});
      }
    }
    // Area boxes are always shown, even when no run has an area.
    PlaceLabelBox(box, fill.Changed, LabelArea(box), true);
  }
  HideLabelBoxes(0, kAreaBox);
  // Area boxes beyond the shown graphs and all later boxes, the host's included, are hidden.
  HideLabelBoxes(kAreaBox + FNumGraphs, boxes);
}

void TWPGraph::LabelMoved(QObject* sender, QObject*, int, int) {
  TMultiLabel* box = nullptr;
  for (const auto& candidate : FLabelBoxes) {
    // Only boxes in FLabelBoxes are handled; any other sender is ignored.
    if (candidate.get() == sender) box = candidate.get();
  }
  if (!box) return;
  const int current = box->GraphIndex();
  const int y = box->y();
  // The band of each graph reaches down to its plot's bottom edge.
  const auto inBand = [&](int g) {
    switch (g) {
      case 0:
        // With plot bottoms at 200 and 400, a box at y = 250 falls in band 1 and a box at y = 450
        // in band 2.
        return y <= FGraphRect[0].Bottom;
      case 1:
        return FGraphRect[0].Bottom < y && y <= FGraphRect[1].Bottom;
      default:
        return y > FGraphRect[1].Bottom;
    }
  };
  // If no other graph's band holds the box, it stays with its current graph, clamped to a valid
  // index.
  int target = std::clamp(current, 0, kMaxGraphs - 1);
  for (int g = 0; g < FNumGraphs; ++g) {
    // The current graph is skipped, so while the box stays inside its own band, target stays
    // current.
    if (g != current && inBand(g)) {
      target = g;
      break;
    }
  }
  // The box comes to rest wholly inside its plot, so none of its rows is cut off.
  const TRect& plot = FGraphRect[static_cast<size_t>(target)];
  const TBoxPlace place = KeepBoxInside(box->x(), y, box->width(), box->height(), plot);
  // The box is clamped even when it stays in its graph, so a drag past an edge springs back
  // inside.
  if (place.Left != box->x() || place.Top != y) box->move(place.Left, place.Top);
  // A box that stays in its own graph keeps its stored percentages.
  if (target == current) return;
  box->SetGraphIndex(target);
  // Measured after the clamp, so the stored place is where the box rests; with Left 100, width 400
  // and x 200, this gives 25%.
  if (plot.Width() != 0) box->SetXPercent((box->x() - plot.Left) * 100.0f / plot.Width());
  if (plot.Height() != 0) box->SetYPercent((box->y() - plot.Top) * 100.0f / plot.Height());
  box->SetRect(ToQRect(plot));
}

void TWPGraph::MouseEnterLabel(QObject*) {
  // This acts only while a readout is up for a graph and coordinates are displayed; FMouseGraph =
  // -1 marks that no readout is shown.
  if (FMouseGraph < 0 || !FDisplayCoordinates) return;
  EraseReadout();
  FMouseGraph = -1;
}

TMultiLabel* TWPGraph::AddLabel() {
  // The vector owns the box through unique_ptr, so the returned pointer stays valid when the
  // vector grows.
  auto box = std::make_unique<TMultiLabel>(this);
  // The box starts hidden and appears only when a Draw pass or the host shows it.
  box->hide();
  box->SetStyle(pbsDrag);
  box->SetTransparent(true);
  box->OnMouseEnter = [this](QObject* sender) { MouseEnterLabel(sender); };
  FLabelBoxes.push_back(std::move(box));
  return FLabelBoxes.back().get();
}
