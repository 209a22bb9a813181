/*
 * Pins down IniFile's contract. Text is kept line for line, and section and key lookups ignore
 * case. Values are everything after the first '='. Writes change a line in place, append to its
 * section, or append a new section at the end of the file. update() rereads, edits and replaces a
 * file on disk under a lock file. The parameterised suites run the same lookups and edits on short
 * sections and on sections padded with 40 extra keys, so the plain scan and the key-index path
 * must agree. The update tests use real files, threads, a finished child process and a file size
 * limit.
 */
#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/resource.h>

// Shows QString values as quoted UTF-8 in gtest failure messages.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Returns an empty array for a file that cannot be opened.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An ASSERT failure here returns only from this helper. The calling test carries on and fails
// later on the missing content.
void writeAll(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The UTF-8 byte-order mark, which toBytes puts at the start of every output.
const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

// With nothing written, every line comes back verbatim and in order. That includes the mark, a key
// before any section, blanks around key and value, values containing '=', non-key lines, blank
// lines, comments and unsorted keys.
TEST(IniFile, RoundTripKeepsEveryLineVerbatimAndInOrder) {
  const QByteArray text = kBom +
      "; settings of a newer version\r\n"
      "orphan=before any section\r\n"
      "[TeX]\r\n"
      "  Compiler =  pLaTeX \r\n"
      "Unknown=値=のまま\r\n"
      "not a key line\r\n"
      "\r\n"
      "[Future]\r\n"
      ";x=1\r\n"
      "Z=1\r\n"
      "A=2\r\n";
  EXPECT_EQ(IniFile::fromBytes(text).toBytes(), text);
}

// Both a lone \n and a lone \r end a line. Output always uses CRLF and gains the mark even when
// the input had none.
TEST(IniFile, FromBytesAcceptsAnyLineEndAndWritesCrLfWithMark) {
  const IniFile ini = IniFile::fromBytes("[A]\nk=1\rj=2\r\n");
  EXPECT_EQ(ini.toBytes(), kBom + "[A]\r\nk=1\r\nj=2\r\n");
}

struct Lookup {
  const char *section, *key, *expected;
};
static void PrintTo(const Lookup &l, std::ostream *os) { *os << l.section << "/" << l.key; }

// Each case runs on the file as it is and with the section padded by enough lines of its own
// to be looked up through its key index: both ways must give the same answers.
class IniFileLookup : public ::testing::TestWithParam<std::tuple<Lookup, int>> {};

// Produces keys Pad0 to Pad{keys−1}, one per CRLF line, so a section can be made long without
// clashing with the keys under test.
QByteArray padding(int keys) {
  QByteArray lines;
  for (int i = 0; i < keys; ++i)
    lines += "Pad" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
  return lines;
}

// Section and key names match case-insensitively, including Ü against ü. GRÖSSE does not match
// Größe, though, because case folding never turns ß into SS. Key blanks are trimmed and value
// blanks are kept. The first of two duplicate keys wins. A later section with the same name is
// merged into the first, and keys before any section belong to none.
TEST_P(IniFileLookup, ReadsTheTextAfterTheFirstEquals) {
  const auto &[c, padded] = GetParam();
  const IniFile ini = IniFile::fromBytes(kBom +
      "top=not in a section\r\n"
      "[Editor]\r\n"
      "FontName=Consolas\r\n"
      "  Spaced Key  = both blanks kept \r\n"
      "Replace=a=b==c\r\n"
      ";Commented=yes\r\n"
      "Empty=\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n" + padding(padded) +
      "[editor]\r\n"
      "Later=merged into the first [Editor]\r\n"
      "[Übersicht]\r\n"
      "Größe=groß\r\n");
  EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), QString::fromUtf8(c.expected));
  // hasKey must agree with readString. Empty= exists, so hasKey is true even though its value is
  // "".
  EXPECT_EQ(ini.hasKey(c.section, c.key), QByteArray(c.expected) != "<default>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileLookup,
    ::testing::Combine(
        ::testing::Values(Lookup{"Editor", "FontName", "Consolas"},
                          Lookup{"EDITOR", "fontname", "Consolas"},
                          Lookup{"Editor", "Spaced Key", " both blanks kept "},
                          Lookup{"Editor", "Replace", "a=b==c"},
                          Lookup{"Editor", ";Commented", "<default>"},
                          Lookup{"Editor", "Empty", ""},
                          Lookup{"Editor", "Dup", "first"},
                          Lookup{"Editor", "DUP", "first"},
                          Lookup{"Editor", "Later", "merged into the first [Editor]"},
                          Lookup{"Editor", "top", "<default>"},
                          Lookup{"Editor", "", "<default>"},
                          Lookup{"übersicht", "GRÖSSE", "<default>"},
                          Lookup{"ÜBERSICHT", "größe", "groß"},
                          Lookup{"Missing", "FontName", "<default>"}),
        ::testing::Values(0, 40)));

