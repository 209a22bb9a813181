/*
 * A top-level help window: a QTextBrowser with back, forward and contents buttons. The back and
 * forward buttons follow the browser's history through signals.
 */
#include "typeset/HelpWindow.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Quorlixヘルプ"));
  resize(720, 640);
  m_browser = new QTextBrowser(this);
  // Pages of other sites go to the desktop's browser; our own pages stay here.
  m_browser->setOpenExternalLinks(true);

  m_back = new QToolButton(this);
  m_back->setText(QStringLiteral("戻る"));
  m_back->setEnabled(false);
  m_forward = new QToolButton(this);
  m_forward->setText(QStringLiteral("進む"));
  m_forward->setEnabled(false);
  auto *contents = new QToolButton(this);
  contents->setText(QStringLiteral("目次"));
  connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
  connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
  // The back and forward buttons start disabled and track the browser's history, so they switch on
  // only after navigation.
  connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
  connect(contents, &QToolButton::clicked, this, [this] {
    // Until setContentsPage is called, the contents button does nothing.
    if (!m_contentsPage.isEmpty())
      showPage(m_contentsPage);
  });

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(m_back);
  buttons->addWidget(m_forward);
  buttons->addWidget(contents);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(buttons);
  layout->addWidget(m_browser);
}

// The path becomes a file URL, so relative links inside the page resolve against the page's
// folder.
void HelpWindow::showPage(const QString &path) { m_browser->setSource(QUrl::fromLocalFile(path)); }
