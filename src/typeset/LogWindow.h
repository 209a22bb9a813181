#pragma once
// The TeX log shown below the main window, sharing its width; the main window
// gives up the lower quarter of its height while it is shown.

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
