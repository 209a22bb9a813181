/*
 * Carries out the document commands against the workbench's editor and its Document. Files come in
 * through readInto, which maps or reads the bytes, picks an encoding when none is given and
 * records the disk state; applyLoaded then puts the text into the editor and the write-back
 * settings into the Document. Saving encodes the editor text, asks about unwritable characters,
 * changes made on disk and bytes that were read inexactly, and only then lets writeFile replace
 * the file and record the new disk state. The size, time and hash in m_disk let checkDiskChange
 * and save tell a change made elsewhere from this window's own writes, while m_declined holds the
 * one change the user refused to re-read.
 */
#include "document/DocumentController.h"

#include "document/Document.h"
#include "document/EncodingChangeDialog.h"
#include "document/TextStore.h"
#include "editor/TextEditor.h"
#include "platform/AtomicFile.h"
#include "platform/EditorProcesses.h"
#include "platform/InputMethod.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"
#include "config/AppSettings.h"

#include <QHashFunctions>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// Maps the Document's line-break style to the editor's end-of-line mode; any style other than CR
// or LF, CRLF among them, gives the Windows mode.
QsciScintilla::EolMode eolModeFor(LineBreak style) {
  switch (style) {
  case LineBreak::CR: return QsciScintilla::EolMac;
  case LineBreak::LF: return QsciScintilla::EolUnix;
  default: return QsciScintilla::EolWindows;
  }
}

// An editor holding any text at all, saved or not, counts as occupied, so open and new send the
// file to a new process instead.
bool editorHoldsText(const TextEditor *ed) { return ed->length() > 0; }

// Tells whether the file on disk still holds what this window read or wrote; nobody gains by
// forging a match, so a fast 64-bit hash (with the size, compared apart) does, where SHA-256
// took half a second of opening a 100 MB file.
QByteArray contentHash(QByteArrayView bytes) {
  // The seed is fixed so the same bytes always give the same hash within the process, which the
  // comparisons in changeOnDisk need; the result is kept as a hexadecimal string.
  const quint64 hash = quint64(qHashBits(bytes.data(), std::size_t(bytes.size()), 0x51'7c'c1'b7));
  return QByteArray::number(hash, 16);
}
} // namespace

void FitFileDialog(QFileDialog &dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  // expandedTo keeps the larger of the hint and 880×540 in each direction, so a dialog that
  // already wants more room is not shrunk.
  dialog.resize(dialog.sizeHint().expandedTo(QSize(880, 540)));
}

// m_startProcess starts as CreateNewEditorProcess, and setProcessStarter can replace it.
DocumentController::DocumentController(Workbench &bench, InputMethod &inputMethod, QObject *parent)
    : QObject(parent), m_bench(bench), m_inputMethod(inputMethod), m_startProcess(CreateNewEditorProcess) {}

// The two Encoding menus use the form with a tag handler: the clicked item's tag is passed on and
// read by chooseEncoding as the encoding code.
CommandList DocumentController::commands() {
  return {
      {"NewFileMenu", [this] { newFile(); }},
      {"FileOpen", [this] { openWithDialog(); }},
      {"FileSave", [this] { save(); }},
      {"FileSaveAs", [this] { saveAs(); }},
      {"CloseFileMenu", [this] { closeFile(); }},
      {"EncodeMenu", {}, [this](int tag) { chooseEncoding(tag); }},
      {"OtherEncMenu", {}, [this](int tag) { chooseEncoding(tag); }},
  };
}

// The order of these five entries is what FilterIndexFor's numbers 1 to 5 refer to, so adding or
// moving one changes both.
QString DocumentController::DialogFilter() {
  return QStringLiteral("texファイル(*.tex);;テキストファイル(*.txt);;asymptoteファイル(*.asy);;"
                        "ログファイル(*.log);;すべてのファイル(*.*)");
}

int DocumentController::FilterIndexFor(const QString &name) {
  // The extension is compared exactly: "A.TEX" is not a ".tex" file here.
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // Only a dot after the last slash starts an extension: "dir.v2/readme" has its dot at 3 and its
  // slash at 6, so it gets no extension and index 5, while "a.tex" gives ".tex" and 1.
  const int slash = name.lastIndexOf(QLatin1Char('/'));
  const QString ext = dot > slash ? name.mid(dot) : QString();
  if (ext == QLatin1String(".tex")) return 1;
  if (ext == QLatin1String(".txt")) return 2;
  if (ext == QLatin1String(".asy")) return 3;
  if (ext == QLatin1String(".log")) return 4;
  return 5;
}

// Decodes with `code`, or with a detected encoding when it is teUndecided; on a failure to open or
// read it shows the error and leaves *doc and the disk state as they were.
bool DocumentController::readInto(const QString &path, int code, DecodedDocument *doc) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    m_bench.prompts().showError(QStringLiteral("ファイル %1 を開けません。\n%2").arg(path, file.errorString()));
    return false;
  }
  const qint64 size = file.size();
  // Mapping avoids a copy of large files; an unmappable file (a pipe, say) is read instead.
  QByteArray buffer;
  // An empty file is not mapped, and the view then covers the empty buffer.
  const uchar *data = size > 0 ? file.map(0, size) : nullptr;
  if (!data && size > 0) {
    buffer = file.readAll();
    if (file.error() != QFileDevice::NoError) {
      m_bench.prompts().showError(QStringLiteral("ファイル %1 を読み込めません。\n%2").arg(path, file.errorString()));
      return false;
    }
  }
  const QByteArrayView bytes = data ? QByteArrayView(reinterpret_cast<const char *>(data), size)
                                    : QByteArrayView(buffer);
  if (code == teUndecided) {
    // Only the first 1024 bytes are tried at first; a first kilobyte of plain ASCII leaves every
    // score tied at zero and undecided, so the whole buffer is scanned, and when that too decides
    // nothing the file is read as UTF-8.
    code = DetectBufferEncoding(bytes.first(std::min<qsizetype>(bytes.size(), 1024)));
    if (code == teUndecided)
      code = DetectBufferEncoding(bytes);
    if (code == teUndecided)
      code = teUTF8;
  }
  *doc = DecodeDocument(bytes, code);
  // The encoding actually used is stored so that openFile can hand it to the Document.
  doc->code = code;
  // The disk state is taken here, while `file` is still open, because `bytes` may point into its
  // mapping.
  rememberDiskState(path, bytes);
  return true;
}

