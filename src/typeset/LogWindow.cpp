#include "typeset/LogWindow.h"

#include "editor/TextEditor.h"
#include "typeset/LogAnalysis.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

LogWindow::LogWindow(QWidget *mainWindow, int fontPointSize)
    : QWidget(mainWindow, Qt::Tool), m_main(mainWindow), m_edit(new TextEditor(this)) {
  setObjectName(QStringLiteral("LogForm"));
  setWindowTitle(QStringLiteral("ログ表示"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(436, 185);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_edit->setObjectName(QStringLiteral("LogEdit"));
  m_edit->setLineNumbersVisible(true);
  QFont font(QStringLiteral("Consolas"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(fontPointSize > 0 ? fontPointSize : 12);
  m_edit->setEditorFont(font);
  layout->addWidget(m_edit);
}

bool LogWindow::loadLog(const QString &path) {
  QString text;
  if (!ReadLogFile(path, &text))
    return false;
  m_edit->setDocumentText(text);
  return true;
}

void LogWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_savedMainHeight >= 0)
    return;
  // The main window keeps three quarters of its height; the log takes the last quarter and
  // overlaps it by 10 pixels.
  const QRect main = m_main->geometry();
  m_savedMainHeight = main.height();
  m_placing = true;
  m_main->resize(main.width(), main.height() * 3 / 4);
  resize(main.width(), main.height() / 4);
  m_placing = false;
  followMainWindow();
}

void LogWindow::followMainWindow() {
  // Placed by the outer edges, the window manager's frames included, as the user sees the
  // windows: by the client areas the log's title bar would cover the main window's status
  // bar.  The log's own frame is not known yet when it is first shown, so its client area
  // is placed, taking the frame to be the main window's, which the same manager draws.
  const QRect frame = m_main->frameGeometry();
  const QPoint frameOffset = m_main->geometry().topLeft() - frame.topLeft();
  m_placing = true;
  setGeometry(QRect(QPoint(frame.left(), frame.top() + frame.height() - 10) + frameOffset,
                    QSize(m_main->width(), height())));
  m_placing = false;
}

void LogWindow::closeEvent(QCloseEvent *event) {
  if (m_savedMainHeight >= 0)
    m_main->resize(m_main->width(), m_savedMainHeight);
  Q_EMIT closed();
  event->accept();
}

void LogWindow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The two windows keep one width.
  if (!m_placing && isVisible() && m_main->width() != width())
    m_main->resize(width(), m_main->height());
}

void LogWindow::wheelEvent(QWheelEvent *event) {
  const int lines = event->angleDelta().y() > 0 ? -1 : 1;
  m_edit->setTopLine(std::max(1, m_edit->topLine() + lines));
  event->accept();
}
