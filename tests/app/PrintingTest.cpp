// The printed pages: their layout as arithmetic, the run texts, and a PDF of the samples read
// back with pdftotext.

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include "AppFixture.h"
#include "GphData.h"
#include "Metafile.h"
#include "PrintLayout.h"
#include "PrintPages.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

TEST(PrintLayout, PagesAndGraphRectangle) {
  struct TCase {
    const char* FName;
    std::vector<TRunBlockHeights> FRuns;
    int FGraphWidth, FGraphHeight;
    int FGraphPage;
    TPrintRect FGraph;
    std::vector<std::pair<int, TPlacedBlock>> FSomeBlocks;  // index in Blocks, block
  };
  const std::vector<TRunBlockHeights> twelve(12, {60, 200, 15});
  const TCase cases[] = {
      {"no_runs", {}, 800, 600, 0, {0, 50, 1000, 750}, {}},
      {"one_run", {{60, 0, 15}}, 800, 600, 0, {0, 125, 1000, 750}, {{0, {0, false, 0, 50}}}},
      // Blocks that would pass the bottom margin go on at the top of the next page; the graph
      // takes a page of its own after text filling more than half a page.
      {"twelve_runs_long_notes",
       twelve,
       800,
       600,
       3,
       {0, 50, 1000, 750},
       {{8, {4, false, 0, 1150}},
        {9, {4, true, 1, 50}},
        {17, {8, true, 1, 1150}},
        {18, {9, false, 2, 50}},
        {23, {11, true, 2, 660}}}},
      // Taller than wide: the remaining height limits the graph, centred across the page.
      {"graph_taller_than_wide", {{60, 0, 15}}, 300, 900, 0, {296, 125, 408, 1224}, {}},
      {"graph_page_after_half", {{600, 0, 15}}, 800, 600, 1, {0, 50, 1000, 750}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FName);
    const TPrintLayout layout =
        LayoutPrintPages(1000, 1400, c.FRuns, c.FGraphWidth, c.FGraphHeight);
    EXPECT_EQ(layout.GraphPage, c.FGraphPage);
    EXPECT_EQ(layout.PageCount(), c.FGraphPage + 1);
    EXPECT_EQ(layout.Graph, c.FGraph);
    for (const auto& [index, block] : c.FSomeBlocks) {
      ASSERT_LT(static_cast<std::size_t>(index), layout.Blocks.size());
      EXPECT_EQ(layout.Blocks[static_cast<std::size_t>(index)], block) << "block " << index;
    }
    // Every block ends inside the page's margins.
    for (std::size_t i = 0; i < layout.Blocks.size(); ++i) {
      const TPlacedBlock& b = layout.Blocks[i];
      const TRunBlockHeights& h = c.FRuns[static_cast<std::size_t>(b.Run)];
      EXPECT_LE(b.Top + (b.Notes ? h.Notes : h.First), 1400 - 50) << "block " << i;
    }
  }
}

TEST(PrintTexts, BlocksOfARun) {
  TUnitTable units = BuildUnitSet(TUnitSet::SAE);
  BuildUnitTexts(units);
  TRunData run;
  run.FFileName = "pull.DRF";
  run.FTempDisplay = 77;
  run.FBaroDisplay = 29.92;
  run.FCF = 1.02;
  struct TCase {
    const char* FName;
    std::string FTitle, FType, FDate, FNotes;
    QString FFirst, FNotes2;
  };
  const QString conditions = "Run Conditions: 77.00 °F, 29.92 in-Hg, SAE: 1.02";
  const TCase cases[] = {
      {"no_title", "", "", "", "", "pull.DRF -  " + conditions, ""},
      {"title", "Baseline", "", "", "", "pull.DRF -  Baseline -  " + conditions, ""},
      {"type_date_notes", "", "WO", "1/2/2026", "one\r\ntwo",
       "pull.DRF -  " + conditions + "\nRun Type:  WO Date:  1/2/2026", "Notes\none\ntwo"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FName);
    run.FTitle = c.FTitle;
    run.FType = c.FType;
    run.FDateText = c.FDate;
    run.FNotes = c.FNotes;
    const TRunPrintTexts texts = RunPrintTexts(run, units, "SAE");
    EXPECT_EQ(texts.First, c.FFirst);
    EXPECT_EQ(texts.Notes, c.FNotes2);
  }
}

class PdfExportTest : public TAppTest {
 protected:
  void SetUp() override {
    TAppTest::SetUp();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty())
      GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
  }
  static QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  static int Pages(const QString& pdf) {
    const QString info = Run("pdfinfo", {pdf});
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
  }
};

TEST_F(PdfExportTest, SamplesGiveTheirNamesConditionsAndThePagesComputed) {
  const auto form = MakeForm(RunFiles(5));
  ASSERT_EQ(form->Data().NumRuns(), 5u);
  const QString pdf = RootText() + "/report.pdf";
  ASSERT_TRUE(form->ExportPdf(pdf));
  EXPECT_TRUE(FMessages.empty());
  const QString text = Run("pdftotext", {"-layout", pdf, "-"}).simplified();
  for (int r = 0; r < 5; ++r)
    EXPECT_TRUE(text.contains(QString("run%1.DRF").arg(r, 2, 10, QChar('0')))) << r;
  EXPECT_EQ(text.count(StrOf(kStrRunConditions) + ":"), 5);
  // The whole graph is on the paper: its title at the top and its X axis title at the bottom.
  EXPECT_TRUE(text.contains(StrOf(kStrMainTitle))) << text.toStdString();
  EXPECT_TRUE(text.contains("Speed (mph)")) << text.toStdString();

  // The same pages painted directly give the layout to compare the page count with.
  const QString again = RootText() + "/again.pdf";
  TPrintLayout layout;
  {
    QPdfWriter writer(again);
    writer.setResolution(600);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto picture = form->Controls().Graph->Metafile();
    ASSERT_TRUE(PaintPrintPages(writer, form->Data(), "SAE", *picture, &layout));
  }
  EXPECT_EQ(Pages(pdf), layout.PageCount());
  EXPECT_EQ(Pages(again), layout.PageCount());
}

TEST_F(PdfExportTest, LongNotesContinueOnTheNextPage) {
  const auto form = MakeForm(RunFiles(12));
  ASSERT_EQ(form->Data().NumRuns(), 12u);
  std::string notes;
  for (int line = 0; line < 12; ++line)
    notes += "Note line " + std::to_string(line) + " of a long description\r\n";
  for (uint32_t r = 0; r < 12; ++r)
    form->Data().Run(r)->FNotes = notes + "End of notes " + std::to_string(r);
  const QString pdf = RootText() + "/long.pdf";
  ASSERT_TRUE(form->ExportPdf(pdf));
  EXPECT_GE(Pages(pdf), 3);
  const QString text = Run("pdftotext", {pdf, "-"});
  // Every run's text reaches the paper, the last ones on later pages.
  for (int r = 0; r < 12; ++r)
    EXPECT_TRUE(text.contains(QString("End of notes %1").arg(r))) << r;
}

TEST_F(PdfExportTest, UnwritableFileIsReported) {
  const auto form = MakeForm(RunFiles(1));
  EXPECT_FALSE(form->ExportPdf(RootText() + "/missing/folder/report.pdf"));
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_TRUE(FMessages[0].Text.startsWith(StrOf(kStrPdfNotWritten)));
}

}  // namespace
