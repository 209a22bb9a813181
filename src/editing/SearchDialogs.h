#pragma once
// The Search menu's dialogs: the search dialog, the replace dialog (the search dialog with a
// replacement) and the question asked before each replacement.

#include "editing/SearchHistory.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QRadioButton;

class SearchDialog : public QDialog {
  Q_OBJECT
public:
  // Fills the options and the list of earlier texts from the settings file, and places
  // itself over `window` (its left + 180, top + 40).
  SearchDialog(QWidget *window, const QString &settingsFile);

  QString searchText() const;
  void setSearchText(const QString &text);
  QStringList searchHistory() const;
  SearchDialogOptions options() const;
  void setOptions(const SearchDialogOptions &options);

  // After OK: the texts put first in their lists and the options written to the settings
  // file.  False with `error` when it could not be written.
  virtual bool store(QString *error = nullptr) const;

protected:
  SearchDialog(QWidget *window, const QString &settingsFile, bool replace);
  void showEvent(QShowEvent *event) override;

  QString m_settingsFile;
  QComboBox *m_searchText = nullptr;
  QComboBox *m_replaceText = nullptr;   // the replace dialog's

private:
  QCheckBox *m_caseSensitive = nullptr;
  QCheckBox *m_wholeWords = nullptr;
  QCheckBox *m_fromCursor = nullptr;
  QCheckBox *m_regularExpression = nullptr;
  QRadioButton *m_forwards = nullptr;
  QRadioButton *m_backwards = nullptr;
};

class ReplaceDialog : public SearchDialog {
  Q_OBJECT
public:
  ReplaceDialog(QWidget *window, const QString &settingsFile);

  QString replaceText() const;
  void setReplaceText(const QString &text);
  QStringList replaceHistory() const;

  bool store(QString *error = nullptr) const override;
};

// "Replace this?" with four answers; the dialog's result code tells which.  Closing it is
// Cancel.
class ConfirmReplaceDialog : public QDialog {
  Q_OBJECT
public:
  enum Answer { Cancel = QDialog::Rejected, Replace = 2, Skip = 3, ReplaceAll = 4 };

  ConfirmReplaceDialog(QWidget *parent, const QString &searchText);
  QString question() const { return m_question; }

private:
  QString m_question;
};
