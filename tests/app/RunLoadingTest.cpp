// Runs entering the window: LoadRun and its limit, drops, the command line, the Open command,
// the hand-off from a later start; and leaving it: remove all and remove selected.

#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextEdit>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "Color.h"
#include "PanelButton.h"
#include "Registry.h"
#include "RunListView.h"
#include "RunTexts.h"
#include "SingleInstance.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

// Fixture for runs entering and leaving the window, built on TAppTest, which supplies MakeForm,
// RunFiles, WriteFile, SpinUntil, the test's store root and the FMessages record of shown
// messages; the two helpers below turn the run list into strings so that both which runs are
// listed and their order can be compared.
class RunLoadingTest : public TAppTest {
 protected:
  // Reads ListView1 row by row from the top, so two forms with the same runs in a different order
  // give different lists.
  static QStringList Captions(const TFormMain& form) {
    QStringList captions;
    const TRunListView& list = *form.Controls().ListView1;
    for (int row = 0; row < list.Count(); ++row)
      captions.append(list.Caption(row));
    return captions;
  }
  // Drops the folder part, because list captions show only the file name while RunFiles returns
  // full paths.
  static QString NameOf(const QString& path) { return QFileInfo(path).fileName(); }
};

// Thirteen files are loaded one at a time; the data and the list both stop at twelve.
TEST_F(RunLoadingTest, LoadRunFillsRowsAndRecentListsUpToTwelve) {
  const QStringList files = RunFiles(13);
  const auto form = MakeForm();
  for (const QString& file : files)
    form->LoadRun(file);
  EXPECT_EQ(form->Data().NumRuns(), 12u);
  ASSERT_EQ(form->Controls().ListView1->Count(), 12);
  // At the limit the thirteenth loads nothing and says nothing.
  EXPECT_TRUE(FMessages.empty());
  const TRunListView& list = *form->Controls().ListView1;
  for (int row = 0; row < 12; ++row) {
    // Row n of the list and run n of the data are the same run, so the list keeps load order.
    const TRunData& run = *form->Data().Run(static_cast<uint32_t>(row));
    EXPECT_EQ(list.Caption(row), NameOf(files[row]));
    // Sub-item 3 holds the full path and sub-item 4 the gear-ratio text computed from the loaded
    // run.
    EXPECT_EQ(list.SubItem(row, 3), files[row]);
    EXPECT_EQ(list.SubItem(row, 4), GearRatioText(run));
    EXPECT_EQ(run.FCleanRPM, 0);
  }
  // The recent list holds the ten most recent successful loads in load order, files 2 to 11; the
  // refused thirteenth file is not added.
  EXPECT_EQ(form->RecentFileList(), files.mid(2, 10));
  // All runs come from one folder, so the folder list has a single entry.
  EXPECT_EQ(form->RecentDirList(), QStringList{RootText()});
}

TEST_F(RunLoadingTest, FailedLoadIsReportedWithItsStatusNameAndReason) {
  // The content is one the loader reports as damaged, per the reason checked below.
  const QString broken = WriteFile("broken.DRF", "MH703\r\nno more");
  const auto form = MakeForm();
  form->LoadRun(broken);
  EXPECT_EQ(form->Data().NumRuns(), 0u);
  // The error can arrive after LoadRun returns, so the test waits for a message for up to 5000
  // before counting.
  ASSERT_TRUE(SpinUntil([this] { return !FMessages.empty(); }, 5000));
  ASSERT_EQ(FMessages.size(), 1u);
  // The message is laid out as the error-loading text, then ": ", then the path, ": " and the
  // reason.
  EXPECT_TRUE(FMessages[0].Text.startsWith(StrOf(kStrErrorLoading) + QStringLiteral(": ")));
  EXPECT_TRUE(FMessages[0].Text.contains(broken + QStringLiteral(": ") + StrOf(kStrReasonDamaged)))
      << FMessages[0].Text.toStdString();
  EXPECT_EQ(FMessages[0].Caption, QStringLiteral("Error"));
  EXPECT_EQ(FMessages[0].Icon, TMessageIcon::miWarning);
  // A failed load leaves no recent-file entry.
  EXPECT_TRUE(form->RecentFileList().isEmpty());
}

