/*
 * Edits a copy of the tool table. The list has one row per tool slot, so a row number is a table
 * index, and picking a row fills the fields from that entry. Field edits reach the copy only
 * through 登録 (store) or 削除 (delete); moving to another row without storing leaves that entry as it
 * was. The controller reads the copy back with table() after OK.
 */
#include "extensions/ToolDialog.h"

#include "extensions/EntryDialogLayout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ToolDialog::ToolDialog(QWidget *parent, const ToolTable &table, std::function<void()> help)
    : QDialog(parent), m_table(table) {
  setObjectName(QStringLiteral("ToolDefForm"));
  setWindowTitle(QStringLiteral("ツールの設定"));
  QFont dialogFont(QStringLiteral("Tahoma"));
  dialogFont.setPixelSize(18);
  setFont(dialogFont);
  resize(632, 373);

  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("ListBox1"));
  // Rows are labelled by slot number, not by caption, so undefined slots are listed too.
  for (int i = 0; i < kToolCount; ++i)
    m_list->addItem(QStringLiteral("program%1").arg(i));
  m_caption = new QLineEdit(this);
  m_caption->setObjectName(QStringLiteral("Edit1"));
  m_program = new QLineEdit(this);
  m_program->setObjectName(QStringLiteral("Edit2"));
  auto *browseButton = new QPushButton(QStringLiteral("参照"), this);
  browseButton->setObjectName(QStringLiteral("Button3"));
  m_parameters = new QLineEdit(this);
  m_parameters->setObjectName(QStringLiteral("Edit3"));
  m_showOutput = new QCheckBox(QStringLiteral("ログ画面表示"), this);
  m_showOutput->setObjectName(QStringLiteral("CheckBox1"));
  auto *store = new QPushButton(QStringLiteral("登録"), this);
  store->setObjectName(QStringLiteral("Button1"));
  auto *remove = new QPushButton(QStringLiteral("削除"), this);
  remove->setObjectName(QStringLiteral("Button2"));

  auto *fields = new QVBoxLayout;
  fields->addWidget(new QLabel(QStringLiteral("タイトル"), this));
  fields->addWidget(m_caption);
  fields->addWidget(new QLabel(QStringLiteral("プログラム"), this));
  fields->addWidget(m_program);
  fields->addWidget(browseButton, 0, Qt::AlignRight);
  fields->addWidget(new QLabel(QStringLiteral("実行時引数"), this));
  fields->addWidget(m_parameters);
  fields->addWidget(m_showOutput);
  auto *entryButtons = new QHBoxLayout;
  entryButtons->addWidget(store);
  entryButtons->addWidget(remove);
  fields->addLayout(entryButtons);
  fields->addStretch(1);

  LayOutEntryDialog(*this, m_list, fields, help);

  // browse() calls the chooser through this member and takes an empty result as cancelled.
  m_chooseProgram = [this] {
    // Programs here have no ".exe": any file may be one.
    return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("すべてのファイル (*)"));
  };
  connect(m_list, &QListWidget::currentRowChanged, this, &ToolDialog::showEntry);
  connect(store, &QPushButton::clicked, this, &ToolDialog::storeEntry);
  connect(remove, &QPushButton::clicked, this, &ToolDialog::deleteEntry);
  connect(browseButton, &QPushButton::clicked, this, &ToolDialog::browse);

  // The first defined slot is selected, slot 0 if none is: with only slot 2 defined, row 2 is
  // shown.
  int first = 0;
  for (int i = 0; i < kToolCount; ++i) {
    if (m_table[i].defined) {
      first = i;
      break;
    }
  }
  m_list->setCurrentRow(first);
  // Called directly as well, so the fields are filled even when setCurrentRow emits no change of
  // row.
  showEntry(first);
}

int ToolDialog::selectedIndex() const { return m_list->currentRow(); }

void ToolDialog::showEntry(int index) {
  // currentRowChanged reports -1 when the list has no current row.
  if (index < 0 || index >= kToolCount)
    return;
  const ToolEntry &entry = m_table[index];
  // An undefined slot shows empty fields, whatever text it still holds.
  m_caption->setText(entry.defined ? entry.caption : QString());
  m_program->setText(entry.defined ? entry.program : QString());
  m_parameters->setText(entry.defined ? entry.parameters : QString());
  m_showOutput->setChecked(entry.defined && entry.showOutput);
}

void ToolDialog::storeEntry() {
  const int index = selectedIndex();
  if (index < 0)
    return;
  ToolEntry &entry = m_table[index];
  // Storing marks the slot defined even when the caption and program are empty.
  entry.defined = true;
  entry.caption = m_caption->text();
  entry.program = m_program->text();
  entry.parameters = m_parameters->text();
  entry.showOutput = m_showOutput->isChecked();
}

void ToolDialog::deleteEntry() {
  const int index = selectedIndex();
  if (index < 0)
    return;
  m_caption->clear();
  m_program->clear();
  m_parameters->clear();
  ToolEntry &entry = m_table[index];
  const bool stored = entry.stored;
  // Everything except `stored` goes back to ToolEntry's defaults; `stored` survives the delete.
  entry = ToolEntry{};
  entry.stored = stored;
}

void ToolDialog::browse() {
  const QString file = m_chooseProgram ? m_chooseProgram() : QString();
  // The absolute path is stored, so a relative result is resolved against the current folder.
  if (!file.isEmpty())
    m_program->setText(QFileInfo(file).absoluteFilePath());
}
