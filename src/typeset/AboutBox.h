#pragma once
// The about box "バージョン情報": the program's version, the machine's memory and, when the
// settings name them, the page where new versions are published and the author's address.

#include "platform/MemoryStatus.h"

#include <QDialog>
#include <QIcon>
#include <optional>

struct AboutFacts {
  QString version;
  std::optional<MemoryStatus> memory;  // nothing when /proc/meminfo could not be read
  QString url;                         // the label is hidden when empty
  QString mail;
};

// The program's icon, painted to match data/icons/quorlix.svg so no image plug-in is needed.
QIcon ProgramIcon();

class AboutBox : public QDialog {
  Q_OBJECT
public:
  explicit AboutBox(const AboutFacts &facts, QWidget *parent = nullptr);

protected:
  void showEvent(QShowEvent *event) override;
};
