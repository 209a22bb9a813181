#pragma once
// The one-line question every insertion command asks: a prompt, an answer, OK and Cancel.
// Enter confirms and Esc cancels; closing the window any other way cancels too.

#include <QDialog>
#include <QString>

class Prompts;
class QLabel;
class QLineEdit;

class InputDialog : public QDialog {
  Q_OBJECT
public:
  InputDialog(QWidget *parent, const QString &title, const QString &prompt, const QString &answer);
  QString answer() const;

private:
  QLabel *m_prompt;
  QLineEdit *m_answer;
};

// The answer when confirmed, `initial` otherwise.
QString ShowInputDialog(Prompts &prompts, QWidget *parent, const QString &title, const QString &prompt,
                        const QString &initial);
// On confirmation stores the answer in `text` and returns true; on Cancel leaves it alone.
bool ExecuteInputDialog(Prompts &prompts, QWidget *parent, const QString &title, const QString &prompt, QString &text);
