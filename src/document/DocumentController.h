#pragma once
// The document commands: new, open, save, save as, close and the Encoding menu.  The text is
// in the workbench's document editor; the name, encoding and way of writing the file back
// are in its Document.  It also remembers whether the file was read exactly, so a save never
// changes bytes without asking.

#include "workbench/Command.h"

#include <QObject>
#include <QString>
#include <functional>

class InputMethod;
class Workbench;
struct DecodedDocument;
struct EncodedDocument;

class DocumentController : public QObject {
  Q_OBJECT
public:
  DocumentController(Workbench &bench, InputMethod &inputMethod, QObject *parent = nullptr);

  CommandList commands();

  // Opens `name` into the window when it holds no text, else in a new process; true when
  // the file was loaded here.
  bool openFile(const QString &name);

  // How a file is handed to a new process of the program (tests replace it).
  void setProcessStarter(std::function<bool(const QString &)> starter) { m_startProcess = std::move(starter); }

  // Filter index (1-based) of the Open and Save dialogs for a document name.
  static int FilterIndexFor(const QString &name);
  static QString DialogFilter();

  void newFile();
  void openWithDialog();
  // False when nothing was written (cancelled or failed); the document stays modified.
  bool save();
  bool saveAs();
  // False when the document stays open.
  bool closeFile();
  // An item of the Encoding menu, by its Tag.
  void chooseEncoding(int tag);

Q_SIGNALS:
  // Hooks for the panes that close with the document (Asymptote log pane, log window).
  void documentClosing();

private:
  bool readInto(const QString &path, int code, DecodedDocument *doc);
  bool confirmUnmappable(const EncodedDocument &encoded, int code);
  bool writeFile(const QString &path, const QByteArray &bytes);
  void applyLoaded(const DecodedDocument &doc);
  void warnInexact(const QString &path, int code);
  void enableFileCommands();
  QString dialogFolder() const;
  int askEncodingChange();

  Workbench &m_bench;
  InputMethod &m_inputMethod;
  // The text read differs from what saving it would write.
  bool m_inexact = false;
  std::function<bool(const QString &)> m_startProcess;
};
