#pragma once
// The window that shows the help pages: one per program, reused for every topic.

#include <QWidget>

class QTextBrowser;
class QToolButton;

class HelpWindow : public QWidget {
  Q_OBJECT
public:
  explicit HelpWindow(QWidget *parent = nullptr);

  // Shows the page file (an HTML file of the data folder); its links lead to the others.
  void showPage(const QString &path);
  // The page the contents button goes back to.
  void setContentsPage(const QString &path) { m_contentsPage = path; }
  QTextBrowser *browser() const { return m_browser; }

private:
  QTextBrowser *m_browser;
  QToolButton *m_back;
  QToolButton *m_forward;
  QString m_contentsPage;
};
