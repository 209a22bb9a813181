/*
 * Builds the search and replace dialogs and the question asked before each replacement. The
 * replace dialog is the search dialog built with its replace flag set, which adds a second history
 * combo. Both dialogs read their options and earlier texts from the settings file in the
 * constructor, and write them back only when store is called. ConfirmReplaceDialog ends through
 * done with one of its Answer codes, so the caller reads the answer from the result that exec
 * returns.
 */
#include "editing/SearchDialogs.h"

#include "config/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes an editable combo that offers the earlier texts in the order the settings file lists them,
// with its edit field left empty.
QComboBox *historyCombo(const QString &name, const QStringList &items, QWidget *parent) {
  auto *combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  // The list is kept by the settings file, not by the combo; and the text stays as typed:
  // an inline completion from the list would change what Tab or Enter confirms.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setMinimumWidth(300);
  combo->addItems(items);
  // On an empty combo, addItems makes the first item current and shows it in the edit field;
  // clearing it here opens the dialog blank until setSearchText offers a text.
  combo->setEditText(QString());
  return combo;
}

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent) {
  auto *box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

} // namespace

// ---- Search and replace -----------------------------------------------------------------

SearchDialog::SearchDialog(QWidget *window, const QString &settingsFile) : SearchDialog(window, settingsFile, false) {}

// Builds both dialogs; with `replace` false, m_replaceText stays null, and only ReplaceDialog's
// methods read it.
SearchDialog::SearchDialog(QWidget *window, const QString &settingsFile, bool replace)
    : QDialog(window), m_settingsFile(settingsFile) {
  setObjectName(replace ? QStringLiteral("TextReplaceDialog") : QStringLiteral("TextSearchDialog"));
  setWindowTitle(replace ? QStringLiteral("置換") : QStringLiteral("検索"));

  // With an empty settings path nothing is read, so each option takes the default
  // ReadSearchOptions passes for a missing key, and both lists start empty.
  IniFile ini;
  if (!settingsFile.isEmpty())
    ini.load(settingsFile);   // an unreadable file leaves the defaults, as a missing one does

  auto *texts = new QGridLayout;
  auto *searchLabel = new QLabel(QStringLiteral("検索する文字列(&T)："), this);
  // setBuddy lets the label's mnemonic (Alt+T) move focus to the combo.
  m_searchText = historyCombo(QStringLiteral("cbSearchText"), ReadSearchHistory(ini, SearchItemsSection()), this);
  searchLabel->setBuddy(m_searchText);
  texts->addWidget(searchLabel, 0, 0);
  texts->addWidget(m_searchText, 0, 1);
  if (replace) {
    auto *replaceLabel = new QLabel(QStringLiteral("置換する文字列(&R)："), this);
    m_replaceText = historyCombo(QStringLiteral("cbReplaceText"), ReadSearchHistory(ini, ReplaceItemsSection()), this);
    replaceLabel->setBuddy(m_replaceText);
    texts->addWidget(replaceLabel, 1, 0);
    texts->addWidget(m_replaceText, 1, 1);
  }
  // Only the combo column grows when the dialog is widened.
  texts->setColumnStretch(1, 1);

  auto *optionsBox = new QGroupBox(QStringLiteral("オプション"), this);
  m_caseSensitive = checkBox(QStringLiteral("cbSearchCaseSensitive"), QStringLiteral("大文字・小文字を区別する(&U)"), optionsBox);
  m_wholeWords = checkBox(QStringLiteral("cbSearchWholeWords"), QStringLiteral("単語のみ(&W)"), optionsBox);
  // &R belongs to the replacement's label in the replace dialog.
  m_fromCursor = checkBox(QStringLiteral("cbSearchFromCursor"),
                          replace ? QStringLiteral("キャレット位置から検索(&C)") : QStringLiteral("キャレット位置から検索(&c)"),
                          optionsBox);
  m_regularExpression = checkBox(QStringLiteral("cbRegularExpression"),
                                 replace ? QStringLiteral("正規表現を使用する") : QStringLiteral("正規表現を使用する(&R)"),
                                 optionsBox);
  auto *optionsLayout = new QVBoxLayout(optionsBox);
  for (QCheckBox *box : {m_caseSensitive, m_wholeWords, m_fromCursor, m_regularExpression})
    optionsLayout->addWidget(box);

  auto *directionBox = new QGroupBox(QStringLiteral("検索する方向"), this);
  m_forwards = new QRadioButton(QStringLiteral("順方向(&N)"), directionBox);
  m_forwards->setObjectName(QStringLiteral("rbSearchForward"));
  m_backwards = new QRadioButton(QStringLiteral("逆方向(&P)"), directionBox);
  m_backwards->setObjectName(QStringLiteral("rbSearchBackward"));
  // Forwards is checked until setOptions below applies the stored direction.
  m_forwards->setChecked(true);
  auto *directionLayout = new QVBoxLayout(directionBox);
  directionLayout->addWidget(m_forwards);
  directionLayout->addWidget(m_backwards);
  directionLayout->addStretch();

  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  // Enter confirms the dialog through OK.
  ok->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *groups = new QHBoxLayout;
  groups->addWidget(optionsBox, 1);
  groups->addWidget(directionBox);
  auto *left = new QVBoxLayout;
  left->addLayout(texts);
  left->addLayout(groups);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto *layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  // Focus runs text, replacement, check boxes, directions, OK, Cancel; each setTabOrder call links
  // one pair, so 10 widgets with a replacement take 9 calls, and 9 widgets without one take 8.
  QList<QWidget *> order{m_searchText};
  if (m_replaceText)
    order << m_replaceText;
  order << m_caseSensitive << m_wholeWords << m_fromCursor << m_regularExpression << m_forwards << m_backwards << ok
        << cancel;
  for (qsizetype i = 1; i < order.size(); ++i)
    setTabOrder(order[i - 1], order[i]);

  // Applied only after every control exists, since setOptions sets all five option controls.
  setOptions(ReadSearchOptions(ini));
  // Offset from the window's outer corner: a window at (100, 50) puts the dialog at (280, 90).
  if (window)
    move(window->frameGeometry().topLeft() + QPoint(180, 40));
}

