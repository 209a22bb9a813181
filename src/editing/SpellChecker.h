#pragma once
// One spelling dictionary ready for use: Hunspell's engine for a dictionary's .aff and .dic
// files, with the answers it gave kept per word.  The engine speaks the dictionary's own
// encoding (UTF-8 or one of the ISO-8859 and KOI8 families); words are converted here.
//
// Loading takes tens of milliseconds for a large dictionary and is done off the window's
// thread; once loaded, a checker is used from one thread at a time.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <string>

class Hunspell;
struct UConverter;

class SpellChecker {
public:
  // None when either file cannot be read or the engine cannot be built.  `extraWords` are
  // accepted as well (the personal dictionary).
  static std::unique_ptr<SpellChecker> load(const QString &affPath, const QString &dicPath,
                                            const QStringList &extraWords = {});
  ~SpellChecker();
  SpellChecker(const SpellChecker &) = delete;
  SpellChecker &operator=(const SpellChecker &) = delete;

  // The dictionary's encoding as its .aff file names it ("UTF-8", "ISO8859-1").
  QString encoding() const { return m_encoding; }

  // Whether `word` (trimmed) is spelt right.  An empty or one-character word, and a word
  // the dictionary's encoding cannot hold, count as right: there is nothing to tell.
  bool isCorrect(const QString &word);
  // The engine's suggestions, best first.
  QStringList suggestions(const QString &word);
  // Accepts `word` from now on (for this checker; the personal dictionary file is the
  // caller's).
  void addWord(const QString &word);

private:
  SpellChecker() = default;
  std::optional<std::string> encode(QStringView word) const;
  QString decode(const std::string &bytes) const;
  bool askEngine(const QString &word);

  std::unique_ptr<Hunspell> m_engine;
  QString m_encoding;
  bool m_utf8 = true;
  UConverter *m_converter = nullptr;
  QHash<QString, bool> m_answers;
};
