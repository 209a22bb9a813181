#include "document/EncodingChangeDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEncChangeForm::TEncChangeForm(QWidget *parent) : QDialog(parent) {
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
    int value;
  } buttons[] = {{"Button1", "ファイルを読み直す", 0}, {"Button2", "内容を維持したまま適用", 1}, {"Button3", "キャンセル", -1}};
  for (const auto &b : buttons) {
    auto *button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    const int value = b.value;
    connect(button, &QPushButton::clicked, this, [this, value] {
      EnCodeChangeValue = value;
      done(value >= 0 ? Accepted : Rejected);
    });
    layout->addWidget(button);
  }
}
