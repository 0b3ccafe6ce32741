#include "launcher/headerfaces.h"

#include <QLinearGradient>
#include <QPainter>

namespace tamsel {

namespace {

QImage face(QSize size, const QString& caption, int state) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bar(0, 0, 0, size.height());
    bar.setColorAt(0, QColor(30, 48, 70));
    bar.setColorAt(1, QColor(10, 20, 34));
    p.fillRect(img.rect(), bar);
    QColor base(40, 86, 130);
    if (state == 1) base = base.lighter(130);
    if (state == 2) base = base.darker(130);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, base.lighter(115));
    g.setColorAt(1, base.darker(115));
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setBrush(g);
    p.setPen(QPen(state == 1 ? QColor(250, 214, 128) : QColor(0, 0, 0, 140), 1));
    p.drawRoundedRect(r, 3, 3);
    QFont f("DejaVu Sans");
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x40, 0x40, 0x40).lighter(state == 2 ? 300 : 400));
    p.drawText(r.translated(0, state == 2 ? 1 : 0), Qt::AlignCenter, caption);
    return img;
}

const QSize kSettingsSize(51, 16);
const QSize kHardDiskSize(89, 16);
// "Settings"
QString settingsCaption() {
    return QString::fromUtf8("\u062a\u0646\u0638\u06cc\u0645\u0627\u062a");
}
// "Run from the hard disk"
QString hardDiskCaption() {
    return QString::fromUtf8("\u0627\u062c\u0631\u0627 \u0627\u0632 \u0647\u0627\u0631\u062f");
}

}  // namespace

QImage settingsButtonFace(HeaderFace state) {
    return face(kSettingsSize, settingsCaption(), int(state));
}

QImage hardDiskButtonFace(HeaderFace state) {
    return face(kHardDiskSize, hardDiskCaption(), int(state));
}

}  // namespace tamsel
