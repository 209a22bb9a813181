// The built program killed (SIGKILL) at many moments while it saves a 20 MB document: what is
// on disk afterwards must be something the user can live with.

#include "EditorDesktop.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int KillPointsPerRun = 8;

// About 20 MB of numbered lines, so that bytes out of place anywhere change the text.
QByteArray LargeDocument() {
  QByteArray text;
  text.reserve(21 * 1024 * 1024);
  for (int i = 0; text.size() < 20 * 1024 * 1024; ++i)
    text += QByteArray("Paragraph ") + QByteArray::number(i) +
            QByteArray(" of a long document: \\emph{some} text, and $x_{") + QByteArray::number(i % 97) + "}$.\n";
  return text;
}

// Where the new bytes stop matching: the length of their common start with `bytes`.
qsizetype CommonPrefix(const QByteArray &a, const QByteArray &b) {
  const qsizetype n = std::min(a.size(), b.size());
  qsizetype i = 0;
  while (i < n && a[i] == b[i])
    ++i;
  return i;
}

enum class Outcome { Old, New, Torn, Other };

// A write in place that stopped part-way leaves the new bytes up to some point and the old
// ones after it.
Outcome Classify(const QByteArray &found, const QByteArray &oldBytes, const QByteArray &newBytes) {
  if (found == oldBytes)
    return Outcome::Old;
  if (found == newBytes)
    return Outcome::New;
  const qsizetype k = CommonPrefix(found, newBytes);
  if (k > 0 && k <= oldBytes.size() && found.size() == std::max(k, oldBytes.size()) &&
      found.mid(k) == oldBytes.mid(k))
    return Outcome::Torn;
  return Outcome::Other;
}

const char *OutcomeName(Outcome o) {
  switch (o) {
  case Outcome::Old: return "old";
  case Outcome::New: return "new";
  case Outcome::Torn: return "new start, old rest";
  case Outcome::Other: return "neither";
  }
  return "";
}

enum class SaveWay { Replaced, InPlace };

struct KillRun {
  const char *name;
  SaveWay way;
  int phase;   // which of the interleaved sets of kill moments this run takes
  int phases;
};

void PrintTo(const KillRun &run, std::ostream *os) { *os << run.name; }

class KilledDuringSave : public EditorDesktop, public ::testing::WithParamInterface<KillRun> {
protected:
  void SetUp() override {
    EditorDesktop::SetUp();
    if (HasFatalFailure())
      return;
    writeSettings({});
    oldBytes = LargeDocument();
    newBytes = "x" + oldBytes;
    path = dir.filePath("long.tex");
    // A second name for the file: a copy renamed over the first would part the two, so the
    // program has to write the file in place.
    if (GetParam().way == SaveWay::InPlace)
      linkPath = dir.filePath("long-link.tex");
  }

  // Puts the old bytes back, starts the program on them and types one character at the
  // start; returns the window (empty when it never came).
  QString openEdited() {
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      if (name.startsWith("long") && dir.filePath(name) != path)
        QFile::remove(dir.filePath(name));
    QDir(dir.filePath("instances")).removeRecursively();
    QDir().mkpath(dir.filePath("instances"));
    if (!WriteWholeFile(path, oldBytes))
      return {};
    if (!linkPath.isEmpty() && ::link(QFile::encodeName(path).constData(), QFile::encodeName(linkPath).constData()) != 0)
      return {};
    const QString window = startEditor(path);
    if (window.isEmpty())
      return {};
    press(window, {"ctrl+Home"});
    type(window, "x");
    return window;
  }

  void killEditor() {
    ::kill(pid_t(editor->process().processId()), SIGKILL);
    editor->process().waitForFinished(10000);
    // The X server drops the window a moment after the process is gone; the next start must
    // not find the dead one.
    const QString title = QRegularExpression::escape(path + " - Quorlix") + "$";
    WaitUntil([&] { return x.run("xdotool", {"search", "--onlyvisible", "--name", title}).trimmed().isEmpty(); }, 5000);
  }

  // Milliseconds from the end of the Ctrl+S keystroke to the new bytes being on disk.
  qint64 timeOneSave() {
    const QString window = openEdited();
    if (window.isEmpty())
      return -1;
    QElapsedTimer clock;
    press(window, {"ctrl+s"});
    clock.start();
    const bool saved = WaitUntil([&] {
      return QFileInfo(path).size() == newBytes.size() && ReadWholeFile(path) == newBytes;
    }, 30000);
    const qint64 ms = clock.elapsed();
    killEditor();
    return saved ? ms : -1;
  }

  QByteArray oldBytes, newBytes;
  QString path, linkPath;
};

TEST_P(KilledDuringSave, LeavesTheFileWhole) {
  const KillRun &run = GetParam();
  const qint64 saveMs = timeOneSave();
  ASSERT_GT(saveMs, 0) << "the save never finished";

  // Kill moments spread from the keystroke to half again the save's length, each run taking
  // every phases-th of them.
  const int points = KillPointsPerRun * run.phases;
  QMap<Outcome, int> seen;
  for (int i = 0; i < KillPointsPerRun; ++i) {
    const int point = i * run.phases + run.phase;
    const qint64 delay = saveMs * 3 * point / (2 * points);
    const QString window = openEdited();
    ASSERT_FALSE(window.isEmpty());
    press(window, {"ctrl+s"});
    QThread::msleep(unsigned(delay));
    killEditor();

    const QByteArray found = ReadWholeFile(path);
    const Outcome outcome = Classify(found, oldBytes, newBytes);
    ++seen[outcome];
    if (run.way == SaveWay::Replaced)
      EXPECT_TRUE(outcome == Outcome::Old || outcome == Outcome::New)
          << "killed " << delay << " ms into a " << saveMs << " ms save: the file is " << OutcomeName(outcome)
          << " (" << found.size() << " bytes)";
    else
      EXPECT_NE(outcome, Outcome::Other)
          << "killed " << delay << " ms into a " << saveMs << " ms save: " << found.size() << " bytes";
    if (!linkPath.isEmpty()) {
      EXPECT_EQ(ReadWholeFile(linkPath), found) << "the two names no longer share the file";
      QFile::remove(linkPath);
    }
  }
  std::string summary;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it)
    summary += std::string(OutcomeName(it.key())) + ": " + std::to_string(it.value()) + "  ";
  RecordProperty("outcomes", summary);
  std::printf("save took %lld ms; outcomes %s\n", static_cast<long long>(saveMs), summary.c_str());
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledDuringSave,
                         ::testing::Values(KillRun{"Replaced0", SaveWay::Replaced, 0, 4},
                                           KillRun{"Replaced1", SaveWay::Replaced, 1, 4},
                                           KillRun{"Replaced2", SaveWay::Replaced, 2, 4},
                                           KillRun{"Replaced3", SaveWay::Replaced, 3, 4},
                                           KillRun{"InPlace", SaveWay::InPlace, 0, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
