#pragma once
// The TeX log shown below the main window, sharing its width; the main window
// gives up the lower quarter of its height while it is shown.  It is a tool window of the
// main window, so window managers keep it above its main window: it overlaps the main
// window's bottom edge, and its title bar would otherwise disappear under it whenever the
// main window is raised.

#include <QWidget>

class TextEditor;

class LogWindow : public QWidget {
  Q_OBJECT
public:
  LogWindow(QWidget *mainWindow, int fontPointSize);
  TextEditor *logEditor() const { return m_edit; }
  bool loadLog(const QString &path);

  // Follows the main window when it moves or changes its size.
  void followMainWindow();
  // The main window's height before this window took its share, once it has been shown;
  // -1 before.  It is given back when this window closes.
  int mainHeightBeforeLog() const { return m_savedMainHeight; }

Q_SIGNALS:
  void closed();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

private:
  QWidget *m_main;
  TextEditor *m_edit;
  int m_savedMainHeight = -1;
  bool m_placing = false;
};
