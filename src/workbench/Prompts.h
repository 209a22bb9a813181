#pragma once
// The questions and messages commands put to the user.  Commands never open a message box
// or run a modal dialog themselves: they ask this, so a test can answer in place of the user.

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

class Prompts {
public:
  virtual ~Prompts() = default;
  virtual void showError(const QString &text) = 0;
  virtual void showWarning(const QString &text) = 0;
  // Yes, No and Cancel, `defaultButton` preselected.
  virtual QMessageBox::StandardButton askYesNoCancel(const QString &text,
                                                     QMessageBox::StandardButton defaultButton = QMessageBox::Yes) = 0;
  // Yes and No, Yes the default; true for Yes.
  virtual bool askYesNo(const QString &text) = 0;
  // OK (captioned `proceedCaption`) and Cancel, Cancel the default; true for OK.
  virtual bool askToProceed(const QString &text, const QString &proceedCaption) = 0;
  // A question-style box with OK only.
  virtual void showConfirmation(const QString &text) = 0;
  // A box without an icon, OK only.
  virtual void showPlain(const QString &text) = 0;
  // Runs a dialog the command has built and filled; its result code (QDialog::Accepted…).
  virtual int runDialog(QDialog &dialog) = 0;
};

// The real thing: message boxes and modal dialogs over `parent`.
class MessageBoxPrompts final : public Prompts {
public:
  explicit MessageBoxPrompts(QWidget *parent) : m_parent(parent) {}
  void showError(const QString &text) override;
  void showWarning(const QString &text) override;
  QMessageBox::StandardButton askYesNoCancel(const QString &text,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::Yes) override;
  bool askYesNo(const QString &text) override;
  bool askToProceed(const QString &text, const QString &proceedCaption) override;
  void showConfirmation(const QString &text) override;
  void showPlain(const QString &text) override;
  int runDialog(QDialog &dialog) override;

private:
  QWidget *m_parent;
};
