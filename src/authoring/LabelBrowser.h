#pragma once
// The label browser: the occurrences of a prefix ("\label{thm:", "\bibitem{"…) in the
// document and in the other ".tex" files of its folder, the source around the chosen one,
// and the key the user picks.  Its place and the width of its list are kept in the
// settings file.

#include "authoring/LabelScan.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QSplitter;
class TextEditor;

struct LabelBrowserSetup {
  QString searchPrefix;
  int caretRowHint = 0;      // preselects the last entry at or above this row
  QString title;
  QString listCaption;       // over the entries
  QString viewCaption;       // over the source view
  QString documentPath;      // empty for an untitled document: no file list then
  QString documentText;      // the document as in the editor, unsaved changes included
  QString settingsFile;
  QString fontName;
  int fontSize = 13;
};

class LabelBrowser : public QDialog {
  Q_OBJECT
public:
  LabelBrowser(QWidget *parent, const LabelBrowserSetup &setup);

  // The key of the selected entry; nothing when no entry is selected.
  std::optional<QString> chosenKey() const;

protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

private:
  void chooseFile(int index);
  void showEntry(int listRow);
  void setSorted(bool sorted);
  void load(const QString &text);
  void fillList(const QList<LabelEntry> &entries);

  LabelBrowserSetup m_setup;
  QStringList m_files;           // names in the document's folder
  int m_shownFileIndex = 0;      // whose entries are listed
  QList<LabelEntry> m_entries;   // in text order
  QString m_viewText;
  int m_listWidth = 0;           // the list panel's width, applied once the window has its own
  bool m_sized = false;

  QWidget *m_filePanel;
  QLabel *m_fileCaption;
  QListWidget *m_fileList;
  QCheckBox *m_sortBox;
  QListWidget *m_labelList;
  QSplitter *m_splitter;
  TextEditor *m_view;
};
