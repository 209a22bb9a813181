#pragma once
// The program's message boxes, one place for their titles, icons and buttons.

#include <QMessageBox>
#include <QString>

class QWidget;

void ShowErrorBox(QWidget *parent, const QString &text);
void ShowWarningBox(QWidget *parent, const QString &text);
// Yes, No and Cancel, Yes the default.
QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text);
// OK and Cancel with the given caption on OK; true for OK.
bool AskToProceed(QWidget *parent, const QString &text, const QString &proceedCaption);
// A confirmation-style box with a single OK button.
void ShowConfirmationBox(QWidget *parent, const QString &text);
// A plain box without an icon, OK only.
void ShowPlainBox(QWidget *parent, const QString &text);