// Accepts signed decimal, or 0x/0X hex of up to 8 digits read as a 32-bit pattern, so 0xFF000005
// gives −16777211. Out-of-range numbers, trailing text, fractions, an empty value, a bare prefix,
// 9 or more hex digits and full-width digits all give the default.
TEST(IniFile, ReadIntegerTakesDecimalOrHexElseTheDefault) {
  const struct {
    const char *text;
    int expected;
  } cases[] = {
      {"12", 12},          {"-5", -5},          {"0x10", 16},       {"0X1f", 31},
      {"0xFF000005", -16777211}, {"-16777211", -16777211}, {"2147483647", 2147483647},
      {"2147483648", -1},  {"12pt", -1},        {"1.5", -1},        {"", -1},
      {"0x", -1},          {"0x1G", -1},        {"0x123456789", -1}, {"abc", -1},
      {"１２", -1},
  };
  for (const auto &c : cases) {
    IniFile ini;
    // Writes through writeString so that the parsing of each text is what gets tested.
    ini.writeString("S", "K", QString::fromUtf8(c.text));
    EXPECT_EQ(ini.readInteger("S", "K", -1), c.expected) << c.text;
  }
  EXPECT_EQ(IniFile().readInteger("S", "Missing", 7), 7);
}

// An in-place write keeps the key's spelling and the blank before '=' but drops the value's old
// blanks, so "left = 1" becomes "left =40". A new key goes after the section's last key, ahead of
// the blank line. A new section follows a blank line at the end. Each line break in a value
// becomes one space.
TEST(IniFile, WritesInPlaceAppendToTheSectionAndNewSectionsAtTheEnd) {
  IniFile ini = IniFile::fromBytes(
      "[Window]\r\nleft = 1\r\nTop=2\r\n\r\n[Editor]\r\nFontName=Consolas\r\n");
  ini.writeString("WINDOW", "Left", "40");
  ini.writeString("Window", "Width", "800");
  ini.writeString("TeX", "Compiler", "pLaTeX");
  ini.writeString("Editor", "FontName", "a\r\nb\nc"); // a line break must not start a new key
  EXPECT_EQ(ini.toBytes(), kBom +
      "[Window]\r\nleft =40\r\nTop=2\r\nWidth=800\r\n\r\n"
      "[Editor]\r\nFontName=a b c\r\n\r\n"
      "[TeX]\r\nCompiler=pLaTeX\r\n");
  // keys reports names as spelled in the file, not as they were looked up.
  EXPECT_EQ(ini.keys("window"), QStringList({"left", "Top", "Width"}));
  EXPECT_EQ(ini.sections(), QStringList({"Window", "Editor", "TeX"}));

  // Deleting and erasing are case-insensitive, like lookups.
  ini.deleteKey("window", "TOP");
  ini.eraseSection("editor");
  EXPECT_FALSE(ini.hasKey("Window", "Top"));
  EXPECT_FALSE(ini.hasSection("Editor"));
  EXPECT_TRUE(ini.hasKey("Window", "Width"));
}

// Changes to a short section and to one long enough to be looked up through its key index.
class IniFileEdits : public ::testing::TestWithParam<int> {};

