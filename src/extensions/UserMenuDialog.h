#pragma once
// The definition dialog of the user menu: 48 places, each with a caption, a text (its line
// breaks shown as "#13#10"), the caret move after insertion and the clipboard mark.  It edits
// a working copy; the caller takes table() when the dialog is accepted.

#include "extensions/UserMenuEntries.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

class UserMenuDialog : public QDialog {
  Q_OBJECT
public:
  // `help` runs from the Help button; the button is disabled without it.
  UserMenuDialog(QWidget *parent, const UserMenuTable &table, bool japanese, std::function<void()> help = {});

  const UserMenuTable &table() const { return m_table; }
  int selectedIndex() const;

private:
  void showEntry(int index);
  void storeEntry();
  void deleteEntry();

  UserMenuTable m_table;
  QListWidget *m_list;
  QLineEdit *m_caption;
  QLineEdit *m_text;
  QSpinBox *m_rows;
  QSpinBox *m_columns;
  QCheckBox *m_clipboard;
};
