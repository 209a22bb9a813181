#pragma once
// "ファイル履歴の削除": the history with a check box per entry; the checked ones are deleted
// when the user confirms.  Its place and size are kept in the settings file.

#include <QDialog>
#include <QStringList>

class QListWidget;

class HistoryDialog : public QDialog {
  Q_OBJECT
public:
  HistoryDialog(QWidget *parent, const QStringList &entries, const QString &settingsFile);
  // The entries not checked, in their order.
  QStringList kept() const;
  QListWidget *list() const { return m_list; }

protected:
  void done(int result) override;

private:
  void checkAll(bool checked);

  QListWidget *m_list;
  QString m_settingsFile;
};
