#pragma once
// The machine's memory as the about box shows it, read from the kernel's /proc/meminfo.

#include <QByteArray>
#include <QString>
#include <optional>

struct MemoryStatus {
  qint64 totalKB = 0;   // physical memory the kernel manages
  int loadPercent = 0;  // the share of it in use, 0..100
};

// From the text of /proc/meminfo.  In use is what is not available: MemTotal − MemAvailable,
// or, on kernels that do not report MemAvailable, MemTotal − (MemFree + Buffers + Cached).
// Nothing when MemTotal is missing or zero.
std::optional<MemoryStatus> ParseMemoryStatus(const QByteArray &meminfo);
std::optional<MemoryStatus> ReadMemoryStatus(const QString &path = QStringLiteral("/proc/meminfo"));

// "16,314,368 KB": whole kilobytes with thousands separators.
QString PhysicalMemoryText(qint64 kilobytes);
// "43 %".
QString MemoryLoadText(int percent);
