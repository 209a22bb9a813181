/*
 * Paints 16, 24 and 32 pixel versions of one icon: an antialiased rounded tile in the RGB colour,
 * with the UTF-8 glyph centred on it in bold white.
 */
#include "ToolIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon ToolIcon(const char *glyph, unsigned rgb) {
  const QString text = QString::fromUtf8(glyph);
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(rgb));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    QFont f;
    f.setBold(true);
    // A 24-pixel tile gets a 15-pixel font for one or two characters and a 9-pixel font for three
    // or more.
    f.setPixelSize(text.size() >= 3 ? size * 3 / 8 : size * 5 / 8);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}
