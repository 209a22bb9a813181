/*
 * Ties a spelling dictionary to the document editor: it puts the language choice, suggestions,
 * adding a word and the jump to the next misspelling in the editor's context menu, and underlines
 * misspelt words in the lines in view. Choosing a language loads its SpellChecker on a pool
 * thread; the result comes back through a queued call and is kept only if its generation number is
 * still current. Editor signals note changed lines, and queueMarking gathers them into one
 * markVisibleLines pass, which re-marks only visible lines that are new to view or changed. With
 * highlighting on, only words styled as plain text are checked.
 */
#include "editing/SpellController.h"

#include "config/AppSettings.h"
#include "editing/PersonalDictionary.h"
#include "editing/SpellChecker.h"
#include "editor/TeXHighlighter.h"
#include "editor/TeXTokenizer.h"
#include "editor/TextEditor.h"
#include "platform/LanguageNames.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>

namespace {
constexpr int kAmericanEnglish = 1033;
constexpr int kJapanese = 1041;

// A dictionary engine takes a moment to free (10 ms for en_US): that is done off the
// window's thread as well.
void disposeOffThread(std::shared_ptr<SpellChecker> checker) {
  if (checker)
    QThreadPool::globalInstance()->start([checker = std::move(checker)]() mutable { checker.reset(); });
}

// Finds the run that covers `index` and tells whether it is plain text; an index that no run
// covers counts as not plain, so the word there is skipped.
bool isPlainTextAt(const std::vector<TeXTokenRun> &runs, int index) {
  for (const TeXTokenRun &run : runs)
    if (index >= run.start && index < run.start + run.length)
      return run.kind == TeXTokenKind::Text;
  return false;
}

// Shows the busy cursor while the object lives, and restores it on every way out of the scope.
class WaitCursor {
public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};
} // namespace

// What a load hands back to the window's thread; it is kept behind a shared_ptr so that the queued
// lambda carrying it can be copied.
struct SpellController::Loaded {
  std::shared_ptr<SpellChecker> checker;
  QStringList personalWords;
};

// Looks for dictionaries in the folders SpellDictionaryFolders derives from the executable's
// folder.
SpellController::SpellController(Workbench &bench, QMenu &contextMenu, QObject *parent)
    : SpellController(bench, contextMenu, SpellDictionaryFolders(QCoreApplication::applicationDirPath()), parent) {}

SpellController::SpellController(Workbench &bench, QMenu &contextMenu, const QStringList &folders, QObject *parent)
    : QObject(parent), m_bench(bench), m_editor(bench.documentEditor()),
      m_dictionaries(DiscoverSpellDictionaries(folders)) {
  buildMenu(contextMenu);
  // The indicator is defined once here; setUnderlineColor then gives it the current m_underline
  // colour.
  m_editor->indicatorDefine(QsciScintilla::SquigglePixmapIndicator, TextEditor::MisspeltWordIndicator);
  setUnderlineColor(m_underline);

  connect(m_editor, &TextEditor::textChanging, this, &SpellController::onTextChanging);
  // Only style changes are passed on; text changes reach the controller through textChanging.
  connect(m_editor, &QsciScintillaBase::SCN_MODIFIED, this, [this](int position, int type, const char *, int length) {
    if (type & QsciScintillaBase::SC_MOD_CHANGESTYLE)
      onStyleChanged(position, length);
  });
  // Scrolling, resizing, wrapping: whatever changes what is in view is painted.
  connect(m_editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { queueMarking(); });
  connect(m_editor, &QsciScintillaBase::SCN_PAINTED, this, &SpellController::queueMarking);
  connect(m_editor, &TextEditor::highlightingChanged, this, [this] {
    m_allDirty = true;
    queueMarking();
  });
}

SpellController::~SpellController() { disposeOffThread(std::move(m_checker)); }

// The command names match the object names buildMenu gives the two context menu actions.
CommandList SpellController::commands() {
  return {
      {"AddToDictionaryPopMenu", [this] { addWordAtCaret(); }},
      {"MisSpellingPopMenu", [this] { goToNextMisspelling(); }},
  };
}

