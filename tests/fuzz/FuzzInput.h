#pragma once
// What every fuzz target shares: turning the fuzzer's bytes into the inputs the parsers take,
// and a check that stops the run with a message, so a broken promise is a finding like a crash.

#include <QByteArray>
#include <QList>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Not assert(): it must hold in every build type.
#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

namespace fuzz {

inline QByteArray Bytes(const std::uint8_t *data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Text as the editor holds it: the bytes read as UTF-8, invalid sequences as U+FFFD (a document
// comes from a codec, which never leaves a lone surrogate).
inline QString Text(QByteArrayView bytes) { return QString::fromUtf8(bytes); }
inline QString Text(const std::uint8_t *data, std::size_t size) {
  return Text(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
}

// The rest of the provider's bytes as text; the integers a target needs are taken from the
// end first (FuzzedDataProvider does so), so a seed file stays readable from its start.
inline QString RemainingText(FuzzedDataProvider &provider) {
  const std::string rest = provider.ConsumeRemainingBytesAsString();
  return Text(QByteArrayView(rest.data(), qsizetype(rest.size())));
}

// Several inputs from one: the parts between NUL bytes (a command line's arguments, a tool's
// fields).  Empty parts are kept.
inline QList<QByteArray> SplitOnNul(QByteArrayView bytes) {
  QList<QByteArray> parts;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      parts.append(bytes.sliced(start, i - start).toByteArray());
      start = i + 1;
    }
  }
  return parts;
}

// The same parts as text.
inline QList<QString> SplitTextOnNul(QByteArrayView bytes) {
  QList<QString> texts;
  for (const QByteArray &part : SplitOnNul(bytes))
    texts.append(Text(part));
  return texts;
}

}  // namespace fuzz
