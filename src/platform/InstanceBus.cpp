#include "InstanceBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for every instance one user runs; more connections at once are dropped so a flood
// cannot use up this process's file descriptors.
constexpr int kMaxConnections = 64;

// A peer gets this long to send a whole request line; one that connects and says nothing
// would otherwise hold one of the connections above for ever.
constexpr int kIdlePeerTimeoutMs = 5000;

// A real peer sends one or two requests a connection; a flood of lines ends here.
constexpr int kMaxRequestsPerConnection = 8;

// Qt reads no further ahead than one request line and its "\n" (plus one byte to tell an
// over-long line apart), so a flood never piles up in memory.
constexpr qint64 kSocketReadBuffer = kInstanceMessageMaxLength + 2;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// lstat, so a symbolic link is never followed: only a socket of this user is trusted.
bool isOwnSocket(const QString &path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

// The folder and socket modes keep other users out only while nobody loosens them: the
// kernel's word on who is at the other end of a connection is what decides.
bool isPeerOfThisUser(const QLocalSocket &socket) {
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0)
    return false;
  struct ucred credentials {};
  socklen_t length = sizeof credentials;
  return ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
         length == sizeof credentials && credentials.uid == ::geteuid();
}

// One request to one peer and its reply line.
struct PeerCall {
  explicit PeerCall(QString socketPath, qint64 peerPid = 0) : path(std::move(socketPath)), pid(peerPid) {}
  ~PeerCall() { stop(); }
  PeerCall(const PeerCall &) = delete;
  PeerCall &operator=(const PeerCall &) = delete;

  void stop() {
    socket.disconnect();
    socket.abort();
  }

  QString path;
  qint64 pid;
  QLocalSocket socket;
  QByteArray buffer;
  std::optional<InstanceReply> reply;
  bool refused = false; // nobody listens on the socket
  bool finished = false;
};

void startCall(PeerCall &call, const QByteArray &request, const std::function<void()> &done) {
  QLocalSocket *s = &call.socket;
  auto finish = [&call, done] {
    if (!call.finished) {
      call.finished = true;
      done();
    }
  };
  auto consume = [&call, finish] {
    if (call.socket.isOpen())
      call.buffer += call.socket.readAll();
    const qsizetype newline = call.buffer.indexOf('\n');
    if (newline >= 0) {
      call.reply = ParseInstanceReply(QByteArrayView(call.buffer).first(newline));
      finish();
    } else if (call.buffer.size() > kInstanceMessageMaxLength) {
      finish();
    }
  };
  s->setReadBufferSize(kSocketReadBuffer);
  QObject::connect(s, &QLocalSocket::connected, s, [s, request, finish] {
    if (!isPeerOfThisUser(*s)) {
      finish();
      return;
    }
    s->write(request);
  });
  QObject::connect(s, &QLocalSocket::readyRead, s, consume);
  QObject::connect(s, &QLocalSocket::disconnected, s, [consume, finish] {
    consume();
    finish();
  });
  QObject::connect(s, &QLocalSocket::errorOccurred, s, [&call, consume, finish](QLocalSocket::LocalSocketError e) {
    if (e == QLocalSocket::ConnectionRefusedError)
      call.refused = true;
    consume();
    finish();
  });
  s->connectToServer(call.path);
}

// Runs all calls at once in a local event loop until each has its answer or `timeoutMs`
// (negative: no limit) has passed.
void runCalls(const std::vector<PeerCall *> &calls, const QByteArray &request, int timeoutMs,
              QEventLoop::ProcessEventsFlags flags) {
  QEventLoop loop;
  qsizetype outstanding = qsizetype(calls.size());
  const std::function<void()> done = [&outstanding, &loop] {
    if (--outstanding == 0)
      loop.quit();
  };
  for (PeerCall *call : calls)
    startCall(*call, request, done);
  if (outstanding > 0) {
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0)
      timer.start(timeoutMs);
    loop.exec(flags);
  }
  // Late answers must not reach the loop and counter that end here.
  for (PeerCall *call : calls)
    call->stop();
}

} // namespace

QString DefaultInstanceFolder() {
  const QString own = qEnvironmentVariable("QUORLIX_INSTANCE_DIR");
  if (QDir::isAbsolutePath(own))
    return QDir::cleanPath(own);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
    return QDir(runtime).filePath(QStringLiteral("quorlix"));
  return QStringLiteral("/tmp/quorlix-%1").arg(::geteuid());
}

bool PrepareInstanceFolder(const QString &folder, QString *error) {
  auto fail = [&](const QString &why) {
    if (error)
      *error = QStringLiteral("%1: %2").arg(folder, why);
    return false;
  };
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
    return fail(systemError());
  // Opened without following a link, then checked and fixed through the descriptor, so the
  // folder cannot be swapped between the check and the change.
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return fail(errno == ELOOP || errno == ENOTDIR ? QStringLiteral("not a folder") : systemError());
  struct stat st {};
  QString why;
  if (::fstat(fd, &st) != 0)
    why = systemError();
  else if (st.st_uid != ::geteuid())
    why = QStringLiteral("owned by another user");
  else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
    why = systemError();
  ::close(fd);
  return why.isEmpty() ? true : fail(why);
}

