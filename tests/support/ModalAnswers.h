#pragma once
// Answers the modal dialogs a command opens, as a user would, recording what they said.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

struct ModalAnswers {
  QStringList texts;         // the text of each message box answered, in order
  QStringList buttonTexts;   // the button texts of the last one

  // Answers every message box that opens until `stop()` with `button`.
  void answerWith(QMessageBox::StandardButton button) {
    m_button = button;
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible())
        return;
      texts << box->text();
      buttonTexts.clear();
      for (QAbstractButton *b : box->buttons())
        buttonTexts << b->text();
      if (QAbstractButton *b = box->button(m_button))
        b->click();
      else
        box->reject();
    });
    m_timer.start();
  }
  void stop() { m_timer.stop(); }

private:
  QTimer m_timer;
  QMessageBox::StandardButton m_button = QMessageBox::Cancel;
};
