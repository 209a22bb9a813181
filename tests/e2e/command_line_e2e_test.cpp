// The built program asked for its usage or version in a terminal without a display.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One case of the parameterized run below; name labels the case both in failure output and in the
// generated test name.
struct InformationRun {
  const char *name;
  QStringList args;
  QStringList expectedLines;   // lines standard output must contain, in this order
  const char *whole = nullptr; // the whole output, when it is known exactly
};
// Lets gtest print a failing case by its name rather than as raw bytes of the struct.
void PrintTo(const InformationRun &r, std::ostream *os) { *os << r.name; }

class CommandLineInformationRun : public ::testing::TestWithParam<InformationRun> {};

TEST_P(CommandLineInformationRun, PrintsOnStandardOutputAndExitsWithoutADisplay) {
  const InformationRun &r = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // DISPLAY is emptied and the Wayland and platform variables are removed, so the program finds no
  // display at all; usage and version must still print and exit with code 0.
  env.insert("DISPLAY", "");
  for (const char *name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
    env.remove(name);
  const QString settings = dir.filePath("quorlix.Ini");
  // The settings path points into the temporary folder, so the last check can tell whether the run
  // wrote a settings file.
  env.insert("QUORLIX_SETTINGS", settings);

  QProcess program;
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(dir.path());
  program.start(QStringLiteral(QX_PROGRAM), r.args);
  ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  const QString out = QString::fromUtf8(program.readAllStandardOutput());
  EXPECT_EQ(program.readAllStandardError(), QByteArray());
  const QStringList lines = out.split(u'\n');
  // at is never reset, so each expected line must come after the previous one: expecting {A, B}
  // against output lines {B, A} finds A at 1, then scans on from 1, never meets B and fails.
  qsizetype at = 0;
  for (const QString &expected : r.expectedLines) {
    while (at < lines.size() && lines.at(at) != expected)
      ++at;
    EXPECT_LT(at, lines.size()) << "missing line: " << expected.toStdString() << "\n" << out.toStdString();
  }
  EXPECT_TRUE(out.endsWith(u'\n'));
  if (r.whole) {
    EXPECT_EQ(out, QString::fromUtf8(r.whole));
  }
  // Nothing else happened: no settings file, no window, nothing opened.
  EXPECT_FALSE(QFile::exists(settings));
}

// The lambda names each instance after its case, e.g. Options/CommandLineInformationRun.Version;
// HelpAmongFiles checks that --help between file names still prints only the usage.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineInformationRun,
    ::testing::Values(
        InformationRun{"Version", {"--version"}, {"quorlix " QUORLIX_VERSION}, "quorlix " QUORLIX_VERSION "\n"},
        InformationRun{"Help",
                       {"--help"},
                       {"使い方: quorlix [ファイル ...]", "        quorlix /j<行>[,<桁>] <ファイル>",
                        "  --help     この説明を表示して終了します", "  --version  バージョンを表示して終了します"}},
        InformationRun{"HelpAmongFiles", {"a.tex", "--help", "b.tex"}, {"使い方: quorlix [ファイル ...]"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
