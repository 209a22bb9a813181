/*
 * Shows the TeX log read by ReadLogFile in a window of its own under the main window. On its first
 * showing it takes the main window's lower quarter, and followMainWindow places it overlapping the
 * main window's bottom edge. Closing gives the height back and emits closed. m_placing marks
 * resizes made here, so resizeEvent does not copy them back onto the main window.
 */
#include "typeset/LogForm.h"

#include "editor/TextEditor.h"
#include "typeset/LogAnalysis.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

TLogForm::TLogForm(QWidget *mainWindow, int fontPointSize)
    : QWidget(mainWindow, Qt::Window), m_main(mainWindow), m_edit(new TextEditor(this)) {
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

bool TLogForm::loadLog(const QString &path) {
  QString text;
  if (!ReadLogFile(path, &text))
    return false;
  m_edit->setDocumentText(text);
  return true;
}

void TLogForm::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Only the first showing takes the height; a saved height of -1 means none has been taken yet.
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

void TLogForm::followMainWindow() {
  const QRect main = m_main->geometry();
  m_placing = true;
  if (width() != main.width())
    resize(main.width(), height());
  // A main window at top 100 with height 600 puts the log's top at 690.
  move(main.left(), main.top() + main.height() - 10);
  m_placing = false;
}

void TLogForm::closeEvent(QCloseEvent *event) {
  if (m_savedMainHeight >= 0)
    m_main->resize(m_main->width(), m_savedMainHeight);
  Q_EMIT closed();
  event->accept();
}

void TLogForm::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // The two windows keep one width.
  if (!m_placing && isVisible() && m_main->width() != width())
    m_main->resize(width(), m_main->height());
}

void TLogForm::wheelEvent(QWheelEvent *event) {
  const int lines = event->angleDelta().y() > 0 ? -1 : 1;
  m_edit->setTopLine(std::max(1, m_edit->topLine() + lines));
  event->accept();
}
