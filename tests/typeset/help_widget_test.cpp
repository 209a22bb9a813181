/*
 * Tests the help window and the About box through a real MainWindow. The fixture points the
 * settings environment variable at a file in a temporary folder. It creates the window lazily and
 * gives it ScriptedPrompts, so messages are recorded and dialogs are handed to the test instead of
 * being run. Help tests use a HelpController given the built program folder, where the pages are
 * copied. They check page titles and links, and that the controller reuses a single help window.
 * About-box tests read the dialog's named labels through the prompts' onDialog hook.
 */
#include "app/MainWindow.h"
#include "platform/DataFiles.h"
#include "platform/MemoryStatus.h"
#include "typeset/AboutBox.h"
#include "typeset/HelpController.h"
#include "typeset/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "TestFiles.h"

namespace {
// The build tree puts the program in bin/ and the tests in tests/; the help pages are copied
// beside the program.
QString BuildProgramFolder() { return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin"); }

class HelpTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Each test gets its own settings path, which may not exist yet; a test that needs settings
    // writes the file before its first call to window().
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
  }
  // Removes the variable so later tests do not point at a deleted folder.
  void TearDown() override { qunsetenv("QUORLIX_SETTINGS"); }

  // A main window whose prompts the test reads; created after the settings are written.
  MainWindow &window() {
    // The window is built once, on the first call; later calls return the same one.
    if (!m_window) {
      m_window = std::make_unique<MainWindow>();
      // Ownership of the prompts passes to the window, and the raw pointer is kept only for
      // reading. It is valid only while m_window lives.
      prompts = new ScriptedPrompts;
      m_window->setPrompts(std::unique_ptr<Prompts>(prompts));
    }
    return *m_window;
  }

  // Counts top-level help windows, so reuse can be told apart from a second window.
  static int helpWindowCount() {
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
      count += qobject_cast<HelpWindow *>(w) != nullptr;
    return count;
  }

  QTemporaryDir dir;
  ScriptedPrompts *prompts = nullptr;

private:
  // Declared after dir, so it is destroyed first, and the window and its prompts go before the
  // temporary settings folder is removed.
  std::unique_ptr<MainWindow> m_window;
};

struct TopicPage {
  HelpTopic topic;
  const char *title;
};

// A stable test name: the default would print the struct's bytes, pointer included.
void PrintTo(const TopicPage &page, std::ostream *os) { *os << int(page.topic); }

class HelpPages : public HelpTest, public ::testing::WithParamInterface<TopicPage> {};

TEST_P(HelpPages, EachTopicShowsItsOwnPageAndItsLinksLeadToPages) {
  HelpController help(window(), nullptr, BuildProgramFolder());
  help.showTopic(GetParam().topic);
  // On failure, prints every prompt the controller raised, such as a report of a page that could
  // not be found.
  ASSERT_NE(help.helpWindow(), nullptr) << prompts->texts.join('\n').toStdString();
  QTextBrowser *browser = help.helpWindow()->browser();
  EXPECT_EQ(browser->documentTitle(), QString::fromUtf8(GetParam().title));
  // More than 300 characters of text shows a real page loaded.
  EXPECT_GT(browser->toPlainText().size(), 300);

  const QString page = browser->source().toLocalFile();
  const QString html = QString::fromUtf8(ReadWholeFile(page));
  // Captures the link target up to any '#' and skips targets with ':', so external links are not
  // checked. Each target is resolved against the page's own folder.
  static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
  for (auto m = link.globalMatch(html); m.hasNext();) {
    const QString target = m.next().captured(1);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).dir().filePath(target))) << target.toStdString();
  }
  // Every in-page anchor link must have a matching id attribute in the same file.
  static const QRegularExpression anchor(QStringLiteral("href=\"#([^\"]+)\""));
  for (auto m = anchor.globalMatch(html); m.hasNext();) {
    const QString id = m.next().captured(1);
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(id))) << id.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpPages,
                         ::testing::Values(TopicPage{HelpTopic::Program, "Quorlixヘルプ"},
                                           TopicPage{HelpTopic::LaTeXIntroduction, "LaTeX入門"},
                                           TopicPage{HelpTopic::AsymptoteIntroduction, "Asymptote入門"},
                                           TopicPage{HelpTopic::TeXSettingsDialog, "TeX環境設定"},
                                           TopicPage{HelpTopic::EditorSettingsDialog, "エディタ設定"},
                                           TopicPage{HelpTopic::UserMenuDialog, "ユーザメニューの定義"},
                                           TopicPage{HelpTopic::ToolDialog, "ツールの設定"}));

// Seven topics must map to seven page files, and removeDuplicates would shrink the list if two
// shared a file.
TEST_F(HelpTest, EveryTopicHasAPageOfItsOwn) {
  QStringList files;
  for (HelpTopic topic : AllHelpTopics())
    files << HelpPageFile(topic);
  EXPECT_EQ(files.size(), 7);
  files.removeDuplicates();
  EXPECT_EQ(files.size(), 7);
}

