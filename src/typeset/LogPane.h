#pragma once
// The log pane below the editing panes: a read-only editor in the window's vertical splitter
// that shows what a console program (asy, a tool) wrote.  It shares no splitter with the
// split editing panes, which live inside the upper part.

#include <QObject>
#include <QString>

class QSplitter;
class TextEditor;

class LogPane : public QObject {
  Q_OBJECT
public:
  // `splitter` holds the editing panes first and `log` second.
  LogPane(QSplitter *splitter, TextEditor *log, QObject *parent = nullptr);

  // Shows the pane, emptied, below the editing panes, which keep two thirds of the height.
  // An open pane stays as it is, lines included.
  void open();
  // Hides it; its lines stay until it opens again.
  void close();
  bool isOpen() const { return m_open; }

  void clear();
  void appendLine(const QString &line);
  QString text() const;
  TextEditor *editor() const { return m_log; }

private:
  QSplitter *m_splitter;
  TextEditor *m_log;
  bool m_open = false;
};
