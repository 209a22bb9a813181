// Two main windows of one process, each on its own bus in a private folder, steering each
// other as two processes would.

#include "app/InstanceCoordinator.h"
#include "document/DocumentController.h"
#include "app/MainWindow.h"
#include "editor/TextEditor.h"
#include "document/DocumentController.h"
#include "platform/InstanceBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Every window that any widget test of this program creates listens on the instance bus.
// A folder of this process's own keeps them from finding the user's running editors, or the
// windows of widget tests running beside this one, and shifting their start-up placement.
class PrivateInstanceFolder : public ::testing::Environment {
public:
  void SetUp() override { qputenv("QUORLIX_INSTANCE_DIR", QFile::encodeName(m_dir.filePath("instances"))); }
  void TearDown() override { qunsetenv("QUORLIX_INSTANCE_DIR"); }

private:
  QTemporaryDir m_dir;
};
[[maybe_unused]] ::testing::Environment *const privateInstanceFolder =
    ::testing::AddGlobalTestEnvironment(new PrivateInstanceFolder);

bool waitUntil(const std::function<bool()> &done, int ms = 3000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

class InstanceCoordinatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settings = dir.filePath("quorlix.Ini");
    qputenv("QUORLIX_SETTINGS", QFile::encodeName(settings));
    folder = dir.filePath("bus");
    file = dir.filePath("a.tex");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 30; ++i)
      f.write(QStringLiteral("%% line %1 abcdefghij\r\n").arg(i).toUtf8());
  }
  void TearDown() override { qunsetenv("QUORLIX_SETTINGS"); }

  // A window that counts as the process `pid` on the test's bus folder.
  std::unique_ptr<MainWindow> makeForm(qint64 pid) {
    auto form = std::make_unique<MainWindow>();
    form->instances()->useBus(new InstanceBus(folder, pid));
    form->resize(640, 480); // the offscreen screen is smaller than the designed window
    return form;
  }

  QTemporaryDir dir;
  QString settings;
  QString folder;
  QString file;
};

TEST_F(InstanceCoordinatorTest, InverseSearchMovesTheCaretOfTheInstanceShowingTheFile) {
  const QByteArray saved = "[Window]\r\nLeft=100\r\nTop=100\r\nWidth=640\r\nHeight=480\r\n"
                           "[Editor]\r\nFontSize=13\r\n";
  {
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(saved);
  }
  auto shown = makeForm(1001);
  ASSERT_TRUE(shown->documentController()->openFile(file));
  shown->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));

  auto viewerStarted = makeForm(1002);
  viewerStarted->setCommandLine({"/j12,5", file});
  viewerStarted->show();

  TextEditor *editor = shown->documentEditor();
  ASSERT_TRUE(waitUntil([&] { return editor->caretLine() == 12 && !viewerStarted->isVisible(); }));
  EXPECT_EQ(editor->caretColumn(), 5); // the column the request named, not 1
  EXPECT_EQ(editor->topLine(), 9);
  EXPECT_EQ(shown->windowTitle(), file + " - Quorlix");
  // The handing window closed without loading the file, and without writing its cascaded
  // place or its untouched editor over the settings.
  EXPECT_EQ(viewerStarted->windowTitle(), "新規ファイル - Quorlix");
  EXPECT_TRUE(viewerStarted->instances()->handedRequestOver());
  EXPECT_FALSE(shown->instances()->handedRequestOver());
  // (The window showing the file has written its history entry, nothing else.)
  QFile f(settings);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray now = f.readAll();
  EXPECT_TRUE(now.contains(saved)) << now.toStdString();
  EXPECT_EQ(now.count('['), 3) << now.toStdString();
}

// Another instance reaches a window only once it is set up and its command line served.
TEST_F(InstanceCoordinatorTest, AWindowListensOnlyOnceItIsShown) {
  auto form = makeForm(1004);
  EXPECT_FALSE(form->instances()->bus()->isListening());
  EXPECT_FALSE(QFile::exists(form->instances()->bus()->socketPath()));
  form->show();
  EXPECT_TRUE(form->instances()->bus()->isListening());
}

