// Documents opened, edited and saved by the built program as a user would, under Xvfb.

#include "XvfbSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "TestFiles.h"

namespace {
// Waits until the file's bytes differ from `old`.
QByteArray waitForChange(const QString &path, const QByteArray &old, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    const QByteArray now = ReadWholeFile(path);
    if (now != old)
      return now;
    QThread::msleep(50);
  }
  return old;
}

// Types at the start of the document and saves with Ctrl+S.
void typeAndSave(const XvfbSession &x, const QString &window, const QString &text) {
  x.run("xdotool", {"windowfocus", "--sync", window});
  x.run("xdotool", {"key", "--window", window, "ctrl+Home"});
  x.run("xdotool", {"type", "--window", window, "--delay", "20", text});
  x.run("xdotool", {"key", "--window", window, "ctrl+s"});
}

struct SavedEncoding {
  const char *name;
  QByteArray original;   // as the file is on disk
  QByteArray prefix;     // what precedes the typed text in the saved file (a mark)
};

class TypedAndSaved : public ::testing::TestWithParam<SavedEncoding> {};

TEST_P(TypedAndSaved, KeepsEncodingMarkAndLineBreaks) {
  const SavedEncoding &c = GetParam();
  XvfbSession x;
  ASSERT_TRUE(x.ok());
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.tex");
  ASSERT_TRUE(WriteWholeFile(path, c.original));
  EditorProcess editor(x, dir.filePath("s.Ini"));
  editor.start({path});
  const QString window = x.waitForWindow(QRegularExpression::escape(path + " - Quorlix"));
  ASSERT_FALSE(window.isEmpty());

  typeAndSave(x, window, "abc");
  const QByteArray saved = waitForChange(path, c.original);
  EXPECT_EQ(saved, c.prefix + "abc" + c.original.mid(c.prefix.size())) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TypedAndSaved,
    ::testing::Values(
        // \section{日本語}, CR LF, final line break; 日本語 in each encoding.
        SavedEncoding{"ShiftJIS", QByteArray("\\section{\x93\xFA\x96\x7B\x8C\xEA}\r\n\x82\xA0\r\n"), {}},
        SavedEncoding{"EUCJP", QByteArray("\\section{\xC6\xFC\xCB\xDC\xB8\xEC}\n\xA4\xA2\n"), {}},
        SavedEncoding{"UTF8BOM", QByteArray("\xEF\xBB\xBF\\section{\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E}\r\xE3\x81\x82\r"),
                      QByteArray("\xEF\xBB\xBF")},
        // CR LF lines, one LF line, one CR line, and U+2028 and NEL inside lines: each line
        // keeps its own end, and U+2028 stays a character.
        SavedEncoding{"MixedLineEnds",
                      QByteArray("\\section{A\xE2\x80\xA8" "B}\r\nlf\ncr\rnel\xC2\x85x\r\n\\end{document}"), {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A save onto a full file system leaves the old file byte-identical and says so.
TEST(Documents, SaveOntoAFullFileSystemKeepsTheOldFile) {
  XvfbSession x;
  ASSERT_TRUE(x.ok());
  QTemporaryDir dir;
  const QString mount = dir.filePath("small");
  ASSERT_TRUE(QDir().mkpath(mount));
  QProcess mounter;
  mounter.start("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mount});
  ASSERT_TRUE(mounter.waitForFinished() && mounter.exitCode() == 0) << "the test needs to mount a tmpfs (run as root)";
  struct Unmount {
    QString path;
    ~Unmount() { QProcess::execute("umount", {path}); }
  } unmount{mount};

  const QString path = mount + "/doc.tex";
  const QByteArray original = QByteArray("\\documentclass{article}\r\n").repeated(600);  // 15 KB
  ASSERT_TRUE(WriteWholeFile(path, original));
  // Fill the rest of the file system so that no new copy of the document fits.
  QFile filler(mount + "/filler");
  ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
  filler.close();

  EditorProcess editor(x, dir.filePath("s.Ini"));
  editor.start({path});
  const QString window = x.waitForWindow(QRegularExpression::escape(path + " - Quorlix"));
  ASSERT_FALSE(window.isEmpty());
  typeAndSave(x, window, "more text");

  const QString errorBox = x.waitForWindow("^エラー$");
  EXPECT_FALSE(errorBox.isEmpty()) << "no error message was shown";
  EXPECT_EQ(ReadWholeFile(path), original);
  EXPECT_EQ(QDir(mount).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left behind";
}
} // namespace