// The suggestions, add and next-misspelling items start hidden; updateMenu decides which of them
// show each time the menu opens.
void SpellController::buildMenu(QMenu &contextMenu) {
  contextMenu.addSeparator();
  m_suggestions = contextMenu.addMenu(QStringLiteral("修正候補(&S)"));
  m_suggestions->setObjectName(QStringLiteral("SuggestionsPopMenu"));
  m_suggestions->menuAction()->setObjectName(QStringLiteral("SuggestionsPopMenu"));
  m_suggestions->menuAction()->setVisible(false);
  m_addWord = contextMenu.addAction(QStringLiteral("辞書に単語を追加(&A)"));
  m_addWord->setObjectName(QStringLiteral("AddToDictionaryPopMenu"));
  m_addWord->setVisible(false);
  m_nextMisspelling = contextMenu.addAction(QStringLiteral("次のスペルミス(&F)"));
  m_nextMisspelling->setObjectName(QStringLiteral("MisSpellingPopMenu"));
  m_nextMisspelling->setVisible(false);

  m_languages = contextMenu.addMenu(QStringLiteral("言語選択(&L)"));
  m_languages->setObjectName(QStringLiteral("SelectLanguagePopMenu"));
  m_languages->menuAction()->setObjectName(QStringLiteral("SelectLanguagePopMenu"));
  // A QActionGroup is exclusive by default, so checking one language unchecks the others; each
  // item's data holds its language id, 0 for none.
  m_languageGroup = new QActionGroup(m_languages);
  auto addLanguage = [this](const QString &caption, const QString &name, int id) {
    QAction *item = m_languages->addAction(caption);
    item->setObjectName(name);
    item->setData(id);
    item->setCheckable(true);
    m_languageGroup->addAction(item);
    connect(item, &QAction::triggered, this, [this, id] { chooseLanguage(id); });
    return item;
  };
  m_noLanguage = addLanguage(QStringLiteral("なし"), QStringLiteral("NoSpellCheckPopMenu"), 0);
  for (const SpellDictionary &d : std::as_const(m_dictionaries)) {
    const QString name = LanguageDisplayName(d.languageId);
    addLanguage(name.isEmpty() ? QStringLiteral("<?>") : name, QStringLiteral("SpellLanguage%1").arg(d.languageId),
                d.languageId);
  }
  connect(&contextMenu, &QMenu::aboutToShow, this, &SpellController::updateMenu);
}

// ---- Language ---------------------------------------------------------------------------

void SpellController::applyStartupLanguage(int languageId) {
  // Records the id and shows its name, but only kAmericanEnglish loads a dictionary here; the
  // check marks then follow m_languageId and m_enabled, and fall back to none when no item
  // matches.
  m_editor->setProperty("Tag", languageId);
  const QString name = LanguageDisplayName(languageId);
  m_bench.statusPanels().setPanelText(StatusPanels::SpellLanguage, name.isEmpty() ? QStringLiteral("<?>") : name);
  if (languageId == kAmericanEnglish)
    selectDictionary(languageId);
  for (QAction *item : m_languageGroup->actions())
    item->setChecked(item->data().toInt() == m_languageId && m_enabled);
  if (!m_languageGroup->checkedAction())
    m_noLanguage->setChecked(true);
}

void SpellController::chooseLanguage(int languageId) {
  for (QAction *item : m_languageGroup->actions())
    if (item->data().toInt() == languageId)
      item->setChecked(true);
  selectDictionary(languageId);
  showLanguage(languageId);
}

void SpellController::showLanguage(int languageId) {
  m_editor->setProperty("Tag", languageId);
  // Id 0, none, is shown with kJapanese's name in the status panel.
  const QString name = LanguageDisplayName(languageId == 0 ? kJapanese : languageId);
  m_bench.statusPanels().setPanelText(StatusPanels::SpellLanguage, name.isEmpty() ? QStringLiteral("<?>") : name);
}

void SpellController::setUnderlineColor(const QColor &color) {
  m_underline = color;
  m_editor->setIndicatorForegroundColor(color, TextEditor::MisspeltWordIndicator);
}

// Checking needs all three: enabled, no load in progress, and an engine; a failed load leaves
// m_checker null, so nothing is marked.
bool SpellController::isChecking() const { return m_enabled && !m_loading && m_checker; }

bool SpellController::isMisspelt(const QString &word) { return isChecking() && !m_checker->isCorrect(word); }

