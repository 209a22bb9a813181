#include "document/DocumentController.h"

#include "app/MessageBoxes.h"
#include "app/QuorlixForm.h"
#include "app/StatusPanels.h"
#include "document/EncodingChangeDialog.h"
#include "editor/TextEditor.h"
#include "platform/AtomicFile.h"
#include "platform/EditorProcesses.h"
#include "platform/InputMethod.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {
QString untitledCaption() { return TQuorlixForm::untitledName() + TQuorlixForm::captionSuffix(); }

QsciScintilla::EolMode eolModeFor(LineBreak style) {
  switch (style) {
  case LineBreak::CR: return QsciScintilla::EolMac;
  case LineBreak::LF: return QsciScintilla::EolUnix;
  default: return QsciScintilla::EolWindows;
  }
}

bool editorHoldsText(const TextEditor *ed) { return ed->length() > 0; }
} // namespace

DocumentController::DocumentController(TQuorlixForm &form, InputMethod &inputMethod)
    : QObject(&form), m_form(form), m_inputMethod(inputMethod), m_startProcess(CreateNewEditorProcess) {}

QString DocumentController::DialogFilter() {
  return QStringLiteral("texファイル(*.tex);;テキストファイル(*.txt);;asymptoteファイル(*.asy);;"
                        "ログファイル(*.log);;すべてのファイル(*.*)");
}

int DocumentController::FilterIndexFor(const QString &name) {
  // The extension is compared exactly: "A.TEX" is not a ".tex" file here.
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const int slash = name.lastIndexOf(QLatin1Char('/'));
  const QString ext = dot > slash ? name.mid(dot) : QString();
  if (ext == QLatin1String(".tex")) return 1;
  if (ext == QLatin1String(".txt")) return 2;
  if (ext == QLatin1String(".asy")) return 3;
  if (ext == QLatin1String(".log")) return 4;
  return 5;
}

bool DocumentController::readInto(const QString &path, int code, DecodedDocument *doc) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowErrorBox(&m_form, QStringLiteral("ファイル %1 を開けません。\n%2").arg(path, file.errorString()));
    return false;
  }
  const qint64 size = file.size();
  // Mapping avoids a copy of large files; an unmappable file (a pipe, say) is read instead.
  QByteArray buffer;
  const uchar *data = size > 0 ? file.map(0, size) : nullptr;
  if (!data && size > 0) {
    buffer = file.readAll();
    if (file.error() != QFileDevice::NoError) {
      ShowErrorBox(&m_form, QStringLiteral("ファイル %1 を読み込めません。\n%2").arg(path, file.errorString()));
      return false;
    }
  }
  const QByteArrayView bytes = data ? QByteArrayView(reinterpret_cast<const char *>(data), size)
                                    : QByteArrayView(buffer);
  if (code == teUndecided) {
    code = DetectBufferEncoding(bytes.first(std::min<qsizetype>(bytes.size(), 1024)));
    if (code == teUndecided)
      code = DetectBufferEncoding(bytes);
    if (code == teUndecided)
      code = teUTF8;
  }
  *doc = DecodeDocument(bytes, code);
  doc->code = code;
  return true;
}

void DocumentController::applyLoaded(const DecodedDocument &doc) {
  TextEditor *ed = m_form.editor();
  ed->setDocumentText(doc.text);
  ed->setEolMode(eolModeFor(doc.lineBreak));
  m_writeMark = doc.writeMark;
  m_lineBreak = doc.lineBreak;
  m_inexact = !doc.exact;
}

