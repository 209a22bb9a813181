#pragma once
// The document commands: new, open, save, save as, close and the Encoding menu.  The text is
// in the workbench's document editor; the name, encoding and way of writing the file back
// are in its Document.  It also remembers whether the file was read exactly, so a save never
// changes bytes without asking.

#include "workbench/Command.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class InputMethod;
class Workbench;
struct DecodedDocument;
struct EncodedDocument;

class QFileDialog;

// The file dialogs' look: the list in detail, wide enough that names, sizes and Japanese dates
// are not cut.
void FitFileDialog(QFileDialog &dialog);

class DocumentController : public QObject {
  Q_OBJECT
public:
  DocumentController(Workbench &bench, InputMethod &inputMethod, QObject *parent = nullptr);

  CommandList commands();

  // Opens `name` into the window when it holds no text, else in a new process; true when
  // the file was loaded here.  With `lookElsewhere`, a file another window shows is brought
  // forward there instead.
  bool openFile(const QString &name, bool lookElsewhere = true);

  // How a file is handed to a new process of the program (tests replace it).
  void setProcessStarter(std::function<bool(const QString &)> starter) { m_startProcess = std::move(starter); }
  // Brings forward another window that shows `file`; false when none does.  Opening such a
  // file goes there instead of making a second copy.
  void setShownElsewhere(std::function<bool(const QString &)> bringForward) { m_shownElsewhere = std::move(bringForward); }
  // True when the last openFile found the file in another window and brought that forward.
  bool lastOpenWentElsewhere() const { return m_wentElsewhere; }

  // The window became active: when the file changed on disk, re-read it (at once when there
  // are no unsaved edits, else when the user agrees).
  void checkDiskChange();

  // Filter index (1-based) of the Open and Save dialogs for a document name.
  static int FilterIndexFor(const QString &name);
  static QString DialogFilter();

  void newFile();
  void openWithDialog();
  // False when nothing was written (cancelled or failed); the document stays modified.
  // `defaultSuffix`: the extension an untitled document gets when the name typed has none.
  bool save(const QString &defaultSuffix = QStringLiteral("tex"));
  bool saveAs(const QString &defaultSuffix = QStringLiteral("tex"));
  // False when the document stays open.
  bool closeFile();
  // An item of the Encoding menu, by its Tag.
  void chooseEncoding(int tag);

Q_SIGNALS:
  // Hooks for the panes that close with the document (Asymptote log pane, log window).
  void documentClosing();
  // A file's text was put into the editor (opened or read again).
  void documentLoaded();
  // A file was opened into this window / the document was written to `path`.
  void fileOpened(const QString &path);
  void fileSaved(const QString &path);

private:
  bool readInto(const QString &path, int code, DecodedDocument *doc);
  bool confirmUnmappable(const EncodedDocument &encoded, int code);
  bool writeFile(const QString &path, const QByteArray &bytes);
  void applyLoaded(const DecodedDocument &doc);
  void warnInexact(const QString &path, int code);
  void enableFileCommands();
  QString dialogFolder() const;
  int askEncodingChange();
  void rememberDiskState(const QString &path, QByteArrayView bytes);
  // The hash of the file's contents when they differ from what this window last read or
  // wrote; nothing when they do not (or the file is gone).
  std::optional<QByteArray> changeOnDisk(const QString &path);
  bool confirmOverwriteOfChangedFile(const QString &path);
  void reread();

  Workbench &m_bench;
  InputMethod &m_inputMethod;
  // The text read differs from what saving it would write.
  bool m_inexact = false;
  std::function<bool(const QString &)> m_startProcess;
  std::function<bool(const QString &)> m_shownElsewhere;
  bool m_wentElsewhere = false;

  // The file as this window last read or wrote it, to notice changes made elsewhere.
  struct DiskState {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash;
  };
  DiskState m_disk;
  DiskState m_declined;  // a change on disk the user chose not to re-read
  bool m_checkingDisk = false;
};
