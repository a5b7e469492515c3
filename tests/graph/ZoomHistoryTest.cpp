// The zoom history: recording views, stepping back and forth, dropping the oldest of six and
// discarding the redo entries.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ZoomHistory.h"

namespace {

// A view told apart by its number: X from v to v + 10, every Y axis likewise.
TAxisRanges View(int v) {
  TAxisRanges view;
  for (size_t a = 0; a < view.Min.size(); ++a) {
    view.Min[a] = static_cast<float>(v);
    view.Max[a] = static_cast<float>(v + 10);
  }
  return view;
}

struct THistoryCase {
  const char* Name;
  // Steps: "u<n>" records view n (compared on all axes), "h<n>" records view n with only axis 6
  // changed, compared on axes 0..2 (one graph), "b" Back, "f" Forward.
  const char* Steps;
  int Index;
  int Top;
  int Current;  // the view at the position, -1 for none
};

TEST(ZoomHistory, StepsThroughFiveViews) {
  const THistoryCase cases[] = {
      {"empty history steps nowhere", "b f", -1, -1, -1},
      {"first view is entry 0", "u1", 0, 0, 1},
      {"at entry 0 the same view is recorded again", "u1 u1", 1, 1, 1},
      {"past entry 0 the same view is not recorded", "u1 u2 u2", 1, 1, 2},
      {"axes of graphs not shown are not compared", "u1 u2 h2", 1, 1, 2},
      {"a sixth view drops the oldest", "u1 u2 u3 u4 u5 u6", 4, 4, 6},
      {"five unzooms stop at the oldest kept view", "u1 u2 u3 u4 u5 u6 b b b b b", 0, 4, 2},
      {"unzoom past the start stays at entry 0", "u1 u2 b b b", 0, 1, 1},
      {"rezoom at the top does nothing", "u1 u2 f", 1, 1, 2},
      {"rezoom after unzoom comes back", "u1 u2 u3 b b f", 1, 2, 2},
      {"a new view after unzoom discards the redo entries", "u1 u2 u3 b b u9 f", 1, 1, 9},
      {"an unzoomed view recorded again is a new entry", "u1 u2 b u1", 1, 1, 1},
  };
  for (const THistoryCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TZoomHistory history;
    std::istringstream steps(c.Steps);
    std::string step;
    while (steps >> step) {
      if (step[0] == 'u') {
        history.Update(View(std::stoi(step.substr(1))), 6);
      } else if (step[0] == 'h') {
        TAxisRanges view = View(std::stoi(step.substr(1)));
        view.Max[6] += 5;
        history.Update(view, 2);
      } else if (step == "b") {
        history.Back();
      } else {
        history.Forward();
      }
    }
    EXPECT_EQ(history.Index(), c.Index);
    EXPECT_EQ(history.Top(), c.Top);
    const TAxisRanges* current = history.Current();
    if (c.Current < 0) {
      EXPECT_EQ(current, nullptr);
    } else {
      ASSERT_NE(current, nullptr);
      EXPECT_EQ(current->Min[0], static_cast<float>(c.Current));
    }
  }
}

TEST(ZoomHistory, BackAndForwardReturnTheEntrySteppedTo) {
  TZoomHistory history;
  history.Update(View(1), 6);
  history.Update(View(2), 6);
  const TAxisRanges* back = history.Back();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, View(1));
  EXPECT_EQ(history.Back(), nullptr);
  const TAxisRanges* forward = history.Forward();
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(*forward, View(2));
  EXPECT_EQ(history.Forward(), nullptr);
}

}  // namespace
