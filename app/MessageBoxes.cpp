/*
 * Every message and yes/no question either goes to an observer installed by the caller or is shown
 * as a modal QMessageBox. Each observer sits in a function-local static. The setters swap it with
 * std::exchange and hand back the previous one, so a caller can restore it. A question goes first
 * to the question observer, then to the message observer (answered "No"), and only then to a box.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

#include "Language.h"
#include "StringIds.h"

namespace {

TMessageBoxObserver& Observer() {
  // Created on first use and shared by every call in the program.
  static TMessageBoxObserver observer;
  return observer;
}

TQuestionObserver& QuestionObserver() {
  static TQuestionObserver observer;
  return observer;
}

QMessageBox::Icon BoxIcon(TMessageIcon icon) {
  switch (icon) {
    case TMessageIcon::miInformation:
      return QMessageBox::Information;
    case TMessageIcon::miWarning:
      return QMessageBox::Warning;
    case TMessageIcon::miError:
      return QMessageBox::Critical;
    case TMessageIcon::miNone:
      break;
  }
  // miNone, and any value outside the enum, gives a box without an icon.
  return QMessageBox::NoIcon;
}

}  // namespace

TMessageBoxObserver SetMessageBoxObserver(TMessageBoxObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

void ShowMessageBox(QWidget* parent, const QString& text, const QString& caption,
                    TMessageIcon icon) {
  if (const TMessageBoxObserver& observer = Observer()) {
    // A copy: the observer may replace itself while it runs.
    const TMessageBoxObserver current = observer;
    current({text, caption, icon});
    return;
  }
  QString shown = text;
  // The caller's "\r\n" breaks become "\n" before the text goes into the box.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(BoxIcon(icon), caption, shown, QMessageBox::Ok, parent);
  // Plain text, so markup in file names or messages is shown as typed rather than read as rich
  // text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ShowErrorDialog(QWidget* parent, const QString& text) {
  // The beep sounds only when a real box will follow, so observed runs stay silent.
  if (!Observer()) QApplication::beep();
  ShowMessageBox(parent, text, QString::fromStdString(LangStr(kStrError)), TMessageIcon::miError);
}

TQuestionObserver SetQuestionObserver(TQuestionObserver observer) {
  return std::exchange(QuestionObserver(), std::move(observer));
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) {
  if (const TQuestionObserver& observer = QuestionObserver()) {
    const TQuestionObserver current = observer;
    return current({text, caption, TMessageIcon::miWarning});
  }
  if (const TMessageBoxObserver& observer = Observer()) {
    const TMessageBoxObserver current = observer;
    current({text, caption, TMessageIcon::miWarning});
    // The message observer cannot answer, so the question counts as "No".
    return false;
  }
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::Warning, caption, shown, QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  // Pressing Enter answers "No".
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