TEST_F(RunLoadingTest, ABatchOfFilesIsComputedOnceAndShowsWhatOneByOneShows) {
  // Five different sample runs and repeats: channel tables that grow from file to file.
  const QStringList files = RunFiles(8);
  // Both scale modes go through the same comparison, because the first run sets the manual scales.
  for (const bool autoScaling : {true, false}) {
    SCOPED_TRACE(autoScaling ? "automatic scales" : "manual scales");
    const auto batch = MakeForm();
    const auto single = MakeForm();
    // Both forms get the same scale mode before any run arrives, so only the way the files arrive
    // differs.
    for (TFormMain* form : {batch.get(), single.get()})
      form->Controls().Graph->SetAutoScale(autoScaling);
    // Calculation counts are compared as differences from this baseline, not as absolute values.
    const int before = batch->DataCalculations();
    batch->DropFiles(files);
    // The first run at once (its ranges set the manual scales), then one for the batch.
    EXPECT_LE(batch->DataCalculations() - before, 3);
    for (const QString& file : files)
      single->DropFiles({file});
    // Dropping files one at a time computes at least once per file, so eight drops cost at least 8
    // calculations against at most 3 for the batch.
    EXPECT_GE(single->DataCalculations() - before, static_cast<int>(files.size()));

    const TWPGraph& a = *batch->Controls().Graph;
    const TWPGraph& b = *single->Controls().Graph;
    // Equal widget sizes come first, because comparing the back images pixel by pixel only makes
    // sense at the same size.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.BackImage(), b.BackImage());
    // Tag and caption of each axis button must match too, so the batch ends on the same channels
    // and scales.
    for (int axis = 0; axis < kAxisCount; ++axis) {
      EXPECT_EQ(a.AxisBtn(axis)->Tag(), b.AxisBtn(axis)->Tag()) << "axis " << axis;
      EXPECT_EQ(a.AxisBtn(axis)->Caption(), b.AxisBtn(axis)->Caption()) << "axis " << axis;
    }
    EXPECT_EQ(Captions(*batch), Captions(*single));
  }
}

TEST_F(RunLoadingTest, FilesOnTheCommandLineAreComputedOnceForTheBatch) {
  // Twelve files on the command line fill the window exactly to the limit.
  const QStringList files = RunFiles(12);
  const auto form = MakeForm(files);
  // All twelve load because they are exactly the limit.
  EXPECT_EQ(form->Data().NumRuns(), 12u);
  // The empty graph at the first showing, the first run, and the batch.
  EXPECT_LE(form->DataCalculations(), 4);
}

TEST_F(RunLoadingTest, DropStopsAtTheLimitWithOneMessageAndNoRedraw) {
  // Ten runs are loaded first, so only two of the five dropped files fit.
  const QStringList files = RunFiles(15);
  const auto form = MakeForm();
  for (int i = 0; i < 10; ++i)
    form->LoadRun(files[i]);
  // Taken after the ten loads, so only what the drop does is measured.
  const int reInits = form->ReInitCount();
  form->DropFiles(files.mid(10, 5));
  EXPECT_EQ(form->Data().NumRuns(), 12u);
  EXPECT_EQ(form->Controls().ListView1->Count(), 12);
  // The three files refused in this drop give one message, not one each.
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].Text, StrOf(kStrTooManyRuns));
  EXPECT_EQ(FMessages[0].Icon, TMessageIcon::miError);
  EXPECT_EQ(form->ReInitCount(), reInits);

  // A drop on a full window is refused at once.
  form->DropFiles(files.mid(14, 1));
  EXPECT_EQ(FMessages.size(), 2u);
}

