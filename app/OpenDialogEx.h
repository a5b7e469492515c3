#pragma once

// The Open dialog: Qt's own file dialog (not the desktop's, so that it can be extended) with the
// preview graph of the selected run file on its right and the run's date, type, title and notes
// under the file list. A file that cannot be previewed shows the reason there instead.

#include <QFileDialog>

#include <filesystem>

class QLineEdit;
class QPlainTextEdit;
class TFOpenPreviewForm;

class TOpenDialogEx : public QFileDialog {
 public:
  TOpenDialogEx(QWidget* parent, const QString& caption, const QString& folder,
                const QString& filter, const std::filesystem::path& unitsFile);

  // The selection moved to `fileName`: preview it and fill the details.
  void UpdatePreview(const QString& fileName);

  TFOpenPreviewForm* Preview = nullptr;
  QLineEdit* DateEdit = nullptr;
  QLineEdit* TypeEdit = nullptr;
  QLineEdit* TitleEdit = nullptr;
  QPlainTextEdit* NotesMemo = nullptr;
};
