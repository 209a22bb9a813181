#pragma once
// The document of the main window: open, save, save as, close and the Encoding menu.
// It owns what the text store records about the file (mark flag, line-break style,
// whether the file was read exactly); the name stays in the window caption and the
// encoding in status panel 5.

#include "document/TextStore.h"

#include <QObject>
#include <QString>
#include <functional>

class TQuorlixForm;
class InputMethod;

class DocumentController : public QObject {
  Q_OBJECT
public:
  DocumentController(TQuorlixForm &form, InputMethod &inputMethod);

  // Opens `name` into the window when it holds no text, else in a new process; true when
  // the file was loaded here.
  bool openNewFile(const QString &name);

  // How a file is handed to a new process of the program (tests replace it).
  void setProcessStarter(std::function<bool(const QString &)> starter) { m_startProcess = std::move(starter); }

  bool writeMark() const { return m_writeMark; }
  LineBreak lineBreak() const { return m_lineBreak; }

  // Filter index (1-based) of the Open and Save dialogs for a document name.
  static int FilterIndexFor(const QString &name);
  static QString DialogFilter();

public Q_SLOTS:
  void ActionNewFileExecute();
  void ActionFileOpenExecute();
  // False when nothing was written (cancelled or failed); the document stays modified.
  bool ActionFileSaveExecute();
  bool FileSaveAsClick();
  // False when the document stays open.
  bool ActionFileCloseExecute();
  void EnCodeMenuClick(int tag);

Q_SIGNALS:
  // Hooks for the panes that close with the document (Asymptote log pane, log window).
  void documentClosing();

private:
  bool readInto(const QString &path, int code, DecodedDocument *doc);
  bool confirmUnmappable(const EncodedDocument &encoded, int code);
  bool writeFile(const QString &path, const QByteArray &bytes);
  void applyLoaded(const DecodedDocument &doc);
  QString dialogFolder() const;
  int askEncodingChange();

  TQuorlixForm &m_form;
  InputMethod &m_inputMethod;
  bool m_writeMark = false;
  LineBreak m_lineBreak = LineBreak::CRLF;
  bool m_inexact = false;
  std::function<bool(const QString &)> m_startProcess;  // the text read differs from what saving it would write
};
