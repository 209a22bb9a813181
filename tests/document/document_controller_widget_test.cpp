/*
 * Drives DocumentController through a shown MainWindow: opening files in several encodings, saving
 * them back in the same encoding and line breaks, failed saves and closes, and switching
 * encodings. The fixture points settings at a temporary file, swaps the process starter for one
 * that records paths, and answers message boxes through ModalAnswers. Tests arm an answer before
 * the call that raises a box. They then check the box texts, the window title, the status panels
 * and the bytes on disk.
 */
#include "ModalAnswers.h"
#include "app/MainWindow.h"
#include "document/Document.h"
#include "workbench/StatusPanels.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"

#include <QAction>
#include <QFile>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "TestFiles.h"

namespace {
// ASSERT_TRUE here only returns from this helper, so a failed write lets the calling test go on.
void writeFile(const QString &path, const QByteArray &bytes) { ASSERT_TRUE(WriteWholeFile(path, bytes)); }

class DocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    form = std::make_unique<MainWindow>();
    // Records the file and reports success, so opening a second file never launches a real
    // process.
    form->documentController()->setProcessStarter([this](const QString &file) {
      started << file;
      return true;
    });
    form->show();
  }
  void TearDown() override {
    answers.stop();
    form->documentEditor()->setDocumentModified(false);
    form.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  DocumentController &doc() { return *form->documentController(); }
  QString panel(int i) { return form->statusPanels().panelText(i); }
  void typeAtEnd(const QString &text) {
    TextEditor *ed = form->documentEditor();
    ed->setFocus();
    // Column 1 << 20 lies past any line end, so the caret lands at the end of the last line; "keep
    // me" plus "z" becomes "keep mez".
    ed->setCaret(ed->lineCount(), 1 << 20);
    // Text with any character at or above 0x80 goes through an input-method commit instead of key
    // clicks.
    bool ascii = true;
    for (QChar c : text)
      ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
      QTest::keyClicks(ed, text);
    } else {
      // Japanese arrives from the input method as a committed string.
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(ed, &commit);
    }
    // Flushes pending events so the caller checks settled state.
    QCoreApplication::processEvents();
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;
  QStringList started;
  ModalAnswers answers;
};

const QByteArray kShiftJIS("\\section{\x82\xCD\x82\xB6\x82\xDF\x82\xC9}\n\x93\xFA\x96\x7B\x8C\xEA\n");  // はじめに, 日本語

TEST_F(DocumentTest, ShiftJISFileKeepsItsEncodingAndLineBreaksWhenSaved) {
  const QString path = dir.filePath("a.tex");
  writeFile(path, kShiftJIS);
  ASSERT_TRUE(doc().openFile(path));
  EXPECT_EQ(form->windowTitle(), path + " - Quorlix");
  EXPECT_EQ(panel(StatusPanels::Encoding), "日本語(Shift-JIS)");
  EXPECT_EQ(panel(StatusPanels::ChangeMark), "");
  EXPECT_EQ(form->documentEditor()->lineText(1), "\\section{はじめに}");
  EXPECT_TRUE(form->action("FileSave")->isEnabled());

  typeAtEnd("追加");
  EXPECT_EQ(panel(StatusPanels::ChangeMark), "更新");
  ASSERT_TRUE(doc().save());
  EXPECT_EQ(ReadWholeFile(path), kShiftJIS + "\x92\xC7\x89\xC1");  // 追加, LF line breaks kept
  EXPECT_FALSE(form->documentEditor()->isDocumentModified());
  EXPECT_EQ(panel(StatusPanels::ChangeMark), "");
}

// With unsaved edits, opening b hands b's path, spaces, dollar and quote included, to the process
// starter and returns false. a stays loaded and modified.
TEST_F(DocumentTest, OpeningWhileTheWindowHoldsTextStartsAnotherProcess) {
  const QString a = dir.filePath("a.tex"), b = dir.filePath("b b$'.tex");
  writeFile(a, "A\r\n");
  writeFile(b, "B\r\n");
  ASSERT_TRUE(doc().openFile(a));
  typeAtEnd("x");
  EXPECT_FALSE(doc().openFile(b));
  EXPECT_EQ(started, QStringList{b});
  EXPECT_EQ(form->windowTitle(), a + " - Quorlix");
  EXPECT_EQ(panel(StatusPanels::ChangeMark), "更新");
  EXPECT_TRUE(form->documentEditor()->isDocumentModified());
}

