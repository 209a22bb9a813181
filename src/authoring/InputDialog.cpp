/*
 * Builds the one-line question dialog with a fixed layout scaled from 120 dpi and widened for long
 * prompts, and runs it through Prompts, copying the answer back only on OK.
 */
#include "authoring/InputDialog.h"

#include "authoring/InputDialogLayout.h"
#include "workbench/Prompts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The designed layout at 120 dots per inch, scaled to the screen.
int scaled(const QWidget *w, int pixels) { return pixels * w->logicalDpiX() / 120; }
} // namespace

// Example: a 40-character prompt widens by 20, so at 120 dpi the dialog is 741 wide and the answer
// starts at 340; at 96 dpi scaled() turns 741 into 592, truncating.
InputDialog::InputDialog(QWidget *parent, const QString &title, const QString &prompt, const QString &answer)
    : QDialog(parent) {
  setObjectName(QStringLiteral("MyDlgForm"));
  setWindowTitle(title);
  const int widen = InputDialogWidening(prompt);
  m_prompt = new QLabel(prompt, this);
  m_prompt->setObjectName(QStringLiteral("Label1"));
  m_prompt->setWordWrap(true);
  m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The prompt column grows by widen, and the answer, both buttons and the dialog width shift by
  // the same amount, keeping their spacing.
  m_prompt->setGeometry(scaled(this, 13), scaled(this, 13), scaled(this, 198 + widen), scaled(this, 96));
  m_answer = new QLineEdit(answer, this);
  m_answer->setObjectName(QStringLiteral("Edit1"));
  m_answer->setGeometry(scaled(this, 320 + widen), scaled(this, 10), scaled(this, 361), scaled(this, 28));
  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Button1"));
  ok->move(scaled(this, 390 + widen), scaled(this, 80));
  auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("Button2"));
  cancel->move(scaled(this, 558 + widen), scaled(this, 80));
  // Enter in the answer confirms through the default button; Esc and the close box reject.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(scaled(this, 721 + widen), scaled(this, 119));
  // Focus on the answer, so typing goes straight into it.
  m_answer->setFocus();
}

QString InputDialog::answer() const { return m_answer->text(); }

QString ShowInputDialog(Prompts &prompts, QWidget *parent, const QString &title, const QString &prompt,
                        const QString &initial) {
  QString text = initial;
  ExecuteInputDialog(prompts, parent, title, prompt, text);
  return text;
}

// The dialog lives on the stack and is read only after acceptance; any other result leaves text as
// it was.
bool ExecuteInputDialog(Prompts &prompts, QWidget *parent, const QString &title, const QString &prompt, QString &text) {
  InputDialog dialog(parent, title, prompt, text);
  if (prompts.runDialog(dialog) != QDialog::Accepted)
    return false;
  text = dialog.answer();
  return true;
}
