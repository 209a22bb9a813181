#include "editing/CompletionPopup.h"

#include "editor/TextEditor.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

using B = QsciScintillaBase;

namespace {

constexpr int kMaxRows = 10;
constexpr int kMinWidth = 160;
constexpr int kMaxWidth = 480;

Qt::KeyboardModifiers commandModifiers(const QKeyEvent *event) {
  return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The end token a key types, or a null character.
QChar endTokenOf(const QKeyEvent *event) {
  const QString text = event->text();
  if (text.size() != 1 || commandModifiers(event) || !IsCompletionEndToken(text[0]))
    return {};
  return text[0];
}

bool isSteeringKey(const QKeyEvent *event) {
  if (event->modifiers() & ~Qt::KeypadModifier)
    return false;
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Tab:
  case Qt::Key_Escape:
    return true;
  default:
    return false;
  }
}

}  // namespace

CompletionPopup::CompletionPopup(TextEditor &editor, QObject *parent) : QObject(parent), m_editor(&editor) {
  m_trigger.setSingleShot(true);
  m_trigger.setInterval(500);
  connect(&m_trigger, &QTimer::timeout, this, &CompletionPopup::onTriggerTimeout);
  editor.installEventFilter(this);
  // SCN_CHARADDED comes only for a character that really went into the text (not for one a
  // read-only or view-only editor refused), and after the caret has moved past it.
  connect(&editor, &QsciScintillaBase::SCN_CHARADDED, this, &CompletionPopup::onCharAdded);
  // Caret moves by mouse, scrolling and changes made by commands.  Scintilla reports them
  // while it paints, which is no time to move or hide widgets: look at them afterwards.
  connect(&editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (!isVisible())
      return;
    if (updated & (B::SC_UPDATE_SELECTION | B::SC_UPDATE_CONTENT | B::SC_UPDATE_V_SCROLL | B::SC_UPDATE_H_SCROLL))
      QMetaObject::invokeMethod(this, &CompletionPopup::refresh, Qt::QueuedConnection);
  });
}

CompletionPopup::~CompletionPopup() {
  // The list belongs to the editor's window, which may well outlive this.
  delete m_list;
}

void CompletionPopup::setEntries(QList<CompletionEntry> entries) {
  closeList();   // the rows shown point into the old entries
  m_entries = std::move(entries);
}

void CompletionPopup::setTriggerEnabled(bool on) {
  m_triggerEnabled = on;
  if (!on)
    m_trigger.stop();
}

void CompletionPopup::setTriggerInterval(int ms) { m_trigger.setInterval(std::max(0, ms)); }

bool CompletionPopup::isVisible() const { return m_list && !m_list->isHidden(); }

QStringList CompletionPopup::visibleDisplayTexts() const {
  QStringList texts;
  if (!isVisible())
    return texts;
  for (int i = 0; i < m_list->count(); ++i)
    texts.append(m_list->item(i)->text());
  return texts;
}

QString CompletionPopup::currentDisplayText() const {
  if (!isVisible() || !m_list->currentItem())
    return {};
  return m_list->currentItem()->text();
}

// ---- The word and the list ---------------------------------------------------------------

CompletionPopup::Word CompletionPopup::wordAtCaret() const {
  Word word;
  const int line = m_editor->caretLine();
  const int column = m_editor->caretColumn();
  const QString before = m_editor->lineText(line).left(column - 1);
  word.length = CompletionWordLength(before);
  word.line = line;
  word.column = column - word.length;
  word.start = m_editor->caretIndex() - word.length;
  word.text = before.right(word.length);
  return word;
}

bool CompletionPopup::editable() const {
  return m_editor && !m_editor->isViewOnly() && !m_editor->isReadOnly();
}

void CompletionPopup::showForWordAtCaret() {
  if (!editable())
    return;
  if (!open(wordAtCaret()))
    closeList();
}

void CompletionPopup::hide() {
  m_trigger.stop();
  closeList();
}

void CompletionPopup::closeList() {
  if (m_list)
    m_list->hide();
  m_shown.clear();
  m_word.clear();
  m_wordStart = -1;
}