InstanceBus::InstanceBus(QObject *parent)
    : InstanceBus(DefaultInstanceFolder(), QCoreApplication::applicationPid(), parent) {}

InstanceBus::InstanceBus(const QString &folder, qint64 pid, QObject *parent)
    : QObject(parent), m_folder(folder), m_pid(pid) {}

InstanceBus::~InstanceBus() {
  // Closing the server removes the socket file, so peers do not find a dead instance.
  if (m_server)
    m_server->close();
}

QString InstanceBus::socketPath() const { return QDir(m_folder).filePath(QStringLiteral("%1.sock").arg(m_pid)); }

bool InstanceBus::isListening() const { return m_server && m_server->isListening(); }

bool InstanceBus::start(QString *error) {
  if (isListening())
    return true;
  auto fail = [&](const QString &why) {
    if (error)
      *error = why;
    return false;
  };
  QString why;
  if (!PrepareInstanceFolder(m_folder, &why))
    return fail(why);
  const QString path = socketPath();
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) == 0) {
    // Our process id on a socket of ours: left behind by a crashed process that had this id.
    if (!isOwnSocket(path))
      return fail(QStringLiteral("%1: in the way and not a socket of this user").arg(path));
    ::unlink(native.constData());
  }
  if (!m_server) {
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceBus::acceptConnections);
  }
  if (!m_server->listen(path))
    return fail(QStringLiteral("%1: %2").arg(path, m_server->errorString()));
  ::chmod(native.constData(), 0600);
  return true;
}

InstanceIdentity InstanceBus::ownIdentity() const {
  InstanceIdentity id = m_provider ? m_provider() : InstanceIdentity{};
  id.pid = m_pid;
  return id;
}

void InstanceBus::acceptConnections() {
  while (QLocalSocket *socket = m_server->nextPendingConnection()) {
    if (m_connections >= kMaxConnections || !isPeerOfThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++m_connections;
    socket->setReadBufferSize(kSocketReadBuffer);
    auto *idle = new QTimer(socket);
    idle->setObjectName(QStringLiteral("idlePeerTimer"));
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
    idle->start(kIdlePeerTimeoutMs);
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(socket); });
    if (socket->bytesAvailable() > 0)
      readRequests(socket);
  }
}

void InstanceBus::readRequests(QLocalSocket *socket) {
  while (socket->state() == QLocalSocket::ConnectedState && socket->canReadLine()) {
    const int count = socket->property("requestCount").toInt() + 1;
    socket->setProperty("requestCount", count);
    if (count > kMaxRequestsPerConnection) {
      socket->abort();
      return;
    }
    QByteArray line = socket->readLine(kInstanceMessageMaxLength + 2);
    if (!line.endsWith('\n')) {
      socket->abort();
      return;
    }
    line.chop(1);
    // A line this version does not know (a newer peer's, say) is passed over.
    const auto request = ParseInstanceRequest(line);
    if (!request)
      continue;
    if (auto *idle = socket->findChild<QTimer *>(QStringLiteral("idlePeerTimer"), Qt::FindDirectChildrenOnly)) {
      // A close is answered when the prompt is decided, however long the user takes.
      if (request->kind == InstanceRequest::Close)
        idle->stop();
      else
        idle->start(kIdlePeerTimeoutMs);
    }
    handleRequest(*request, socket);
  }
  if (socket->bytesAvailable() > kInstanceMessageMaxLength)
    socket->abort();
}

void InstanceBus::handleRequest(const InstanceRequest &request, QLocalSocket *socket) {
  switch (request.kind) {
  case InstanceRequest::WhoAreYou:
    socket->write(EncodeInstanceReply({InstanceReply::Identity, ownIdentity()}));
    return;
  case InstanceRequest::Close: {
    const quint64 id = ++m_nextCloseId;
    m_pendingClose.insert(id, PendingClose{socket});
    deliver(request, id);
    return;
  }
  default:
    socket->write(EncodeInstanceReply({InstanceReply::Ack, {}}));
    deliver(request, 0);
  }
}

// Signals go out from the event loop, not from inside the socket's read handler: a receiver
// may open a modal prompt, and the socket must not be read again or deleted under it.
void InstanceBus::deliver(const InstanceRequest &request, quint64 closeId) {
  QMetaObject::invokeMethod(
      this,
      [this, request, closeId] {
        switch (request.kind) {
        case InstanceRequest::Jump:
          Q_EMIT jumpRequested(request.row, request.column);
          break;
        case InstanceRequest::Close:
          Q_EMIT closeRequested(closeId);
          break;
        case InstanceRequest::Minimise:
          Q_EMIT minimiseRequested();
          break;
        case InstanceRequest::SetGeometry:
          Q_EMIT setGeometryRequested(request.geometry);
          break;
        case InstanceRequest::Raise:
          Q_EMIT raiseRequested();
          break;
        case InstanceRequest::WhoAreYou:
          break;
        }
      },
      Qt::QueuedConnection);
}