// Covers overwrite, append, deleting every duplicate, re-adding and 40 more appends. New=n lands
// right after Key, and Dup=c follows it because both old Dup lines are gone.
TEST_P(IniFileEdits, FindTheKeysTheyChangedAndKeepTheLayout) {
  const QByteArray pad = padding(GetParam());
  IniFile ini = IniFile::fromBytes("[S]\r\n" + pad + "Key=1\r\nDup=a\r\nDup=b\r\n\r\n[T]\r\nx=1\r\n");
  ini.writeString("s", "KEY", "2");
  ini.writeString("S", "New", "n");
  EXPECT_EQ(ini.readString("S", "new"), "n");
  // Removes every line of the key: hasKey would still find Dup=b if only the first line went.
  ini.deleteKey("S", "dup");
  EXPECT_FALSE(ini.hasKey("S", "Dup"));
  ini.writeString("S", "Dup", "c");
  EXPECT_EQ(ini.readString("S", "Key"), "2");
  EXPECT_EQ(ini.readString("S", "DUP"), "c");
  for (int i = 0; i < 40; ++i)
    ini.writeInteger("S", "More" + QString::number(i), i);
  EXPECT_EQ(ini.readInteger("S", "more39", -1), 39);
  EXPECT_EQ(ini.readString("S", "New"), "n");
  EXPECT_TRUE(ini.toBytes().startsWith(kBom + "[S]\r\n" + pad + "Key=2\r\nNew=n\r\nDup=c\r\nMore0=0\r\n"));
  EXPECT_TRUE(ini.toBytes().endsWith("More39=39\r\n\r\n[T]\r\nx=1\r\n"));

  // The sections after an erased one are still found, and new ones still go last.
  ini.eraseSection("s");
  ini.writeString("U", "k", "v");
  EXPECT_EQ(ini.readString("t", "X"), "1");
  ini.writeString("T", "y", "2");
  EXPECT_EQ(ini.sections(), QStringList({"T", "U"}));
  EXPECT_EQ(ini.toBytes(), kBom + "[T]\r\nx=1\r\ny=2\r\n\r\n[U]\r\nk=v\r\n");
}

INSTANTIATE_TEST_SUITE_P(Sizes, IniFileEdits, ::testing::Values(0, 40));

// update reads the file again before changing it, so a key written by someone else survives. Lone
// \n endings become CRLF and the mark is added.
TEST(IniFileUpdate, RereadsTheFileKeepsOtherKeysAndPermissions) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quorlix.Ini");
  writeAll(path, "[Other]\nKept=by another instance\n");
  // Owner read-write plus group read, so the test can check that replacing the file keeps its
  // permissions.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

  QString error;
  ASSERT_TRUE(IniFile::update(path, [](IniFile &ini) { ini.writeInteger("Window", "Left", 5); }, &error))
      << error.toStdString();
  EXPECT_EQ(readAll(path), kBom + "[Other]\r\nKept=by another instance\r\n\r\n[Window]\r\nLeft=5\r\n");
  // ReadUser and WriteUser appear because QFile::permissions also reports the current user's
  // rights, and the test runs as the owner.
  EXPECT_EQ(QFile::permissions(path),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser | QFileDevice::ReadGroup);
  // The lock file is removed once the update finishes.
  EXPECT_FALSE(QFile::exists(path + ".lock"));
}

// A missing file is treated as empty and created by the update.
TEST(IniFileUpdate, CreatesAMissingFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("new.Ini");
  ASSERT_TRUE(IniFile::update(path, [](IniFile &ini) { ini.writeString("TeX", "Compiler", "pTeX"); }));
  EXPECT_EQ(readAll(path), kBom + "[TeX]\r\nCompiler=pTeX\r\n");
}