bool DocumentController::openNewFile(const QString &name) {
  StatusPanels *status = m_form.statusPanels();
  const QString remembered = status->panelText(StatusPanels::Encoding);
  int code = teUTF8;
  bool loaded = false;
  TextEditor *ed = m_form.editor();
  if (editorHoldsText(ed)) {
    m_startProcess(name);
    status->setPanelText(StatusPanels::Encoding, remembered);
  } else {
    if (QFileInfo(name).isFile()) {
      DecodedDocument doc;
      if (!readInto(name, teUndecided, &doc))
        return false;
      code = doc.code;
      applyLoaded(doc);
      // The caption names the file only once its text is in the window.
      m_form.setDocumentName(name);
      QDir::setCurrent(QFileInfo(name).absolutePath());
      loaded = true;
      if (!doc.exact)
        ShowWarningBox(&m_form, QStringLiteral("%1 には %2 として正しく読めないバイトがあります。\n"
                                               "このまま保存するとファイルの内容が変わります。")
                                    .arg(name, EncodingCaption(code)));
    }
    ed->setDocumentModified(false);
    status->setPanelText(StatusPanels::ChangeMark, QString());
    status->setPanelText(StatusPanels::Encoding, EncodingCaption(code));
  }
  for (const char *item : {"CloseFileMenu", "FileSave", "FileSaveAs"})
    m_form.action(item)->setEnabled(true);
  return loaded;
}

void DocumentController::ActionNewFileExecute() {
  TextEditor *ed = m_form.editor();
  if (editorHoldsText(ed)) {
    // A new, empty window of its own; it is not given a name that could match a file.
    m_startProcess(QString());
    return;
  }
  ed->setDocumentModified(false);
  m_form.statusPanels()->setPanelText(StatusPanels::ChangeMark, QString());
  m_form.statusPanels()->setPanelText(StatusPanels::Encoding, EncodingCaption(teUTF8));
}

QString DocumentController::dialogFolder() const {
  const QString name = m_form.DocumentName();
  if (name != TQuorlixForm::untitledName())
    return QFileInfo(name).absolutePath();
  return m_form.settings().TeX.InputPath;
}

void DocumentController::ActionFileOpenExecute() {
  InputMethodPause pause(m_inputMethod);
  QFileDialog dialog(&m_form, QStringLiteral("開く"), dialogFolder(), DialogFilter());
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("tex"));
  const QStringList filters = DialogFilter().split(QStringLiteral(";;"));
  const QString name = m_form.DocumentName();
  dialog.selectNameFilter(filters.value(name != TQuorlixForm::untitledName() ? FilterIndexFor(name) - 1 : 0));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  openNewFile(dialog.selectedFiles().constFirst());
}

bool DocumentController::confirmUnmappable(const EncodedDocument &encoded, int code) {
  if (encoded.firstUnmappable < 0)
    return true;
  int line = 0, column = 0;
  LineColumnAt(encoded.normalizedText, encoded.firstUnmappable, &line, &column);
  const QString ch = encoded.normalizedText.mid(encoded.firstUnmappable,
                                                encoded.normalizedText.at(encoded.firstUnmappable).isHighSurrogate() ? 2 : 1);
  return AskToProceed(&m_form,
                      QStringLiteral("%1 では書けない文字があります（%2 行 %3 桁の「%4」など）。\n"
                                     "これらの文字を「?」に置き換えて保存しますか？")
                          .arg(EncodingCaption(code)).arg(line).arg(column).arg(ch),
                      QStringLiteral("置き換えて保存"));
}

bool DocumentController::writeFile(const QString &path, const QByteArray &bytes) {
  // The old file is replaced only once the new one is complete on disk.
  QString reason;
  if (WriteFileAtomically(path, bytes, &reason))
    return true;
  ShowErrorBox(&m_form, QStringLiteral("%1 を保存できませんでした。元のファイルは変更されていません。\n%2").arg(path, reason));
  return false;
}

bool DocumentController::ActionFileSaveExecute() {
  if (m_form.windowTitle() == untitledCaption())
    return FileSaveAsClick();
  const QString path = m_form.DocumentName();
  const int code = EncodingFromCaption(m_form.statusPanels()->panelText(StatusPanels::Encoding));
  TextEditor *ed = m_form.editor();
  const EncodedDocument encoded = EncodeDocument(ed->documentText(), code, m_writeMark, m_lineBreak);
  if (!confirmUnmappable(encoded, code))
    return false;
  if (m_inexact && !AskToProceed(&m_form,
                                 QStringLiteral("この文書は読み込んだときに正しく変換できなかったバイトを含んでいます。\n"
                                                "保存すると %1 の内容が読み込む前と変わります。保存しますか？")
                                     .arg(path),
                                 QStringLiteral("保存")))
    return false;
  if (!writeFile(path, encoded.bytes))
    return false;
  m_inexact = false;
  m_form.statusPanels()->setPanelText(StatusPanels::ChangeMark, QString());
  ed->setDocumentModified(false);
  return true;
}