TEST_F(RunLoadingTest, DropOfFoldersAndOtherFilesLoadsTheRunsAndNamesTheRestOnce) {
  const QString text = WriteFile("notes.txt", "just text\r\n");
  const QString empty = WriteFile("empty.DRF", "");
  // This path is never written, so the file does not exist.
  const QString missing = RootText() + QStringLiteral("/missing.DRF");
  const QStringList runs = RunFiles(1);
  const auto form = MakeForm();
  const int reInits = form->ReInitCount();
  // The one real run sits in the middle, so files rejected both before and after it must be
  // collected into the same message.
  form->DropFiles({RootText(), text, runs[0], empty, missing});
  EXPECT_EQ(form->Data().NumRuns(), 1u);
  // Loading the one run redraws exactly once, however many other entries the drop held.
  EXPECT_EQ(form->ReInitCount(), reInits + 1);
  ASSERT_TRUE(SpinUntil([this] { return !FMessages.empty(); }, 5000));
  // Pending events are handled once more so that a second, late message would be counted below.
  QCoreApplication::processEvents();
  ASSERT_EQ(FMessages.size(), 1u);
  const QString& message = FMessages[0].Text;
  EXPECT_TRUE(message.startsWith(StrOf(kStrFilesNotLoaded)));
  // Each rejected entry is paired with its reason id, and the message must contain "name: reason"
  // for every pair.
  const std::pair<QString, int> expected[] = {{RootText(), kStrReasonFolder},
                                              {text, kStrReasonNotRunFile},
                                              {empty, kStrReasonEmpty},
                                              {missing, kStrReasonMissing}};
  for (const auto& [name, reason] : expected)
    EXPECT_TRUE(message.contains(name + QStringLiteral(": ") + StrOf(reason)))
        << message.toStdString();
  // The run that loaded is not named among the failures.
  EXPECT_FALSE(message.contains(runs[0]));
}

TEST_F(RunLoadingTest, CommandLineLoadsRunFilesInOrderAndNamesTheRestOnceTheWindowIsUp) {
  const QStringList files = RunFiles(2);
  const QString text = WriteFile("notes.txt", "just text\r\n");
  // A name with ".." comes out as the clean absolute path.
  const QString roundabout = RootText() + QStringLiteral("/../") +
                             QFileInfo(RootText()).fileName() + QStringLiteral("/run01.DRF");
  // Arguments are a run, a text file, a missing file and the roundabout path; only the two runs
  // load, in argument order.
  const auto form = MakeForm({files[0], text, QStringLiteral("/nowhere/x.DRF"), roundabout});
  EXPECT_EQ(Captions(*form),
            (QStringList{QStringLiteral("run00.DRF"), QStringLiteral("run01.DRF")}));
  // The stored location is the resolved path, not the argument as typed.
  EXPECT_EQ(form->Controls().ListView1->SubItem(1, 3), files[1]);
  // The message waits for the window.
  EXPECT_TRUE(FMessages.empty());
  // Once the window is up, the rejected arguments come in a single message.
  ASSERT_TRUE(SpinUntil([this] { return !FMessages.empty(); }, 5000));
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_TRUE(
      FMessages[0].Text.contains(text + QStringLiteral(": ") + StrOf(kStrReasonNotRunFile)));
  EXPECT_TRUE(
      FMessages[0].Text.contains(QStringLiteral("/nowhere/x.DRF: ") + StrOf(kStrReasonMissing)));
}

TEST_F(RunLoadingTest, OpenLoadsChosenFilesInReverseAndRemembersTheFolder) {
  // The stub chooser hands back the files in order 0, 1, 2, and the list must show them in
  // reverse.
  const QStringList files = RunFiles(3);
  const auto form = MakeForm();
  QString offered = QStringLiteral("unset");
  // The stub records the folder it is offered, so the test can tell what the Open command
  // remembered.
  form->SetFileChooser([&](const QString& folder) -> std::optional<QStringList> {
    offered = folder;
    return files;
  });
  form->OpenFileExecute();
  // With nothing stored yet, the first Open offers an empty folder.
  EXPECT_EQ(offered, QString());
  EXPECT_EQ(Captions(*form), (QStringList{NameOf(files[2]), NameOf(files[1]), NameOf(files[0])}));

  // Reads FileOpenPath from the application's settings key in this test's store, giving "missing"
  // when the value is absent.
  const auto storedPath = [this] {
    TRegistry registry(Root());
    registry.OpenKey("\\Software\\Halvorn Research Inc.\\Tracewell", false);
    return registry.ReadString("FileOpenPath").ValueOr("missing");
  };
  // The folder of the chosen files is stored with a trailing slash.
  EXPECT_EQ(storedPath(), RootText().toStdString() + "/");
  form->OpenFileExecute();
  // The next Open offers the folder stored by the first one.
  EXPECT_EQ(offered, RootText() + QStringLiteral("/"));

  // A chooser returning no list stands for a cancelled dialog; after it, the stored folder is an
  // empty string.
  form->SetFileChooser([](const QString&) { return std::optional<QStringList>(); });
  form->OpenFileExecute();
  EXPECT_EQ(storedPath(), "");
}