TEST_F(DocumentTest, AFailedSaveSaysSoAndKeepsTheDocumentModified) {
  const QString path = dir.filePath("a.tex");
  writeFile(path, "old\r\n");
  ASSERT_TRUE(doc().openFile(path));
  typeAtEnd("new");
  // Replace the file by a folder so that the rename cannot happen.
  QFile::remove(path);
  ASSERT_TRUE(QDir(dir.path()).mkdir("a.tex"));
  // Ok dismisses the error box the failed save raises.
  answers.answerWith(QMessageBox::Ok);
  EXPECT_FALSE(doc().save());
  ASSERT_EQ(answers.texts.size(), 1);
  EXPECT_TRUE(answers.texts[0].contains("保存できませんでした")) << answers.texts[0].toStdString();
  EXPECT_TRUE(form->documentEditor()->isDocumentModified());
  EXPECT_EQ(panel(StatusPanels::ChangeMark), "更新");
}

TEST_F(DocumentTest, CharactersTheEncodingCannotHoldAreNamedBeforeWriting) {
  const QString path = dir.filePath("a.tex");
  writeFile(path, kShiftJIS);
  ASSERT_TRUE(doc().openFile(path));
  form->documentEditor()->setCaret(2, 1);
  form->documentEditor()->replaceSelection(QStringLiteral("café "));

  answers.answerWith(QMessageBox::Cancel);
  EXPECT_FALSE(doc().save());
  ASSERT_EQ(answers.texts.size(), 1);
  EXPECT_TRUE(answers.texts[0].contains("2 行 4 桁")) << answers.texts[0].toStdString();
  EXPECT_EQ(ReadWholeFile(path), kShiftJIS);

  answers.stop();
  answers.answerWith(QMessageBox::Ok);
  EXPECT_TRUE(doc().save());
  // After Ok the character is written as a question mark.
  EXPECT_TRUE(ReadWholeFile(path).contains("caf? "));
}

TEST_F(DocumentTest, BytesThatDoNotDecodeAreReportedAndNotRewrittenSilently) {
  const QString path = dir.filePath("a.tex");
  const QByteArray broken("ok \xFF broken\n");  // no encoding holds this byte
  writeFile(path, "\xE3\x81\x82" + broken);
  answers.answerWith(QMessageBox::Cancel);
  ASSERT_TRUE(doc().openFile(path));
  ASSERT_EQ(answers.texts.size(), 1);  // warned on opening
  typeAtEnd("x");
  EXPECT_FALSE(doc().save());  // asked again, and cancelled
  EXPECT_EQ(ReadWholeFile(path), "\xE3\x81\x82" + broken);
}