TEST_F(InstanceCoordinatorTest, OpeningAFileAnotherWindowShowsGoesToThatWindow) {
  auto shown = makeForm(1001);
  ASSERT_TRUE(shown->documentController()->openFile(file));
  shown->show();
  auto other = makeForm(1002);
  QStringList started;
  other->documentController()->setProcessStarter([&](const QString &f) {
    started << f;
    return true;
  });
  other->show();
  // Empty or holding text, the second window neither loads a second copy nor starts one.
  EXPECT_FALSE(other->documentController()->openFile(file));
  EXPECT_TRUE(other->documentController()->lastOpenWentElsewhere());
  EXPECT_EQ(other->documentEditor()->length(), 0);
  QTest::keyClicks(other->documentEditor(), "text");
  EXPECT_FALSE(other->documentController()->openFile(file));
  EXPECT_TRUE(started.isEmpty());
  other->documentEditor()->setDocumentModified(false);
  // A file nobody shows still opens as before.
  const QString second = dir.filePath("b.tex");
  QFile(second).open(QIODevice::WriteOnly);
  EXPECT_FALSE(other->documentController()->openFile(second));
  EXPECT_EQ(started, QStringList{second});
}

TEST_F(InstanceCoordinatorTest, InverseSearchIsServedHereWhenTheOtherInstanceDoesNotAnswer) {
  // A peer that names the file when asked who it is, then never acknowledges anything.
  QByteArray heard;
  QLocalServer silent;
  ASSERT_TRUE(PrepareInstanceFolder(folder));
  ASSERT_TRUE(silent.listen(QDir(folder).filePath("1003.sock")));
  QObject::connect(&silent, &QLocalServer::newConnection, [&] {
    QLocalSocket *s = silent.nextPendingConnection();
    QObject::connect(s, &QLocalSocket::readyRead, [&, s] {
      const QByteArray line = s->readAll();
      heard += line;
      if (line.startsWith("who-are-you"))
        s->write(EncodeInstanceReply(
            {InstanceReply::Identity, {file + " - Quorlix", 1003, QRect(0, 0, 300, 200), 1}}));
    });
  });

  auto form = makeForm(1002);
  form->setCommandLine({"/j12,5", file});
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

  EXPECT_TRUE(heard.contains("jump 12,5\n")) << heard.constData();
  EXPECT_EQ(form->windowTitle(), file + " - Quorlix");
  EXPECT_EQ(form->documentEditor()->caretLine(), 12);
  EXPECT_EQ(form->documentEditor()->caretColumn(), 5);
  EXPECT_EQ(form->documentEditor()->topLine(), 9);
  // Still open and restored a turn later: the request was not dropped with the window.
  QTest::qWait(50);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isMinimized());
  // It shows the file, so its place is the user's to keep.
  EXPECT_FALSE(form->instances()->handedRequestOver());
}

TEST_F(InstanceCoordinatorTest, MessagesThatAreNotCommandsChangeNothing) {
  auto form = makeForm(1001);
  ASSERT_TRUE(form->documentController()->openFile(file));
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->documentEditor()->setCaret(3, 2);
  const QRect geometry = form->geometry();

  const char *messages[] = {
      "hello",          "jump 12,x",      "jump 12",          "jump 12,5,1",       "jump 1e3,5",
      "jump 0x0c,5",    "jump +12,5",     "jump 12, 5",       "jump 12,5 extra",   "JUMP 12,5",
      "jump 99999999999,1", "set-geometry 0 0 a 10", "set-geometry 0 0 10", "minimise now", "raise 1",
      "close please",   "",               "jump\t12,5",
  };
  for (const char *message : messages) {
    QLocalSocket socket;
    socket.connectToServer(form->instances()->bus()->socketPath());
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QLocalSocket::ConnectedState; })) << message;
    // The who-are-you after it is answered only once the line before it was read.
    socket.write(QByteArray(message) + "\nwho-are-you\n");
    QByteArray reply;
    ASSERT_TRUE(waitUntil([&] {
      reply += socket.readAll();
      return reply.contains('\n');
    })) << message;
    EXPECT_TRUE(reply.startsWith("i-am 1001 ")) << message << ": " << reply.constData();
    QTest::qWait(20); // a command would be carried out a turn after its answer

    EXPECT_EQ(form->documentEditor()->caretLine(), 3) << message;
    EXPECT_EQ(form->documentEditor()->caretColumn(), 2) << message;
    EXPECT_EQ(form->windowTitle(), file + " - Quorlix") << message;
    EXPECT_TRUE(form->isVisible()) << message;
    EXPECT_FALSE(form->isMinimized()) << message;
    EXPECT_EQ(form->geometry(), geometry) << message;
  }
}

} // namespace
