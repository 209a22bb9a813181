#pragma once
// The messages running instances of the editor exchange over their local sockets.  A client
// sends one request line and reads one reply line; every line ends with "\n".  The command
// set is fixed and every argument is a checked integer, so a peer (or anything else that
// reaches the socket) cannot make an instance do more than these few things.
//
//   requests                         replies
//   who-are-you                      i-am <pid> <x> <y> <w> <h> <activated-ms> <caption>
//   jump <row>,<column>              ack
//   close                            closed | kept   (once the close prompt is decided)
//   minimise                         ack
//   set-geometry <x> <y> <w> <h>     ack
//   raise                            ack
//
// The caption is UTF-8 with blanks, "%", control characters and DEL written as "%XX", so no
// caption can end or split a line.

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QString>

#include <optional>

// Longest line, "\n" excluded, that either side accepts; longer input is invalid.  Room for a
// caption that names a path of PATH_MAX bytes.
inline constexpr qsizetype kInstanceMessageMaxLength = 8192;

// Coordinates and sizes outside this bound are invalid.
inline constexpr int kInstanceMaxCoordinate = 1000000;

// What an instance says about itself.
struct InstanceIdentity {
  QString caption;
  qint64 pid = 0;
  QRect geometry;        // the window's frame geometry on the desktop
  qint64 activatedMs = 0; // last activation, milliseconds since the epoch
  bool operator==(const InstanceIdentity &) const = default;
};

struct InstanceRequest {
  enum Kind { WhoAreYou, Jump, Close, Minimise, SetGeometry, Raise };
  InstanceRequest(Kind k = WhoAreYou) : kind(k) {}
  static InstanceRequest jump(int row, int column);
  static InstanceRequest setGeometry(const QRect &geometry);

  Kind kind;
  int row = 0;    // Jump: 1-based, at least 1
  int column = 0; // Jump: 1-based, at least 1
  QRect geometry; // SetGeometry: width and height at least 1
  bool operator==(const InstanceRequest &) const = default;
};

struct InstanceReply {
  enum Kind { Ack, Closed, Kept, Identity };
  Kind kind = Ack;
  InstanceIdentity identity; // Identity only
  bool operator==(const InstanceReply &) const = default;
};

// Each encoder returns one line ending with "\n".  A request with out-of-range arguments
// encodes to a line its parser rejects.  A caption too long for one line is cut at a
// character boundary.
QByteArray EncodeInstanceRequest(const InstanceRequest &request);
QByteArray EncodeInstanceReply(const InstanceReply &reply);

// `line` without its "\n".  Nothing for anything malformed, unknown, over-long, with extra
// fields, or with an argument that is not a decimal integer in range.
std::optional<InstanceRequest> ParseInstanceRequest(QByteArrayView line);
std::optional<InstanceReply> ParseInstanceReply(QByteArrayView line);

// The jump text the go-to-line dialog takes: row, ",", column, decimal, no blanks.
QString JumpText(int row, int column);
