#pragma once
// The status bar's nine panels with their designed widths; other code addresses a panel by
// its index, as the panels' meanings are fixed.

#include <QStatusBar>
#include <array>

class QLabel;

class StatusPanels : public QStatusBar {
  Q_OBJECT
public:
  enum Panel {
    Caret = 0, ChangeMark = 1, InsertMode = 2, Project = 3, SplitPane = 4,
    Encoding = 5, SpellLanguage = 6, HookState = 7, Spare = 8, Count = 9
  };
  explicit StatusPanels(QWidget *parent = nullptr);
  void setPanelText(int panel, const QString &text);
  QString panelText(int panel) const;
  // What the program is busy with (a TeX run), shown at the right; empty to clear.
  void setActivity(const QString &text);
  QString activity() const;

private:
  std::array<QLabel *, Count> m_panels{};
  QLabel *m_activity = nullptr;
};

// Panel 0's text for a caret position: Format("%7d:%4d").
QString CaretPanelText(int line, int column);
