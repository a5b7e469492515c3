#pragma once

// The curves of a plot traced ahead of drawing them: the pieces of every curve worked out
// together (on two threads where the machine has the cores), then drawn one after another in
// their order, so the picture is the one tracing each curve just before drawing it gives.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "CurvePath.h"

// What a curve is traced from.
struct TCurveJob {
  std::span<const float> X, Y;
  int64_t First = 0, Last = 0;
  TCurveMap Map;
  bool CursorPlaced = false;
  bool JoinRuns = true;
};

bool SameCurveJob(const TCurveJob& a, const TCurveJob& b);

class TCurveBatch {
 public:
  // Starts collecting the jobs of a drawing pass, in their order.
  void Begin();
  bool Collecting() const { return FState == stCollecting; }
  void Add(const TCurveJob& job);
  // Traces every job collected; the drawing pass takes them with Next.
  void TraceAll();
  // The pieces of the next job when it is `job`, else null (the caller traces it itself).
  const TCurvePath* Next(const TCurveJob& job);
  void End();

 private:
  enum TState { stIdle, stCollecting, stTraced };
  TState FState = stIdle;
  std::vector<TCurveJob> FJobs;
  std::vector<TCurvePath> FPaths;  // kept between passes, so their buffers stay grown
  size_t FNext = 0;
};
