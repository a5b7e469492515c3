// The gear dialog's widgets: the groups are made when it shows, placed by LayoutGearDialog.

#include "GearSelector.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

#include "Cp1252.h"
#include "GearLayout.h"

namespace {

// The design size and the OK button's position hold only until FormShow sizes the form for its
// groups.
constexpr int kDesignWidth = 390;
constexpr int kDesignHeight = 159;
constexpr int kOkDesignLeft = 159;
constexpr int kOkDesignTop = 124;
// A compact group: its caption sits in the frame's top margin and the items use a small font,
// so that one segment's item fits the 32 pixels a segment is given.
constexpr int kCaptionZone = 13;
constexpr int kItemIndent = 6;
constexpr char kGroupStyle[] =
    "QGroupBox { font-size: 8pt; margin-top: 6px; padding-top: 0px; border: 1px solid palette(mid);"
    " border-radius: 2px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
    " padding: 0px 2px; }"
    "QRadioButton { font-size: 8pt; spacing: 4px; }";

}  // namespace

TGearSelector::TGearSelector(QWidget* parent)
    : QDialog(parent),
      FTitle(QStringLiteral("Select Gear Ratios")),
      FGearWord(QStringLiteral("Gear")),
      FRatioWord(QStringLiteral("Gear Ratio")),
      FDrumWord(QStringLiteral("Drum")) {
  setWindowTitle(QStringLiteral("Select gear ratios"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kDesignWidth, kDesignHeight);
  // The groups and items made later are children of the dialog, so they take this style, which
  // shrinks them to fit a segment's height.
  setStyleSheet(QString::fromLatin1(kGroupStyle));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setGeometry(kOkDesignLeft, kOkDesignTop, kGearOkWidth, kGearOkHeight);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TGearSelector::SetRuns(const std::vector<std::unique_ptr<TRunData>>* runs, int count) {
  FRuns = runs;
  // The count is clamped to the list's size, and a null list gives zero runs.
  FRunCount = runs ? std::clamp(count, 0, static_cast<int>(runs->size())) : 0;
}

void TGearSelector::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TGearSelector::FormShow() {
  // The groups are built only once. Both showEvent and a caller that drives the dialog without
  // exec may call this, and a second build would duplicate the groups.
  if (FBuilt) return;
  FBuilt = true;
  setWindowTitle(FTitle);

  // slotCount counts every X slot, null or not, and sets the form width. segments gets one entry
  // per non-null slot, in the same run-then-drum order as the loop below, so layout.Groups[n] is
  // the place of the n-th group built.
  int slotCount = 0;
  std::vector<int> segments;
  for (int i = 0; i < FRunCount; ++i) {
    const TRunData& run = *(*FRuns)[static_cast<size_t>(i)];
    slotCount += static_cast<int>(run.FXChannels.size());
    for (const TChannel* x : run.FXChannels) {
      // A channel without gears gets 0 segments, and so a group of height 0.
      if (x) segments.push_back(x->FGears ? static_cast<int>(x->FGears->Count()) : 0);
    }
  }
  const TGearDialogLayout layout = LayoutGearDialog(slotCount, segments);

  FGroups.assign(static_cast<size_t>(FRunCount), {});
  size_t n = 0;
  for (int i = 0; i < FRunCount; ++i) {
    const TRunData& run = *(*FRuns)[static_cast<size_t>(i)];
    const int drums = static_cast<int>(run.FXChannels.size());
    // Each run's row is sized to all of its X slots. A null slot keeps a TGroup without a box,
    // which Find reports as no group.
    FGroups[static_cast<size_t>(i)].resize(run.FXChannels.size());
    for (int j = 0; j < drums; ++j) {
      const TChannel* x = run.FXChannels[static_cast<size_t>(j)];
      if (!x) continue;
      const TGearGroupPlace& place = layout.Groups[n++];
      TGroup& group = FGroups[static_cast<size_t>(i)][static_cast<size_t>(j)];
      // File names are the system's bytes, titles Windows-1252: both joined as UTF-8.
      const QString caption = QString::fromStdString(GearGroupCaption(
          QFile::decodeName(QByteArray::fromStdString(run.FFileName)).toStdString(),
          Cp1252ToUtf8(run.FTitle), drums, j, FDrumWord.toStdString()));
      group.Box = new QGroupBox(caption, this);
      group.Box->setToolTip(caption);  // a long caption is cut off by the group's width
      group.Box->setGeometry(place.Left, place.Top, kGearGroupWidth, place.Height);
      const uint32_t count = x->FGears ? x->FGears->Count() : 0;
      // The items share the group's height below its caption, as the 32 pixels per segment
      // were laid out for.
      const int step = count > 0 ? (place.Height - kCaptionZone - 2) / static_cast<int>(count) : 0;
      for (uint32_t k = 0; k < count; ++k) {
        auto* item = new QRadioButton(
            QString::fromStdString(GearItemText(FGearWord.toStdString(), static_cast<int>(k),
                                                FRatioWord.toStdString(), x->FGears->FRatio[k])),
            group.Box);
        item->setGeometry(kItemIndent, kCaptionZone + static_cast<int>(k) * step,
                          kGearGroupWidth - kItemIndent - 2, step);
        group.Items.push_back(item);
      }
      // Made while the dialog shows: a child added to a visible window is not shown for it.
      group.Box->show();
      // The gear set's FSelected item is checked only when it indexes an existing item; otherwise
      // no item starts checked.
      const int selected = x->FGears ? x->FGears->FSelected : -1;
      if (selected >= 0 && static_cast<size_t>(selected) < group.Items.size())
        group.Items[static_cast<size_t>(selected)]->setChecked(true);
    }
  }

  // The form takes the planned size and the OK button its planned place, then the form is centred
  // on the primary screen's available area. Without a primary screen, the form's position stays as
  // it was.
  setFixedSize(layout.Width, layout.Height);
  OKBtn->move(layout.OkLeft, layout.Height - kGearOkBottomGap);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

const TGearSelector::TGroup* TGearSelector::Find(int run, int slot) const {
  if (run < 0 || static_cast<size_t>(run) >= FGroups.size()) return nullptr;
  const std::vector<TGroup>& groups = FGroups[static_cast<size_t>(run)];
  if (slot < 0 || static_cast<size_t>(slot) >= groups.size()) return nullptr;
  const TGroup& group = groups[static_cast<size_t>(slot)];
  // Both indices are bounds-checked, and a slot without a box gives null, so callers may ask about
  // any pair of indices.
  return group.Box ? &group : nullptr;
}

QGroupBox* TGearSelector::Group(int run, int slot) const {
  const TGroup* group = Find(run, slot);
  return group ? group->Box : nullptr;
}

int TGearSelector::ItemIndex(int run, int slot) const {
  const TGroup* group = Find(run, slot);
  if (!group) return -1;
  for (size_t k = 0; k < group->Items.size(); ++k) {
    // Radio buttons that share a parent are auto-exclusive in Qt, so at most one item of a group
    // is checked.
    if (group->Items[k]->isChecked()) return static_cast<int>(k);
  }
  return -1;
}

bool TGearSelector::SetItemIndex(int run, int slot, int index) {
  const TGroup* group = Find(run, slot);
  if (!group || index < 0 || static_cast<size_t>(index) >= group->Items.size()) return false;
  // Checking one item unchecks the group's other items through that exclusivity.
  group->Items[static_cast<size_t>(index)]->setChecked(true);
  return true;
}