// Choosing "none" only stops checking: the engine stays, so choosing its language again
// takes no time.  Another language drops it at once and loads its own in the background.
void SpellController::selectDictionary(int languageId) {
  // None turns checking off and clears the marks but keeps m_checker and m_languageId, so the next
  // branch finds them when the same language is chosen again.
  if (languageId == 0) {
    m_enabled = false;
    clearMarks();
    return;
  }
  // The same language is already loaded or loading: turning checking back on only needs every
  // visible line re-marked.
  if (languageId == m_languageId && (m_checker || m_loading)) {
    m_enabled = true;
    m_allDirty = true;
    queueMarking();
    return;
  }
  retireChecker();
  clearMarks();
  const auto found = std::find_if(m_dictionaries.cbegin(), m_dictionaries.cend(),
                                  [languageId](const SpellDictionary &d) { return d.languageId == languageId; });
  // A language with no discovered dictionary leaves checking off and the language set to 0.
  if (found == m_dictionaries.cend()) {
    m_languageId = 0;
    m_enabled = false;
    return;
  }
  m_languageId = languageId;
  m_enabled = true;
  startLoading(*found);
}

void SpellController::retireChecker() {
  ++m_generation;   // a load on its way is for a language no longer wanted
  m_loading = false;
  disposeOffThread(std::move(m_checker));
  m_checker.reset();
  m_personalWords.clear();
}

void SpellController::startLoading(const SpellDictionary &dictionary) {
  // Each load takes a new generation, and retireChecker and later loads raise it again, so
  // takeLoaded can tell a result that is no longer wanted.
  const int generation = ++m_generation;
  m_loading = true;
  m_personalPath = PersonalDictionaryPath(dictionary.tag);
  // The QPointer turns null when the controller is destroyed, and the queued call checks it before
  // touching the controller.
  QPointer<SpellController> self(this);
  QThreadPool::globalInstance()->start([self, generation, dictionary, path = m_personalPath] {
    auto loaded = std::make_shared<Loaded>();
    // Reading the personal words and building the engine both happen on the pool thread; the
    // personal words go to the engine as extra words.
    loaded->personalWords = ReadPersonalDictionary(path);
    loaded->checker = SpellChecker::load(dictionary.affPath, dictionary.dicPath, loaded->personalWords);
    // The application outlives every window: the result goes to it, and from there to the
    // controller only if the controller is still there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, generation, loaded] {
          // Runs on the application's thread; with the controller gone, the engine is freed
          // off-thread like any other.
          if (self)
            self->takeLoaded(generation, loaded);
          else
            disposeOffThread(std::move(loaded->checker));
        },
        Qt::QueuedConnection);
  });
}

void SpellController::takeLoaded(int generation, std::shared_ptr<Loaded> loaded) {
  // A result from an earlier generation is freed off-thread and ignored: choosing another language
  // while one loads raises the generation, so the first result's number no longer matches.
  if (generation != m_generation) {
    disposeOffThread(std::move(loaded->checker));
    return;
  }
  m_loading = false;
  m_checker = std::move(loaded->checker);
  m_personalWords = QSet<QString>(loaded->personalWords.cbegin(), loaded->personalWords.cend());
  // A failed load still ends loading and emits dictionaryReady; isChecking stays false while
  // m_checker is null.
  if (!m_checker)
    qWarning("The spelling dictionary for language %d cannot be loaded", m_languageId);
  m_allDirty = true;
  queueMarking();
  Q_EMIT dictionaryReady(m_languageId);
}

// ---- The context menu -------------------------------------------------------------------

QString SpellController::wordAtCaret(int *line, SpellWordSpan *span) const {
  // Editor columns start at 1 and string indices at 0, hence the -1; the word is the one
  // SpellWordAt finds at that index.
  const int caretLine = m_editor->caretLine();
  const QString text = m_editor->lineText(caretLine);
  const std::optional<SpellWordSpan> word = SpellWordAt(text, m_editor->caretColumn() - 1);
  if (!word)
    return {};
  if (line)
    *line = caretLine;
  if (span)
    *span = *word;
  return text.mid(word->start, word->length);
}