TEST_F(RunLoadingTest, RecentFileEntryLoadsAgainAndRedraws) {
  const QStringList files = RunFiles(1);
  const auto form = MakeForm();
  form->LoadRun(files[0]);
  const int reInits = form->ReInitCount();
  // Entry 0 loads the same file again, so duplicates are allowed and make a second run; entries 5
  // and -1 do not exist and are ignored.
  form->RecentFileClick(0);
  form->RecentFileClick(5);  // no such entry
  form->RecentFileClick(-1);
  EXPECT_EQ(form->Data().NumRuns(), 2u);
  // Only the valid click redraws, so the two ignored clicks cost nothing.
  EXPECT_EQ(form->ReInitCount(), reInits + 1);
}

TEST_F(RunLoadingTest, LaterStartHandsItsFilesToTheWindowInOrder) {
  const QStringList files = RunFiles(3);
  const auto form = MakeForm();
  TInstanceOptions options;
  // The instance uses the test's root folder; the later process is given the same root through its
  // environment below.
  options.Folder = RootText();
  TSingleInstance instance(options);
  // This process must take the first role, so that the process started later hands its files over
  // instead of opening a window.
  ASSERT_EQ(instance.Start({}).Role, TInstanceRole::irFirst);
  // Each handed-over name goes to HandOffReceived, and the second handler brings the window to the
  // front.
  instance.SetHandlers([&form](const QString& name) { form->HandOffReceived(name); },
                       [&form] { form->BringToFront(); });

  QProcess later;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TRACEWELL_CONFIG_DIR"), RootText());
  // With the offscreen platform plugin, Qt in the child process needs no display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  later.setProcessEnvironment(environment);
  // The files are passed out of order, 2, 0, 1, so that the check below shows the hand-off keeps
  // argument order.
  later.start(QStringLiteral(TW_TRACEWELL_BINARY), {files[2], files[0], files[1]});
  // Waits up to 60000 for the later process to hand off and exit.
  ASSERT_TRUE(SpinUntil([&later] { return later.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(later.exitCode(), 0);
  // The runs appear in the order the later process was given them.
  EXPECT_EQ(Captions(*form), (QStringList{NameOf(files[2]), NameOf(files[0]), NameOf(files[1])}));
  EXPECT_TRUE(FMessages.empty());
}

TEST_F(RunLoadingTest, LaterStartWithBadFilesGetsOneMessageNamingThemAll) {
  const QStringList files = RunFiles(1);
  const QString empty = WriteFile("empty.DRF", "");
  // The content is one the loader rejects as not a run file, per the reason checked below.
  const QString random = WriteFile("random.DRF", std::string("\x8f\x13\0\xfe garbage", 13));
  const auto form = MakeForm();
  TInstanceOptions options;
  options.Folder = RootText();
  TSingleInstance instance(options);
  ASSERT_EQ(instance.Start({}).Role, TInstanceRole::irFirst);
  instance.SetHandlers([&form](const QString& name) { form->HandOffReceived(name); },
                       [&form] { form->BringToFront(); });

  QProcess later;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TRACEWELL_CONFIG_DIR"), RootText());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  later.setProcessEnvironment(environment);
  // The one good run sits between the two bad files, and all three are handed over one name at a
  // time.
  later.start(QStringLiteral(TW_TRACEWELL_BINARY), {empty, files[0], random});
  ASSERT_TRUE(SpinUntil([&later] { return later.state() == QProcess::NotRunning; }, 60000));
  ASSERT_TRUE(SpinUntil([this] { return !FMessages.empty(); }, 5000));
  // Nothing more follows.
  SpinUntil([] { return false; }, 600);
  EXPECT_EQ(Captions(*form), QStringList{NameOf(files[0])});
  ASSERT_EQ(FMessages.size(), 1u);
  // The single message names the empty file and the unreadable one, each with its own reason.
  EXPECT_TRUE(FMessages[0].Text.contains(empty + QStringLiteral(": ") + StrOf(kStrReasonEmpty)));
  EXPECT_TRUE(
      FMessages[0].Text.contains(random + QStringLiteral(": ") + StrOf(kStrReasonNotRunFile)));
}

// Selects `rows`, gives the list the focus and removes the selection.
struct TRemoveCase {
  // Rows to select, as indices into the five loaded runs.
  std::vector<int> Selected;
  // Whether the list gets the focus; otherwise the notes memo gets it.
  bool Focus;
  std::vector<int> Left;  // indices, before the removal, of the rows left
  int SelectedAfter;      // -1: as before
};

TEST_F(RunLoadingTest, RemoveSelectedKeepsOrderAndSelectsTheNextRow) {
  const QStringList files = RunFiles(5);
  // Removing rows 1 and 3 of five leaves 0, 2, 4 and selects row 1, the former row 2; removing the
  // last two selects the new last row, 2; without list focus nothing is removed.
  const TRemoveCase cases[] = {
      {{1, 3}, true, {0, 2, 4}, 1},
      {{3, 4}, true, {0, 1, 2}, 2},
      {{1, 3}, false, {0, 1, 2, 3, 4}, -1},
  };
  for (const TRemoveCase& c : cases) {
    // A fresh form for each case, so removals in one case do not carry into the next.
    const auto form = MakeForm();
    for (const QString& file : files)
      form->LoadRun(file);
    TRunListView& list = *form->Controls().ListView1;
    for (int row : c.Selected)
      list.topLevelItem(row)->setSelected(true);
    if (c.Focus) {
      form->activateWindow();
      list.setFocus();
      // Focus changes arrive through events, so the test waits until the list really has the focus
      // before it runs the command.
      ASSERT_TRUE(SpinUntil([&list] { return list.hasFocus(); }, 5000));
    } else {
      // With the memo focused, the remove command leaves every run in place (third case).
      form->Controls().MemoNotes->setFocus();
    }
    form->RemoveSelectedRunsExecute();

    QStringList expected;
    for (int i : c.Left)
      expected.append(NameOf(files[i]));
    EXPECT_EQ(Captions(*form), expected);
    EXPECT_EQ(form->Data().NumRuns(), static_cast<uint32_t>(c.Left.size()));
    // SelectedAfter of -1 means the selection is not checked.
    if (c.SelectedAfter >= 0) {
      ASSERT_EQ(list.selectedItems().size(), 1);
      EXPECT_EQ(list.indexOfTopLevelItem(list.selectedItems().front()), c.SelectedAfter);
      // The notes pane follows the new selection and shows that run's notes.
      EXPECT_EQ(form->Controls().MemoNotes->toPlainText(),
                NotesPaneText(*form->Data().Run(static_cast<uint32_t>(c.SelectedAfter))));
    }
  }
}

// Pixels of the plot of graph 0 drawn in each run's first line colour.
std::vector<int> PixelsPerRun(const TWPGraph& graph) {
  // Counts pixels in the already painted back image; nothing is redrawn here.
  const QImage& image = graph.BackImage();
  const TRect& plot = graph.GraphRect(0);
  std::vector<int> counts;
  for (int r = 0; r < graph.NumRuns(); ++r) {
    // The colour is turned into a QRgb so that pixels compare exactly.
    const QRgb wanted = ToQColor(graph.GetLineColor(r, 0)).rgb();
    int count = 0;
    // The plot rectangle is clamped to the image, with Bottom and Right excluded from the scan.
    for (int y = std::max(plot.Top, 0); y < std::min(plot.Bottom, image.height()); ++y)
      for (int x = std::max(plot.Left, 0); x < std::min(plot.Right, image.width()); ++x)
        count += image.pixel(x, y) == wanted;
    counts.push_back(count);
  }
  return counts;
}

TEST_F(RunLoadingTest, RunsLeftAfterARemovalAreDrawnAtOnce) {
  const QStringList files = RunFiles(5);
  const auto form = MakeForm();
  for (const QString& file : files)
    form->LoadRun(file);
  TWPGraph& graph = *form->Controls().Graph;
  // The graph is drawn once so that the counts before the removal are meaningful.
  graph.ReInit();
  for (int count : PixelsPerRun(graph))
    ASSERT_GT(count, 20) << "every run is drawn before the removal";

  TRunListView& list = *form->Controls().ListView1;
  // Removes the middle of five rows, so runs on both sides of the gap must be drawn again.
  list.topLevelItem(2)->setSelected(true);
  form->activateWindow();
  list.setFocus();
  ASSERT_TRUE(SpinUntil([&list] { return list.hasFocus(); }, 5000));
  form->RemoveSelectedRunsExecute();

  ASSERT_EQ(graph.NumRuns(), 4);
  const std::vector<int> after = PixelsPerRun(graph);
  // No ReInit is called after the removal, so these counts show the command itself redrew the
  // remaining runs.
  for (size_t r = 0; r < after.size(); ++r) {
    SCOPED_TRACE(list.Caption(static_cast<int>(r)).toStdString());
    EXPECT_GT(after[r], 20);
    // The run's curves keep their axis, so a later redraw draws them too.
    const TRunData& run = *form->Data().Run(static_cast<uint32_t>(r));
    // A run with no first shown channel passes as 1; otherwise its axis must be 1 or higher.
    EXPECT_GE(run.FShown[0] ? run.FShown[0]->FAxis : 1, 1);
  }
  // The axes keep the range of the data rather than falling back to 0..100.
  EXPECT_NE(graph.Axes().FAxisMax[1], 100.0f);
}

TEST_F(RunLoadingTest, RightClickGivesTheListTheFocusItsPopUpCommandNeeds) {
  const QStringList files = RunFiles(3);
  const auto form = MakeForm();
  for (const QString& file : files)
    form->LoadRun(file);
  TRunListView& list = *form->Controls().ListView1;
  form->activateWindow();
  // The memo takes the focus first, so the list starts without it, as when the user works
  // elsewhere.
  form->Controls().MemoNotes->setFocus();
  list.topLevelItem(1)->setSelected(true);
  const QRect row = list.visualItemRect(list.topLevelItem(1));
  // Emitting the signal at the centre of row 1 stands for a right-click on that row.
  emit list.customContextMenuRequested(row.center());
  QMenu& popup = *form->Controls().PopupListView;
  // The pop-up appears through the event loop, so the test waits until it is visible.
  ASSERT_TRUE(SpinUntil([&popup] { return popup.isVisible(); }, 5000));
  // As a click on the menu does it: the menu hides, then its command runs.
  popup.hide();
  form->Actions().RemoveSelectedRuns->trigger();
  // Row 1 is removed, leaving files 0 and 2.
  EXPECT_EQ(Captions(*form), (QStringList{NameOf(files[0]), NameOf(files[2])}));
  // After the command, the list holds the focus.
  ASSERT_TRUE(SpinUntil([&list] { return list.hasFocus(); }, 5000));

  // Once the pop-up is gone, the command asks for the focus again.
  QCoreApplication::processEvents();
  // The focus is taken away again, now with no pop-up open.
  list.clearFocus();
  ASSERT_FALSE(list.hasFocus());
  list.topLevelItem(0)->setSelected(true);
  form->Actions().RemoveSelectedRuns->trigger();
  // The count stays 2: with the list unfocused and no pop-up shown, the command removes nothing.
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(RunLoadingTest, TwelveRunsShowSixRowsWithFittedColumnsAndUnpaddedTitles) {
  const auto form = MakeForm();
  for (const QString& file : RunFiles(12))
    form->LoadRun(file);
  // Drawing the graph and handling pending events lets the list settle its layout before rows are
  // measured.
  form->Controls().Graph->ReInit();
  QCoreApplication::processEvents();
  TRunListView& list = *form->Controls().ListView1;
  ASSERT_EQ(list.Count(), 12);
  // The first six rows must lie wholly inside the viewport.
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    EXPECT_GE(rect.top(), 0);
    EXPECT_LE(rect.bottom(), list.viewport()->height());
  }
  // The Location column shows whole paths of this length.
  const QFontMetrics metrics(list.font());
  // Header section n+1 shows sub-item n, so section 4 is the Location column, whose text is
  // sub-item 3.
  EXPECT_GE(list.header()->sectionSize(4), metrics.horizontalAdvance(list.SubItem(0, 3)));
  // Section 1, the title column, is kept to at most 320 wide.
  EXPECT_LE(list.header()->sectionSize(1), 320);
  // The M301 sample's title is padded in its file; the row shows it without the blanks.
  const int m301 = 2;
  const std::string& bytes = form->Data().Run(m301)->FTitle;
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), ' ');
  EXPECT_FALSE(list.SubItem(m301, 0).endsWith(QLatin1Char(' ')));
  // The shown title is a prefix of the stored bytes with the trailing blanks cut off.
  EXPECT_TRUE(QString::fromStdString(bytes).startsWith(list.SubItem(m301, 0)));
}

TEST_F(RunLoadingTest, AxisCaptionsStayAfterRemoveAll) {
  const auto form = MakeForm();
  TWPGraph& graph = *form->Controls().Graph;
  // A first start without runs shows no axis buttons.
  EXPECT_TRUE(graph.AxisBtn(0)->isHidden());
  EXPECT_TRUE(graph.AxisBtn(1)->isHidden());
  for (const QString& file : RunFiles(2))
    form->LoadRun(file);
  // The graph is drawn so that the axis buttons take their captions from the loaded runs.
  form->Controls().Graph->ReInit();
  const QString x = graph.AxisBtn(0)->Caption();
  const QString y = graph.AxisBtn(1)->Caption();
  // The captions must hold real text, not just blanks, or the comparison after the removal would
  // prove nothing.
  ASSERT_FALSE(x.trimmed().isEmpty());
  ASSERT_FALSE(y.trimmed().isEmpty());
  form->RemoveAllRunsExecute();
  EXPECT_EQ(graph.AxisBtn(0)->Caption(), x);
  EXPECT_EQ(graph.AxisBtn(1)->Caption(), y);
  // The buttons stay in view; the right axis, which shows no channel, stays hidden.
  EXPECT_FALSE(graph.AxisBtn(0)->isHidden());
  EXPECT_FALSE(graph.AxisBtn(1)->isHidden());
  // Button 2 is the right axis.
  EXPECT_TRUE(graph.AxisBtn(2)->isHidden());
  // The next run comes back on the same channels.
  form->LoadRun(RunFiles(1)[0]);
  EXPECT_EQ(graph.AxisBtn(0)->Caption(), x);
  EXPECT_EQ(graph.AxisBtn(1)->Caption(), y);
}

TEST_F(RunLoadingTest, RemoveAllEmptiesListAndData) {
  const auto form = MakeForm();
  for (const QString& file : RunFiles(4))
    form->LoadRun(file);
  form->RemoveAllRunsExecute();
  EXPECT_EQ(form->Data().NumRuns(), 0u);
  EXPECT_EQ(form->Controls().ListView1->Count(), 0);
  // A second remove-all on an empty window changes nothing and shows no message.
  form->RemoveAllRunsExecute();  // nothing left: harmless
  EXPECT_TRUE(FMessages.empty());
}

TEST_F(RunLoadingTest, NotesShowOnlyForASingleSelection) {
  const auto form = MakeForm();
  for (const QString& file : RunFiles(2))
    form->LoadRun(file);
  TRunListView& list = *form->Controls().ListView1;
  QTextEdit& notes = *form->Controls().MemoNotes;
  // With row 1 as the only selected row, the notes pane shows that run's notes.
  list.topLevelItem(1)->setSelected(true);
  const QString text = notes.toPlainText();
  EXPECT_EQ(text, NotesPaneText(*form->Data().Run(1)));
  // The pane opens with the file name, then " Notes:" and a line break.
  EXPECT_TRUE(text.startsWith(QStringLiteral("run01.DRF Notes:\n")));
  // Adding row 0 makes two rows selected, and the pane is cleared.
  list.topLevelItem(0)->setSelected(true);
  EXPECT_TRUE(notes.toPlainText().isEmpty());
}

}  // namespace
