// The gear dialog built from runs, and the check that shows it and collects the choice; the
// dialog is run by a hook instead of its modal loop.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <stdexcept>
#include <vector>

#include "GearCheck.h"
#include "GearSelector.h"

namespace {

// A run whose drums have X channels with the given gear ratios (an empty list: no channel).
std::unique_ptr<TRunData> GearRun(const std::string& name,
                                  const std::vector<std::vector<float>>& drums, int selected = 0) {
  // The run owns its channels; FXChannels holds pointers into FChannels, one entry per drum, in
  // the order given.
  auto run = std::make_unique<TRunData>();
  run->FFileName = name;
  run->FTitle = "Pull";
  for (const auto& ratios : drums) {
    if (ratios.empty()) {
      // A null entry stands for a drum without an X channel.
      run->FXChannels.push_back(nullptr);
      continue;
    }
    TChannel& x = *run->FChannels[run->AddChannel(ctRPM, 0, "RPM")];
    run->ResetGears(x, static_cast<uint32_t>(ratios.size()));
    x.FGears->FRatio = ratios;
    // Every drum of the run starts with the same selected segment.
    x.FGears->FSelected = selected;
    run->FXChannels.push_back(&x);
  }
  return run;
}

// Texts come in findChildren order, which the expectations below take as the segment order.
std::vector<QString> ItemTexts(const QGroupBox* box) {
  std::vector<QString> texts;
  for (const QRadioButton* item : box->findChildren<QRadioButton*>())
    texts.push_back(item->text());
  return texts;
}

// The fixture owns the runs, so they outlive each dialog or check given a pointer to FRuns.
class GearDialogTest : public ::testing::Test {
 protected:
  std::vector<std::unique_ptr<TRunData>> FRuns;
};

TEST_F(GearDialogTest, OneGroupPerRunAndDrumWithItsSegments) {
  FRuns.push_back(GearRun("ONE.DRF", {{52.345f, 40.0f}}, 1));
  FRuns.push_back(GearRun("AWD.DRF", {{3.1f, 2.2f, 1.5f, 1.1f}, {3.2f, 2.3f}}));
  FRuns.push_back(GearRun("GAP.DRF", {{}, {4.0f, 3.0f}}));
  TGearSelector dialog;
  dialog.SetRuns(&FRuns, 3);
  dialog.FormShow();

  // The three runs have five drums in all (1+2+2), which stays within the narrow form's six.
  EXPECT_EQ(dialog.width(), 210);  // five drums
  ASSERT_NE(dialog.Group(0, 0), nullptr);
  EXPECT_EQ(dialog.Group(0, 0)->title(), "ONE.DRF: Pull");
  EXPECT_EQ(ItemTexts(dialog.Group(0, 0)),
            (std::vector<QString>{"Gear 1: Gear Ratio = 52.35", "Gear 2: Gear Ratio = 40.00"}));
  // GearRun was given selected=1 for this run.
  EXPECT_EQ(dialog.ItemIndex(0, 0), 1);  // the segment shown now
  EXPECT_EQ(dialog.Group(0, 0)->height(), 64);

  EXPECT_EQ(dialog.Group(1, 0)->title(), "AWD.DRF - Drum 1: Pull");
  EXPECT_EQ(dialog.Group(1, 1)->title(), "AWD.DRF - Drum 2: Pull");
  EXPECT_EQ(dialog.Group(1, 0)->height(), 128);
  // The group's top is 82, which is 10 plus ONE.DRF's 64-high group plus 8.
  EXPECT_EQ(dialog.Group(1, 0)->geometry().topLeft(), QPoint(10, 82));

  EXPECT_EQ(dialog.Group(2, 0), nullptr);  // a drum without an X channel gets no group
  EXPECT_EQ(dialog.Group(2, 1)->title(), "GAP.DRF - Drum 2: Pull");
  // A missing group reads as index -1, and run 7 lies beyond the list, so it has no group.
  EXPECT_EQ(dialog.ItemIndex(2, 0), -1);
  EXPECT_EQ(dialog.Group(7, 0), nullptr);
  // The group has segments 0 and 1 only, so index 2 is refused.
  EXPECT_FALSE(dialog.SetItemIndex(0, 0, 2));

  // The OK button stays centred at its distance from the bottom edge.
  EXPECT_EQ(dialog.OKBtn->geometry(), QRect(68, dialog.height() - 35, 75, 25));
}

// Groups are built only when the dialog shows: they are null after SetRuns and present after
// show(). WA_DontShowOnScreen lets them become visible without appearing on screen.
TEST_F(GearDialogTest, TheGroupsAreMadeAndShownWhenTheDialogShows) {
  FRuns.push_back(GearRun("ONE.DRF", {{5, 4}}));
  TGearSelector dialog;
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  dialog.SetRuns(&FRuns, 1);
  EXPECT_EQ(dialog.Group(0, 0), nullptr);
  dialog.show();
  ASSERT_NE(dialog.Group(0, 0), nullptr);
  EXPECT_TRUE(dialog.Group(0, 0)->isVisible());
  for (const QRadioButton* item : dialog.Group(0, 0)->findChildren<QRadioButton*>())
    EXPECT_TRUE(item->isVisible());
  EXPECT_EQ(dialog.width(), 210);
  dialog.hide();
}

TEST_F(GearDialogTest, SevenDrumsMakeTheWideFormWithTwoColumns) {
  for (int r = 0; r < 7; ++r)
    FRuns.push_back(GearRun("R" + std::to_string(r) + ".DRF", {{2, 1}}));
  TGearSelector dialog;
  dialog.SetRuns(&FRuns, 7);
  dialog.FormShow();
  EXPECT_EQ(dialog.width(), 400);
  // Run 3 is the fourth and last group of column 1; run 4 opens column 2 at (200, 10).
  EXPECT_EQ(dialog.Group(3, 0)->x(), 10);
  EXPECT_EQ(dialog.Group(4, 0)->geometry().topLeft(), QPoint(200, 10));
}

TEST_F(GearDialogTest, ExecuteCollectsTheChoiceOnOkOnly) {
  FRuns.push_back(GearRun("ONE.DRF", {{5, 4}}));
  FRuns.push_back(GearRun("AWD.DRF", {{3, 2, 1}, {}}));
  struct Case {
    const char* Name;
    int Result;
    bool Confirmed;
    std::vector<std::vector<int>> Choice;
  };
  const Case cases[] = {
      {"OK", QDialog::Accepted, true, {{1}, {2, 0}}},
      {"closed without OK", QDialog::Rejected, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGearCheck check;
    check.FRunList = &FRuns;
    check.FRunCount = 2;
    // The hook takes the place of the modal loop. It picks segment 1 for ONE.DRF and segment 2 for
    // AWD.DRF's first drum, then closes with the case's result.
    check.FRunModal = [&](TGearSelector& dialog) {
      EXPECT_TRUE(dialog.SetItemIndex(0, 0, 1));
      EXPECT_TRUE(dialog.SetItemIndex(1, 0, 2));
      return c.Result;
    };
    // On OK the choice holds one entry per drum of each run; AWD.DRF's drum without a channel
    // gives 0. On close it stays empty and Execute returns false.
    EXPECT_EQ(check.Execute(), c.Confirmed);
    EXPECT_EQ(check.FChoice, c.Choice);
  }
}

TEST_F(GearDialogTest, TheCheckGivesItsFiveTextsToTheDialog) {
  FRuns.push_back(GearRun("AWD.DRF", {{3, 2}, {2, 1}}));
  struct Case {
    const char* Name;
    QStringList Texts;
    QString Title, Ok, Caption, Item;
  };
  // The five texts, as the expectations read, go in this order: title, item word, ratio word, drum
  // word, OK text. A list of any other length leaves the dialog's own English texts.
  const Case cases[] = {
      {"five texts",
       {"Scegli", "Marcia", "Rapporto", "Rullo", "Va bene"},
       "Scegli",
       "Va bene",
       "AWD.DRF - Rullo 1: Pull",
       "Marcia 1: Rapporto = 3.00"},
      {"another count: the dialog's own",
       {"Scegli", "Marcia"},
       "Select Gear Ratios",
       "OK",
       "AWD.DRF - Drum 1: Pull",
       "Gear 1: Gear Ratio = 3.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGearCheck check;
    check.FRunList = &FRuns;
    check.FRunCount = 1;
    check.FTexts = c.Texts;
    check.FRunModal = [&](TGearSelector& dialog) {
      EXPECT_EQ(dialog.windowTitle(), c.Title);
      EXPECT_EQ(dialog.OKBtn->text(), c.Ok);
      EXPECT_EQ(dialog.Group(0, 0)->title(), c.Caption);
      EXPECT_EQ(ItemTexts(dialog.Group(0, 0)).front(), c.Item);
      // Rejected is returned because only the texts given to the dialog are checked here.
      return int{QDialog::Rejected};
    };
    check.Execute();
  }
}

TEST_F(GearDialogTest, BadInputGivesAnEmptyChoiceOrFalse) {
  FRuns.push_back(GearRun("ONE.DRF", {{5, 4}}));
  TGearCheck check;
  check.FRunModal = [](TGearSelector&) { return int{QDialog::Accepted}; };
  // With no run list the check still succeeds, but with nothing to choose.
  EXPECT_TRUE(check.Execute());  // no run list
  EXPECT_TRUE(check.FChoice.empty());

  check.FRunList = &FRuns;
  // A count beyond the list is cut to the runs it holds, so only ONE.DRF's drum appears, at
  // segment 0.
  check.FRunCount = 40;  // more than the list holds
  EXPECT_TRUE(check.Execute());
  EXPECT_EQ(check.FChoice, (std::vector<std::vector<int>>{{0}}));

  // An exception from the dialog hook makes Execute return false.
  check.FRunModal = [](TGearSelector&) -> int { throw std::runtime_error("dialog failed"); };
  EXPECT_FALSE(check.Execute());
}

}  // namespace
