/*
 * Extends Qt's own file dialog with a details area below the file list and a run preview on the
 * right. The constructor appends a grid of read-only fields under the dialog's grid layout and
 * adds the preview form as a new column spanning every row. Each change of the current entry calls
 * UpdatePreview. UpdatePreview asks the preview form to load the file, clears the fields, and then
 * fills them from the run the form holds, or puts the loading status in the notes box.
 */
#include "OpenDialogEx.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include "FileOpenPreview.h"
#include "LangText.h"
#include "Language.h"
#include "RunTexts.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

// The details only display the highlighted file, so every line field is created read-only.
QLineEdit* ReadOnlyEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

TOpenDialogEx::TOpenDialogEx(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& filter, const std::filesystem::path& unitsFile)
    : QFileDialog(parent, caption, folder, filter) {
  // The widget layout below exists only in Qt's own dialog; a native dialog has no grid layout to
  // extend.
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFiles);
  setAcceptMode(QFileDialog::AcceptOpen);
  setViewMode(QFileDialog::Detail);

  auto* details = new QWidget(this);
  auto* grid = new QGridLayout(details);
  grid->setContentsMargins(0, 0, 0, 0);
  // This label keeps its English text in every language.
  grid->addWidget(new QLabel(QStringLiteral("Date and Time Created:"), details), 0, 0);
  DateEdit = ReadOnlyEdit(details);
  grid->addWidget(DateEdit, 0, 1, 1, 3);
  grid->addWidget(new QLabel(LangText(kStrOpenRunType) + QStringLiteral(": "), details), 1, 0);
  TypeEdit = ReadOnlyEdit(details);
  TypeEdit->setMaximumWidth(60);
  grid->addWidget(TypeEdit, 1, 1);
  grid->addWidget(new QLabel(LangText(kStrOpenTitle) + QStringLiteral(": "), details), 1, 2);
  TitleEdit = ReadOnlyEdit(details);
  grid->addWidget(TitleEdit, 1, 3);
  grid->addWidget(new QLabel(LangText(kStrNotes) + QStringLiteral(": "), details), 2, 0,
                  Qt::AlignTop);
  NotesMemo = new QPlainTextEdit(details);
  NotesMemo->setReadOnly(true);
  NotesMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  NotesMemo->setMaximumHeight(90);
  grid->addWidget(NotesMemo, 2, 1, 1, 3);

  Preview = new TFOpenPreviewForm(unitsFile, this);
  // The details take a new row under every existing row and span all columns; the preview takes a
  // new column spanning those rows plus the details row. If the dialog's layout is not a grid,
  // neither widget is added to it.
  if (auto* layout = qobject_cast<QGridLayout*>(this->layout())) {
    const int rows = layout->rowCount(), columns = layout->columnCount();
    layout->addWidget(details, rows, 0, 1, columns);
    layout->addWidget(Preview, 0, columns, rows + 1, 1);
  }
  // currentChanged fires as the highlight moves, before any file is accepted, so the preview
  // follows the selection.
  connect(this, &QFileDialog::currentChanged, this,
          [this](const QString& path) { UpdatePreview(path); });
  // The file list's size, type and date columns as wide as their texts, so none is cut off.
  if (auto* view = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = view->header();
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  resize(1200, 640);
}

void TOpenDialogEx::UpdatePreview(const QString& fileName) {
  const int status = Preview->ShowPreview(fileName);
  // Clearing after ShowPreview and before filling means a file that fails to load never keeps the
  // previous file's details.
  DateEdit->clear();
  TypeEdit->clear();
  TitleEdit->clear();
  NotesMemo->clear();
  if (const TRunData* run = Preview->PreviewRun()) {
    DateEdit->setText(RunDateText(*run));
    TypeEdit->setText(RunTypeText(*run));
    TitleEdit->setText(RunTitleText(*run));
    NotesMemo->setPlainText(RunNotesText(*run));
  } else if (status != 0 && QFileInfo(fileName).isFile()) {
    // Why nothing is previewed, with the code the window would report on loading.
    QString reason = LangText(kStrErrorLoading) + QStringLiteral(": ") + QString::number(status);
    // Any CRLF pairs in the localized text become single '\n' breaks for the plain-text box.
    reason.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    NotesMemo->setPlainText(reason);
  }
}
