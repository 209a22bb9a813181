// The built program on a private X display, driven as a user would.

#include "XvfbSession.h"
#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString windowGeometry(const XvfbSession &x, const QString &id) {
  return x.run("xdotool", {"getwindowgeometry", id});
}

TEST(Startup, OpensTheUntitledWindowAndWritesSettingsOnExit) {
  XvfbSession x;
  ASSERT_TRUE(x.ok());
  QTemporaryDir dir;
  const QString settings = dir.filePath("quorlix.Ini");
  // The settings path points at a file that does not exist yet, and no arguments are passed, so
  // the editor opens the untitled window.
  EditorProcess editor(x, settings);
  editor.start({});

  const QString id = x.waitForWindow("^新規ファイル - Quorlix$");
  ASSERT_FALSE(id.isEmpty()) << "no window named 新規ファイル - Quorlix";

  // File > Exit through the menu's keyboard accelerators.
  x.run("xdotool", {"windowfocus", "--sync", id});
  x.run("xdotool", {"key", "--window", id, "alt+f"});
  x.run("xdotool", {"key", "--window", id, "x"});
  // The settings are read only after the process has fully exited, because they are written on
  // exit.
  ASSERT_TRUE(editor.waitForExit()) << "the editor did not exit";
  EXPECT_EQ(editor.process().exitCode(), 0);

  QFile f(settings);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "settings were not written on exit";
  const QByteArray bytes = f.readAll();
  // The file must begin with the UTF-8 byte order mark and use CRLF line ends.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("[Window]\r\n"));
  IniFile ini = IniFile::fromBytes(bytes);
  // These values were never written by the test, so they must be defaults the editor fills in.
  EXPECT_EQ(ini.readString("Editor", "PdfBuild"), "F12");
  EXPECT_EQ(ini.readString("Editor", "DisplayStatusBar"), "Yes");
}

TEST(Startup, PlacesTheWindowWhereTheSettingsSay) {
  XvfbSession x;
  ASSERT_TRUE(x.ok());
  QTemporaryDir dir;
  const QString settings = dir.filePath("quorlix.Ini");
  {
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Window]\r\nLeft=200\r\nTop=150\r\nWidth=800\r\nHeight=600\r\n");
  }
  EditorProcess editor(x, settings);
  editor.start({});
  const QString id = x.waitForWindow("^新規ファイル - Quorlix$");
  ASSERT_FALSE(id.isEmpty());
  // The test searches xdotool's text output for the position and size it expects.
  const QString geometry = windowGeometry(x, id);
  EXPECT_TRUE(geometry.contains("Position: 200,150")) << geometry.toStdString();
  EXPECT_TRUE(geometry.contains("Geometry: 800x600")) << geometry.toStdString();
}
} // namespace
