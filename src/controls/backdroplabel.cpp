#include "controls/backdroplabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "core/picturepaint.h"

namespace tamsel {

BackdropLabel::BackdropLabel(QWidget* parent) : QLabel(parent) {}

void BackdropLabel::paintEvent(QPaintEvent* event) {
    const QPixmap shown = pixmap();
    // The picture fills the label exactly: wherever QLabel's alignment would
    // put it, it stands at the label's corner.
    const bool plain = !shown.isNull() && isEnabled() && frameWidth() == 0 && !hasScaledContents() &&
                       shown.devicePixelRatio() == 1.0 && contentsRect() == rect() && shown.size() == size();
    if (!plain) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawPictureRectByRect(painter, event->region(), QPoint(), shown);
}

}  // namespace tamsel
