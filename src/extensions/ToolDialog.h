#pragma once
// The tools dialog: 40 places, each with a caption, a program, the parameter template and
// whether its output goes to the log pane.  It edits a working copy; the caller takes
// table() when the dialog is accepted.

#include "extensions/ToolEntries.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;

class ToolDialog : public QDialog {
  Q_OBJECT
public:
  // `help` runs from the Help button; the button is disabled without it.
  ToolDialog(QWidget *parent, const ToolTable &table, std::function<void()> help = {});

  const ToolTable &table() const { return m_table; }
  int selectedIndex() const;
  // Asks for the program file behind the browse button; an empty answer changes nothing.
  // A file dialog unless replaced (tests answer in its place).
  void setProgramChooser(std::function<QString()> choose) { m_chooseProgram = std::move(choose); }

private:
  void showEntry(int index);
  void storeEntry();
  void deleteEntry();
  void browse();

  ToolTable m_table;
  QListWidget *m_list;
  QLineEdit *m_caption;
  QLineEdit *m_program;
  QLineEdit *m_parameters;
  QCheckBox *m_showOutput;
  std::function<QString()> m_chooseProgram;
};
