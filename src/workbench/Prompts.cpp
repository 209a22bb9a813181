/*
 * Implements each Prompts question as a modal QMessageBox over m_parent that blocks until the user
 * closes it. Each kind of message uses its own fixed title. Dialogs a command builds are shown the
 * same way through exec.
 */
#include "workbench/Prompts.h"

#include <QDialog>
#include <QPushButton>

void MessageBoxPrompts::showError(const QString &text) {
  QMessageBox::critical(m_parent, QStringLiteral("エラー"), text);
}

void MessageBoxPrompts::showWarning(const QString &text) {
  QMessageBox::warning(m_parent, QStringLiteral("警告"), text);
}

// exec returns the clicked standard button, which is cast back; Cancel is present, so Escape
// closes the box with Cancel.
QMessageBox::StandardButton MessageBoxPrompts::askYesNoCancel(const QString &text,
                                                              QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
  box.setDefaultButton(defaultButton);
  return QMessageBox::StandardButton(box.exec());
}

// Any close other than Yes, including Escape, counts as No and yields false.
bool MessageBoxPrompts::askYesNo(const QString &text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::Yes | QMessageBox::No, m_parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

// The proceed button keeps its OK role and only takes the caller's caption; Cancel is the default,
// so Enter does not proceed.
bool MessageBoxPrompts::askToProceed(const QString &text, const QString &proceedCaption) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("確認"), text, QMessageBox::Ok | QMessageBox::Cancel, m_parent);
  box.button(QMessageBox::Ok)->setText(proceedCaption);
  box.setDefaultButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

void MessageBoxPrompts::showConfirmation(const QString &text) {
  QMessageBox(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::Ok, m_parent).exec();
}

void MessageBoxPrompts::showPlain(const QString &text) {
  QMessageBox(QMessageBox::NoIcon, QStringLiteral("Quorlix"), text, QMessageBox::Ok, m_parent).exec();
}

// The caller keeps ownership of the dialog and reads its fields after this returns.
int MessageBoxPrompts::runDialog(QDialog &dialog) { return dialog.exec(); }
