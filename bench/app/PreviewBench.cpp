// The Open dialog's preview of the longest run a file can hold: loading it into the preview's
// own data set, computing it and drawing the small graph, as one selection change does. The
// target is 100 ms.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "FileOpenPreview.h"
#include "MaximalRun.h"

namespace {

void BM_PreviewMaximalRun(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tracewell-preview-" + std::to_string(getpid()) + ".DRF");
  WriteRunFile(MaximalMH703Run(), path);
  TFOpenPreviewForm preview(path.parent_path() / "no-units.cfg");
  preview.resize(354, 360);
  preview.show();
  QApplication::processEvents();
  const QString name = QString::fromStdString(path.string());
  for (auto _ : state) {
    const int status = preview.ShowPreview(name);
    if (status != 0) state.SkipWithError("the preview refused the run");
    benchmark::DoNotOptimize(preview.PreviewRun());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PreviewMaximalRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