bool DocumentController::FileSaveAsClick() {
  InputMethodPause pause(m_inputMethod);
  const QString name = m_form.DocumentName();
  const bool untitled = m_form.windowTitle() == untitledCaption();
  QFileDialog dialog(&m_form, QStringLiteral("名前を付けて保存"), untitled ? m_form.settings().TeX.InputPath : QString(),
                     DialogFilter());
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("tex"));
  const QStringList filters = DialogFilter().split(QStringLiteral(";;"));
  dialog.selectNameFilter(filters.value(FilterIndexFor(name) - 1));
  if (!untitled)
    dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  const QString previousCaption = m_form.windowTitle();
  m_form.setDocumentName(dialog.selectedFiles().constFirst());
  if (ActionFileSaveExecute())
    return true;
  m_form.setWindowTitle(previousCaption);  // nothing was written under the new name
  return false;
}

bool DocumentController::ActionFileCloseExecute() {
  bool close = true;
  if (m_form.statusPanels()->panelText(StatusPanels::ChangeMark) == QStringLiteral("更新")) {
    switch (AskYesNoCancel(&m_form, QStringLiteral("%1は更新されています。保存しますか？").arg(m_form.DocumentName()))) {
    case QMessageBox::Yes:
      close = ActionFileSaveExecute();  // a failed save keeps the text
      break;
    case QMessageBox::No:
      break;
    default:
      close = false;
    }
  }
  if (close) {
    TextEditor *ed = m_form.editor();
    ed->setDocumentText(QString());
    ed->setDocumentModified(false);
    m_form.setWindowTitle(untitledCaption());
    m_form.ProjectName.clear();
    m_form.statusPanels()->setPanelText(StatusPanels::ChangeMark, QString());
    m_form.statusPanels()->setPanelText(StatusPanels::Project, QStringLiteral("No Project"));
    m_inexact = false;
  }
  Q_EMIT documentClosing();
  return close;
}

int DocumentController::askEncodingChange() {
  TEncChangeForm dialog(&m_form);
  dialog.move(0, 0);
  dialog.exec();
  return dialog.EnCodeChangeValue;
}

void DocumentController::EnCodeMenuClick(int tag) {
  const QString caption = EncodingCaption(tag);
  int value = -1;
  if (tag > teOther) {
    // These items re-read at once; unsaved edits would be lost without a word.
    value = 0;
    if (m_form.editor()->isDocumentModified() &&
        !AskToProceed(&m_form, QStringLiteral("%1は更新されています。保存せずに %2 として読み直しますか？")
                                   .arg(m_form.DocumentName(), caption),
                      QStringLiteral("読み直す")))
      value = -1;
  } else {
    value = askEncodingChange();
  }
  TextEditor *ed = m_form.editor();
  if (value == 0) {
    const QString path = m_form.DocumentName();
    if (m_form.windowTitle() != untitledCaption() && QFileInfo(path).isFile()) {
      DecodedDocument doc;
      if (!readInto(path, tag, &doc))
        return;
      QDir::setCurrent(QFileInfo(path).absolutePath());
      const bool modified = ed->isDocumentModified();
      applyLoaded(doc);
      ed->setDocumentModified(modified);
      m_form.statusPanels()->setPanelText(StatusPanels::Encoding, caption);
      if (!doc.exact)
        ShowWarningBox(&m_form, QStringLiteral("%1 には %2 として正しく読めないバイトがあります。\n"
                                               "このまま保存するとファイルの内容が変わります。")
                                    .arg(path, caption));
    }
  } else if (value == 1) {
    ed->setDocumentModified(true);
    m_form.statusPanels()->setPanelText(StatusPanels::ChangeMark, QStringLiteral("変更"));
    m_form.statusPanels()->setPanelText(StatusPanels::Encoding, caption);
    // The text is written anew in the chosen encoding, not compared with the old bytes.
    m_inexact = false;
  }
}