void SpellController::updateMenu() {
  // With the JapaneseTeX setting on, or while m_split is set, the spelling items are left as they
  // were.
  if (m_bench.settings().JapaneseTeX || m_split)
    return;
  const QString word = wordAtCaret();
  const bool misspelt = !word.isEmpty() && isMisspelt(word);
  m_addWord->setVisible(misspelt);
  m_suggestions->clear();
  if (misspelt) {
    for (const QString &suggestion : m_checker->suggestions(word)) {
      // A suggestion equal to the word itself is not offered.
      if (suggestion == word)
        continue;
      QString caption = suggestion;
      // A single & in a menu caption marks a mnemonic; doubling it shows the character itself.
      caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
      QAction *item = m_suggestions->addAction(caption);
      connect(item, &QAction::triggered, this, [this, suggestion] { replaceWordAtCaret(suggestion); });
    }
  }
  // The submenu shows only when it got at least one suggestion.
  m_suggestions->menuAction()->setVisible(!m_suggestions->isEmpty());
  m_nextMisspelling->setVisible(true);
}

void SpellController::replaceWordAtCaret(const QString &replacement) {
  int line = 0;
  SpellWordSpan span;
  if (wordAtCaret(&line, &span).isEmpty())
    return;
  // Span indices start at 0 and editor columns at 1: a word at index 4 with length 3 is selected
  // from column 5 to column 8.
  m_editor->select(line, span.start + 1, line, span.start + span.length + 1);
  m_editor->replaceSelection(replacement);
}

void SpellController::addWordAtCaret() {
  if (!isChecking())
    return;
  // A word already in the personal list returns early, so the file gets no duplicate entry.
  const QString word = wordAtCaret().trimmed();
  if (word.isEmpty() || m_personalWords.contains(word))
    return;
  // The word is accepted in memory before the file is written, so after a failed write it still
  // counts as correct in this window, as the warning says.
  m_personalWords.insert(word);
  m_checker->addWord(word);
  m_allDirty = true;
  queueMarking();
  QString error;
  if (!AddToPersonalDictionary(m_personalPath, word, &error))
    m_bench.prompts().showWarning(
        QStringLiteral("「%1」を個人辞書 %2 に保存できませんでした。この単語はこのウィンドウを閉じるまで正しい綴りとして扱います。\n%3")
            .arg(word, QDir::toNativeSeparators(m_personalPath), error));
}

// From the word after the caret to the end of the document, whether in view or not: the
// lines beyond what the highlighter has styled are tokenized here, as it would style them.
void SpellController::goToNextMisspelling() {
  const int firstLine = m_editor->caretLine();
  const int caretIndex = m_editor->caretColumn() - 1;
  // Without highlighting every word counts; with it, each line is tokenized from the state the
  // editor records for the first line, so words the highlighter would not style as plain text are
  // skipped.
  const bool byStyle = m_editor->highlighting();
  int foundLine = 0;
  int foundIndex = 0;
  if (isChecking()) {
    WaitCursor wait;
    TeXLineState state = byStyle ? m_editor->lineStartState(firstLine) : TeXLineState::Normal;
    std::vector<TeXTokenRun> runs;
    const int lines = m_editor->lineCount();
    // foundLine doubles as the found flag, since line numbers start at 1; the loop stops after the
    // first line that yields a misspelling.
    for (int line = firstLine; line <= lines && foundLine == 0; ++line) {
      const QString text = m_editor->lineText(line);
      if (byStyle)
        state = tokenizeTeXLine(text, state, runs);
      FindSpellWords(text, m_words);
      for (const SpellWordSpan &w : m_words) {
        // On the caret's line, only words that start after the caret index are considered.
        if ((line == firstLine && w.start <= caretIndex) || (byStyle && !isPlainTextAt(runs, w.start)))
          continue;
        if (!m_checker->isCorrect(text.mid(w.start, w.length))) {
          foundLine = line;
          foundIndex = w.start;
          break;
        }
      }
    }
  }
  if (foundLine > 0) {
    m_editor->setCaret(foundLine, foundIndex + 1);
    return;
  }
  // Also reached when checking is off, since the search is then never run.
  QApplication::beep();
  m_bench.prompts().showPlain(QStringLiteral("これ以上のミススペルは見つかりません！"));
}

// ---- Marks in view ----------------------------------------------------------------------

