#pragma once
// Answers a command's questions in place of the user, with no modal loop, and records what
// the command said.  The window owns it once given; the test keeps a pointer.

#include "workbench/Prompts.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class ScriptedPrompts final : public Prompts {
public:
  QStringList texts;  // every message and question, in order
  QMessageBox::StandardButton yesNoCancel = QMessageBox::Cancel;
  QMessageBox::StandardButton yesNoCancelDefault = QMessageBox::NoButton;  // preselected in the last one asked
  bool proceed = false;
  // Answers to yes/no questions, in order; Yes once they run out.
  QList<bool> yesNo;
  // Fills and ends a dialog as the user would; by default it is cancelled.
  std::function<int(QDialog &)> onDialog = [](QDialog &) { return int(QDialog::Rejected); };

  void showError(const QString &text) override { texts << text; }
  void showWarning(const QString &text) override { texts << text; }
  QMessageBox::StandardButton askYesNoCancel(const QString &text,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::Yes) override {
    texts << text;
    yesNoCancelDefault = defaultButton;
    return yesNoCancel;
  }
  bool askYesNo(const QString &text) override {
    texts << text;
    return yesNo.isEmpty() ? true : yesNo.takeFirst();
  }
  bool askToProceed(const QString &text, const QString &) override {
    texts << text;
    return proceed;
  }
  void showConfirmation(const QString &text) override { texts << text; }
  void showPlain(const QString &text) override { texts << text; }
  int runDialog(QDialog &dialog) override { return onDialog(dialog); }
};
