/*
 * Paints a fixed page of instructions for running the courses from a hard disk. The window has no
 * child widgets and keeps no state, so the paint handler draws the gradient, title, steps and
 * closing hint afresh for each paint event. A mouse press or Esc closes it.
 */
#include "launcher/formhelpmediapath.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "core/skin.h"

namespace tamsel {

FormHelpMediaPath::FormHelpMediaPath(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("FormHelpMediaPath");
    setWindowTitle("Media Path");
    setLayoutDirection(Qt::RightToLeft);
    resize(534, 438);
}

void FormHelpMediaPath::load() {
    CenterForm(this);
}

// Only the steps flow down the page. The title has a fixed place and the closing hint hangs 36
// pixels above the bottom edge, so longer steps need a look at the room left between them.
void FormHelpMediaPath::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(22, 54, 88));
    g.setColorAt(1, QColor(12, 32, 54));
    p.fillRect(rect(), g);
    QFont title("DejaVu Sans");
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(250, 214, 128));
    p.drawText(QRect(24, 18, width() - 48, 30), Qt::AlignLeft | Qt::AlignVCenter,
               "Running from the hard disk");
    QFont body("DejaVu Sans");
    body.setPixelSize(13);
    p.setFont(body);
    p.setPen(QColor(230, 236, 244));
    const QStringList steps = {
        "1.  Copy each course CD into a folder of its own on your hard disk.",
        "2.  In the media path window, tick \"Run from hard disk\".",
        "3.  Press the button beside CD 1 and choose the folder that holds the copy of CD 1; do the same for "
        "CD 2.",
        "4.  Press OK. The program now opens every book from the hard disk and no longer asks for a CD.",
        "To go back to the CDs, untick \"Run from hard disk\" and press OK.",
    };
    int y = 70;
    for (const QString& s : steps) {
        const QRect r(32, y, width() - 64, 80);
        // The wrapped height depends on the font in use, so it is measured before the next step is
        // placed. Text 16 pixels high at y = 70 has its bottom at 85, which puts the next step at
        // 103.
        const QRect used = p.boundingRect(r, Qt::AlignLeft | Qt::TextWordWrap, s);
        p.drawText(r, Qt::AlignLeft | Qt::TextWordWrap, s);
        y = used.bottom() + 18;
    }
    p.setPen(QColor(150, 170, 190));
    p.drawText(QRect(0, height() - 36, width(), 24), Qt::AlignCenter, "Click anywhere or press Esc to close");
}

void FormHelpMediaPath::mousePressEvent(QMouseEvent*) {
    close();
}

void FormHelpMediaPath::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) close();
}

}  // namespace tamsel