// Recording a new state also forgets any declined change, since that described an older file.
void DocumentController::rememberDiskState(const QString &path, QByteArrayView bytes) {
  const QFileInfo info(path);
  m_disk = {path, info.size(), info.lastModified(), contentHash(bytes)};
  m_declined = {};
}

std::optional<QByteArray> DocumentController::changeOnDisk(const QString &path) {
  if (m_disk.path != path)
    return {};  // not a file this window read or wrote: nothing to compare with
  const QFileInfo info(path);
  if (!info.exists())
    return {};  // removed: a save writes it anew and loses nothing
  // A matching size and time are taken as no change without reading the file; only when either
  // differs is the whole file read and hashed.
  if (info.size() == m_disk.size && info.lastModified() == m_disk.modified)
    return {};
  QFile file(path);
  // A file that cannot be opened is treated as unchanged.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray hash = contentHash(file.readAll());
  if (hash == m_disk.hash) {
    // Touched, not changed: the new time stands for the same text from now on.
    m_disk.size = info.size();
    m_disk.modified = info.lastModified();
    return {};
  }
  return hash;
}

bool DocumentController::confirmOverwriteOfChangedFile(const QString &path) {
  // With no change found, or a path this window never read or wrote, the save goes ahead without a
  // question.
  if (!changeOnDisk(path))
    return true;
  return m_bench.prompts().askToProceed(
      QStringLiteral("%1 はこのウィンドウで開いた後に、ディスク上で変更されています。\n"
                     "上書きすると、その変更は失われます。上書きしますか？")
          .arg(path),
      QStringLiteral("上書き保存"));
}

void DocumentController::checkDiskChange() {
  const Document &doc = m_bench.document();
  // m_checkingDisk stops a nested call while a question or re-read is under way, since the window
  // can be activated again in the meantime.
  if (doc.isUntitled() || m_checkingDisk)
    return;
  const QString path = doc.name();
  const QFileInfo info(path);
  // The change the user chose not to re-read, as it still is: asked once, and not read again
  // at every activation.
  if (m_declined.path == path && info.size() == m_declined.size && info.lastModified() == m_declined.modified)
    return;
  const std::optional<QByteArray> hash = changeOnDisk(path);
  if (!hash)
    return;
  m_checkingDisk = true;
  TextEditor *ed = m_bench.documentEditor();
  // Without unsaved edits the file is re-read silently; with them the user is asked, unless the
  // contents are the very ones already declined, whose time alone may have moved.
  if (!ed->isDocumentModified()) {
    reread();
  } else if (*hash != m_declined.hash) {
    if (m_bench.prompts().askToProceed(QStringLiteral("%1 はディスク上で変更されました。読み直しますか？\n"
                                                      "読み直すと、保存していない変更は失われます。")
                                           .arg(path),
                                       QStringLiteral("読み直す")))
      reread();
    else
      m_declined = {path, info.size(), info.lastModified(), *hash};  // a save still asks before overwriting
  }
  m_checkingDisk = false;
}

