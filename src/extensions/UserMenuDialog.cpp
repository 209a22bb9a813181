/*
 * Builds the user-menu definition dialog over a copy of the table: a list of the 48 places beside
 * a form with caption, text, caret rows and columns, and the clipboard mark. Choosing a row shows
 * that entry in the form. The store button copies the form into the working copy, and the delete
 * button resets the selected entry. Nothing reaches the caller until it takes table() after
 * acceptance.
 */
#include "extensions/UserMenuDialog.h"

#include "extensions/EntryDialogLayout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

namespace {
// Each spin box accepts any int, so a stored move of any size is shown without being clamped.
QSpinBox *UnboundedSpin(QWidget *parent, const char *name) {
  auto *spin = new QSpinBox(parent);
  spin->setObjectName(QLatin1String(name));
  // Moves are whole numbers in either direction, without bounds.
  spin->setRange(INT_MIN, INT_MAX);
  return spin;
}
} // namespace

UserMenuDialog::UserMenuDialog(QWidget *parent, const UserMenuTable &table, bool japanese, std::function<void()> help)
    : QDialog(parent), m_table(table) {
  setObjectName(QStringLiteral("UsrMenuDefForm"));
  setWindowTitle(japanese ? QStringLiteral("ユーザーメニューの定義 (日本語モード)")
                          : QStringLiteral("ユーザーメニューの定義 (英語モード)"));
  QFont dialogFont(QStringLiteral("Tahoma"));
  dialogFont.setPixelSize(16);
  setFont(dialogFont);
  resize(650, 419);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("ListBox1"));
  for (int i = 0; i < kUserMenuCount; ++i)
    m_list->addItem(QStringLiteral("User Menu%1").arg(i));
  m_caption = new QLineEdit(this);
  m_caption->setObjectName(QStringLiteral("Edit1"));
  m_text = new QLineEdit(this);
  m_text->setObjectName(QStringLiteral("Edit2"));
  m_rows = UnboundedSpin(this, "SpinEdit1");
  m_columns = UnboundedSpin(this, "SpinEdit2");
  m_clipboard = new QCheckBox(QStringLiteral("クリップボードにコピーする"), this);
  m_clipboard->setObjectName(QStringLiteral("CheckBox1"));
  auto *store = new QPushButton(QStringLiteral("メニューに登録する"), this);
  store->setObjectName(QStringLiteral("Button1"));
  auto *remove = new QPushButton(QStringLiteral("メニューから削除する"), this);
  remove->setObjectName(QStringLiteral("Button2"));

  auto *fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("メニューのタイトル"), this), 0, 0, 1, 2);
  fields->addWidget(m_caption, 1, 0, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("挿入するTeXの命令 （改行は#13#10）"), this), 2, 0, 1, 2);
  fields->addWidget(m_text, 3, 0, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("挿入後の移動行数"), this), 4, 0);
  fields->addWidget(new QLabel(QStringLiteral("挿入後の移動桁数"), this), 4, 1);
  fields->addWidget(m_rows, 5, 0);
  fields->addWidget(m_columns, 5, 1);
  fields->addWidget(m_clipboard, 6, 0, 1, 2);
  fields->addWidget(store, 7, 0);
  fields->addWidget(remove, 7, 1);
  fields->setRowStretch(8, 1);

  LayOutEntryDialog(*this, m_list, fields, help);

  // A row change overwrites the form, so edits not stored with the button are lost when another
  // row is chosen.
  connect(m_list, &QListWidget::currentRowChanged, this, &UserMenuDialog::showEntry);
  connect(store, &QPushButton::clicked, this, &UserMenuDialog::storeEntry);
  connect(remove, &QPushButton::clicked, this, &UserMenuDialog::deleteEntry);

  // The dialog starts on the first defined entry, or on row 0 when none is defined.
  int first = 0;
  for (int i = 0; i < kUserMenuCount; ++i) {
    if (m_table[i].defined) {
      first = i;
      break;
    }
  }
  m_list->setCurrentRow(first);
  // showEntry is also called directly, in case the row was already current and setCurrentRow
  // emitted nothing.
  showEntry(first);
}

int UserMenuDialog::selectedIndex() const { return m_list->currentRow(); }

void UserMenuDialog::showEntry(int index) {
  // Guards against the row -1 that currentRowChanged sends when the list has no current item.
  if (index < 0 || index >= kUserMenuCount)
    return;
  const UserMenuEntry &entry = m_table[index];
  // An undefined place shows an empty form with zero moves and no mark.
  if (!entry.defined) {
    m_caption->clear();
    m_text->clear();
    m_rows->setValue(0);
    m_columns->setValue(0);
    m_clipboard->setChecked(false);
    return;
  }
  m_caption->setText(entry.caption);
  m_text->setText(EscapeLineBreaks(entry.text));
  m_rows->setValue(entry.caretRows);
  m_columns->setValue(entry.caretColumns);
  m_clipboard->setChecked(entry.copyToClipboard);
}

void UserMenuDialog::storeEntry() {
  const int index = selectedIndex();
  if (index < 0)
    return;
  UserMenuEntry &entry = m_table[index];
  // Storing needs no caption or text; whatever the form holds becomes a defined entry.
  entry.defined = true;
  entry.copyToClipboard = m_clipboard->isChecked();
  entry.caption = m_caption->text();
  // Only the six characters "#13#10" become CR LF, since the one-line field cannot hold a real
  // line break.
  entry.text = UnescapeLineBreaks(m_text->text());
  entry.caretRows = m_rows->value();
  entry.caretColumns = m_columns->value();
}

void UserMenuDialog::deleteEntry() {
  const int index = selectedIndex();
  if (index < 0)
    return;
  m_caption->clear();
  m_text->clear();
  m_rows->setValue(0);
  m_columns->setValue(0);
  UserMenuEntry &entry = m_table[index];
  // `stored` survives the reset, so the next save deletes this key from the settings file; every
  // other field returns to its default.
  const bool stored = entry.stored;
  entry = UserMenuEntry{};
  entry.stored = stored;
}
