/*
 * Exercises InstanceBus, which lets one user's editor instances find and steer each other through
 * one socket per process id in a shared folder. The fixture starts two buses, a and b, in a fresh
 * folder with made-up process ids and fixed identity providers. The tests drive both sides from
 * this one thread and keep the Qt event loop running with waitUntil or pump, so every exchange
 * gets served. Other tests plant stale sockets, plain files, links and fake servers in the folder,
 * or start buses in folders with loosened modes or another owner, to check what the bus removes,
 * skips or refuses.
 */
#include "platform/InstanceBus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Milliseconds allowed for finding instances and for sending a command; the fake peers that never
// answer properly are given up on after this.
constexpr int kTimeOut = 300;

// Runs the event loop in slices of up to 10 ms until done holds or ms have passed, then asks done
// once more, so a condition met during the last slice still counts.
bool waitUntil(const std::function<bool()> &done, int ms = 2000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// The condition never holds, so this always serves events for the full ms.
void pump(int ms) {
  waitUntil([] { return false; }, ms);
}

// A socket file nobody listens on, as a crashed instance leaves it.
bool makeStaleSocket(const QString &path) {
  // Binding creates the socket file, and closing without ever listening leaves that file behind
  // with nothing to accept connections on it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray native = QFile::encodeName(path);
  // At most sizeof sun_path - 1 bytes are copied, so the zeroed last byte stays as the terminator.
  std::strncpy(addr.sun_path, native.constData(), sizeof addr.sun_path - 1);
  const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

mode_t modeOf(const QString &path) {
  struct stat st {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  // lstat reports a link's own mode rather than its target's; masking with 07777 drops the file
  // type, so a private folder compares equal to 0700. If lstat fails, the zeroed stat gives 0.
  return st.st_mode & 07777;
}

// Counts what a bus reports.
struct Received {
  // One lambda per InstanceBus signal. jumpRequested passes row then column and is stored as
  // QPoint(column, row), so a jump to row 12, column 5 is kept as QPoint(5, 12).
  explicit Received(InstanceBus &bus) {
    QObject::connect(&bus, &InstanceBus::jumpRequested, [this](int r, int c) { jumps << QPoint(c, r); });
    QObject::connect(&bus, &InstanceBus::closeRequested, [this](quint64) { ++closes; });
    QObject::connect(&bus, &InstanceBus::minimiseRequested, [this] { ++minimises; });
    QObject::connect(&bus, &InstanceBus::setGeometryRequested, [this](const QRect &g) { geometries << g; });
    QObject::connect(&bus, &InstanceBus::raiseRequested, [this] { ++raises; });
  }
  // Sums every kind of signal, so a test can wait for an exact count and then check that nothing
  // stray arrived.
  int total() const { return int(jumps.size() + geometries.size()) + closes + minimises + raises; }
  QList<QPoint> jumps; // (column, row)
  QList<QRect> geometries;
  int closes = 0, minimises = 0, raises = 0;
};

class InstanceBusTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    folder = tmp.filePath("quorlix");
    // b's caption holds a line break and non-ASCII text to check that identities survive the trip.
    // Activation stamps 1000 and 3000 make b the more recent of the two.
    a = makeBus(4000001, QStringLiteral("/home/jo/a.tex - Quorlix"), 1000);
    b = makeBus(4000002, QStringLiteral("/home/jo/第 2 章\n.tex - Quorlix"), 3000);
  }

  std::unique_ptr<InstanceBus> makeBus(qint64 pid, const QString &caption, qint64 activated) {
    auto bus = std::make_unique<InstanceBus>(folder, pid);
    // The provider captures caption, pid and activated by value. The geometry's x is pid % 100, so
    // bus 4000002 reports x = 2, which the first test checks.
    bus->setIdentityProvider([=] { return InstanceIdentity{caption, 1, QRect(int(pid % 100), 5, 640, 480), activated}; });
    QString error;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failed start is reported together with the bus's error text, and the test carries on.
    EXPECT_TRUE(bus->start(&error)) << error.toStdString();
    return bus;
  }

  // Asks from for every instance and returns the one with pid. If none matches, it records a
  // failure and returns a default InstanceInfo, so the calling test can still finish.
  InstanceInfo find(InstanceBus &from, qint64 pid) {
    for (const InstanceInfo &i : from.findInstances(kTimeOut))
      if (i.pid == pid)
        return i;
    ADD_FAILURE() << "instance " << pid << " not found";
    return {};
  }

  QString socketIn(const QString &name) const { return QDir(folder).filePath(name); }

  QTemporaryDir tmp;
  QString folder;
  std::unique_ptr<InstanceBus> a, b;
};

TEST_F(InstanceBusTest, FindsEveryInstanceMostRecentlyActivatedFirst) {
  auto c = makeBus(4000003, QStringLiteral("/tmp/c.tex - Quorlix"), 2000);
  // Starting the buses leaves their folder at mode 0700.
  EXPECT_EQ(modeOf(folder), 0700u);
  // Stamps 1000 for a, 3000 for b and 2000 for c must come back as 4000002, 4000003, 4000001,
  // newest activation first. self is set only on the asking bus's own entry.
  const QList<InstanceInfo> found = a->findInstances(kTimeOut);
  ASSERT_EQ(found.size(), 3);
  EXPECT_EQ(found[0].pid, 4000002);
  EXPECT_EQ(found[1].pid, 4000003);
  EXPECT_EQ(found[2].pid, 4000001);
  EXPECT_TRUE(found[2].self);
  EXPECT_FALSE(found[0].self || found[1].self);
  // Caption and geometry arrive as the provider gave them, line break and blanks included.
  EXPECT_EQ(found[0].caption, QStringLiteral("/home/jo/第 2 章\n.tex - Quorlix"));
  EXPECT_EQ(found[0].geometry, QRect(2, 5, 640, 480));
  EXPECT_EQ(found[0].activatedMs, 3000);
  EXPECT_EQ(found[0].socketPath, b->socketPath());
}

TEST_F(InstanceBusTest, CommandsReachOnlyTheAddressedInstance) {
  Received atA(*a), atB(*b);
  // The peer's entry from findInstances carries the socket path that the commands below are sent
  // to.
  const InstanceInfo peer = find(*a, 4000002);
  ASSERT_TRUE(a->sendJump(peer, 12, 5, kTimeOut));
  ASSERT_TRUE(a->setGeometry(peer, QRect(0, 540, 1920, 548), kTimeOut));
  ASSERT_TRUE(a->minimise(peer, kTimeOut));
  ASSERT_TRUE(a->raise(peer, kTimeOut));
  // Delivery is asynchronous: wait until all four commands have arrived at b, then check that a
  // got none of them.
  ASSERT_TRUE(waitUntil([&] { return atB.total() == 4; }));
  EXPECT_EQ(atB.jumps, QList<QPoint>{QPoint(5, 12)});
  EXPECT_EQ(atB.geometries, QList<QRect>{QRect(0, 540, 1920, 548)});
  EXPECT_EQ(atB.minimises, 1);
  EXPECT_EQ(atB.raises, 1);
  EXPECT_EQ(atA.total(), 0);

  // This instance, as findInstances lists it, is steered without a socket.
  const InstanceInfo self = find(*a, 4000001);
  ASSERT_TRUE(self.self);
  // The entry marked self goes to a's own signals, so row 3, column 1 arrives at a as QPoint(1, 3)
  // and b's count stays at 4.
  ASSERT_TRUE(a->sendJump(self, 3, 1, kTimeOut));
  ASSERT_TRUE(waitUntil([&] { return atA.total() == 1; }));
  EXPECT_EQ(atA.jumps, QList<QPoint>{QPoint(1, 3)});
  EXPECT_EQ(atB.total(), 4);
}

TEST_F(InstanceBusTest, CloseReturnsThePeersDecisionMadeLater) {
  // Runs once answering false and once answering true. Each answer comes 400 ms after the request,
  // longer than kTimeOut, yet requestClose, called without a time-out, returns exactly that
  // answer.
  for (const bool decision : {false, true}) {
    QMetaObject::Connection c = QObject::connect(b.get(), &InstanceBus::closeRequested, [&](quint64 id) {
      // The prompt takes a while: the asking side must keep waiting, not time out.
      QTimer::singleShot(400, b.get(), [&, id] { b->answerClose(id, decision); });
    });
    EXPECT_EQ(a->requestClose(find(*a, 4000002)), decision);
    // Disconnecting leaves the next round's handler as the only one answering.
    QObject::disconnect(c);
  }
}

TEST_F(InstanceBusTest, CloseStopsWaitingWhenThePeerDies) {
  QObject::connect(b.get(), &InstanceBus::closeRequested, [&](quint64) {
    // b is destroyed on a later pass of the event loop, after its signal handler has returned, not
    // during the emission itself.
    QTimer::singleShot(0, [&] { b.reset(); });
  });
  EXPECT_FALSE(a->requestClose(find(*a, 4000002)));
  // requestClose gives false once the peer is gone, and destroying the bus has removed its socket
  // file.
  EXPECT_FALSE(QFile::exists(socketIn("4000002.sock")));
}

TEST_F(InstanceBusTest, CloseOfThisInstanceWaitsForItsOwnAnswer) {
  // The handler answers at once on a itself, and requestClose on a's own entry returns that
  // answer.
  QObject::connect(a.get(), &InstanceBus::closeRequested, [&](quint64 id) { a->answerClose(id, true); });
  EXPECT_TRUE(a->requestClose(find(*a, 4000001)));
}

TEST_F(InstanceBusTest, GarbageOnTheSocketChangesNothing) {
  Received atB(*b);
  // Malformed, unknown, out-of-range and wrongly cased lines. One of them holds a zero byte, which
  // is kept by passing the length 4, because the constructor that takes only a char pointer would
  // stop at that byte.
  const QByteArray messages[] = {
      "hello\n", "jump x,y\n", "jump 12\n", "jump 0,1\n", "jump 12,5,1\n", "set-geometry 0 0 0 0\n",
      "jump 99999999999,1\n", QByteArray("\xff\xfe\x00\n", 4), "close please\n", "\n", "RAISE\n",
  };
  // A raw QLocalSocket writes protocol lines directly, without going through InstanceBus's sending
  // code.
  QLocalSocket raw;
  raw.connectToServer(b->socketPath());
  ASSERT_TRUE(waitUntil([&] { return raw.state() == QLocalSocket::ConnectedState; }));
  for (const QByteArray &m : messages)
    raw.write(m);
  pump(200);
  EXPECT_EQ(atB.total(), 0);
  // After 200 ms of serving, b has neither emitted a signal nor written anything back.
  EXPECT_EQ(raw.bytesAvailable(), 0); // no reply to anything invalid either

  // A line that never ends is cut off rather than buffered without bound.
  raw.write(QByteArray(3 * kInstanceMessageMaxLength, 'j'));
  // Three times kInstanceMessageMaxLength bytes with no newline: b must close the connection and
  // emit nothing.
  EXPECT_TRUE(waitUntil([&] { return raw.state() == QLocalSocket::UnconnectedState; }));
  EXPECT_EQ(atB.total(), 0);

  // The instance still serves well-formed requests.
  EXPECT_TRUE(a->sendJump(find(*a, 4000002), 7, 2, kTimeOut));
  // After cutting off the raw socket, b still takes a normal jump from a.
  EXPECT_TRUE(waitUntil([&] { return atB.jumps == QList<QPoint>{QPoint(2, 7)}; }));
}

TEST_F(InstanceBusTest, RemovesStaleSocketsAndTrustsNothingElse) {
  // A socket file with no listener under a pid-style name is removed by the next search.
  ASSERT_TRUE(makeStaleSocket(socketIn("4000009.sock")));
  // Not sockets of ours: never contacted, never removed.
  QFile plain(socketIn("4000010.sock"));
  // A plain file and a link to b's live socket both have names of the same form, but findInstances
  // neither lists nor removes them, so b is counted only once.
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  ASSERT_TRUE(QFile::link(b->socketPath(), socketIn("4000011.sock")));

  // Only the two live buses are found, newest activation first.
  const QList<InstanceInfo> found = a->findInstances(kTimeOut);
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].pid, 4000002);
  EXPECT_EQ(found[1].pid, 4000001);
  EXPECT_FALSE(QFile::exists(socketIn("4000009.sock")));
  EXPECT_TRUE(QFile::exists(socketIn("4000010.sock")));
  EXPECT_TRUE(QFileInfo(socketIn("4000011.sock")).isSymLink());
}

