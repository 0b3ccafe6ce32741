#include "core/programicon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tamsel {
namespace {

// Paints each size once, when it is first asked for; the window system asks
// for a handful of sizes when a window is shown.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = qMin(rect.width(), rect.height());
        painter->drawImage(QRect(rect.topLeft(), QSize(side, side)), paintProgramIcon(side));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qBound(1, qMin(size.width(), size.height()), 1024);
        QPixmap& kept = m_painted[side];
        if (kept.isNull()) kept = QPixmap::fromImage(paintProgramIcon(side));
        return kept;
    }
    // The sizes a window hands the desktop: the title bar's and the task switcher's.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("tamsel-program-icon"); }

private:
    QHash<int, QPixmap> m_painted;
};

}  // namespace

QImage paintProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is drawn on a 64-unit grid and scaled.
    p.scale(size / 64.0, size / 64.0);

    // The tile.
    QLinearGradient tile(0, 4, 0, 60);
    tile.setColorAt(0, QColor(0x1f, 0x8a, 0x8a));
    tile.setColorAt(1, QColor(0x0e, 0x55, 0x5e));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);

    // The open book: two pages meeting at the spine.
    const QColor page(0xfb, 0xf6, 0xe9);
    const QColor edge(0xc9, 0xb8, 0x8e);
    QPainterPath left;
    left.moveTo(32, 26);
    left.cubicTo(26, 22, 17, 21, 10, 23);
    left.lineTo(10, 50);
    left.cubicTo(17, 48, 26, 49, 32, 53);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(32, 26);
    right.cubicTo(38, 22, 47, 21, 54, 23);
    right.lineTo(54, 50);
    right.cubicTo(47, 48, 38, 49, 32, 53);
    right.closeSubpath();
    p.setPen(QPen(edge, 1.2));
    p.setBrush(page);
    p.drawPath(left);
    p.drawPath(right);
    // Lines of text, left to right on one page and right to left on the other.
    p.setPen(QPen(QColor(0x7a, 0x8c, 0x93), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 30 + i * 5.5;
        p.drawLine(QPointF(14, y), QPointF(i == 3 ? 22 : 28, y));
        p.drawLine(QPointF(i == 3 ? 42 : 36, y), QPointF(50, y));
    }

    // The speech bubble above the book.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(30, 6, 26, 16), 7, 7);
    QPainterPath tail;
    tail.moveTo(36, 20);
    tail.lineTo(33, 27);
    tail.lineTo(42, 21);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawPath(bubble.united(tail));
    // Sound waves in the bubble.
    p.setPen(QPen(QColor(0x5a, 0x33, 0x0a), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(37, 12), QPointF(37, 16));
    p.drawLine(QPointF(41.5, 10), QPointF(41.5, 18));
    p.drawLine(QPointF(46, 11), QPointF(46, 17));
    p.drawLine(QPointF(50.5, 12.5), QPointF(50.5, 15.5));
    return image;
}

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

}  // namespace tamsel
