#pragma once
#include <QDialog>

// TEncChangeForm: asks what choosing another encoding should do.  Its value is 0 (re-read
// the file), 1 (keep the text, save in the new encoding later) or -1 (cancel).
class TEncChangeForm : public QDialog {
  Q_OBJECT
public:
  explicit TEncChangeForm(QWidget *parent = nullptr);
  int EnCodeChangeValue = -1;
};