TEST_F(DocumentTest, NulCharactersSurviveOpenAndSave) {
  const QString path = dir.filePath("nul.tex");
  // The explicit length keeps the NUL byte and what follows it.
  const QByteArray bytes("a\0b\r\nc\r\n", 8);
  writeFile(path, bytes);
  ASSERT_TRUE(doc().openFile(path));
  // Marked modified so that save writes without any typing.
  form->documentEditor()->setDocumentModified(true);
  ASSERT_TRUE(doc().save());
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(DocumentTest, ClosingWithAFailedSaveKeepsTheText) {
  const QString path = dir.filePath("a.tex");
  writeFile(path, "keep me");
  ASSERT_TRUE(doc().openFile(path));
  typeAtEnd("z");
  ASSERT_EQ(panel(StatusPanels::ChangeMark), "更新");
  QFile::remove(path);
  ASSERT_TRUE(QDir(dir.path()).mkdir("a.tex"));
  answers.answerWith(QMessageBox::Yes);  // "save?" yes; then the error box
  EXPECT_FALSE(doc().closeFile());
  // Two boxes appear, the save question and the error; the close fails, and the text and title
  // stay.
  EXPECT_EQ(answers.texts.size(), 2) << answers.texts.join("|").toStdString();
  EXPECT_EQ(form->documentEditor()->lineText(1), "keep mez");
  EXPECT_EQ(form->windowTitle(), path + " - Quorlix");
}

TEST_F(DocumentTest, CloseReturnsToAnUntitledDocumentAndKeepsTheEncoding) {
  const QString path = dir.filePath("e.tex");
  writeFile(path, "\xC6\xFC\xCB\xDC\xB8\xEC\r\n");  // 日本語 in EUC-JP
  ASSERT_TRUE(doc().openFile(path));
  EXPECT_EQ(panel(StatusPanels::Encoding), "日本語(EUC)");
  EXPECT_TRUE(doc().closeFile());
  EXPECT_EQ(form->windowTitle(), "新規ファイル - Quorlix");
  EXPECT_EQ(form->documentEditor()->documentText(), "");
  // The untitled document keeps the encoding of the file just closed.
  EXPECT_EQ(panel(StatusPanels::Encoding), "日本語(EUC)");
  EXPECT_EQ(panel(StatusPanels::Project), "No Project");
}

TEST_F(DocumentTest, KeepContentSwitchSavesTheTextInTheNewEncoding) {
  const QString path = dir.filePath("u.tex");
  writeFile(path, "ab\r\n");
  ASSERT_TRUE(doc().openFile(path));
  // Answer the encoding dialog with "内容を維持したまま適用".
  QTimer::singleShot(0, [] {
    QWidget *dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QAbstractButton *>("Button2")->click();
  });
  doc().chooseEncoding(teUTF16LE);
  EXPECT_EQ(panel(StatusPanels::Encoding), "Unicode(UTF-16)");
  // Switching while keeping content marks the document changed, so the save below writes it.
  EXPECT_EQ(panel(StatusPanels::ChangeMark), "変更");
  EXPECT_TRUE(form->documentEditor()->isDocumentModified());
  ASSERT_TRUE(doc().save());
  EXPECT_EQ(ReadWholeFile(path), QByteArray("a\0b\0\r\0\n\0", 8));  // loaded without a mark: none written
}

TEST_F(DocumentTest, OtherEncodingsAskBeforeDroppingUnsavedEdits) {
  const QString path = dir.filePath("c.tex");
  writeFile(path, "\xCF\xF0\xE8\xE2\xE5\xF2\r\n");  // Привет in windows-1251, detected as something else
  answers.answerWith(QMessageBox::Cancel);
  ASSERT_TRUE(doc().openFile(path));
  // Boxes raised while opening are counted out, so only the reread question is checked.
  const qsizetype before = answers.texts.size();
  typeAtEnd("x");
  doc().chooseEncoding(teCyrillic);
  ASSERT_EQ(answers.texts.size(), before + 1);
  EXPECT_TRUE(answers.texts.last().contains("読み直しますか")) << answers.texts.last().toStdString();
  EXPECT_EQ(form->documentEditor()->lineText(2), "x");
  answers.stop();

  form->documentEditor()->setDocumentModified(false);
  // Unmodified, the switch rereads the bytes in the new encoding without asking.
  doc().chooseEncoding(teCyrillic);
  EXPECT_EQ(form->documentEditor()->lineText(1), "Привет");
  EXPECT_EQ(panel(StatusPanels::Encoding), "キリル言語");
}

// Only the four lowercase extensions map to 1-4. Upper-case .TEX and a name whose only dot is in
// the folder both get 5.
TEST_F(DocumentTest, FilterIndexFollowsTheExtensionExactly) {
  EXPECT_EQ(DocumentController::FilterIndexFor("/a/b.tex"), 1);
  EXPECT_EQ(DocumentController::FilterIndexFor("/a/b.txt"), 2);
  EXPECT_EQ(DocumentController::FilterIndexFor("/a/b.asy"), 3);
  EXPECT_EQ(DocumentController::FilterIndexFor("/a/b.log"), 4);
  EXPECT_EQ(DocumentController::FilterIndexFor("/a/B.TEX"), 5);
  EXPECT_EQ(DocumentController::FilterIndexFor("/a.d/b"), 5);
}
} // namespace
