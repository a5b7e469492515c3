// Curves traced ahead: the pieces handed to the drawing pass are those of tracing each curve on
// its own, in the order the jobs came, and a job that is not the one expected gets none.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CurveBatch.h"
#include "CurvePieces.h"

namespace {

using tw_test::Pieces;

}  // namespace

TEST(CurveBatch, HandsOutThePiecesOfEachCurveInOrder) {
  std::vector<float> x;
  std::vector<std::vector<float>> ys(9);
  for (int i = 0; i < 5000; ++i) {
    x.push_back(0.1f * static_cast<float>(i));
    for (size_t c = 0; c < ys.size(); ++c)
      ys[c].push_back(50 + 40 * std::sin(0.002f * static_cast<float>(i * (c + 1))));
  }
  std::vector<TCurveJob> jobs;
  for (size_t c = 0; c < ys.size(); ++c) {
    TCurveJob job;
    job.X = x;
    job.Y = ys[c];
    job.First = static_cast<int64_t>(c);
    job.Last = 5000 - static_cast<int64_t>(c);
    job.Map.Height = 100;
    job.Map.YMin = static_cast<double>(c);
    job.CursorPlaced = c % 3 == 0;
    job.JoinRuns = c % 2 == 0;
    jobs.push_back(job);
  }
  TCurveBatch batch;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reuses the buffers
    SCOPED_TRACE(pass);
    batch.Begin();
    EXPECT_TRUE(batch.Collecting());
    for (const TCurveJob& job : jobs)
      batch.Add(job);
    batch.TraceAll();
    EXPECT_FALSE(batch.Collecting());
    for (const TCurveJob& job : jobs) {
      const TCurvePath* ahead = batch.Next(job);
      ASSERT_NE(ahead, nullptr);
      TTraceOptions options;
      options.CursorPlaced = job.CursorPlaced;
      options.JoinRuns = job.JoinRuns;
      TCurvePath alone;
      alone.Trace(job.X, job.Y, job.First, job.Last, job.Map, options);
      EXPECT_EQ(Pieces(*ahead), Pieces(alone));
    }
    EXPECT_EQ(batch.Next(jobs[0]), nullptr);  // all handed out
    batch.End();
  }
}

TEST(CurveBatch, AJobOutOfTurnOrOutsideAPassGetsNoPieces) {
  const std::vector<float> x = {0, 1, 2, 3, 4, 5}, y = {1, 2, 3, 4, 5, 6};
  TCurveJob first{x, y, 0, 6, {}, false, true};
  TCurveJob second = first;
  second.Map.YMin = 1;
  TCurveBatch batch;
  EXPECT_EQ(batch.Next(first), nullptr);  // no pass
  batch.Begin();
  batch.Add(first);
  batch.Add(second);
  EXPECT_EQ(batch.Next(first), nullptr);  // not traced yet
  batch.TraceAll();
  EXPECT_EQ(batch.Next(second), nullptr);  // out of turn
  EXPECT_NE(batch.Next(first), nullptr);
  EXPECT_NE(batch.Next(second), nullptr);
  batch.End();
  EXPECT_EQ(batch.Next(first), nullptr);
}