// currentText is the edit field's text, so a text typed but not in the list comes back as typed.
QString SearchDialog::searchText() const { return m_searchText->currentText(); }

void SearchDialog::setSearchText(const QString &text) { m_searchText->setEditText(text); }

// The list as read at construction; store writes the updated list to the file and does not change
// the combo.
QStringList SearchDialog::searchHistory() const {
  QStringList items;
  for (int i = 0; i < m_searchText->count(); ++i)
    items << m_searchText->itemText(i);
  return items;
}

SearchDialogOptions SearchDialog::options() const {
  SearchDialogOptions options;
  options.matchCase = m_caseSensitive->isChecked();
  options.wholeWord = m_wholeWords->isChecked();
  options.fromCursor = m_fromCursor->isChecked();
  options.regExp = m_regularExpression->isChecked();
  options.backwards = m_backwards->isChecked();
  return options;
}

// The two radio buttons share a group box and are auto-exclusive, so checking one clears the
// other.
void SearchDialog::setOptions(const SearchDialogOptions &options) {
  m_caseSensitive->setChecked(options.matchCase);
  m_wholeWords->setChecked(options.wholeWord);
  m_fromCursor->setChecked(options.fromCursor);
  m_regularExpression->setChecked(options.regExp);
  (options.backwards ? m_backwards : m_forwards)->setChecked(true);
}

// The null replacement tells StoreSearchSettings to leave the replace list as the file has it.
bool SearchDialog::store(QString *error) const {
  return StoreSearchSettings(m_settingsFile, options(), searchText(), nullptr, error);
}

// The base handler runs first; then, on every showing and not only the first, the search text gets
// focus with all of it selected.
void SearchDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Typing replaces the text offered.
  m_searchText->setFocus();
  m_searchText->lineEdit()->selectAll();
}

ReplaceDialog::ReplaceDialog(QWidget *window, const QString &settingsFile) : SearchDialog(window, settingsFile, true) {}

QString ReplaceDialog::replaceText() const { return m_replaceText->currentText(); }

void ReplaceDialog::setReplaceText(const QString &text) { m_replaceText->setEditText(text); }

QStringList ReplaceDialog::replaceHistory() const {
  QStringList items;
  for (int i = 0; i < m_replaceText->count(); ++i)
    items << m_replaceText->itemText(i);
  return items;
}

// Passes the replacement as well, so the options and both lists go into the file in one change.
bool ReplaceDialog::store(QString *error) const {
  const QString replacement = replaceText();
  return StoreSearchSettings(m_settingsFile, options(), searchText(), &replacement, error);
}

// ---- The question before a replacement --------------------------------------------------

ConfirmReplaceDialog::ConfirmReplaceDialog(QWidget *parent, const QString &searchText) : QDialog(parent) {
  setObjectName(QStringLiteral("ConfirmReplaceDialog"));
  setWindowTitle(QStringLiteral("置換の確認"));
  // The search text is inserted as it stands; the label below is plain text, so markup-like
  // characters in it show as typed.
  m_question = QStringLiteral("この \"%1\" を置換しますか？").arg(searchText);

  auto *icon = new QLabel(this);
  // The icon is sized by the style's message-box icon metric.
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
  auto *text = new QLabel(m_question, this);
  text->setObjectName(QStringLiteral("QuestionLabel"));
  text->setTextFormat(Qt::PlainText);

  // Each button ends the dialog with its own Answer value through done, which exec then returns;
  // closing the window gives Rejected, which is Cancel.
  auto button = [this](const char *name, const QString &caption, int answer) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
    return b;
  };
  QPushButton *replace = button("ReplaceButton", QStringLiteral("置換する(&Y)"), Replace);
  QPushButton *skip = button("SkipButton", QStringLiteral("置換しない(&N)"), Skip);
  QPushButton *cancel = button("CancelButton", QStringLiteral("キャンセル"), Cancel);
  QPushButton *all = button("ReplaceAllButton", QStringLiteral("すべて置換(&A)"), ReplaceAll);
  // Replace is the default button, so Enter replaces this match.
  replace->setDefault(true);

  auto *top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(text, 1);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {replace, skip, cancel, all})
    buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  replace->setFocus();
}
