// Peers that try to hurt an instance through its socket: floods, random bytes, connections
// that say nothing, and other users who reach the socket because its modes were loosened by
// hand.  The hostile side runs in a child process so it can block, flood and change user
// while this process serves the bus from its event loop, as the editor's GUI thread does.

#include "platform/InstanceBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 kFloodBytes = qint64(100) * 1024 * 1024;
constexpr int kAnswerMs = 2000;
constexpr uid_t kNobody = 65534;

// Exit codes of the hostile child.
enum PeerOutcome : int {
  HungUpOn = 0,      // the instance ended the connection without a word
  GotAnAnswer = 1,   // the instance replied
  StillOpen = 2,     // the instance neither replied nor hung up
  AllAccepted = 3,   // the instance read the whole flood
  CannotConnect = 4, // the socket could not be reached at all
  CannotBecomeNobody = 5,
};

bool waitUntil(const std::function<bool()> &done, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void pump(int ms) { waitUntil([] { return false; }, ms); }

// Only system calls from here on run in the forked child: the test process has threads, so
// the child must not allocate.
int connectTo(const char *path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path, sizeof addr.sun_path - 1);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
    return -1;
  return fd;
}

// Waits up to `seconds` for what the instance does next on `fd`.
PeerOutcome awaitVerdict(int fd, int seconds) {
  timeval limit{seconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char byte;
  const ssize_t got = ::recv(fd, &byte, 1, 0);
  if (got > 0)
    return GotAnAnswer;
  if (got == 0 || errno == ECONNRESET)
    return HungUpOn;
  return StillOpen;
}

// Writes `chunk` again and again until `total` bytes went out or the instance hangs up.
PeerOutcome flood(const char *path, const QByteArray &chunk, qint64 total) {
  const int fd = connectTo(path);
  if (fd < 0)
    return CannotConnect;
  for (qint64 sent = 0; sent < total;) {
    const ssize_t n = ::send(fd, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
    if (n < 0)
      return errno == EPIPE || errno == ECONNRESET ? HungUpOn : StillOpen;
    sent += n;
  }
  return awaitVerdict(fd, 5) == HungUpOn ? AllAccepted : StillOpen;
}

// A process of its own that plays the hostile peer; killed if the test ends first.
class HostileChild {
public:
  explicit HostileChild(const std::function<int()> &body) {
    m_pid = ::fork();
    if (m_pid == 0)
      ::_exit(body());
  }
  ~HostileChild() {
    if (m_pid > 0 && m_status < 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  bool started() const { return m_pid > 0; }
  bool finished() {
    int status = 0;
    if (m_status < 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid)
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return m_status >= 0;
  }
  // The child's exit code, serving the bus meanwhile; -1 when it is still running.
  int outcome(int ms = 20000) {
    waitUntil([this] { return finished(); }, ms);
    return m_status;
  }

private:
  pid_t m_pid = -1;
  int m_status = -1;
};

class HostilePeer : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.filePath("quorlix");
    editor = std::make_unique<InstanceBus>(folder, 4100001);
    neighbour = std::make_unique<InstanceBus>(folder, 4100002);
    ASSERT_TRUE(editor->start());
    ASSERT_TRUE(neighbour->start());
    received = std::make_unique<Counter>(*editor);
    target.pid = editor->pid();
    target.socketPath = editor->socketPath();
    socketPath = QFile::encodeName(editor->socketPath());
  }

  // What a well-behaved instance of this user asks still gets its answer.
  void expectEditorAnswers() {
    const int raisesBefore = received->raises;
    EXPECT_TRUE(neighbour->raise(target, kAnswerMs));
    EXPECT_TRUE(waitUntil([&] { return received->raises == raisesBefore + 1; }, kAnswerMs));
  }

  struct Counter {
    explicit Counter(InstanceBus &bus) {
      QObject::connect(&bus, &InstanceBus::jumpRequested, [this] { ++others; });
      QObject::connect(&bus, &InstanceBus::closeRequested, [this] { ++closes; });
      QObject::connect(&bus, &InstanceBus::minimiseRequested, [this] { ++others; });
      QObject::connect(&bus, &InstanceBus::setGeometryRequested, [this] { ++others; });
      QObject::connect(&bus, &InstanceBus::raiseRequested, [this] { ++raises; });
    }
    int closes = 0, raises = 0, others = 0;
  };

  QTemporaryDir tmp;
  std::unique_ptr<InstanceBus> editor, neighbour;
  std::unique_ptr<Counter> received;
  InstanceInfo target;
  QByteArray socketPath;
};

struct Flood {
  const char *name;
  QByteArray chunk; // sent again and again, 100 MB in all
  int delivered = 0; // the requests of it that may reach the window before it is cut off
};

void PrintTo(const Flood &flood, std::ostream *out) { *out << flood.name; }

QByteArray randomBytes(qsizetype size) {
  std::mt19937 random(20260101);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char &c : bytes)
    c = char(random() & 0xff);
  return bytes;
}

class HostileFlood : public HostilePeer, public ::testing::WithParamInterface<Flood> {};

TEST_P(HostileFlood, IsCutOffWhileTheInstanceKeepsAnswering) {
  const QByteArray path = socketPath;
  const QByteArray chunk = GetParam().chunk;
  HostileChild child([&] { return flood(path.constData(), chunk, kFloodBytes); });
  ASSERT_TRUE(child.started());

  expectEditorAnswers();
  EXPECT_EQ(child.outcome(), HungUpOn);
  expectEditorAnswers();
  // A connection carries a few requests at most: a flood of valid lines is cut off soon.
  EXPECT_GE(received->raises, 2);
  EXPECT_LE(received->raises, 2 + GetParam().delivered);
  EXPECT_EQ(received->closes + received->others, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Floods, HostileFlood,
    ::testing::Values(Flood{"RandomBytes", randomBytes(64 * 1024)},
                      // One request line of 100 MB that never ends.
                      Flood{"OneEndlessLine", QByteArray("jump 1") + QByteArray(64 * 1024, '1')},
                      // Valid-looking lines after one that is not.
                      Flood{"ValidLinesAfterGarbage", QByteArray("\x01\x02\n") + QByteArray("raise\n").repeated(4096), 8}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HostilePeer, SilentConnectionsAreDroppedWithoutHoldingUpOthers) {
  const int silent = connectTo(socketPath.constData());
  const int halfALine = connectTo(socketPath.constData());
  ASSERT_GE(silent, 0);
  ASSERT_GE(halfALine, 0);
  ASSERT_EQ(::send(halfALine, "jump 1,", 7, MSG_NOSIGNAL), 7);

  expectEditorAnswers();

  auto hungUp = [](int fd) {
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
  };
  EXPECT_TRUE(waitUntil([&] { return hungUp(silent) && hungUp(halfALine); }, 20000));
  ::close(silent);
  ::close(halfALine);
  EXPECT_EQ(received->closes + received->others, 0);
  expectEditorAnswers();
}

TEST_F(HostilePeer, AnotherUserIsRefusedEvenWhenTheSocketIsOpenToAll) {
  ASSERT_EQ(::geteuid(), 0u) << "acting as another user needs root";
  for (const QString &path : {tmp.path(), editor->folder(), editor->socketPath()})
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0) << path.toStdString();

  const QByteArray path = socketPath;
  const char *const messages[] = {"close\n", "who-are-you\n", "raise\n"};
  HostileChild child([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      return int(CannotBecomeNobody);
    for (const char *message : messages) {
      const int fd = connectTo(path.constData());
      if (fd < 0)
        return int(CannotConnect);
      ::send(fd, message, std::strlen(message), MSG_NOSIGNAL);
      if (const PeerOutcome outcome = awaitVerdict(fd, 5); outcome != HungUpOn)
        return int(outcome);
      ::close(fd);
    }
    return int(HungUpOn);
  });
  ASSERT_TRUE(child.started());

  EXPECT_EQ(child.outcome(), HungUpOn);
  pump(200);
  EXPECT_EQ(received->closes, 0);
  EXPECT_EQ(received->raises, 0);
  expectEditorAnswers();
}

} // namespace