void InstanceBus::answerClose(quint64 requestId, bool closed) {
  const auto it = m_pendingClose.find(requestId);
  if (it == m_pendingClose.end())
    return;
  const PendingClose pending = it.value();
  m_pendingClose.erase(it);
  if (pending.localAnswer) {
    *pending.localAnswer = closed;
    pending.localLoop->quit();
    return;
  }
  QLocalSocket *socket = pending.socket;
  if (socket && socket->state() == QLocalSocket::ConnectedState) {
    socket->write(EncodeInstanceReply({closed ? InstanceReply::Closed : InstanceReply::Kept, {}}));
    // The instance may end right after a "closed": hand the bytes to the system now.
    socket->flush();
  }
}

QList<InstanceInfo> InstanceBus::findInstances(int timeoutMs) {
  QList<InstanceInfo> found;
  InstanceInfo me;
  static_cast<InstanceIdentity &>(me) = ownIdentity();
  me.socketPath = socketPath();
  me.self = true;
  found << me;
  if (!PrepareInstanceFolder(m_folder))
    return found;

  static const QRegularExpression socketName(QStringLiteral("^([1-9][0-9]{0,9})\\.sock$"));
  const QDir dir(m_folder);
  std::vector<std::unique_ptr<PeerCall>> calls;
  for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QRegularExpressionMatch m = socketName.match(entry);
    if (!m.hasMatch())
      continue;
    const qint64 pid = m.captured(1).toLongLong();
    const QString path = dir.filePath(entry);
    if (pid != m_pid && isOwnSocket(path))
      calls.push_back(std::make_unique<PeerCall>(path, pid));
  }
  std::vector<PeerCall *> pointers;
  for (const auto &call : calls)
    pointers.push_back(call.get());
  runCalls(pointers, EncodeInstanceRequest(InstanceRequest::WhoAreYou), timeoutMs,
           QEventLoop::ExcludeUserInputEvents);

  for (const auto &call : calls) {
    if (call->refused) {
      // Left behind by an instance that ended without closing its server.
      if (isOwnSocket(call->path))
        ::unlink(QFile::encodeName(call->path).constData());
      continue;
    }
    // The answer must come from the process the socket is named after.
    if (!call->reply || call->reply->kind != InstanceReply::Identity || call->reply->identity.pid != call->pid)
      continue;
    InstanceInfo info;
    static_cast<InstanceIdentity &>(info) = call->reply->identity;
    info.socketPath = call->path;
    found << info;
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const InstanceInfo &a, const InstanceInfo &b) { return a.activatedMs > b.activatedMs; });
  return found;
}

bool InstanceBus::sendCommand(const InstanceInfo &peer, const InstanceRequest &request, int timeoutMs) {
  const QByteArray line = EncodeInstanceRequest(request);
  if (!ParseInstanceRequest(QByteArrayView(line).chopped(1)))
    return false;
  if (peer.self) {
    deliver(request, 0);
    return true;
  }
  if (!isOwnSocket(peer.socketPath))
    return false;
  PeerCall call(peer.socketPath);
  runCalls({&call}, line, timeoutMs, QEventLoop::ExcludeUserInputEvents);
  return call.reply && call.reply->kind == InstanceReply::Ack;
}

bool InstanceBus::sendJump(const InstanceInfo &peer, int row, int column, int timeoutMs) {
  return sendCommand(peer, InstanceRequest::jump(std::max(1, row), std::max(1, column)), timeoutMs);
}

bool InstanceBus::minimise(const InstanceInfo &peer, int timeoutMs) {
  return sendCommand(peer, InstanceRequest::Minimise, timeoutMs);
}

bool InstanceBus::setGeometry(const InstanceInfo &peer, const QRect &geometry, int timeoutMs) {
  return sendCommand(peer, InstanceRequest::setGeometry(geometry), timeoutMs);
}

bool InstanceBus::raise(const InstanceInfo &peer, int timeoutMs) {
  return sendCommand(peer, InstanceRequest::Raise, timeoutMs);
}

bool InstanceBus::requestClose(const InstanceInfo &peer, int timeoutMs) {
  if (peer.self) {
    bool closed = false;
    QEventLoop loop;
    const quint64 id = ++m_nextCloseId;
    m_pendingClose.insert(id, PendingClose{nullptr, &closed, &loop});
    deliver(InstanceRequest::Close, id);
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0)
      timer.start(timeoutMs);
    loop.exec();
    m_pendingClose.remove(id); // still there only when the time ran out
    return closed;
  }
  if (!isOwnSocket(peer.socketPath))
    return false;
  PeerCall call(peer.socketPath);
  runCalls({&call}, EncodeInstanceRequest(InstanceRequest::Close), timeoutMs, QEventLoop::AllEvents);
  return call.reply && call.reply->kind == InstanceReply::Closed;
}
