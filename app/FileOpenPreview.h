#pragma once

// The small graph of the Open dialog: its own graph control with its own data set, so that
// previewing a file never touches the runs loaded in the main window. It holds at most one run.

#include <QString>
#include <QWidget>

#include <filesystem>

class TRunData;
class TRunListView;
class TWPGraph;

class TFOpenPreviewForm : public QWidget {
 public:
  // `unitsFile` holds the selected units; the default units stand in when it cannot be read.
  TFOpenPreviewForm(const std::filesystem::path& unitsFile, QWidget* parent = nullptr);
  ~TFOpenPreviewForm() override;

  // Replaces the previewed run by the run file `fileName`; a folder, a file that is not a run
  // file or one that fails to load leaves the preview empty. Returns the load status (0 when
  // previewed; the checksum warning counts as previewed).
  int ShowPreview(const QString& fileName);
  // The previewed run, or null.
  const TRunData* PreviewRun() const;
  TWPGraph* WPGraph1 = nullptr;

 private:
  void WPGraph1RequestData();
  TRunListView* FList = nullptr;  // gives the graph's label rows their colour icons
};
