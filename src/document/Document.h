#pragma once
// What the program knows about the document it shows, apart from its text: the file's name
// (shown in the window caption, which other instances read), its encoding and the way it is
// written back (mark, line-break style of new lines, byte order), and the project's master
// file.  Widgets that show these follow its signals; the document commands change them.

#include "document/TextEncoding.h"
#include "document/TextStore.h"

#include <QObject>
#include <QString>

class Document : public QObject {
  Q_OBJECT
public:
  explicit Document(QObject *parent = nullptr) : QObject(parent) {}

  static QString untitledName() { return QStringLiteral("新規ファイル"); }
  static QString captionSuffix() { return QStringLiteral(" - Quorlix"); }
  // The window caption for a document name: other instances find a file's window by it.
  static QString captionFor(const QString &name) { return name + captionSuffix(); }

  // The full path, or "新規ファイル".
  QString name() const { return m_name; }
  bool isUntitled() const { return m_name == untitledName(); }
  void setName(const QString &name);

  int encoding() const { return m_encoding; }
  void setEncoding(int code);
  bool writeMark() const { return m_writeMark; }
  void setWriteMark(bool on) { m_writeMark = on; }
  // The style new lines get; the lines already there keep their own.
  LineBreak lineBreak() const { return m_lineBreak; }
  void setLineBreak(LineBreak style) { m_lineBreak = style; }
  // The order a UTF-32 document is written in: the encoding code alone cannot say, since
  // both orders have one caption.
  ByteOrder utf32ByteOrder() const { return m_utf32ByteOrder; }
  void setUtf32ByteOrder(ByteOrder order) { m_utf32ByteOrder = order; }

  // The master file typeset in place of the document; empty when there is no project.
  QString projectName() const { return m_projectName; }
  void setProjectName(const QString &path);
  // What a typeset run compiles: the project file when one is set, else the document.
  QString compiledSource() const { return m_projectName.isEmpty() ? m_name : m_projectName; }

Q_SIGNALS:
  void nameChanged(const QString &name);
  void encodingChanged(int code);
  void projectNameChanged(const QString &path);

private:
  QString m_name = untitledName();
  int m_encoding = teUTF8;
  bool m_writeMark = false;
  LineBreak m_lineBreak = LineBreak::CRLF;
  ByteOrder m_utf32ByteOrder = ByteOrder::LittleEndian;
  QString m_projectName;
};