TEST(IniFileUpdate, FailedWritesLeaveTheOldFileAndExplainInJapanese) {
  QTemporaryDir dir;
  // A 4096-character value makes the new content larger than the 1024-byte limit set below.
  const auto change = [](IniFile &ini) { ini.writeString("Big", "Value", QString(4096, u'x')); };
  QString error;

  // The parent of the path is a regular file.
  const QString notAFolder = dir.filePath("plain");
  writeAll(notAFolder, "old");
  EXPECT_FALSE(IniFile::update(notAFolder + "/quorlix.Ini", change, &error));
  EXPECT_TRUE(error.contains("設定ファイル")) << error.toStdString();
  EXPECT_EQ(readAll(notAFolder), "old");

  // A folder stands where the file should be.
  const QString folder = dir.filePath("folder.Ini");
  QDir().mkpath(folder + "/inside");
  error.clear();
  EXPECT_FALSE(IniFile::update(folder, change, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());

  // The disk refuses the new content half-way (a file size limit stands in for a full disk).
  const QString path = dir.filePath("quorlix.Ini");
  const QByteArray old = kBom + "[Window]\r\nLeft=1\r\n";
  writeAll(path, old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 1024;
  // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the test
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  error.clear();
  const bool ok = IniFile::update(path, change, &error);
  // The limit and the handler are restored before any check runs, so gtest's own output and later
  // tests are not bound by them.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(error.contains("書き込めません")) << error.toStdString();
  EXPECT_EQ(readAll(path), old);
  // Only the original file matches the pattern, so no temporary or lock file is left behind.
  EXPECT_EQ(QDir(dir.path()).entryList({"quorlix.Ini*"}, QDir::Files | QDir::Hidden),
            QStringList({"quorlix.Ini"}));
}

// Two threads each make 50 updates to their own keys. All 100 keys must be present, which holds
// only if each update rereads the file under the lock.
TEST(IniFileUpdate, ConcurrentWritersOfDifferentKeysAllSurvive) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quorlix.Ini");
  std::atomic<int> failures{0};
  const auto writer = [&](const QString &prefix) {
    // prefix is copied into the thread. path and failures are captured by reference and stay alive
    // until both threads have been waited on.
    return QThread::create([&, prefix] {
      for (int i = 0; i < 50; ++i)
        if (!IniFile::update(path, [&](IniFile &ini) { ini.writeInteger("Keys", prefix + QString::number(i), i); }))
          ++failures;
    });
  };
  // unique_ptr deletes each QThread, which happens only after the wait calls below.
  std::unique_ptr<QThread> a(writer("A")), b(writer("B"));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(failures, 0);
  IniFile ini;
  ASSERT_TRUE(ini.load(path));
  EXPECT_EQ(ini.keys("Keys").size(), 100);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(ini.readInteger("Keys", "A" + QString::number(i), -1), i);
    EXPECT_EQ(ini.readInteger("Keys", "B" + QString::number(i), -1), i);
  }
}

// While another lock holder keeps the lock, update blocks. Even after 300 ms it has neither
// returned nor created the file.
TEST(IniFileUpdate, WaitsForAnotherProcessHoldingTheLock) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quorlix.Ini");
  QLockFile other(path + ".lock");
  // A timeout of 0 takes the lock without waiting or fails at once.
  ASSERT_TRUE(other.tryLock(0));

  std::atomic<bool> done{false};
  std::unique_ptr<QThread> t(QThread::create([&] {
    IniFile::update(path, [](IniFile &ini) { ini.writeString("Window", "Left", "1"); });
    done = true;
  }));
  t->start();
  QThread::msleep(300);
  EXPECT_FALSE(done);
  EXPECT_FALSE(QFile::exists(path));
  other.unlock();
  t->wait();
  EXPECT_TRUE(done);
  EXPECT_TRUE(QFile::exists(path));
}

// Builds a stale lock by keeping QLockFile's own file content but replacing its first line, the
// process id, with the id of a process that has already finished. update must take over such a
// lock.
TEST(IniFileUpdate, TakesOverTheLockOfAWriterThatDied) {
  QTemporaryDir dir;
  const QString path = dir.filePath("quorlix.Ini");
  // A lock file as a writer leaves it when it dies: a real lock, re-owned by a finished process.
  QByteArray lockBytes;
  {
    QLockFile probe(path + ".lock");
    ASSERT_TRUE(probe.tryLock(0));
    lockBytes = readAll(path + ".lock");
  }
  QProcess gone;
  gone.start("/bin/true", {});
  ASSERT_TRUE(gone.waitForStarted());
  const qint64 deadPid = gone.processId();
  ASSERT_TRUE(gone.waitForFinished());
  // Keeps everything from the first newline on, so only the id changes.
  lockBytes = QByteArray::number(deadPid) + lockBytes.mid(lockBytes.indexOf('\n'));
  writeAll(path + ".lock", lockBytes);

  EXPECT_TRUE(IniFile::update(path, [](IniFile &ini) { ini.writeString("Window", "Left", "1"); }));
  EXPECT_TRUE(QFile::exists(path));
}

// Loading a missing file succeeds and discards what the object held before. Loading a folder fails
// and fills in the error text.
TEST(IniFile, LoadOfAMissingFileIsEmptyAndOfAFolderFails) {
  QTemporaryDir dir;
  IniFile ini = IniFile::fromBytes("[A]\nk=1\n");
  EXPECT_TRUE(ini.load(dir.filePath("missing.Ini")));
  EXPECT_TRUE(ini.sections().isEmpty());
  QString error;
  EXPECT_FALSE(ini.load(dir.path(), &error));
  EXPECT_FALSE(error.isEmpty());
}
