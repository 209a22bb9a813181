#include "editing/SpellChecker.h"

#include <QFile>
#include <QFileInfo>
#include <hunspell/hunspell.hxx>
#include <unicode/ucnv.h>
#include <mutex>
#include <new>

namespace {
// Hunspell keeps a table shared by all its engines, counted up as an engine is built and
// down as one is destroyed, without a lock of its own: engines are built and destroyed one
// at a time, whichever thread does it.
std::mutex g_engineLifetime;

// A document holds a few thousand distinct words at most; past this the answers are
// forgotten and asked again rather than kept without bound.
constexpr qsizetype kMaxAnswers = 200000;

bool isReadableFile(const QString &path) {
  const QFileInfo info(path);
  return info.isFile() && info.isReadable();
}

// Hunspell names some encodings its own way; ICU compares names ignoring case and
// punctuation, so only the vendor prefix needs to go.
QByteArray icuEncodingName(const QString &encoding) {
  QString name = encoding.trimmed();
  if (name.startsWith(QStringLiteral("microsoft-"), Qt::CaseInsensitive))
    name = name.mid(10);
  return name.toLatin1();
}
} // namespace

std::unique_ptr<SpellChecker> SpellChecker::load(const QString &affPath, const QString &dicPath,
                                                 const QStringList &extraWords) {
  // Hunspell reports unreadable files on stderr and goes on with an empty dictionary, which
  // would call every word wrong.
  if (!isReadableFile(affPath) || !isReadableFile(dicPath))
    return nullptr;
  std::unique_ptr<SpellChecker> checker(new SpellChecker);
  try {
    const std::lock_guard lock(g_engineLifetime);
    checker->m_engine = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                                   QFile::encodeName(dicPath).constData());
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  checker->m_encoding = QString::fromLatin1(checker->m_engine->get_dict_encoding());
  checker->m_utf8 = checker->m_encoding.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
  if (!checker->m_utf8) {
    UErrorCode status = U_ZERO_ERROR;
    checker->m_converter = ucnv_open(icuEncodingName(checker->m_encoding).constData(), &status);
    if (U_FAILURE(status)) {
      checker->m_converter = nullptr;
      return nullptr;
    }
    // A character the encoding lacks makes the conversion fail instead of turning into "?".
    status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(checker->m_converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }
  for (const QString &word : extraWords)
    checker->addWord(word);
  return checker;
}

SpellChecker::~SpellChecker() {
  if (m_converter)
    ucnv_close(m_converter);
  const std::lock_guard lock(g_engineLifetime);
  m_engine.reset();
}

std::optional<std::string> SpellChecker::encode(QStringView word) const {
  if (m_utf8) {
    const QByteArray bytes = word.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
  }
  std::string out(std::size_t(word.size()) * 4 + 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetFromUnicode(m_converter);
  const int32_t length = ucnv_fromUChars(m_converter, out.data(), int32_t(out.size()),
                                         reinterpret_cast<const UChar *>(word.utf16()), int32_t(word.size()), &status);
  if (U_FAILURE(status))
    return std::nullopt;
  out.resize(std::size_t(length));
  return out;
}

QString SpellChecker::decode(const std::string &bytes) const {
  if (m_utf8)
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  QString out(qsizetype(bytes.size()) * 2 + 2, Qt::Uninitialized);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetToUnicode(m_converter);
  const int32_t length = ucnv_toUChars(m_converter, reinterpret_cast<UChar *>(out.data()), int32_t(out.size()),
                                       bytes.data(), int32_t(bytes.size()), &status);
  if (U_FAILURE(status))
    return {};
  out.truncate(length);
  return out;
}

bool SpellChecker::askEngine(const QString &word) {
  if (const std::optional<std::string> bytes = encode(word))
    return m_engine->spell(*bytes);
  // Older dictionaries in 8-bit encodings have no typographic apostrophe; their words
  // are written with the plain one.
  if (word.contains(QChar(0x2019))) {
    QString plain = word;
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    if (const std::optional<std::string> bytes = encode(plain))
      return m_engine->spell(*bytes);
  }
  return true;
}

bool SpellChecker::isCorrect(const QString &word) {
  const QString w = word.trimmed();
  if (w.size() <= 1 || (w.size() == 2 && w.at(0).isHighSurrogate()))
    return true;
  const auto known = m_answers.constFind(w);
  if (known != m_answers.constEnd())
    return known.value();
  if (m_answers.size() >= kMaxAnswers)
    m_answers.clear();
  const bool correct = askEngine(w);
  m_answers.insert(w, correct);
  return correct;
}

QStringList SpellChecker::suggestions(const QString &word) {
  const std::optional<std::string> bytes = encode(word.trimmed());
  if (!bytes)
    return {};
  QStringList out;
  for (const std::string &s : m_engine->suggest(*bytes)) {
    const QString suggestion = decode(s);
    if (!suggestion.isEmpty())
      out.append(suggestion);
  }
  return out;
}

void SpellChecker::addWord(const QString &word) {
  const QString w = word.trimmed();
  if (w.isEmpty())
    return;
  if (const std::optional<std::string> bytes = encode(w))
    m_engine->add(*bytes);
  m_answers.insert(w, true);
}
