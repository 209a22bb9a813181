// What a save writes, seen through the window: the bytes of a file opened and saved, the
// line ends of edited and new lines, and the message when a save fails.

#include "FileSizeLimit.h"
#include "ModalAnswers.h"
#include "app/MainWindow.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "workbench/StatusPanels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "TestFiles.h"

namespace {
QString fixture(const char *name) { return QStringLiteral(QX_FIXTURES "/document/") + QLatin1String(name); }

class DocumentSavingTest : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    form = std::make_unique<MainWindow>();
    form->documentController()->setProcessStarter([](const QString &) { return true; });
    form->show();
  }
  void TearDown() override {
    answers.stop();
    form->documentEditor()->setDocumentModified(false);
    form.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  DocumentController &doc() { return *form->documentController(); }
  TextEditor *editor() { return form->documentEditor(); }
  // Opens a copy of `bytes` as dir/name.
  QString open(const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(WriteWholeFile(path, bytes));
    EXPECT_TRUE(doc().openFile(path));
    return path;
  }
  void typeAt(int line, const QString &keys) {
    editor()->setFocus();
    editor()->setCaret(line, 1 << 20);
    QTest::keyClicks(editor(), keys);
  }
  void pressEnterAt(int line) {
    editor()->setFocus();
    editor()->setCaret(line, 1 << 20);
    QTest::keyClick(editor(), Qt::Key_Return);
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;
  ModalAnswers answers;
};

class DocumentSavingUnedited : public DocumentSavingTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(DocumentSavingUnedited, WritesTheBytesItRead) {
  const QByteArray original = ReadWholeFile(fixture(GetParam()));
  ASSERT_FALSE(original.isEmpty());
  const QString path = open("doc.tex", original);
  editor()->setDocumentModified(true);
  ASSERT_TRUE(doc().save());
  EXPECT_EQ(ReadWholeFile(path).toHex(' '), original.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(DocumentFixtures, DocumentSavingUnedited,
                         ::testing::Values("mixed_line_breaks_utf8.tex", "latex_utf32be_bom.tex",
                                           "latex_utf16be_bom.tex", "latex_sjis.tex", "latex_utf8_bom.tex"),
                         [](const auto &info) {
                           std::string name = info.param;
                           for (char &c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

// A U+2028 inside a CR LF file is a character of its line: it neither becomes the file's
// line break nor turns the other line ends into U+2028.
TEST_F(DocumentSavingTest, ALineSeparatorStaysACharacterOfItsLine) {
  const QString path = open("ls.tex", "\\begin{document}\r\nA\xE2\x80\xA8" "B\r\n\\end{document}\r\n");
  typeAt(2, "C");
  pressEnterAt(2);
  QTest::keyClicks(editor(), "D");
  ASSERT_TRUE(doc().save());
  EXPECT_EQ(ReadWholeFile(path), "\\begin{document}\r\nA\xE2\x80\xA8" "BC\r\nD\r\n\\end{document}\r\n");
}

struct EditCase {
  const char *name;
  QByteArray original;
  int editedLine;   // "X" typed at its end
  int newLineAfter; // Enter and "N" typed at its end
  QByteArray saved;
};

class DocumentSavingEdits : public DocumentSavingTest, public ::testing::WithParamInterface<EditCase> {};

// Each line keeps its own end through an edit, and a new line gets the style most lines have.
TEST_P(DocumentSavingEdits, EditedLinesKeepTheirEndsAndNewLinesTakeTheCommonOne) {
  const EditCase &c = GetParam();
  const QString path = open("e.tex", c.original);
  typeAt(c.editedLine, "X");
  pressEnterAt(c.newLineAfter);
  QTest::keyClicks(editor(), "N");
  ASSERT_TRUE(doc().save());
  EXPECT_EQ(ReadWholeFile(path).toHex(' '), c.saved.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    DocumentFiles, DocumentSavingEdits,
    ::testing::Values(
        // LF lines with one CR LF line: the CR LF line keeps its end, the new line gets LF.
        EditCase{"OneCrLfAmongLf", "a\nb\r\nc\nd\n", 2, 3, "a\nbX\r\nc\nN\nd\n"},
        // CR LF lines with one LF line, no final line break.
        EditCase{"OneLfAmongCrLf", "a\r\nb\nc\r\nd", 2, 4, "a\r\nbX\nc\r\nd\r\nN"},
        EditCase{"CrLines", "a\rb\rc\n", 1, 1, "aX\rN\rb\rc\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DocumentSavingTest, AUtf32BigEndianFileIsSavedBigEndian) {
  const QByteArray original = ReadWholeFile(fixture("latex_utf32be_bom.tex"));
  ASSERT_TRUE(original.startsWith(QByteArray("\0\0\xFE\xFF", 4)));
  const QString path = open("be.tex", original);
  EXPECT_EQ(form->statusPanels().panelText(StatusPanels::Encoding), "不明");
  const int lastLine = editor()->lineCount();
  typeAt(lastLine, "ab");
  ASSERT_TRUE(doc().save());
  EXPECT_EQ(ReadWholeFile(path).toHex(' '), (original + QByteArray("\0\0\0a\0\0\0b", 8)).toHex(' '));
}

struct FailedSaveCase {
  const char *name;
  bool readOnlyFolder;  // the file has to be written in place
  const char *says;
  const char *doesNotSay;
};

class DocumentSavingFailure : public DocumentSavingTest, public ::testing::WithParamInterface<FailedSaveCase> {};

// The message after a failed save says the old file is unchanged only when it is.
TEST_P(DocumentSavingFailure, TheMessageSaysWhatBecameOfTheFile) {
  const FailedSaveCase &c = GetParam();
  const QString folder = dir.filePath("sub");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/a.tex";
  const QByteArray old = QByteArray("old line\r\n").repeated(400);
  ASSERT_TRUE(WriteWholeFile(path, old));
  ASSERT_TRUE(doc().openFile(path));
  editor()->setCaret(1, 1);
  editor()->replaceSelection(QString(QByteArray(16 * 1024, 'n')));
  if (c.readOnlyFolder) {
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  }

  answers.answerWith(QMessageBox::Ok);
  bool saved = true;
  {
    FileSizeLimit limit(8 * 1024);
    saved = doc().save();
  }
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  EXPECT_FALSE(saved);
  // What the failed write left is not offered for reading again over the unsaved text.
  doc().checkDiskChange();
  ASSERT_EQ(answers.texts.size(), 1) << answers.texts.join("|").toStdString();
  EXPECT_TRUE(editor()->isDocumentModified());
  const QString message = answers.texts[0];
  EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
  EXPECT_FALSE(message.contains(QString::fromUtf8(c.doesNotSay))) << message.toStdString();
  if (!c.readOnlyFolder) {
    EXPECT_EQ(ReadWholeFile(path), old);
  }
}

INSTANTIATE_TEST_SUITE_P(DocumentWays, DocumentSavingFailure,
                         ::testing::Values(FailedSaveCase{"NewCopy", false, "元のファイルは変更されていません", "壊れ"},
                                           FailedSaveCase{"InPlace", true, "壊れているかもしれません",
                                                          "変更されていません"}),
                         [](const auto &info) { return std::string(info.param.name); });
} // namespace
