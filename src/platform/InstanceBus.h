#pragma once
// How running instances of the editor (one document each) find and steer one another.  Each
// instance listens on "<pid>.sock" in a per-user folder that only its owner may enter; the
// messages are the fixed commands of InstanceProtocol.h.  The bus knows no widgets: it asks
// its owner for the who-are-you data through a provider and reports incoming commands as
// signals.  The clipboard is never used.

#include "platform/InstanceProtocol.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QEventLoop;
class QLocalServer;
class QLocalSocket;

// One instance as findInstances found it.
struct InstanceInfo : InstanceIdentity {
  QString socketPath; // where it listens
  bool self = false;  // this process: commands to it are delivered without a socket
};

// $QUORLIX_INSTANCE_DIR when that names an absolute path (tests keep their instances apart with
// it); else $XDG_RUNTIME_DIR/quorlix when that variable names an absolute folder; else
// /tmp/quorlix-<uid>.
QString DefaultInstanceFolder();

// Creates `folder` with mode 0700 when missing.  Refuses (false with `error`) a folder that is
// a symbolic link, not a folder, or owned by another user; takes group and other access away
// from one we own.
bool PrepareInstanceFolder(const QString &folder, QString *error = nullptr);

class InstanceBus : public QObject {
  Q_OBJECT
public:
  using IdentityProvider = std::function<InstanceIdentity()>;

  // The default folder and this process's id.
  explicit InstanceBus(QObject *parent = nullptr);
  // Another folder and process id: tests run several buses in one process.
  InstanceBus(const QString &folder, qint64 pid, QObject *parent = nullptr);
  ~InstanceBus() override;

  // Prepares the folder and starts listening.  A socket of this process id left behind by a
  // crashed process is replaced; anything else in the way is an error.
  bool start(QString *error = nullptr);
  bool isListening() const;
  QString folder() const { return m_folder; }
  qint64 pid() const { return m_pid; }
  QString socketPath() const;

  // Asked for every who-are-you; its pid is replaced by this bus's pid.
  void setIdentityProvider(IdentityProvider provider) { m_provider = std::move(provider); }

  // All live instances, this one included, most recently activated first.  A peer that does
  // not answer within `timeoutMs` is skipped; a socket nobody listens on is removed.
  QList<InstanceInfo> findInstances(int timeoutMs);

  // Each returns whether the peer acknowledged within `timeoutMs`.  Row and column below 1
  // are sent as 1, which is where the receiving jump would clamp them anyway.
  bool sendJump(const InstanceInfo &peer, int row, int column, int timeoutMs);
  bool minimise(const InstanceInfo &peer, int timeoutMs);
  bool setGeometry(const InstanceInfo &peer, const QRect &geometry, int timeoutMs);
  bool raise(const InstanceInfo &peer, int timeoutMs);

  // Asks the peer to close and waits, processing events, until it answers: true when it
  // closed, false when it kept its window, disconnected or died without answering, or (with
  // `timeoutMs` at 0 or more) did not answer in time.
  bool requestClose(const InstanceInfo &peer, int timeoutMs = -1);

public Q_SLOTS:
  // The answer to closeRequested(requestId), sent once the close prompt is decided.
  void answerClose(quint64 requestId, bool closed);

Q_SIGNALS:
  void jumpRequested(int row, int column);
  void closeRequested(quint64 requestId);
  void minimiseRequested();
  void setGeometryRequested(const QRect &geometry);
  void raiseRequested();

private:
  struct PendingClose {
    QPointer<QLocalSocket> socket; // a peer's request
    bool *localAnswer = nullptr;   // this process's own request, waiting in requestClose
    QEventLoop *localLoop = nullptr;
  };

  InstanceIdentity ownIdentity() const;
  void acceptConnections();
  void readRequests(QLocalSocket *socket);
  void handleRequest(const InstanceRequest &request, QLocalSocket *socket);
  void deliver(const InstanceRequest &request, quint64 closeId);
  bool sendCommand(const InstanceInfo &peer, const InstanceRequest &request, int timeoutMs);

  QString m_folder;
  qint64 m_pid = 0;
  QLocalServer *m_server = nullptr;
  IdentityProvider m_provider;
  QHash<quint64, PendingClose> m_pendingClose;
  quint64 m_nextCloseId = 0;
  int m_connections = 0;
};
