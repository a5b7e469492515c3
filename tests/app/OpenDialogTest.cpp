// The Open dialog's preview and details: a run file previewed with its texts, a file that fails
// to load giving its reason, a folder leaving everything empty, and the window's runs untouched.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "AppFixture.h"
#include "FileOpenPreview.h"
#include "GphData.h"
#include "OpenDialogEx.h"
#include "StringIds.h"
#include "WPGraph.h"

namespace {

using OpenDialogTest = TAppTest;

TEST_F(OpenDialogTest, PreviewAndDetailsFollowTheSelection) {
  const QStringList files = RunFiles(3);
  const auto form = MakeForm({files[1]});
  ASSERT_EQ(form->Data().NumRuns(), 1u);
  const QString broken = WriteFile("broken.DRF", "MH703\r\n0123");
  TOpenDialogEx dialog(form.get(), "Open", RootText(), "Run files (*.DRF)", form->UnitsFile());
  struct TCase {
    const char* FName;
    QString FPath;
    bool FPreviewed;
    QString FTitle;  // expected title field
    bool FReason;    // the notes box gives the reason instead
  };
  const TCase cases[] = {
      {"mh703", files[0], true, "Header and tune, 91 octane", false},
      {"m301", files[2], true, "", false},
      {"broken", broken, false, "", true},
      {"folder", RootText(), false, "", false},
      {"mh703_again", files[0], true, "Header and tune, 91 octane", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FName);
    dialog.UpdatePreview(c.FPath);
    EXPECT_EQ(dialog.Preview->PreviewRun() != nullptr, c.FPreviewed);
    EXPECT_EQ(dialog.Preview->WPGraph1->GetData().NumRuns(), c.FPreviewed ? 1u : 0u);
    if (!c.FTitle.isEmpty()) {
      EXPECT_EQ(dialog.TitleEdit->text(), c.FTitle);
    }
    if (c.FPreviewed) {
      EXPECT_FALSE(dialog.DateEdit->text().isEmpty());
    } else {
      EXPECT_TRUE(dialog.TitleEdit->text().isEmpty());
    }
    EXPECT_EQ(
        dialog.NotesMemo->toPlainText().startsWith(StrOf(kStrErrorLoading).replace("\r\n", "\n")),
        c.FReason)
        << dialog.NotesMemo->toPlainText().toStdString();
  }
  // Previewing never touched the window's own run.
  EXPECT_EQ(form->Data().NumRuns(), 1u);
  EXPECT_TRUE(FMessages.empty());
}

}  // namespace
