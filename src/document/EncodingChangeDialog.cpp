/*
 * Builds a three-button dialog in which each button records its choice and closes it: Cancel
 * rejects, the other two accept, and the caller reads choice() afterwards.
 */
#include "document/EncodingChangeDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EncodingChangeDialog::EncodingChangeDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EncChangeForm"));
  setWindowTitle(QStringLiteral("エンコードの変更"));
  resize(262, 176);
  auto *layout = new QVBoxLayout(this);
  auto *label = new QLabel(QStringLiteral("エンコードの種類が変更されました。操作を選択してください。"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setWordWrap(true);
  layout->addWidget(label);
  const struct {
    const char *name, *caption;
    Choice choice;
  } buttons[] = {{"Button1", "ファイルを読み直す", Reread},
                 {"Button2", "内容を維持したまま適用", KeepText},
                 {"Button3", "キャンセル", Cancel}};
  for (const auto &b : buttons) {
    auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    const Choice choice = b.choice;
    // Each lambda captures its own copy of the choice, so every button reports its own.
    connect(button, &QPushButton::clicked, this, [this, choice] { choose(choice); });
    layout->addWidget(button);
  }
}

void EncodingChangeDialog::choose(Choice choice) {
  m_choice = choice;
  // Closing by the window frame never reaches here, which leaves m_choice as Cancel.
  done(choice == Cancel ? Rejected : Accepted);
}
