/*
 * Lays out an entry dialog: the entry list on the left beside the caller's field layout, which
 * gets twice the list's stretch, with OK, Cancel and Help buttons below. OK accepts the dialog,
 * Cancel rejects it, and Help runs the given callback.
 */
#include "extensions/EntryDialogLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void LayOutEntryDialog(QDialog &dialog, QListWidget *entries, QLayout *fields, const std::function<void()> &help) {
  auto *buttons = new QDialogButtonBox(&dialog);
  QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BitBtn1"));
  QPushButton *cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("BitBtn2"));
  QPushButton *helpButton = buttons->addButton(QStringLiteral("ヘルプ(&H)"), QDialogButtonBox::HelpRole);
  helpButton->setObjectName(QStringLiteral("BitBtn3"));
  // An empty std::function converts to false, so Help is disabled when no callback is passed.
  helpButton->setEnabled(static_cast<bool>(help));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Captures the callback by value, so it stays valid after this function returns.
  QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [help] {
    if (help)
      help();
  });

  auto *columns = new QHBoxLayout;
  columns->addWidget(entries, 1);
  columns->addLayout(fields, 2);
  // Giving the dialog as parent installs this as its layout, so the widgets added below are
  // reparented to the dialog.
  auto *outer = new QVBoxLayout(&dialog);
  outer->addLayout(columns, 1);
  outer->addWidget(buttons);
}
