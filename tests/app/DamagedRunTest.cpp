// A run whose file fails its checksum loads as any other, and its row in the run list says so.

#include <QTreeWidgetItem>

#include <fstream>

#include "AppFixture.h"
#include "GphData.h"
#include "Language.h"
#include "MHRecords.h"
#include "RunListView.h"
#include "StringIds.h"

namespace {

class DamagedRunTest : public TAppTest {};

}  // namespace

TEST_F(DamagedRunTest, ChecksumMismatchIsMarkedOnItsRow) {
  const QStringList files = RunFiles(2);  // an MH703 run and an MH100 run
  // Flip one bit of the first run's stored checksum: the data stay as they were written.
  {
    std::fstream file(files[0].toStdString(), std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(kMH703ChecksumOffset);
    const char byte = static_cast<char>(file.get() ^ 1);
    file.seekp(kMH703ChecksumOffset);
    file.put(byte);
  }
  const auto form = MakeForm();
  form->LoadRun(files[0]);
  form->LoadRun(files[1]);
  ASSERT_EQ(form->Data().NumRuns(), 2u);
  EXPECT_TRUE(FMessages.empty());  // a warning, not a failed load
  const TRunListView& list = *form->Controls().ListView1;
  // The mark stays after the window rewrites the rows' captions.
  EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("(!) run00.DRF"));
  EXPECT_EQ(list.Caption(0), QStringLiteral("run00.DRF"));
  EXPECT_EQ(list.RowToolTip(0), QString::fromStdString(LangStr(kStrChecksumMismatchTip)));
  EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("run01.DRF"));
  EXPECT_TRUE(list.RowToolTip(1).isEmpty());
}

TEST_F(DamagedRunTest, LongTailIsMarkedOnItsRow) {
  const QStringList files = RunFiles(2);  // the second is an MH100 run
  {
    std::ofstream file(files[1].toStdString(), std::ios::binary | std::ios::app);
    file << std::string(1 << 20, 'j');
  }
  const auto form = MakeForm();
  form->LoadRun(files[1]);
  ASSERT_EQ(form->Data().NumRuns(), 1u);
  const TRunListView& list = *form->Controls().ListView1;
  EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("(!) run01.DRF"));
  EXPECT_EQ(list.RowToolTip(0), QString::fromStdString(LangStr(kStrTrailingDataTip)));
}