void SpellController::onTextChanging(long position) {
  // While not checking, only the need for a full re-mark is noted, for when checking resumes.
  if (!isChecking()) {
    m_allDirty = true;
    return;
  }
  // Scintilla numbers lines from 0 and the editor from 1.
  const int line = int(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, (unsigned long)position)) + 1;
  noteDirtyLines(line, line);
  queueMarking();
}

// Plain text turned into mathematics or back (a "$" typed) changes which words count.
void SpellController::onStyleChanged(int position, int length) {
  using B = QsciScintillaBase;
  if (!isChecking()) {
    m_allDirty = true;
    return;
  }
  const int from = int(m_editor->SendScintilla(B::SCI_LINEFROMPOSITION, (unsigned long)position)) + 1;
  const int to = int(m_editor->SendScintilla(B::SCI_LINEFROMPOSITION, (unsigned long)(position + length))) + 1;
  noteDirtyLines(from, to);
  queueMarking();
}

void SpellController::noteDirtyLines(int from, int to) {
  // From greater than To means no range is noted yet (markVisibleLines leaves it at 1..0);
  // otherwise the range grows to cover both, so 5..7 and then 3..3 give 3..7.
  if (m_dirtyFrom > m_dirtyTo) {
    m_dirtyFrom = from;
    m_dirtyTo = to;
  } else {
    m_dirtyFrom = std::min(m_dirtyFrom, from);
    m_dirtyTo = std::max(m_dirtyTo, to);
  }
}

void SpellController::queueMarking() {
  // Many signals in one turn of the event loop lead to a single queued pass.
  if (m_markQueued)
    return;
  m_markQueued = true;
  QMetaObject::invokeMethod(this, &SpellController::markVisibleLines, Qt::QueuedConnection);
}

void SpellController::markVisibleLines() {
  m_markQueued = false;
  if (!isChecking()) {
    clearMarks();
    return;
  }
  // Lines that came or went move the lines below: their numbers no longer match the ones noted.
  const int lineCount = m_editor->lineCount();
  if (lineCount != m_markedLineCount)
    m_allDirty = true;
  m_markedLineCount = lineCount;
  const int first = m_editor->topLine();
  const int last = m_editor->lastVisibleLine();
  const bool byStyle = m_editor->highlighting();
  for (int line = first; line <= last; ++line) {
    // A line is re-marked when everything is dirty, when it lay outside the lines last marked (it
    // has just scrolled into view), or when it falls in the dirty range; the other lines keep
    // their marks.
    const bool stale = m_allDirty || line < m_markedFirst || line > m_markedLast ||
                       (line >= m_dirtyFrom && line <= m_dirtyTo);
    if (stale)
      markLine(line, byStyle);
  }
  m_markedFirst = first;
  m_markedLast = last;
  m_allDirty = false;
  // 1..0 is the empty range that noteDirtyLines recognises.
  m_dirtyFrom = 1;
  m_dirtyTo = 0;
  m_marksShown = true;
}

void SpellController::markLine(int line, bool byStyle) {
  const QString text = m_editor->lineText(line);
  FindSpellWords(text, m_words);
  QList<TextEditor::LineRun> misspelt;
  if (!m_words.empty()) {
    const QByteArray styles = byStyle ? m_editor->lineStyles(line) : QByteArray();
    for (const SpellWordSpan &w : m_words) {
      // The style byte at the word's first character decides: only words styled as plain text are
      // checked, and a word past the styled bytes is skipped.
      if (byStyle && (w.start >= styles.size() || styles.at(w.start) != char(TeXHighlighter::TextStyle)))
        continue;
      // Marks start at w.start + 1 because editor columns start at 1.
      if (!m_checker->isCorrect(text.mid(w.start, w.length)))
        misspelt.append({w.start + 1, w.length});
    }
  }
  // Called even when nothing on the line is misspelt, with an empty list.
  m_editor->setLineIndicator(TextEditor::MisspeltWordIndicator, line, misspelt);
}

// The indicator is cleared only if marks were drawn; either way, the next pass re-marks every
// visible line.
void SpellController::clearMarks() {
  if (m_marksShown) {
    m_editor->clearIndicator(TextEditor::MisspeltWordIndicator);
    m_marksShown = false;
  }
  m_allDirty = true;
}
