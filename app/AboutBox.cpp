/*
 * Builds the product's version strings and the About dialog that shows them, and runs that dialog
 * from the main window's About command. The version comes from the TRACEWELL_VERSION macro, which
 * the build must define or compilation stops. The dialog places its controls at fixed positions
 * when it is constructed. It fills the version label in showEvent, each time it is shown.
 */
#include "AboutBox.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "Font.h"
#include "LangText.h"
#include "Language.h"
#include "MainForm.h"
#include "StringIds.h"

#ifndef TRACEWELL_VERSION
#error "TRACEWELL_VERSION comes from the project version"
#endif

namespace {

constexpr char kProductName[] = "Halvorn Tracewell";
constexpr char kMakerNotice[] = " 2026 Halvorn Research Inc.\n";

}  // namespace

QString FileVersionText(std::string_view raw) {
  // Decodes the bytes as UTF-8 using the view's length, so no terminating null is needed, and
  // keeps at most kMaxVersionText characters.
  return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())).left(kMaxVersionText);
}

QString FileVersionText() {
  return FileVersionText(TRACEWELL_VERSION);
}

QString ApplicationTitle() {
  return QStringLiteral("%1 %2").arg(QLatin1String(kProductName), FileVersionText());
}

TAboutBox::TAboutBox(QWidget* parent, const QString& japaneseFace) : QDialog(parent) {
  // An empty face leaves the dialog on its inherited font; otherwise the whole dialog uses that
  // face at size 10.
  if (!japaneseFace.isEmpty()) {
    TFont font;
    font.FName = japaneseFace;
    font.SetSize(10);
    setFont(ToQFont(font));
  }
  setWindowTitle(LangText(kStrAboutCaption) + QStringLiteral(" ") + QLatin1String(kProductName));
  // The fixed size and the absolute geometries below only fit together; no layout adjusts them.
  setFixedSize(367, 185);

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  panel->setGeometry(8, 8, 345, 129);

  auto* icon = new QLabel(panel);
  icon->setGeometry(16, 8, 57, 57);
  icon->setPixmap(windowIcon().pixmap(57, 57));
  icon->setScaledContents(true);

  ProductName = new QLabel(QLatin1String(kProductName), panel);
  ProductName->move(88, 16);
  ProductName->adjustSize();

  Version = new QLabel(panel);
  // Created empty; showEvent sets its text and size.
  Version->move(88, 40);

  auto* notice = new QLabel(panel);
  notice->setAlignment(Qt::AlignCenter);
  notice->setText(LangText(kStrCopyright) + QLatin1String(kMakerNotice) +
                  LangText(kStrAllRightsReserved));
  notice->setGeometry(8, 88, 329, 36);

  OKButton = new QPushButton(LangText(kStrOK), this);
  OKButton->setGeometry(146, 148, 75, 25);
  // Default button, so Enter closes the dialog with accept.
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString TAboutBox::VersionLabelText() const {
  return Version->text();
}

void TAboutBox::showEvent(QShowEvent* event) {
  Version->setText(LangText(kStrVersion) + QStringLiteral(" ") + FileVersionText());
  Version->adjustSize();
  QDialog::showEvent(event);
}

void TFormMain::AboutBoxExecute() {
  // Only the Japanese language offset passes a face; every other language passes an empty one. The
  // box lives on the stack and is destroyed when exec returns.
  TAboutBox box(this, GetLanguageOffset() == kOffsetJapanese ? JapaneseFace() : QString());
  box.exec();
}