TEST_F(InstanceBusTest, LeavesAnotherUsersSocketAlone) {
  const QString path = socketIn("4000009.sock");
  ASSERT_TRUE(makeStaleSocket(path));
  // Once the stale socket belongs to uid 65534, the search neither counts nor removes it. Without
  // root the change fails and the test is skipped.
  if (::lchown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
    GTEST_SKIP() << "changing the owner needs root";
  EXPECT_EQ(a->findInstances(kTimeOut).size(), 2);
  EXPECT_TRUE(QFileInfo::exists(path));
}

// Peers that misbehave: one that accepts and never answers, one that answers garbage and one
// that answers for another process id.  Each is skipped once the time-out has passed, and
// none is removed, because something does listen there.
TEST_F(InstanceBusTest, SkipsPeersThatDoNotAnswerProperly) {
  const std::pair<const char *, QByteArray> fakes[] = {
      {"4000020.sock", QByteArray()},
      {"4000021.sock", "i-am you\n"},
      {"4000022.sock", "i-am 4000001 0 0 10 10 9999 impostor\n"},
  };
  // Kept until the end of the test so that all three servers are still listening while
  // findInstances runs.
  std::vector<std::unique_ptr<QLocalServer>> servers;
  for (const auto &[name, answer] : fakes) {
    auto server = std::make_unique<QLocalServer>();
    ASSERT_TRUE(server->listen(socketIn(name)));
    QLocalServer *s = server.get();
    // On every readyRead, each fake reads whatever arrived and writes its fixed answer back,
    // unless that answer is empty.
    QObject::connect(s, &QLocalServer::newConnection, [s, answer] {
      while (QLocalSocket *peer = s->nextPendingConnection())
        QObject::connect(peer, &QLocalSocket::readyRead, [peer, answer] {
          peer->readAll();
          if (!answer.isEmpty())
            peer->write(answer);
        });
    });
    servers.push_back(std::move(server));
  }
  const QList<InstanceInfo> found = a->findInstances(kTimeOut);
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].pid, 4000002);
  EXPECT_EQ(found[1].pid, 4000001);
  for (const auto &[name, answer] : fakes)
    EXPECT_TRUE(QFileInfo::exists(socketIn(name))) << name;
  // A command to a silent peer gives up too.
  InstanceInfo silent;
  silent.pid = 4000020;
  silent.socketPath = socketIn("4000020.sock");
  // An InstanceInfo made by hand for the silent server: sendJump gets no reply within kTimeOut and
  // returns false.
  EXPECT_FALSE(a->sendJump(silent, 1, 1, kTimeOut));
}

