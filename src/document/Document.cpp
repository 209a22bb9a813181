#include "document/Document.h"

void Document::setName(const QString &name) {
  if (name == m_name)
    return;
  m_name = name;
  Q_EMIT nameChanged(m_name);
}

void Document::setEncoding(int code) {
  // Also announced when unchanged: the status panel shows the choice even when it repeats.
  m_encoding = code;
  Q_EMIT encodingChanged(m_encoding);
}

void Document::setProjectName(const QString &path) {
  if (path == m_projectName)
    return;
  m_projectName = path;
  Q_EMIT projectNameChanged(m_projectName);
}
