/*
 * Wraps QMessageBox so that the titles, icons, buttons and defaults of all the program's boxes are
 * set here, and callers pass only a parent and the text. Each function runs its box modally and
 * returns only after the user closes it. The Ask functions turn the button clicked into their
 * return value.
 */
#include "MessageBoxes.h"

#include <QPushButton>

void ShowErrorBox(QWidget *parent, const QString &text) {
  QMessageBox::critical(parent, QStringLiteral("エラー"), text);
}

void ShowWarningBox(QWidget *parent, const QString &text) {
  QMessageBox::warning(parent, QStringLiteral("警告"), text);
}

QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Yes);
  return QMessageBox::StandardButton(box.exec());
}

bool AskToProceed(QWidget *parent, const QString &text, const QString &proceedCaption) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("確認"), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.button(QMessageBox::Ok)->setText(proceedCaption);
  // With Cancel as the default, pressing Enter does not proceed. Escape also gives Cancel, so the
  // function returns false unless OK is clicked.
  box.setDefaultButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

void ShowConfirmationBox(QWidget *parent, const QString &text) {
  QMessageBox(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::Ok, parent).exec();
}

void ShowPlainBox(QWidget *parent, const QString &text) {
  QMessageBox(QMessageBox::NoIcon, QStringLiteral("Quorlix"), text, QMessageBox::Ok, parent).exec();
}
