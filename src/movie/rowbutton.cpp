/*
 * Paints a flat push button by hand from its live state: pressed wins over hovered, and hovered
 * over idle.
 */
#include "movie/rowbutton.h"

#include <QPainter>

namespace tamsel {

RowButton::RowButton(const QString& caption, QRect geometry, QWidget* parent) : QPushButton(caption, parent) {
    // Has Qt repaint on enter and leave, which the underMouse() shade depends on.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(QFont(QStringLiteral("Arial"), 7, QFont::Bold));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(geometry);
}

void RowButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = isDown()       ? QColor(0x10, 0x14, 0x18)
                        : underMouse() ? QColor(0x30, 0x40, 0x50)
                                       : QColor(0x20, 0x28, 0x30);
    p.fillRect(rect(), back);
    p.setPen(QColor(0x50, 0x60, 0x70));
    // A one-pixel outline reaches one pixel past its rectangle, so shrinking it keeps the right
    // and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(0xf0, 0xf0, 0xf0));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace tamsel