TEST(InstanceBusFolder, TakesGroupAndOtherAccessAwayFromItsOwnFolder) {
  QTemporaryDir tmp;
  const QString folder = tmp.filePath("open");
  ASSERT_TRUE(QDir().mkdir(folder));
  // A folder that already exists with mode 0777 is narrowed to 0700 by start().
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  InstanceBus bus(folder, 4000001);
  ASSERT_TRUE(bus.start());
  EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(InstanceBusFolder, RefusesALinkOrAFolderOfAnotherUser) {
  QTemporaryDir tmp;
  const QString real = tmp.filePath("real");
  ASSERT_TRUE(QDir().mkdir(real));
  const QString link = tmp.filePath("link");
  // start() refuses a folder reached through a symbolic link, reports an error, and makes no
  // socket in the real folder.
  ASSERT_TRUE(QFile::link(real, link));
  QString error;
  InstanceBus viaLink(link, 4000001);
  EXPECT_FALSE(viaLink.start(&error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir(real).filePath("4000001.sock")));

  const QString foreign = tmp.filePath("foreign");
  ASSERT_TRUE(QDir().mkdir(foreign));
  // The folder is handed to uid and gid 65534 and opened to all. Without root the chown fails and
  // the rest of the test is skipped.
  if (::chown(QFile::encodeName(foreign).constData(), 65534, 65534) != 0)
    GTEST_SKIP() << "changing the owner needs root";
  ::chmod(QFile::encodeName(foreign).constData(), 0777);
  InstanceBus inForeign(foreign, 4000001);
  EXPECT_FALSE(inForeign.start(&error));
  EXPECT_TRUE(error.contains("another user"));
  EXPECT_EQ(modeOf(foreign), 0777u); // not ours to change
  // findInstances there still answers for this instance, and only for it.
  const QList<InstanceInfo> found = inForeign.findInstances(kTimeOut);
  ASSERT_EQ(found.size(), 1);
  EXPECT_TRUE(found[0].self);
}

TEST(InstanceBusFolder, ReplacesOnlyAStaleSocketOfItsOwnProcessId) {
  QTemporaryDir tmp;
  // A leftover socket named after the bus's own pid, 4000001, is replaced, so start succeeds. A
  // plain file under pid 4000002's name makes that bus's start fail, and the file keeps its 4
  // bytes.
  ASSERT_TRUE(makeStaleSocket(tmp.filePath("4000001.sock")));
  InstanceBus bus(tmp.path(), 4000001);
  EXPECT_TRUE(bus.start());

  QFile inTheWay(tmp.filePath("4000002.sock"));
  ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
  inTheWay.write("keep");
  inTheWay.close();
  InstanceBus blocked(tmp.path(), 4000002);
  EXPECT_FALSE(blocked.start());
  EXPECT_EQ(QFileInfo(inTheWay).size(), 4);
}

} // namespace
