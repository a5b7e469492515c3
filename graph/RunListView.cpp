/*
 * Builds the run list on QTreeWidget, with one top-level item per row and each row's facts kept as
 * data roles on column 0: icon index, sub-item count, caption without its mark, and the mark
 * itself. SetCaption and SetRowMark work together so that the shown text is mark plus caption,
 * while Caption() returns the caption alone. Selection-model changes become one OnSelectItem call
 * per row. Key and mouse events go out through the callbacks. Icons are looked up in a borrowed
 * TImageList when a row's index is set.
 */
#include "RunListView.h"

#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include <set>

namespace {

// Per-row data kept on the row's first column.
constexpr int kImageIndexRole = Qt::UserRole;
// Columns only grow to fit the widest row, so SubItem and SetSubItem check this per-row count, not
// columnCount().
constexpr int kSubItemCountRole = Qt::UserRole + 1;
// A row has no caption role until SetCaption runs, and Caption() then falls back to the shown
// text.
constexpr int kCaptionRole = Qt::UserRole + 2;  // the caption without the row's mark
constexpr int kMarkRole = Qt::UserRole + 3;

}  // namespace

int TImageList::Add(const QImage& image) {
  FImages.push_back(image.copy());
  return Count() - 1;
}

const QImage* TImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &FImages[static_cast<size_t>(index)];
}

TRunListView::TRunListView(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(6);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(16, 16));
  header()->setSectionsClickable(false);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TRunListView::SelectionChanged);
}

int TRunListView::AddItem(const QString& caption, const QStringList& subItems) {
  auto* item = new QTreeWidgetItem(this);
  // With 6 columns, a row with 5 sub-items leaves the count at 6, while one with 7 raises it to 8.
  if (columnCount() < subItems.size() + 1) setColumnCount(static_cast<int>(subItems.size()) + 1);
  item->setText(0, caption);
  for (int i = 0; i < subItems.size(); ++i)
    item->setText(i + 1, subItems[i]);
  // -1 means no icon until SetImageIndex gives one.
  item->setData(0, kImageIndexRole, -1);
  item->setData(0, kSubItemCountRole, static_cast<int>(subItems.size()));
  // The item was appended last, so this equals Count() - 1.
  return indexOfTopLevelItem(item);
}

void TRunListView::DeleteItem(int index) {
  if (index < 0 || index >= Count()) return;
  // Rows after `index` move up by one, so callers that keep row numbers must shift theirs.
  delete takeTopLevelItem(index);
}

void TRunListView::Clear() {
  clear();
}

QString TRunListView::Caption(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return {};
  const QVariant caption = item->data(0, kCaptionRole);
  return caption.isValid() ? caption.toString() : item->text(0);
}

QString TRunListView::SubItem(int row, int subItem) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  if (!item || subItem < 0 || subItem >= SubItemCount(row)) return {};
  return item->text(subItem + 1);
}

void TRunListView::SetCaption(int row, const QString& caption) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return;
  item->setData(0, kCaptionRole, caption);
  // Before the caption: a long name is cut at its end, the mark stays in sight.
  item->setText(0, item->data(0, kMarkRole).toString() + caption);
}

void TRunListView::SetSubItem(int row, int subItem, const QString& text) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (item && subItem >= 0 && subItem < SubItemCount(row)) item->setText(subItem + 1, text);
}

int TRunListView::SubItemCount(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->data(0, kSubItemCountRole).toInt() : 0;
}

bool TRunListView::IsItemSelected(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item && item->isSelected();
}

void TRunListView::SetRowMark(int row, const QString& mark, const QString& tip) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return;
  // This is read before the mark changes, so the old mark never ends up inside the caption. For
  // example, a row showing "(!) a.run" keeps "a.run" as its caption under any new mark.
  const QString caption = Caption(row);
  item->setData(0, kMarkRole, mark);
  SetCaption(row, caption);
  // Only the columns that exist now get the tip; columns added later by AddItem do not.
  for (int column = 0; column < columnCount(); ++column)
    item->setToolTip(column, tip);
}

QString TRunListView::RowMark(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->data(0, kMarkRole).toString() : QString();
}

QString TRunListView::RowToolTip(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->toolTip(0) : QString();
}

void TRunListView::SetImageIndex(int row, int imageIndex) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return;
  item->setData(0, kImageIndexRole, imageIndex);
  const QImage* image = FSmallImages ? FSmallImages->Image(imageIndex) : nullptr;
  // An index outside the list, or no list, shows no icon but still keeps the index. The icon is
  // not refreshed if the image list changes later.
  item->setIcon(0, image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
}

int TRunListView::ImageIndex(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->data(0, kImageIndexRole).toInt() : -1;
}

void TRunListView::SelectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
  if (!OnSelectItem) return;
  // One event per row, the rows that lost the selection first.
  const auto rows = [](const QItemSelection& selection) {
    std::set<int> result;
    for (const QModelIndex& index : selection.indexes())
      result.insert(index.row());
    return result;
  };
  for (int row : rows(deselected)) {
    // Checked again on each call, as a handler may clear the callback.
    if (OnSelectItem) OnSelectItem(this, row, false);
  }
  for (int row : rows(selected)) {
    if (OnSelectItem) OnSelectItem(this, row, true);
  }
}

void TRunListView::keyPressEvent(QKeyEvent* event) {
  // Key-down reaches the callback before the base handling moves the current row; key-up and
  // mouse-up reach theirs after it.
  if (OnKeyDown) OnKeyDown(this, event->key(), event->modifiers());
  QTreeWidget::keyPressEvent(event);
}

void TRunListView::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  if (OnKeyUp) OnKeyUp(this, event->key(), event->modifiers());
}

void TRunListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), event->position().toPoint());
}
