/*
 * Parses meminfo text into total memory and a rounded load percentage, and formats both for
 * display; ReadMemoryStatus only reads the file for the parser.
 */
#include "platform/MemoryStatus.h"

#include <QFile>
#include <QHash>
#include <QList>

std::optional<MemoryStatus> ParseMemoryStatus(const QByteArray &meminfo) {
  // "MemTotal:       16314368 kB" — every figure of interest is in kB.
  QHash<QByteArray, qint64> figures;
  for (const QByteArray &line : meminfo.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    // Lines without a key before a colon are skipped. A value that is not a non-negative number
    // leaves its key out, and a repeated key keeps its last value.
    if (colon <= 0)
      continue;
    const QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
    bool ok = false;
    const qint64 value = words.value(0).toLongLong(&ok);
    if (ok && value >= 0)
      figures.insert(line.left(colon).trimmed(), value);
  }
  const qint64 total = figures.value("MemTotal");
  if (total <= 0)
    return std::nullopt;
  const qint64 available = figures.contains("MemAvailable")
                               ? figures.value("MemAvailable")
                               : figures.value("MemFree") + figures.value("Buffers") + figures.value("Cached");
  // The clamp makes an available figure above the total give 0 %, never a negative load.
  const qint64 used = qBound<qint64>(0, total - available, total);
  // Rounds half up: a total of 1000 with 565 available gives 435 used and (43500 + 500) / 1000 =
  // 44.
  return MemoryStatus{total, int((used * 100 + total / 2) / total)};
}

std::optional<MemoryStatus> ReadMemoryStatus(const QString &path) {
  // A /proc file reports size 0: read until the end rather than by its size.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  return ParseMemoryStatus(file.readAll());
}

QString PhysicalMemoryText(qint64 kilobytes) {
  QString digits = QString::number(kilobytes < 0 ? 0 : kilobytes);
  // Commas go in from the right every three digits: 1234 gets one at 1, giving "1,234", and 999
  // gets none.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, QLatin1Char(','));
  return digits + QStringLiteral(" KB");
}

QString MemoryLoadText(int percent) { return QStringLiteral("%1 %").arg(percent); }