bool CompletionPopup::open(const Word &word) {
  QList<qsizetype> shown;
  for (qsizetype i = 0; i < m_entries.size(); ++i)
    if (CompletionEntryMatches(m_entries[i], word.text))
      shown.append(i);
  if (shown.isEmpty())
    return false;

  QWidget *window = m_editor->window();
  if (!m_list) {
    m_list = new QListWidget(window);
    m_list->setObjectName(QStringLiteral("CompletionList"));
    m_list->setWindowTitle(QStringLiteral("TeX命令補完候補"));
    m_list->setAccessibleName(QStringLiteral("TeX命令補完候補"));
    // Typing goes on in the editor: the list must never take the keyboard, not even when
    // an entry is clicked.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->viewport()->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without the focus the style would draw the current entry in its pale, inactive colours.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
      m_list->setCurrentItem(item);
      pick(QChar());
    });
  } else if (m_list->parentWidget() != window) {
    m_list->setParent(window);   // the editor moved to another window (a pane was undocked)
  }

  m_shown = std::move(shown);
  m_word = word.text;
  m_wordStart = word.start;
  m_list->clear();
  for (qsizetype i : std::as_const(m_shown))
    m_list->addItem(m_entries[i].displayText);
  m_list->setCurrentRow(0);
  place();
  m_list->show();
  m_list->raise();
  return true;
}

// Follows the word after the caret moved or the text changed: the list goes when the caret
// left the word or the word lost its last character.
void CompletionPopup::refresh() {
  if (!isVisible())
    return;
  if (!m_editor) {
    closeList();
    return;
  }
  const Word word = wordAtCaret();
  if (word.start != m_wordStart || (word.length == 0 && !m_word.isEmpty())) {
    closeList();
  } else if (word.text != m_word) {
    if (!open(word))
      closeList();
  } else {
    place();
  }
}

void CompletionPopup::place() {
  if (!m_list || !m_editor)
    return;
  QWidget *window = m_list->parentWidget();
  QWidget *viewport = m_editor->viewport();
  const unsigned long pos = (unsigned long)m_editor->SendScintilla(B::SCI_GETCURRENTPOS);
  const int x = int(m_editor->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, long(pos)));
  const int y = int(m_editor->SendScintilla(B::SCI_POINTYFROMPOSITION, 0UL, long(pos)));
  const int lineHeight = int(m_editor->SendScintilla(B::SCI_TEXTHEIGHT, (unsigned long)(m_editor->caretLine() - 1)));
  const QPoint below = viewport->mapTo(window, QPoint(x, y + lineHeight));
  const QPoint above = viewport->mapTo(window, QPoint(x, y));

  const QFontMetrics metrics = m_list->fontMetrics();
  int textWidth = 0;
  for (int i = 0; i < m_list->count(); ++i)
    textWidth = std::max(textWidth, metrics.horizontalAdvance(m_list->item(i)->text()));
  const int rows = std::min(m_list->count(), kMaxRows);
  const int frame = 2 * m_list->frameWidth();
  const int scrollBar = m_list->count() > rows ? m_list->verticalScrollBar()->sizeHint().width() : 0;
  int width = std::clamp(textWidth + frame + scrollBar + 2 * metrics.averageCharWidth(), kMinWidth, kMaxWidth);
  width = std::min(width, window->width());
  const int height = rows * std::max(1, m_list->sizeHintForRow(0)) + frame;

  QPoint at = below;
  // Near the bottom of the window the list opens above the line instead.
  if (at.y() + height > window->height() && above.y() - height >= 0)
    at.setY(above.y() - height);
  // A caret scrolled out of sight must not drag the list over the rest of the window.
  at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height)));
  at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width)));
  m_list->setGeometry(QRect(at, QSize(width, height)));
}

// ---- Keys ----------------------------------------------------------------------------------

QChar CompletionPopup::endToken(const QKeyEvent *event) const {
  const QChar token = endTokenOf(event);
  if (token.isNull())
    return token;
  // A "*" that continues a name on the list (\section*) is part of the word.
  const QString longer = m_word + token;
  for (const CompletionEntry &entry : m_entries)
    if (CompletionEntryMatches(entry, longer))
      return {};
  return token;
}

