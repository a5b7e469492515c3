// The Open dialog's preview of the longest run a file can hold: loading it into the preview's
// own data set, computing it and drawing the small graph, as one selection change does. The
// target is 100 ms.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "FileOpenPreview.h"
#include "RunSynth.h"

namespace {

// Drum words with a slow swing of the period, as a real pull has.
std::vector<uint32_t> SwingingPulses(uint64_t period, uint64_t swing) {
  constexpr std::size_t kMaxSamples = 65535;
  std::vector<uint64_t> counts(kMaxSamples);
  uint64_t count = 1000;
  for (std::size_t i = 0; i < kMaxSamples; ++i) {
    counts[i] = count;
    count += period + (i / 100 % 2 ? swing : 0);
  }
  return PulseWords(counts);
}

// 65535 drum pulses at about 200 per second: 16383 points of 0.02 s, two rollers, engine speed
// and air/fuel.
TSynthRun MaximalRun() {
  TSynthRun run;
  run.FVariant = TSynthVariant::MH703;
  run.FTitle = "Longest run";
  run.FType = "DYN";
  for (int32_t serial : {1101, 1102}) {
    TSynthDrum drum;
    drum.FBlock.FSerial = serial;
    drum.FIntervals = SwingingPulses(4990, 20);
    run.FRecords.push_back(drum);
  }
  TSynthEngine engine;
  engine.FCrankAngle = 180;
  engine.FCycles = 2;
  engine.FIntervals = SwingingPulses(4990, 15);
  run.FRecords.push_back(engine);
  TSynthAnalog airFuel;
  for (std::size_t i = 0; i < 16384; ++i)
    airFuel.FSamples.push_back(static_cast<uint16_t>(1800 + i % 97));
  run.FRecords.push_back(airFuel);
  return run;
}

void BM_PreviewMaximalRun(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tracewell-preview-" + std::to_string(getpid()) + ".DRF");
  WriteRunFile(MaximalRun(), path);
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
