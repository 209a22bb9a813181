#pragma once
#include <QDialog>

// Asks what choosing another encoding should do with the text shown.
class EncodingChangeDialog : public QDialog {
  Q_OBJECT
public:
  enum Choice { Cancel = -1, Reread = 0, KeepText = 1 };
  explicit EncodingChangeDialog(QWidget *parent = nullptr);
  Choice choice() const { return m_choice; }
  // What a click on the choice's button does.
  void choose(Choice choice);

private:
  Choice m_choice = Cancel;
};