bool CompletionPopup::isListKey(const QKeyEvent *event) const {
  return isSteeringKey(event) || !endToken(event).isNull();
}

bool CompletionPopup::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_editor || m_forwarding)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // The window's shortcuts (Esc, Tab…) must not take the keys that steer the list.
    if (isVisible() && isListKey(static_cast<QKeyEvent *>(event))) {
      event->accept();
      return true;
    }
    break;
  case QEvent::KeyPress:
    if (isVisible())
      return handleKey(static_cast<QKeyEvent *>(event));
    break;
  case QEvent::InputMethod:
    // A punctuation mark committed by an input method ends the word like a typed one.
    if (isVisible()) {
      const auto *input = static_cast<QInputMethodEvent *>(event);
      const QString commit = input->commitString();
      if (input->preeditString().isEmpty() && commit.size() == 1 && IsCompletionEndToken(commit[0])) {
        pick(commit[0]);
        event->accept();
        return true;
      }
    }
    break;
  case QEvent::FocusOut:
    hide();
    break;
  case QEvent::Resize:
    if (isVisible())
      place();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

bool CompletionPopup::handleKey(QKeyEvent *event) {
  event->accept();
  if (isSteeringKey(event)) {
    const int page = std::max(1, m_list->viewport()->height() / std::max(1, m_list->sizeHintForRow(0)));
    switch (event->key()) {
    case Qt::Key_Up: moveSelection(-1); break;
    case Qt::Key_Down: moveSelection(1); break;
    case Qt::Key_PageUp: moveSelection(-page); break;
    case Qt::Key_PageDown: moveSelection(page); break;
    case Qt::Key_Escape: hide(); break;
    default: pick(QChar()); break;   // Enter, Tab
    }
    return true;
  }
  if (const QChar token = endToken(event); !token.isNull()) {
    pick(token);
    return true;
  }
  // Any other key is the editor's.  It gets the key right now rather than after this filter
  // returns, so that the list can follow at once what the key did to the word (Scintilla
  // would report a moved caret only when it next paints).
  const QPointer<CompletionPopup> self(this);
  m_forwarding = true;
  QCoreApplication::sendEvent(m_editor, event);
  if (!self)
    return true;
  m_forwarding = false;
  // Accepted, or the window would be offered the key a second time.
  event->accept();
  refresh();
  return true;
}

void CompletionPopup::moveSelection(int rows) {
  const int row = std::clamp(m_list->currentRow() + rows, 0, m_list->count() - 1);
  m_list->setCurrentRow(row);
  m_list->scrollToItem(m_list->item(row));
}

void CompletionPopup::pick(QChar endToken) {
  if (!isVisible())
    return;
  const int row = m_list->currentRow();
  const bool valid = row >= 0 && row < m_shown.size();
  const CompletionEntry entry = valid ? m_entries[m_shown[row]] : CompletionEntry();
  hide();
  if (!valid || !editable())
    return;
  const Word word = wordAtCaret();
  const QString &value = entry.insertText.isEmpty() ? entry.displayText : entry.insertText;
  const CompletionEdit edit = PlanCompletion(value, word.length, endToken);
  m_editor->select(word.line, word.column, word.line, word.column + word.length);
  m_editor->replaceSelection(edit.text);
  const QStringView before = QStringView(edit.text).left(edit.caretOffset);
  const int breaks = int(before.count(u'\n'));
  const int column = breaks == 0 ? word.column + edit.caretOffset : edit.caretOffset - int(before.lastIndexOf(u'\n'));
  m_editor->setCaret(word.line + breaks, column);
}

// ---- Opening on a typed backslash ------------------------------------------------------------

void CompletionPopup::onCharAdded(int character) {
  refresh();
  if (character == '\\' && m_triggerEnabled && editable()) {
    m_triggerStart = m_editor->caretIndex() - 1;
    m_trigger.start();
  }
}

void CompletionPopup::onTriggerTimeout() {
  if (!editable())
    return;
  // Only while the caret is still in the word that backslash began.
  const Word word = wordAtCaret();
  if (word.length == 0 || word.start != m_triggerStart || !word.text.startsWith(u'\\'))
    return;
  if (!open(word))
    closeList();
}
