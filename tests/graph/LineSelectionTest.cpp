// Selecting plotted lines by the colour under a click: which line is found, and the pen widths
// that show the selection.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GraphControlFixture.h"

namespace {

using tw_test::GraphControlTest;

// A run with a power channel shown on each of the given Y axes (1..6).
std::unique_ptr<TRunData> ShownRun(const std::string& name, std::initializer_list<int> axes) {
  auto run = std::make_unique<TRunData>();
  run->FFileName = name;
  for (const int axis : axes) {
    TChannel& c = *run->FChannels[run->AddChannel(ctPower, 0, "Power")];
    c.FAxis = axis;
    run->FShown[static_cast<size_t>(axis - 1)] = &c;
  }
  return run;
}

class LineSelectionTest : public GraphControlTest {
 protected:
  // Three runs on graphs 1 and 2, left and right axes.
  void SetUp() override {
    GraphControlTest::SetUp();
    for (int r = 0; r < 3; ++r)
      AddRun(ShownRun("R" + std::to_string(r) + ".DRF", {1, 2, 3}));
  }
  TColor Color(int r, int axis) { return Pen(r, axis - 1).FColor; }
  std::vector<std::pair<int, int>> Selection() const {
    std::vector<std::pair<int, int>> lines;
    for (int k = 0; k < FGraph->NumSelected(); ++k)
      lines.emplace_back(FGraph->SelectedRun(k), FGraph->SelectedLine(k));
    return lines;
  }
  using Lines = std::vector<std::pair<int, int>>;
};

TEST_F(LineSelectionTest, TheLineIsFoundByColourInTheClickedGraph) {
  struct Case {
    const char* Name;
    int Run, Axis;  // whose colour is clicked
    int Graph;
    Lines Expected;  // empty: no line found
  };
  const Case cases[] = {
      {"left axis of graph 1", 1, 1, 1, {{1, 1}}},
      {"right axis of graph 1", 2, 2, 1, {{2, 2}}},
      {"graph 2's left axis", 0, 3, 2, {{0, 3}}},
      // Pens 0 and 2 share the slot's first colour: graph 1 finds axis 1, graph 2 axis 3.
      {"the same colour on graph 1", 0, 3, 1, {{0, 1}}},
      {"a colour graph 3 does not show", 0, 1, 3, {}},
      {"graph 0 does not exist", 0, 1, 0, {}},
      {"graph 4 does not exist", 0, 1, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    while (FGraph->NumSelected() > 0)
      FGraph->Unselect(0);
    EXPECT_EQ(FGraph->SelectLine(Color(c.Run, c.Axis), c.Graph), !c.Expected.empty());
    EXPECT_EQ(Selection(), c.Expected);
  }
}

TEST_F(LineSelectionTest, ALineDrawnInOneColourInTwoRunsIsFoundInTheFirst) {
  FGraph->SetDataPen(2, 0, TPen{Color(1, 1), psSolid, 1});
  EXPECT_TRUE(FGraph->SelectLine(Color(1, 1), 1));
  EXPECT_EQ(Selection(), (Lines{{1, 1}}));
}

TEST_F(LineSelectionTest, AColourOfNoLineChangesNothing) {
  ASSERT_TRUE(FGraph->SelectLine(Color(0, 1), 1));
  EXPECT_FALSE(FGraph->SelectLine(0x00123456, 1));
  EXPECT_FALSE(FGraph->CtrlSelectLine(0x00123456, 1));
  EXPECT_EQ(Selection(), (Lines{{0, 1}}));
  EXPECT_EQ(Pen(0, 0).FWidth, 2);
}

TEST_F(LineSelectionTest, AClickSelectsOneLineAndASecondClickUnselectsIt) {
  EXPECT_TRUE(FGraph->SelectLine(Color(0, 1), 1));
  EXPECT_EQ(Selection(), (Lines{{0, 1}}));
  EXPECT_EQ(Pen(0, 0).FWidth, 2);

  EXPECT_TRUE(FGraph->SelectLine(Color(1, 2), 1));  // another line takes over
  EXPECT_EQ(Selection(), (Lines{{1, 2}}));
  EXPECT_EQ(Pen(0, 0).FWidth, 1);
  EXPECT_EQ(Pen(1, 1).FWidth, 2);

  EXPECT_TRUE(FGraph->SelectLine(Color(1, 2), 1));  // the only selected line: unselected
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(Pen(1, 1).FWidth, 1);
}

TEST_F(LineSelectionTest, AClickOnOneOfSeveralSelectedLinesKeepsOnlyIt) {
  FGraph->CtrlSelectLine(Color(0, 1), 1);
  FGraph->CtrlSelectLine(Color(1, 1), 1);
  FGraph->CtrlSelectLine(Color(2, 3), 2);
  EXPECT_EQ(Selection(), (Lines{{0, 1}, {1, 1}, {2, 3}}));
  EXPECT_TRUE(FGraph->SelectLine(Color(1, 1), 1));
  EXPECT_EQ(Selection(), (Lines{{1, 1}}));
  EXPECT_EQ(Pen(0, 0).FWidth, 1);
  EXPECT_EQ(Pen(1, 0).FWidth, 2);
  EXPECT_EQ(Pen(2, 2).FWidth, 1);
}

TEST_F(LineSelectionTest, CtrlClickAddsAndRemovesLines) {
  EXPECT_TRUE(FGraph->CtrlSelectLine(Color(0, 1), 1));
  EXPECT_TRUE(FGraph->CtrlSelectLine(Color(1, 2), 1));
  EXPECT_TRUE(FGraph->CtrlSelectLine(Color(2, 3), 2));
  EXPECT_EQ(Selection(), (Lines{{0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(Pen(1, 1).FWidth, 2);
  EXPECT_TRUE(FGraph->CtrlSelectLine(Color(0, 1), 1));  // removed: the last entry moves up
  EXPECT_EQ(Selection(), (Lines{{2, 3}, {1, 2}}));
  EXPECT_EQ(Pen(0, 0).FWidth, 1);
}

TEST_F(LineSelectionTest, CtrlClickStopsAtTwentyLines) {
  // Seven more runs: 10 runs x 3 axes = 30 lines in all, each slot in its own colours.
  for (int r = 3; r < 10; ++r)
    AddRun(ShownRun("R" + std::to_string(r) + ".DRF", {1, 2, 3}));
  int added = 0;
  for (int r = 0; r < 10 && added < 21; ++r) {
    for (const int axis : {1, 2}) {
      ASSERT_TRUE(FGraph->CtrlSelectLine(Color(r, axis), 1));
      ++added;
    }
  }
  ASSERT_TRUE(FGraph->CtrlSelectLine(Color(0, 3), 2));  // the 21st line
  EXPECT_EQ(FGraph->NumSelected(), kMaxSelected);
  EXPECT_EQ(Pen(0, 2).FWidth, 1);
  EXPECT_EQ(Pen(9, 1).FWidth, 2);
}

}  // namespace
