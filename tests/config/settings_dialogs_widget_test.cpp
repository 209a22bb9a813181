// The TeX environment dialog and the editor settings dialog through the window's option
// menu: filled as a user would, confirmed, and checked in the settings file and the window.

#include "app/MainWindow.h"
#include "config/EditorSettingsDialog.h"
#include "config/IniFile.h"
#include "config/TeXEnvironmentDialog.h"
#include "editor/TextEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"

namespace {
class SettingsDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = dir.filePath("quorlix.Ini");
    qputenv("QUORLIX_SETTINGS", settings.toUtf8());
  }
  void TearDown() override {
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  void start(const QByteArray &ini) {
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" + ini);
    f.close();
    window = std::make_unique<MainWindow>();
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    window->setPrompts(std::move(scripted));
  }
  QString stored(const char *section, const char *key) {
    IniFile ini;
    EXPECT_TRUE(ini.load(settings));
    return ini.readString(QLatin1String(section), QLatin1String(key));
  }
  template <class T> static T *child(QDialog &d, const char *name) {
    T *w = d.findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QString selectedEngine(QDialog &d) {
    const QList<QListWidgetItem *> items = child<QListWidget>(d, "engineList")->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
  }

  QTemporaryDir dir;
  QString settings;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
};

// On this machine TeX Live is Debian's, in /usr/bin, with zathura and xdvi beside it.
TEST_F(SettingsDialogs, DetectionFindsThisMachinesTeXAndEnglishIsWritten) {
  start("[TeX]\r\nLanguage=日本語\r\nCompiler=ptex\r\n[PDF]\r\nPDFReader=\r\n");
  bool ran = false;
  prompts->onDialog = [&](QDialog &d) {
    ran = true;
    EXPECT_EQ(selectedEngine(d), "jPlain");
    auto &tex = static_cast<TeXEnvironmentDialog &>(d);
    child<QPushButton>(d, "autoDetectButton")->click();
    const QDeadlineTimer deadline(10000);
    while (tex.isDetecting() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(tex.isDetecting());
    EXPECT_EQ(child<QLineEdit>(d, "texBinPathEdit")->text(), "/usr/bin");
    EXPECT_EQ(child<QLineEdit>(d, "pdfReaderEdit")->text(), "/usr/bin/zathura");
    EXPECT_EQ(child<QLineEdit>(d, "dviDriverEdit")->text(), "/usr/bin/xdvi");
    // The language refills the engine list and selects its first entry.
    child<QRadioButton>(d, "englishRadio")->click();
    EXPECT_EQ(child<QListWidget>(d, "engineList")->count(), 5);
    EXPECT_EQ(selectedEngine(d), "LaTeX");
    d.accept();
    return d.result();
  };
  window->action("TeXEnvSet")->trigger();
  ASSERT_TRUE(ran);
  EXPECT_TRUE(prompts->texts.join("").contains("検索が終了しました"));
  EXPECT_EQ(stored("TeX", "Language"), "英語");
  EXPECT_EQ(stored("TeX", "Compiler"), "LaTeX");
  EXPECT_EQ(stored("TeX", "TeXBinPath"), "/usr/bin");
  EXPECT_EQ(stored("PDF", "PDFReader"), "/usr/bin/zathura");
  EXPECT_FALSE(window->settings().JapaneseTeX);
  EXPECT_EQ(window->settings().TeX.Compiler, "LaTeX");
}

TEST_F(SettingsDialogs, TheFileGetsTheDisplayNameAndMemoryTheProgram) {
  start("[TeX]\r\nLanguage=日本語\r\nCompiler=ptex\r\n");
  prompts->onDialog = [](QDialog &d) {
    d.accept();
    return d.result();
  };
  window->action("TeXEnvSet")->trigger();
  EXPECT_EQ(stored("TeX", "Compiler"), "jPlain");
  EXPECT_EQ(window->settings().TeX.Compiler, "ptex");
  EXPECT_EQ(stored("TeX", "Language"), "日本語");
}

TEST_F(SettingsDialogs, OkWithNoEngineChosenKeepsTheOldOne) {
  start("[TeX]\r\nLanguage=英語\r\nCompiler=uplatex-dev\r\n");
  prompts->onDialog = [](QDialog &d) {
    EXPECT_EQ(selectedEngine(d), "");
    d.accept();
    return d.result();
  };
  window->action("TeXEnvSet")->trigger();
  EXPECT_EQ(window->settings().TeX.Compiler, "uplatex-dev");
  EXPECT_EQ(stored("TeX", "Compiler"), "uplatex-dev");
}

TEST_F(SettingsDialogs, CancelWritesNothing) {
  start("[TeX]\r\nCompiler=pLaTeX\r\n");
  prompts->onDialog = [](QDialog &d) {
    child<QRadioButton>(d, "englishRadio")->click();
    return int(QDialog::Rejected);
  };
  window->action("TeXEnvSet")->trigger();
  EXPECT_EQ(stored("TeX", "Language"), "");
  EXPECT_TRUE(window->settings().JapaneseTeX);
}

// Choosing F4 for the comment row binds the command at once, and the file has it in the
// settings file's own form; a text that names no key removes the binding.
TEST_F(SettingsDialogs, AKeyChosenInTheListWorksAtOnceAndIsSaved) {
  start("[Editor]\r\nCompletionProposal=No\r\nComletetionInterval=250\r\n");
  prompts->onDialog = [](QDialog &d) {
    auto *table = child<QTableWidget>(d, "keyTable");
    auto *choices = child<QListWidget>(d, "keyChoiceList");
    EXPECT_EQ(table->item(11, 0)->text(), "コメント");
    EXPECT_EQ(table->item(18, 0)->text(), "指定行ジャンプﾟ");
    table->setCurrentCell(11, 1);
    QListWidgetItem *f4 = choices->findItems("F4", Qt::MatchExactly).value(0);
    EXPECT_NE(f4, nullptr);
    choices->setCurrentItem(f4);
    emit choices->itemClicked(f4);
    EXPECT_EQ(table->item(11, 1)->text(), "F4");
    EXPECT_TRUE(choices->selectedItems().isEmpty());
    table->item(14, 1)->setText("Nonsense");           // Find
    table->item(15, 1)->setText("ctrl+shift+r");       // Replace, in Qt's order
    d.accept();
    return d.result();
  };
  window->action("EditEnvSet")->trigger();
  EXPECT_EQ(window->action("Comment1")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_TRUE(window->action("FindMenu")->shortcut().isEmpty());
  EXPECT_EQ(stored("Editor", "Comment"), "F4");
  EXPECT_EQ(stored("Editor", "Find"), "");
  EXPECT_EQ(stored("Editor", "Replace"), "Shift+Ctrl+R");
  // Opened with completion off, the delay is the designed 600.
  EXPECT_EQ(stored("Editor", "ComletetionInterval"), "600");

  // The key works in the editor now.
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TextEditor *ed = window->documentEditor();
  ed->setDocumentText("abc\n");
  ed->setFocus();
  ed->select(1, 1, 1, 4);
  QTest::keyClick(ed, Qt::Key_F4);
  EXPECT_EQ(ed->documentText(), "%abc\n");
  ed->setDocumentModified(false);
}

// Bound twice, a key runs the command the menu lists first (the Edit menu's comment before
// the Search menu's next match), where Qt alone would run neither; both bindings are kept.
TEST_F(SettingsDialogs, AKeyBoundTwiceRunsTheFirstInMenuOrder) {
  start("[Editor]\r\n");
  prompts->onDialog = [](QDialog &d) {
    static_cast<EditorSettingsDialog &>(d).chooseKey(11, "F3");   // Comment; FindForward has F3
    d.accept();
    return d.result();
  };
  window->action("EditEnvSet")->trigger();
  EXPECT_EQ(stored("Editor", "Comment"), "F3");
  EXPECT_EQ(stored("Editor", "FindForward"), "F3");

  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TextEditor *ed = window->documentEditor();
  ed->setDocumentText("abc\n");
  ed->setFocus();
  ed->select(1, 1, 1, 4);
  QTest::keyClick(ed, Qt::Key_F3);
  EXPECT_EQ(ed->documentText(), "%abc\n");
  ed->setDocumentModified(false);
}

TEST_F(SettingsDialogs, EditorPageEditsReachTheEditorAndTheFile) {
  start("[Editor]\r\nHilight=No\r\nWordWrap=No\r\n");
  prompts->onDialog = [](QDialog &d) {
    // Highlighting off: its page is not offered.
    EXPECT_EQ(child<QListWidget>(d, "pageList")->count(), 2);
    auto &dialog = static_cast<EditorSettingsDialog &>(d);
    dialog.setColorChooser([](const QColor &) { return std::optional<QColor>(QColor(0x10, 0x20, 0x30)); });
    // The background button is the third of the first page.
    for (QPushButton *b : d.findChildren<QPushButton *>())
      if (b->text() == "背景色")
        b->click();
    child<QSpinBox>(d, "tabWidthSpin")->setValue(4);
    child<QCheckBox>(d, "lineNumbersCheck")->setChecked(true);
    child<QRadioButton>(d, "underlineCaretRadio")->setChecked(true);
    d.accept();
    return d.result();
  };
  window->action("EditEnvSet")->trigger();
  EXPECT_EQ(stored("Editor", "BackColor"), QString::number(0x302010));
  EXPECT_EQ(stored("Editor", "SpaceColor"), QString::number(0x302010));
  EXPECT_EQ(stored("Editor", "TabSpaceCount"), "4");
  EXPECT_EQ(stored("Editor", "LineNumber"), "Yes");
  EXPECT_EQ(stored("Editor", "CaretStyle"), "0");
  EXPECT_TRUE(window->documentEditor()->lineNumbersVisible());
  EXPECT_FALSE(window->documentEditor()->verticalBarCaret());
}
} // namespace
