// Loading the largest run the viewer shows: an MH703 file whose channels have the full 16383
// points, with two rollers, engine speed and air/fuel. Target: under 5 ms per load.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GphData.h"
#include "MaximalRun.h"
#include "MemoryReuse.h"
#include "RunFile.h"

namespace {

// The run written once into the temporary folder, removed at exit.
class TMaximalRunFile {
 public:
  TMaximalRunFile()
      : FPath(std::filesystem::temp_directory_path() /
              ("tracewell-bench-" + std::to_string(getpid()) + ".DRF")) {
    WriteRunFile(MaximalMH703Run(), FPath);
  }
  ~TMaximalRunFile() {
    std::error_code ignored;
    std::filesystem::remove(FPath, ignored);
  }
  std::string Path() const { return FPath.string(); }
  std::size_t Size() const { return std::filesystem::file_size(FPath); }

 private:
  std::filesystem::path FPath;
};

void BM_LoadMaximalMH703(benchmark::State& state) {
  static const TMaximalRunFile file;
  KeepFreedMemoryForReuse();
  const TUnitTable units;
  for (auto _ : state) {
    TRunData run;
    const uint16_t code = LoadFileData(file.Path(), run, units);
    benchmark::DoNotOptimize(run.FDrums.data());
    if (code != 0 || run.FNumPoints != 16383 || run.FDrums.size() != 2) {
      state.SkipWithError("the synthesized run did not load as a maximal run");
      break;
    }
  }
  state.counters["file_kB"] = static_cast<double>(file.Size()) / 1024;
}
BENCHMARK(BM_LoadMaximalMH703)->Unit(benchmark::kMillisecond);

}  // namespace

// The run loaded twelve times in a row right after a data calculation over twelve such runs
// was freed, in a process tuned as the programs are: what a user sees when replacing a set of
// runs. Time per load.
void BM_LoadTwelveAfterCalculation(benchmark::State& state) {
  static const TMaximalRunFile file;
  KeepFreedMemoryForReuse();
  const TUnitTable units = BuildDefaultUnits();
  for (auto _ : state) {
    state.PauseTiming();
    {
      TGphData data;
      data.FUnits = units;
      data.FCFs = LoadCorrectionFactors();
      data.FCFIndex = 1;
      data.FSmoothing = 5;
      data.FXChannel = ctSpeed;
      data.FYChannel[0] = ctTotalPower;
      data.FYChannel[1] = ctTotalTorque;
      data.FYChannel[2] = ctRPM;
      data.FYChannel[3] = ctAirFuel;
      for (int r = 0; r < 12; ++r) {
        auto run = std::make_unique<TRunData>();
        LoadFileData(file.Path(), *run, units);
        data.AddRun(std::move(run));
      }
      benchmark::DoNotOptimize(data.CalculateData());
    }
    state.ResumeTiming();
    std::vector<std::unique_ptr<TRunData>> runs;
    for (int r = 0; r < 12; ++r) {
      runs.push_back(std::make_unique<TRunData>());
      if (LoadFileData(file.Path(), *runs.back(), units) != 0) {
        state.SkipWithError("the synthesized run did not load");
        break;
      }
    }
    state.PauseTiming();
    runs.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_LoadTwelveAfterCalculation)->Unit(benchmark::kMillisecond)->UseRealTime();
