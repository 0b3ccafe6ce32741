/*
 * Draws one frame of an object's strip per tick call. A tick first loads the pictures if their
 * names changed, then copies the current frame out of the strip and steps on, wrapping to 0 after
 * the last.
 */
#include "viewer/pageanimation.h"

#include <QPainter>

#include "core/skin.h"

namespace tamsel {

int16_t GetStripFrameCount(const QString& stillName, const QString& stripName, int16_t* frameWidth,
                           int16_t* frameHeight) {
    const QImage still = LoadResourcePicture(stillName);
    const QImage strip = LoadResourcePicture(stripName);
    if (still.isNull() || strip.isNull() || still.height() == 0 || strip.height() == 0) return 0;
    if (frameWidth) *frameWidth = int16_t(still.width());
    if (frameHeight) *frameHeight = int16_t(still.height());
    // Integer division drops a partial frame: a strip 100 high over a still 32 high gives 3
    // frames, and its last 4 rows are not played.
    return int16_t(strip.height() / still.height());
}

void HoverStripAnimation::loadPictures(const QString& still, const QString& strip) {
    // A pair that failed to load is remembered too, with a count of 0, so it is not tried again at
    // each tick.
    if (still == m_stillName && strip == m_stripName) return;
    m_stillName = still;
    m_stripName = strip;
    m_count = GetStripFrameCount(still, strip, &m_width, &m_height);
    m_strip = m_count > 0 ? LoadResourcePicture(strip) : QImage();
}

void HoverStripAnimation::tick(QImage& viewport, const PageObject& object, int h, int v) {
    loadPictures(trimmed(object.PicID), trimmed(object.PicMove));
    if (m_frame >= m_count) m_frame = 0;
    if (m_count > 0 && !viewport.isNull()) {
        QPainter p(&viewport);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(object.Left - h, object.Top - v), m_strip,
                    QRect(0, m_frame * m_height, m_width, m_height));
    }
    ++m_frame;
    if (m_frame >= m_count) m_frame = 0;
}

}  // namespace tamsel