void DocumentController::reread() {
  Document &doc = m_bench.document();
  TextEditor *ed = m_bench.documentEditor();
  // Caret and first visible line are saved before the text is replaced, so the view comes back to
  // the same place.
  const int line = ed->caretLine(), column = ed->caretColumn(), top = ed->topLine();
  DecodedDocument loaded;
  // The Document's current encoding is used rather than a fresh detection, so an encoding the user
  // chose is kept.
  if (!readInto(doc.name(), doc.encoding(), &loaded))
    return;
  applyLoaded(loaded);
  ed->setTopLine(top);
  ed->setCaret(line, column);
  ed->setDocumentModified(false);
  m_bench.statusPanels().setPanelText(StatusPanels::ChangeMark, QString());
  if (!loaded.exact)
    warnInexact(doc.name(), doc.encoding());
}

// Name, encoding and modified flag are not touched here; each caller sets them in its own way.
void DocumentController::applyLoaded(const DecodedDocument &loaded) {
  TextEditor *ed = m_bench.documentEditor();
  ed->setDocumentText(loaded.text);
  ed->setEolMode(eolModeFor(loaded.lineBreak));
  Document &doc = m_bench.document();
  doc.setWriteMark(loaded.writeMark);
  doc.setLineBreak(loaded.lineBreak);
  doc.setUtf32ByteOrder(loaded.utf32Order);
  // A true m_inexact makes the next save ask before writing bytes that differ from those read.
  m_inexact = !loaded.exact;
  Q_EMIT documentLoaded();
}

void DocumentController::warnInexact(const QString &path, int code) {
  m_bench.prompts().showWarning(QStringLiteral("%1 には %2 として正しく読めないバイトがあります。\n"
                                               "このまま保存するとファイルの内容が変わります。")
                                    .arg(path, EncodingCaption(code)));
}

// openFile calls this on every path past the other-window check, even when it loaded nothing here.
void DocumentController::enableFileCommands() {
  for (const char *item : {"CloseFileMenu", "FileSave", "FileSaveAs"})
    m_bench.setCommandEnabled(item, true);
}

bool DocumentController::openFile(const QString &name, bool lookElsewhere) {
  TextEditor *ed = m_bench.documentEditor();
  bool loaded = false;
  // The other-window check is skipped for the name this window already shows and when no hook has
  // been set.
  m_wentElsewhere =
      lookElsewhere && name != m_bench.document().name() && m_shownElsewhere && m_shownElsewhere(name);
  if (m_wentElsewhere)
    return false;
  // With text in the editor the file goes to a new process, and openFile returns false because
  // nothing was loaded here.
  if (editorHoldsText(ed)) {
    m_startProcess(name);
  } else {
    int code = teUTF8;
    // A name that is no existing file leaves the editor empty and the Document's name unchanged,
    // but still clears the modified mark and sets UTF-8.
    if (QFileInfo(name).isFile()) {
      DecodedDocument doc;
      if (!readInto(name, teUndecided, &doc))
        return false;
      code = doc.code;
      applyLoaded(doc);
      // The caption names the file only once its text is in the window.
      m_bench.document().setName(name);
      QDir::setCurrent(QFileInfo(name).absolutePath());
      loaded = true;
      if (!doc.exact)
        warnInexact(name, code);
    }
    ed->setDocumentModified(false);
    m_bench.statusPanels().setPanelText(StatusPanels::ChangeMark, QString());
    m_bench.document().setEncoding(code);
  }
  enableFileCommands();
  if (loaded)
    Q_EMIT fileOpened(name);
  return loaded;
}

// With an empty editor nothing new opens: the window keeps its name and only the modified mark and
// encoding are reset.
void DocumentController::newFile() {
  TextEditor *ed = m_bench.documentEditor();
  if (editorHoldsText(ed)) {
    // A new, empty window of its own; it is not given a name that could match a file.
    m_startProcess(QString());
    return;
  }
  ed->setDocumentModified(false);
  m_bench.statusPanels().setPanelText(StatusPanels::ChangeMark, QString());
  m_bench.document().setEncoding(teUTF8);
}

