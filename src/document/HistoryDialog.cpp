/*
 * Shows the given entries as checkable rows, all unchecked, and reports through kept() the ones
 * left unchecked; the caller uses them only after an accepted result. The dialog reads its place
 * and size from the HistoryWindow section of the settings file when built and writes them back in
 * done, which closing through accept or reject reaches.
 */
#include "document/HistoryDialog.h"

#include "config/IniFile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("HistoryWindow");
}

HistoryDialog::HistoryDialog(QWidget *parent, const QStringList &entries, const QString &settingsFile)
    : QDialog(parent), m_settingsFile(settingsFile) {
  setObjectName(QStringLiteral("HistoryForm"));
  setWindowTitle(QStringLiteral("ファイル履歴の削除"));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("HistoryListBox"));
  for (const QString &entry : entries) {
    // Rows show the raw stored entry, marker and position included, so kept returns strings that
    // can be written back unchanged.
    auto *item = new QListWidgetItem(entry, m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  auto *all = new QPushButton(QStringLiteral("全選択"), this);
  all->setObjectName(QStringLiteral("Button1"));
  auto *none = new QPushButton(QStringLiteral("全解除"), this);
  none->setObjectName(QStringLiteral("Button2"));
  auto *buttons = new QDialogButtonBox(this);
  // Accepting means removing the checked entries; the caller reads kept only when runDialog
  // returns Accepted.
  QPushButton *remove = buttons->addButton(QStringLiteral("履歴削除"), QDialogButtonBox::AcceptRole);
  remove->setObjectName(QStringLiteral("BitBtn1"));
  QPushButton *cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("BitBtn2"));
  connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *row = new QHBoxLayout;
  row->addWidget(all);
  row->addWidget(none);
  row->addStretch(1);
  row->addWidget(buttons);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(row);

  IniFile ini;
  ini.load(m_settingsFile);
  // 120, 160, 620 and 380 are the fallbacks handed to readInteger for each key.
  setGeometry(ini.readInteger(kSection, QStringLiteral("Left"), 120), ini.readInteger(kSection, QStringLiteral("Top"), 160),
              ini.readInteger(kSection, QStringLiteral("Width"), 620), ini.readInteger(kSection, QStringLiteral("Height"), 380));
}

void HistoryDialog::checkAll(bool checked) {
  for (int i = 0; i < m_list->count(); ++i)
    m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QStringList HistoryDialog::kept() const {
  QStringList entries;
  // Rows keep the order they were given in, so the kept list keeps the history's order.
  for (int i = 0; i < m_list->count(); ++i)
    if (m_list->item(i)->checkState() != Qt::Checked)
      entries << m_list->item(i)->text();
  return entries;
}

void HistoryDialog::done(int result) {
  // Geometry is saved on accept and cancel alike, before QDialog::done closes the dialog.
  const QRect g = geometry();
  IniFile::update(m_settingsFile, [&](IniFile &ini) {
    ini.writeInteger(kSection, QStringLiteral("Left"), g.left());
    ini.writeInteger(kSection, QStringLiteral("Top"), g.top());
    ini.writeInteger(kSection, QStringLiteral("Width"), g.width());
    ini.writeInteger(kSection, QStringLiteral("Height"), g.height());
  });
  QDialog::done(result);
}