TEST_F(HelpTest, ASecondRequestReusesTheWindowAndBringsItBack) {
  HelpController help(window(), nullptr, BuildProgramFolder());
  window().show();
  help.showTopic(HelpTopic::Program);
  HelpWindow *first = help.helpWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), "Quorlixヘルプ");

  // Minimising the help window and activating the main window means the next request must restore
  // and raise it.
  first->showMinimized();
  window().activateWindow();
  help.showTopic(HelpTopic::ToolDialog);
  EXPECT_EQ(help.helpWindow(), first);
  EXPECT_EQ(helpWindowCount(), 1);
  EXPECT_FALSE(first->isMinimized());
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(QFileInfo(first->browser()->source().toLocalFile()).fileName(), "tools.html");
  // Activation goes through the window manager, so the test waits for it instead of checking at
  // once.
  EXPECT_TRUE(QTest::qWaitForWindowActive(first));

  // The window closed by the user is opened again, still only one.
  first->close();
  // Showing a topic after the user closes the window must reopen it, not make a second one.
  help.showTopic(HelpTopic::EditorSettingsDialog);
  EXPECT_EQ(helpWindowCount(), 1);
  EXPECT_TRUE(help.helpWindow()->isVisible());
  EXPECT_EQ(QFileInfo(help.helpWindow()->browser()->source().toLocalFile()).fileName(), "editor-settings.html");
}

TEST_F(HelpTest, TheHelpMenuAndTheDialogsReachTheOneWindow) {
  // The test program has no help pages beside it: the menu reports the missing page.
  MainWindow &w = window();
  for (const char *id : {"UseHelp1", "LaTeXHelp", "AsymptoteHelp", "HelpAbout1"})
    EXPECT_TRUE(w.action(id)->isEnabled()) << id;
  w.action("LaTeXHelp")->trigger();
  // Exactly one prompt, naming the page path relative to the program folder.
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_TRUE(prompts->texts[0].contains("help/latex.html")) << prompts->texts[0].toStdString();
  // A dialog's help request goes the same way: a second prompt and still no help window.
  w.showHelp(HelpTopic::UserMenuDialog);
  EXPECT_EQ(prompts->texts.size(), 2);
  EXPECT_EQ(helpWindowCount(), 0);
}

struct AboutLabels {
  QString title, version, physMem, freeRes;
  bool urlShown = false, mailShown = false;
  QString url, mail;
};

// Labels are found by object name. An absent label reads "(missing)" and counts as hidden, so a
// renamed label fails the comparison instead of crashing.
AboutLabels ReadAboutBox(QDialog &box) {
  auto text = [&](const char *name) {
    QLabel *label = box.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(missing)");
  };
  auto shown = [&](const char *name) {
    QLabel *label = box.findChild<QLabel *>(QLatin1String(name));
    return label && !label->isHidden();
  };
  return {box.windowTitle(), text("Version"), text("PhysMem"), text("FreeRes"),
          shown("UrlLabel"), shown("MailLabel"), text("UrlLabel"), text("MailLabel")};
}

TEST_F(HelpTest, TheAboutBoxShowsTheVersionAndTheMachinesMemory) {
  AboutLabels seen;
  window();
  // The hook receives the About box in place of running it modally, and returning Accepted ends
  // it.
  prompts->onDialog = [&](QDialog &box) {
    seen = ReadAboutBox(box);
    return int(QDialog::Accepted);
  };
  window().action("HelpAbout1")->trigger();
  EXPECT_EQ(seen.title, "バージョン情報");
  EXPECT_EQ(seen.version, "Version " QUORLIX_VERSION);
  // The total memory is grouped in threes with commas, has no leading zero, ends in " KB" and must
  // equal PhysicalMemoryText for the machine's current total.
  EXPECT_TRUE(QRegularExpression("^[1-9][0-9]{0,2}(,[0-9]{3})* KB$").match(seen.physMem).hasMatch())
      << seen.physMem.toStdString();
  EXPECT_EQ(seen.physMem, PhysicalMemoryText(ReadMemoryStatus()->totalKB));
  // The free-resources label holds one to three digits followed by " %".
  EXPECT_TRUE(QRegularExpression("^[0-9]{1,3} %$").match(seen.freeRes).hasMatch()) << seen.freeRes.toStdString();
  // No address is built in.
  EXPECT_FALSE(seen.urlShown);
  EXPECT_FALSE(seen.mailShown);
}

TEST_F(HelpTest, TheAboutBoxLinksComeFromTheSettings) {
  // Written before window() so the window reads the About section; the lines end in CRLF.
  ASSERT_TRUE(WriteWholeFile(dir.filePath("quorlix.Ini"),
                             "[About]\r\nUrl=https://example.org/quorlix/\r\nMail=author@example.org\r\n"));
  AboutLabels seen;
  window();
  prompts->onDialog = [&](QDialog &box) {
    seen = ReadAboutBox(box);
    return int(QDialog::Accepted);
  };
  window().action("HelpAbout1")->trigger();
  EXPECT_TRUE(seen.urlShown);
  EXPECT_TRUE(seen.mailShown);
  EXPECT_TRUE(seen.url.contains("href=\"https://example.org/quorlix/\"")) << seen.url.toStdString();
  EXPECT_TRUE(seen.mail.contains("href=\"mailto:author@example.org\"")) << seen.mail.toStdString();
}

TEST_F(HelpTest, TheAboutBoxOpensBesideTheMainWindow) {
  MainWindow &w = window();
  w.move(200, 120);
  w.show();
  QPoint at;
  prompts->onDialog = [&](QDialog &box) {
    // Showing the box gives it a real position to read.
    box.show();
    at = box.pos();
    return int(QDialog::Accepted);
  };
  w.action("HelpAbout1")->trigger();
  // The box is expected 150 pixels right of and below the main window's position.
  EXPECT_EQ(at, w.pos() + QPoint(150, 150));
}
} // namespace