// The folder of the current file, or the configured input folder for an untitled document.
QString DocumentController::dialogFolder() const {
  const Document &doc = m_bench.document();
  if (!doc.isUntitled())
    return QFileInfo(doc.name()).absolutePath();
  return m_bench.settings().TeX.InputPath;
}

void DocumentController::openWithDialog() {
  InputMethodPause pause(m_inputMethod, m_bench.settings().Editor.IMEAutoCtrl);
  QFileDialog dialog(m_bench.mainWindow(), QStringLiteral("開く"), dialogFolder(), DialogFilter());
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  FitFileDialog(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("tex"));
  const QStringList filters = DialogFilter().split(QStringLiteral(";;"));
  const Document &doc = m_bench.document();
  // An untitled document preselects the first filter; otherwise the 1-based index is turned
  // 0-based, so "x.log" gives 4 and selects entry 3, the log filter.
  dialog.selectNameFilter(filters.value(doc.isUntitled() ? 0 : FilterIndexFor(doc.name()) - 1));
  if (m_bench.prompts().runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  openFile(dialog.selectedFiles().constFirst());
}

bool DocumentController::confirmUnmappable(const EncodedDocument &encoded, int code) {
  // A negative firstUnmappable means every character can be written.
  if (encoded.firstUnmappable < 0)
    return true;
  int line = 0, column = 0;
  LineColumnAt(encoded.normalizedText, encoded.firstUnmappable, &line, &column);
  const QString ch = encoded.normalizedText.mid(encoded.firstUnmappable,
                                                encoded.normalizedText.at(encoded.firstUnmappable).isHighSurrogate() ? 2 : 1);
  return m_bench.prompts().askToProceed(QStringLiteral("%1 では書けない文字があります（%2 行 %3 桁の「%4」など）。\n"
                                                       "これらの文字を「?」に置き換えて保存しますか？")
                                            .arg(EncodingCaption(code)).arg(line).arg(column).arg(ch),
                                        QStringLiteral("置き換えて保存"));
}

bool DocumentController::writeFile(const QString &path, const QByteArray &bytes) {
  // The file keeps its owner, mode and links; whether the old contents survive a failure
  // depends on how it had to be written, and the message says which it was.
  SaveFailure failure;
  if (ReplaceFileContents(path, bytes, &failure)) {
    rememberDiskState(path, bytes);
    return true;
  }
  // What a failed write left on disk is our own doing, not a change made elsewhere to be
  // offered for re-reading over the unsaved text (the window is re-activated right after
  // the message box below).
  if (!failure.fileUnchanged) {
    QFile left(path);
    if (left.open(QIODevice::ReadOnly))
      rememberDiskState(path, left.readAll());
  }
  m_bench.prompts().showError(
      failure.fileUnchanged
          ? QStringLiteral("%1 を保存できませんでした。元のファイルは変更されていません。\n%2").arg(path, failure.reason)
          : QStringLiteral("%1 を保存できませんでした。ファイルは途中まで書き換えられ、壊れているかもしれません。\n%2")
                .arg(path, failure.reason));
  return false;
}

bool DocumentController::save(const QString &defaultSuffix) {
  Document &doc = m_bench.document();
  if (doc.isUntitled())
    return saveAs(defaultSuffix);
  const QString path = doc.name();
  const int code = doc.encoding();
  TextEditor *ed = m_bench.documentEditor();
  const EncodedDocument encoded = EncodeDocument(ed->documentText(), code, doc.writeMark(), doc.utf32ByteOrder());
  // Encoding comes first because it finds the unwritable characters; the questions are then asked
  // in turn, and any refusal returns false with nothing written.
  if (!confirmUnmappable(encoded, code) || !confirmOverwriteOfChangedFile(path))
    return false;
  if (m_inexact && !m_bench.prompts().askToProceed(
                       QStringLiteral("この文書は読み込んだときに正しく変換できなかったバイトを含んでいます。\n"
                                      "保存すると %1 の内容が読み込む前と変わります。保存しますか？")
                           .arg(path),
                       QStringLiteral("保存")))
    return false;
  if (!writeFile(path, encoded.bytes))
    return false;
  // The file now holds exactly what the text encodes to, so the inexact warning no longer applies.
  m_inexact = false;
  m_bench.statusPanels().setPanelText(StatusPanels::ChangeMark, QString());
  ed->setDocumentModified(false);
  Q_EMIT fileSaved(path);
  return true;
}

bool DocumentController::saveAs(const QString &defaultSuffix) {
  InputMethodPause pause(m_inputMethod, m_bench.settings().Editor.IMEAutoCtrl);
  Document &doc = m_bench.document();
  const QString previousName = doc.name();
  const bool untitled = doc.isUntitled();
  QFileDialog dialog(m_bench.mainWindow(), QStringLiteral("名前を付けて保存"),
                     untitled ? m_bench.settings().TeX.InputPath : QString(), DialogFilter());
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  FitFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  const QStringList filters = DialogFilter().split(QStringLiteral(";;"));
  // An untitled drawing is offered as an Asymptote file.
  const bool asDrawing = untitled && defaultSuffix == QLatin1String("asy");
  // FilterIndexFor("a.asy") is 3, so entry 2, the Asymptote filter, is selected; an untitled name
  // has no extension, gets 5, and selects all files.
  dialog.selectNameFilter(filters.value(FilterIndexFor(asDrawing ? QStringLiteral("a.asy") : previousName) - 1));
  if (!untitled)
    dialog.selectFile(previousName);
  if (m_bench.prompts().runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  doc.setName(dialog.selectedFiles().constFirst());
  // The new name makes the document titled, so save writes at once instead of coming back here.
  if (save())
    return true;
  doc.setName(previousName);  // nothing was written under the new name
  return false;
}

bool DocumentController::closeFile() {
  bool close = true;
  Document &doc = m_bench.document();
  StatusPanels &status = m_bench.statusPanels();
  // Whether to ask is decided by the status panel's change mark, not by the editor's modified
  // flag.
  if (status.panelText(StatusPanels::ChangeMark) == QStringLiteral("更新")) {
    switch (m_bench.prompts().askYesNoCancel(QStringLiteral("%1は更新されています。保存しますか？").arg(doc.name()))) {
    case QMessageBox::Yes:
      close = save();  // a failed save keeps the text
      break;
    case QMessageBox::No:
      break;
    default:
      close = false;
    }
  }
  if (close) {
    TextEditor *ed = m_bench.documentEditor();
    ed->setDocumentText(QString());
    ed->setDocumentModified(false);
    doc.setName(Document::untitledName());
    doc.setProjectName(QString());
    status.setPanelText(StatusPanels::ChangeMark, QString());
    m_inexact = false;
  }
  // Emitted whether or not the document closed; the return value tells the caller which.
  Q_EMIT documentClosing();
  return close;
}

int DocumentController::askEncodingChange() {
  EncodingChangeDialog dialog(m_bench.mainWindow());
  dialog.move(0, 0);
  m_bench.prompts().runDialog(dialog);
  // choice() is Cancel when the dialog closes without a button, since that is its starting value.
  return dialog.choice();
}

void DocumentController::chooseEncoding(int tag) {
  Document &doc = m_bench.document();
  TextEditor *ed = m_bench.documentEditor();
  int choice = EncodingChangeDialog::Cancel;
  // Tags above teOther name the encoding to read with directly, without the three-way question.
  if (tag > teOther) {
    // These items re-read at once; unsaved edits would be lost without a word.
    choice = EncodingChangeDialog::Reread;
    if (ed->isDocumentModified() &&
        !m_bench.prompts().askToProceed(QStringLiteral("%1は更新されています。保存せずに %2 として読み直しますか？")
                                            .arg(doc.name(), EncodingCaption(tag)),
                                        QStringLiteral("読み直す")))
      choice = EncodingChangeDialog::Cancel;
  } else {
    choice = askEncodingChange();
  }
  if (choice == EncodingChangeDialog::Reread) {
    const QString path = doc.name();
    // For an untitled document or a missing file a re-read does nothing, and the encoding is not
    // changed either.
    if (!doc.isUntitled() && QFileInfo(path).isFile()) {
      DecodedDocument loaded;
      if (!readInto(path, tag, &loaded))
        return;
      QDir::setCurrent(QFileInfo(path).absolutePath());
      // The modified flag is saved and restored around applyLoaded, so replacing the text does not
      // change it.
      const bool modified = ed->isDocumentModified();
      applyLoaded(loaded);
      ed->setDocumentModified(modified);
      doc.setEncoding(tag);
      if (!loaded.exact)
        warnInexact(path, tag);
    }
  } else if (choice == EncodingChangeDialog::KeepText) {
    // The text stays as it is and is only marked modified, so the next save writes it in the new
    // encoding.
    ed->setDocumentModified(true);
    m_bench.statusPanels().setPanelText(StatusPanels::ChangeMark, QStringLiteral("変更"));
    doc.setEncoding(tag);
    // The text is written anew in the chosen encoding, not compared with the old bytes.
    m_inexact = false;
  }
}
