/*
 * Traces a drawing pass's curves ahead of drawing, then hands the paths back in collected order.
 * Calls go Begin, Add, TraceAll, then Next for each job, then End; Next returns a path only after
 * TraceAll, and only while jobs are asked for in collected order.
 */
#include "CurveBatch.h"

#include <atomic>
#include <exception>
#include <thread>

// Spans match by buffer address and length, not by contents, so equal data held in another buffer
// is a different job.
bool SameCurveJob(const TCurveJob& a, const TCurveJob& b) {
  const TCurveMap &m = a.Map, &n = b.Map;
  return a.X.data() == b.X.data() && a.X.size() == b.X.size() && a.Y.data() == b.Y.data() &&
         a.Y.size() == b.Y.size() && a.First == b.First && a.Last == b.Last && m.XMin == n.XMin &&
         m.XPixPerUnit == n.XPixPerUnit && m.XOffset == n.XOffset && m.YMin == n.YMin &&
         m.YPixPerUnit == n.YPixPerUnit && m.Height == n.Height &&
         a.CursorPlaced == b.CursorPlaced && a.JoinRuns == b.JoinRuns;
}

void TCurveBatch::Begin() {
  FJobs.clear();
  FNext = 0;
  FState = stCollecting;
}

void TCurveBatch::Add(const TCurveJob& job) {
  if (FState == stCollecting) FJobs.push_back(job);
}

void TCurveBatch::TraceAll() {
  if (FState != stCollecting) return;
  // Grown before the threads start, since a resize during tracing would move paths that another
  // thread writes; the atomic counter hands each index to exactly one thread.
  if (FPaths.size() < FJobs.size()) FPaths.resize(FJobs.size());
  // Each thread takes the next job not yet taken, so long and short curves even out.
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < FJobs.size(); i = next++) {
      const TCurveJob& job = FJobs[i];
      TTraceOptions options;
      options.CursorPlaced = job.CursorPlaced;
      options.JoinRuns = job.JoinRuns;
      FPaths[i].Trace(job.X, job.Y, job.First, job.Last, job.Map, options);
    }
  };
  if (FJobs.size() >= 2 && std::thread::hardware_concurrency() >= 2) {
    std::exception_ptr failed;
    std::thread helper([&] {
      try {
        work();
      } catch (...) {
        failed = std::current_exception();
      }
    });
    try {
      work();
    } catch (...) {
      // The helper is joined before rethrowing, because destroying a joinable std::thread
      // terminates the program.
      helper.join();
      throw;
    }
    helper.join();
    if (failed) std::rethrow_exception(failed);
  } else {
    work();
  }
  FNext = 0;
  FState = stTraced;
}

const TCurvePath* TCurveBatch::Next(const TCurveJob& job) {
  if (FState != stTraced || FNext >= FJobs.size() || !SameCurveJob(FJobs[FNext], job))
    return nullptr;
  return &FPaths[FNext++];
}

void TCurveBatch::End() {
  FState = stIdle;
  FJobs.clear();
}
