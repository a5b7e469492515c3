/*
 * Shows one run's header in a fixed-size dialog laid out at absolute positions, and writes the
 * edited title, type and notes back to the file. The constructor only builds the controls. The
 * first showEvent calls FormShow, which fills them from the run given to SetRun (and the units
 * given to SetUnits), then adds the drum section and grows the dialog to fit it; SetRun must
 * therefore be called before the first show. OK calls SaveRunInfo, which copies the texts into the
 * run as CP-1252 and updates the file header, and closes the dialog only on success.
 */
#include "RunInfoDlg.h"

#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

#include "Cp1252.h"
#include "LangText.h"
#include "Language.h"
#include "MessageBoxes.h"
#include "RunHeaderWriter.h"
#include "RunTexts.h"
#include "StringIds.h"

namespace {

// The base client size and the dyno group's top and width; BuildDrumSection grows the height from
// these.
constexpr int kClientWidth = 428, kClientHeight = 385;
constexpr int kDynoTop = 330, kDynoWidth = 410;
// The type field holds two characters, unless the file already holds a longer type.
constexpr int kTypeLength = 2;

// Run file strings are CP-1252 bytes; these convert them to and from UTF-8, the encoding
// fromStdString and toStdString use.
QString FromCp1252(const std::string& bytes) {
  return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::string ToCp1252(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

QString UnitName(const TUnitTable* units, int kind, const char* english) {
  // A missing table, or one too short for `kind`, gives the English fallback symbol.
  if (!units || units->size() <= static_cast<std::size_t>(kind)) return QString::fromUtf8(english);
  return QString::fromStdString((*units)[static_cast<std::size_t>(kind)].FSymbol);
}

}  // namespace

TRunInfoConditions RunInfoConditions(const TRunData& run, const TUnitTable* units) {
  const QString len = UnitName(units, ukShortLength, "ft");
  const QString press = UnitName(units, ukPressure, "in-Hg");
  const QString temp = UnitName(units, ukTemperature, "°F");
  // asprintf formats numbers in the C locale, as the run files and the other read-outs do.
  TRunInfoConditions texts;
  // Examples: altitude 1200 gives "1200 ft", pressure 29.92 gives "29.9 in-Hg" and humidity 45.6
  // gives "46 %".
  texts.Altitude = QString::asprintf("%d ", run.FAltitudeDisplay) + len;
  texts.AbsPressure = QString::asprintf("%2.1f ", run.FBaroDisplay) + press;
  texts.VapPressure = QString::asprintf("%2.1f ", run.FVaporDisplay) + press;
  texts.AirTemp = QString::asprintf("%3.1f ", run.FTempDisplay) + temp;
  texts.Humidity = QString::asprintf("%.0f %%", run.FHumidityDisplay);
  return texts;
}

QString RunInfoDateText(double dayCount) {
  // Non-finite counts, or counts more than 3 million days from the base, give an empty text.
  if (!std::isfinite(dayCount) || std::fabs(dayCount) > 3e6) return {};
  // Days count from 1899-12-30: the whole part is the day and the fraction is the time of day. For
  // example, -1.25 gives the day before the base at 06:00, because the time is taken from the
  // fraction's absolute value.
  const double whole = std::trunc(dayCount);
  const qint64 ms = std::llround(std::fabs(dayCount - whole) * 86400000.0);
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
  const QLocale locale;
  QString text = locale.toString(date, QLocale::ShortFormat);
  if (ms != 0) {
    // The clamp keeps a fraction that rounds to a full 86400000 ms at 23:59:59.999, instead of
    // wrapping to midnight.
    const QTime time = QTime(0, 0).addMSecs(static_cast<int>(std::min<qint64>(ms, 86399999)));
    text += QLatin1Char(' ') + locale.toString(time, QLocale::LongFormat);
  }
  return text;
}

TRunInfoForm::TRunInfoForm(QWidget* parent) : QDialog(parent) {
  // A title bar with a close button, and no minimize or maximize buttons.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(LangText(kStrRunInfoCaption));
  setFixedSize(kClientWidth, kClientHeight);

  RunGroupBox = new QGroupBox(LangText(kStrRunInformation), this);
  RunGroupBox->setGeometry(10, 10, 410, 310);
  DynoGroupBox = new QGroupBox(LangText(kStrDynoInformation), this);
  // The height starts at 1; BuildDrumSection sets the real height once the drum count is known.
  DynoGroupBox->setGeometry(10, kDynoTop, kDynoWidth, 1);

  // Positions inside the group box; a label longer than the room before its field is cut
  // with an ellipsis and shows its whole text as a tip.
  Label(kStrRunName, 20, 16, 104);
  // Coordinates are inside the run group box, and each field's x equals its label's fieldLeft.
  RunNameEdit = Field(104, 16, 129);
  Label(kStrRunType, 252, 15, 350);
  RunTypeEdit = Field(350, 15, 45, true);
  Label(kStrRunTitle, 20, 48, 105);
  RunTitleEdit = Field(105, 48, 290, true);
  Label(kStrLastModified, 20, 80, 220);
  ModDateEdit = Field(220, 80, 175);
  Label(kStrRunNotes, 20, 117, 122);
  QLabel* created = Label(kStrDateCreated, 122, 116, 220);
  created->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DateCreatedEdit = Field(220, 111, 175);
  RunNotesMemo = new QPlainTextEdit(RunGroupBox);
  RunNotesMemo->setGeometry(20, 140, 375, 71);
  RunNotesMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Label(kStrAbsolutePressure, 20, 216, 120);
  AbsPressEdit = Field(120, 216, 61);
  Label(kStrVaporPressure, 234, 216, 321);
  VapPressEdit = Field(321, 216, 74);
  Label(kStrAirTemp, 20, 246, 80);
  AirTempEdit = Field(80, 246, 61);
  Label(kStrHumidity, 154, 246, 210);
  HumidityEdit = Field(210, 246, 61);
  Label(kStrAltitude, 284, 246, 330);
  AltitudeEdit = Field(330, 246, 65);
  Label(kStrRunCreatedIn, 20, 276, 104);
  RunCreatedInEdit = Field(104, 276, 291);

  OKBtn = new QPushButton(LangText(kStrOK), this);
  OKBtn->setGeometry(320, 340, 75, 25);
  // Not a default button, so Enter in a field does not trigger a save.
  OKBtn->setDefault(false);
  OKBtn->setAutoDefault(false);
  connect(OKBtn, &QPushButton::clicked, this, &TRunInfoForm::OKBtnClick);
}

QLineEdit* TRunInfoForm::Field(int x, int y, int width, bool editable) {
  auto* edit = new QLineEdit(RunGroupBox);
  // Read-only fields take the window's background and get focus only on a click, so Tab skips
  // them.
  edit->setGeometry(x, y, width, edit->sizeHint().height());
  edit->setReadOnly(!editable);
  if (!editable) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    edit->setFocusPolicy(Qt::ClickFocus);
  }
  return edit;
}

QLabel* TRunInfoForm::Label(int id, int x, int y, int fieldLeft) {
  const QString text = LangText(id).trimmed();
  auto* label = new QLabel(RunGroupBox);
  // Example: a label at x 20 before a field at 104 has 80 pixels; the room never drops below 10.
  const int room = std::max(10, fieldLeft - x - 4);
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, room));
  if (label->text() != text) label->setToolTip(text);
  label->setGeometry(x, y + 3, room, label->sizeHint().height());
  return label;
}

void TRunInfoForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog is filled only once, so a later show keeps the user's edits and does not add the
  // drum controls a second time.
  if (!FFilled) {
    FFilled = true;
    FormShow();
  }
}

void TRunInfoForm::FormShow() {
  if (!FRun) {
    ShowMessageBox(this, LangText(kStrRunNotLoaded), LangText(kStrClosingRunInfo),
                   TMessageIcon::miNone);
    // Closing from within the showing would be undone by the showing itself.
    QTimer::singleShot(0, this, &QDialog::reject);
    return;
  }
  const TRunData& run = *FRun;
  RunNameEdit->setText(RunFileNameText(run));
  RunNameEdit->setCursorPosition(0);
  const TRunTextLimits limits = RunTextLimits(run.FSignature);
  const QString title = FromCp1252(run.FTitle), type = FromCp1252(run.FType);
  // A zero title limit leaves the field's default maximum length. The type field allows at least
  // kTypeLength characters, or the existing type's full length.
  if (limits.FTitle) RunTitleEdit->setMaxLength(static_cast<int>(limits.FTitle));
  RunTypeEdit->setMaxLength(std::max(kTypeLength, static_cast<int>(type.size())));
  RunTitleEdit->setText(title);
  RunTitleEdit->setCursorPosition(0);
  RunTypeEdit->setText(type);

  const TRunInfoConditions conditions = RunInfoConditions(run, FUnits);
  // A narrow field shows the start of its text and the whole of it as a tip.
  const auto show = [](QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
    edit->setToolTip(text);
  };
  show(AltitudeEdit, conditions.Altitude);
  show(AbsPressEdit, conditions.AbsPressure);
  show(VapPressEdit, conditions.VapPressure);
  show(AirTempEdit, conditions.AirTemp);
  show(HumidityEdit, conditions.Humidity);
  // The signature is read as Latin-1 up to its first NUL, with surrounding spaces trimmed.
  show(RunCreatedInEdit, QString::fromLatin1(run.FSignature.c_str()).trimmed());
  RunNotesMemo->setPlainText(RunNotesText(run));
  show(ModDateEdit, RunInfoDateText(run.FModified));
  show(DateCreatedEdit, RunInfoDateText(run.FCreated));
  BuildDrumSection();
  RunNotesMemo->setFocus();
}

