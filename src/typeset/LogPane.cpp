/*
 * Shows a console program's output in a read-only editor held by the splitter. clear and
 * appendLine lift the read-only flag only for their own edit, and open sizes the splitter.
 */
#include "typeset/LogPane.h"

#include "editor/TextEditor.h"

#include <QSplitter>

LogPane::LogPane(QSplitter *splitter, TextEditor *log, QObject *parent)
    : QObject(parent), m_splitter(splitter), m_log(log) {
  m_log->setReadOnly(true);
  m_log->hide();
}

void LogPane::open() {
  if (m_open)
    return;
  clear();
  m_log->show();
  const int total = m_splitter->height();
  // With 600 pixels this gives 400 and 200; the log gets the remainder, so odd totals still add
  // up.
  m_splitter->setSizes({total * 2 / 3, total - total * 2 / 3});
  m_open = true;
}

void LogPane::close() {
  if (!m_open)
    return;
  m_log->hide();
  m_open = false;
}

void LogPane::clear() {
  m_log->setReadOnly(false);
  m_log->setDocumentText(QString());
  m_log->setReadOnly(true);
}

void LogPane::appendLine(const QString &line) {
  m_log->setReadOnly(false);
  // Lines are separated, not terminated: the pane holds exactly the lines it was given.
  m_log->append(m_log->length() > 0 ? QLatin1Char('\n') + line : line);
  m_log->setReadOnly(true);
  m_log->setCursorPosition(m_log->lines() - 1, 0);
}

QString LogPane::text() const { return m_log->documentText(); }
