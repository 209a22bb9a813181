/*
 * Builds the fixed-size about dialog and paints the program icon in code. The constructor lays out
 * the icon, product name, version and two optional link labels in a grid. Below it a sunken panel
 * holds the two memory lines and the OK button. All text comes from the AboutFacts passed in; a
 * missing memory reading leaves the figures blank while their captions stay. showEvent places the
 * dialog relative to its parent each time it is shown.
 */
#include "typeset/AboutBox.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
QPixmap PaintProgramIcon(int size) {
  // Drawn on the SVG's 64 × 64 grid.
  QPixmap pm(size, size);
  // Filled transparent first so the area outside the rounded square stays clear at every size.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // After this scale every coordinate and pen width below is in grid units: at size 16 one unit is
  // a quarter pixel.
  p.scale(size / 64.0, size / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x4e, 0x8c));
  p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
  QPen white(Qt::white, 6, Qt::SolidLine, Qt::RoundCap);
  p.setPen(white);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(29, 30), 14, 14);
  p.drawLine(QPointF(37, 39), QPointF(48, 51));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf2, 0xa3, 0x3a));
  p.drawEllipse(QPointF(49, 16), 5, 5);
  return pm;
}

// A label that opens `target` when clicked, with the pointing hand and a hint.
QLabel *LinkLabel(const QString &name, const QString &text, const QString &hint, const QUrl &target, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::RichText);
  // Both the URL and the visible text are HTML-escaped, so neither can add markup to the rich-text
  // label.
  label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toString().toHtmlEscaped(), text.toHtmlEscaped()));
  label->setToolTip(hint);
  label->setCursor(Qt::PointingHandCursor);
  // A label with empty text is hidden and so takes no space in the layout.
  label->setVisible(!text.isEmpty());
  // The click opens the QUrl captured here, not the href string the signal passes.
  QObject::connect(label, &QLabel::linkActivated, label, [target] { QDesktopServices::openUrl(target); });
  return label;
}
} // namespace

QIcon ProgramIcon() {
  QIcon icon;
  // Four sizes let QIcon pick the closest one for each use.
  for (int size : {16, 32, 48, 64})
    icon.addPixmap(PaintProgramIcon(size));
  return icon;
}

AboutBox::AboutBox(const AboutFacts &facts, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("バージョン情報"));
  QFont boxFont(QStringLiteral("Tahoma"));
  boxFont.setPixelSize(13);
  setFont(boxFont);
  setFixedSize(392, 224);

  auto *icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(PaintProgramIcon(32));
  icon->setFixedSize(32, 32);
  auto *product = new QLabel(QStringLiteral("Quorlix"), this);
  product->setObjectName(QStringLiteral("ProductName"));
  QFont productFont(QStringLiteral("游明朝"));
  productFont.setPixelSize(18);
  product->setFont(productFont);
  auto *version = new QLabel(QStringLiteral("Version ") + facts.version, this);
  version->setObjectName(QStringLiteral("Version"));
  QLabel *url = LinkLabel(QStringLiteral("UrlLabel"), facts.url, QStringLiteral("最新版はここで入手できます"),
                          QUrl(facts.url), this);
  QLabel *mail = LinkLabel(QStringLiteral("MailLabel"), facts.mail, QStringLiteral("お気付きの点はメールでお知らせください"),
                           QUrl(QStringLiteral("mailto:") + facts.mail), this);

  auto *top = new QGridLayout;
  top->setContentsMargins(30, 0, 12, 0);
  top->setHorizontalSpacing(16);
  // The icon spans the product and version rows; the stretch on column 1 gives the text all spare
  // width.
  top->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  top->addWidget(product, 0, 1);
  top->addWidget(version, 1, 1);
  top->addWidget(url, 2, 1);
  top->addWidget(mail, 3, 1);
  top->setColumnStretch(1, 1);

  // The memory lines sit on a sunken panel along the bottom, as the OK button does.
  auto *panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setFixedHeight(109);
  auto *memory = new QGridLayout(panel);
  // Each line puts a caption in column 0 and a right-aligned figure in column 1 of the same panel
  // row.
  auto addLine = [&](int row, const char *labelName, const QString &caption, const char *valueName, const QString &value) {
    auto *label = new QLabel(caption, panel);
    label->setObjectName(QLatin1String(labelName));
    auto *figure = new QLabel(value, panel);
    figure->setObjectName(QLatin1String(valueName));
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    memory->addWidget(label, row, 0);
    memory->addWidget(figure, row, 1);
  };
  addLine(0, "PhysMemLabel", QStringLiteral("Windowsが使用できる物理メモリ:"), "PhysMem",
          facts.memory ? PhysicalMemoryText(facts.memory->totalKB) : QString());
  addLine(1, "UsedMemLabel", QStringLiteral("使用メモリ:"), "FreeRes",
          facts.memory ? MemoryLoadText(facts.memory->loadPercent) : QString());
  auto *ok = new QPushButton(QStringLiteral("OK"), panel);
  ok->setObjectName(QStringLiteral("OKButton"));
  // As the default button, OK is pressed by Enter.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  memory->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->addLayout(top);
  // The stretch pushes the panel to the bottom of the fixed-height dialog.
  layout->addStretch();
  layout->addWidget(panel);
}

void AboutBox::showEvent(QShowEvent *event) {
  // Runs on every show, so the dialog reopens at 150, 150 from its owner's position even after
  // being moved; without a parent it keeps its place.
  if (QWidget *owner = parentWidget())
    move(owner->pos() + QPoint(150, 150));
  QDialog::showEvent(event);
}