void TRunInfoForm::BuildDrumSection() {
  int groupHeight = DynoGroupBox->height();
  const auto addField = [this](const QString& text) {
    auto* edit = new QLineEdit(text, DynoGroupBox);
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    edit->resize(edit->fontMetrics().horizontalAdvance(text) + 20, edit->sizeHint().height());
    return edit;
  };
  const auto addLabel = [this](const QString& text) {
    auto* label = new QLabel(text, DynoGroupBox);
    label->adjustSize();
    return label;
  };
  if (!FRun->FDrums.empty()) {
    for (std::size_t i = 0; i < FRun->FDrums.size(); ++i) {
      QLabel* label = addLabel(LangText(kStrDrum) + QString::number(i + 1) + QLatin1Char(':'));
      QLineEdit* field = addField(FromCp1252(FRun->FDrums[i]->FName));
      const int fieldHeight = field->height();
      // Drums go two to a row: an even index starts a row at the left, and an odd index is
      // right-aligned on the row of the drum before it. With a field height of 24, drum 0 sits at
      // 20 and drum 2 at 88; only even drums add fieldHeight + 30 to the group.
      if (i % 2 == 0) {
        const int top = static_cast<int>(i) * (fieldHeight + 10) + 20;
        field->move(label->width() + 20, top);
        label->move(10, top + (fieldHeight - label->height()) / 2);
        groupHeight += fieldHeight + 30;
      } else {
        // The previous drum's field gives the row's top.
        const int top = DrumEdits.back()->y();
        field->move(DynoGroupBox->width() - field->width() - 10, top);
        label->move(field->x() - label->width() - 10, top + (fieldHeight - label->height()) / 2);
      }
      label->show();
      field->show();
      DrumLabels.push_back(label);
      DrumEdits.push_back(field);
    }
  } else {
    // With no drums, a single label is shown and the group grows by 50.
    QLabel* label = addLabel(LangText(kStrNoDrumData));
    label->setGeometry(10, 20, label->width() + 20, 20);
    label->show();
    DrumLabels.push_back(label);
    groupHeight += 20 + 30;
  }
  // The dialog and the OK button move down by the group's growth. Example: two drums with 24-pixel
  // fields give a group of 1 + 54, so the dialog becomes 439 high and OK moves to 394.
  const int growth = groupHeight - DynoGroupBox->height();
  DynoGroupBox->resize(DynoGroupBox->width(), groupHeight);
  setFixedSize(width(), kClientHeight + growth);
  OKBtn->move(OKBtn->x(), 340 + growth);
}

bool TRunInfoForm::SaveRunInfo() {
  if (!FRun) return false;
  QString notes = RunNotesMemo->toPlainText();
  // The memo uses '\n'; the notes are stored in the run with CRLF line breaks.
  notes.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  FRun->FNotes = ToCp1252(notes);
  FRun->FTitle = ToCp1252(RunTitleEdit->text());
  FRun->FType = ToCp1252(RunTypeEdit->text());
  std::string reason;
  // 0 means success. Any other code is shown by number, with the text for that code and the
  // reason, if one was given.
  const int code = UpdateRunFileHeader(*FRun, &reason);
  if (code == 0) {
    // FSaved stays true even if a later save fails.
    FSaved = true;
    return true;
  }
  QString text = LangText(kStrErrorSavingRunFile) + QString::number(code) + QStringLiteral("\r\n") +
                 LangText(HeaderUpdateTextId(code));
  if (!reason.empty()) text += QStringLiteral(" (") + QString::fromLocal8Bit(reason) + ')';
  // When the file changed on disk, the user is asked whether to reload it. Yes sets the flag and
  // rejects the dialog so the caller can reload; either answer returns false.
  if (code & kHeaderChangedOnDisk) {
    if (AskYesNo(this, text + QStringLiteral("\r\n") + LangText(kStrReloadChangedRun),
                 LangText(kStrErrorSavingCaption))) {
      FReloadRequested = true;
      reject();
    }
    return false;
  }
  ShowMessageBox(this, text, LangText(kStrErrorSavingCaption), TMessageIcon::miError);
  return false;
}

void TRunInfoForm::OKBtnClick() {
  // A failed save leaves the dialog open.
  if (SaveRunInfo()) accept();
}
