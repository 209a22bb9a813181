#include "workbench/StatusPanels.h"

#include <QLabel>

namespace {
// A panel keeps its designed width but, unlike a fixed-width label, does not stop the
// window from being made narrower than all panels together.
class PanelLabel : public QLabel {
public:
  PanelLabel(const QString &text, int width, QWidget *parent) : QLabel(text, parent), m_width(width) {
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  }
  QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
  int m_width;
};
} // namespace

StatusPanels::StatusPanels(QWidget *parent) : QStatusBar(parent) {
  static const int widths[Count] = {100, 50, 50, 200, 60, 120, 120, 50, 30};
  static const char *const texts[Count] = {"", "", "挿入", "No Project", "", "Unicode(UTF-8）", "", "", ""};
  setSizeGripEnabled(true);
  for (int i = 0; i < Count; ++i) {
    auto *label = new PanelLabel(QString::fromUtf8(texts[i]), widths[i], this);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    m_panels[i] = label;
    addWidget(label);
  }
  m_activity = new QLabel(this);
  m_activity->setObjectName(QStringLiteral("ActivityLabel"));
  // The activity takes only the room the panels leave: a long message never squeezes or
  // moves them.
  m_activity->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_activity->setMinimumWidth(0);
  addPermanentWidget(m_activity, 1);
}

void StatusPanels::setActivity(const QString &text) { m_activity->setText(text); }

QString StatusPanels::activity() const { return m_activity->text(); }

void StatusPanels::setPanelText(int panel, const QString &text) {
  if (panel >= 0 && panel < Count && m_panels[panel]->text() != text)
    m_panels[panel]->setText(text);
}

QString StatusPanels::panelText(int panel) const {
  return panel >= 0 && panel < Count ? m_panels[panel]->text() : QString();
}

QString CaretPanelText(int line, int column) {
  return QStringLiteral("%1:%2").arg(line, 7).arg(column, 4);
}
