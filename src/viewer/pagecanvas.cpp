#include "viewer/pagecanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "platform/logger.h"
#include "viewer/pagefiles.h"

namespace tamsel {

ScrollRange pageScrollRange(int pageExtent, int viewportExtent) {
    ScrollRange r;
    r.maximum = std::max(0, pageExtent - viewportExtent);
    r.enabled = r.maximum != 0;
    return r;
}

int wheelScrollValue(int value, int distance, int smallChange, int maximum) {
    const int next = value + smallChange * (distance == 1 ? -5 : 5);
    return std::clamp(next, 0, std::max(0, maximum));
}

void paintPageAt(QPainter& p, const QImage& page, const QSize& view, int h, int v) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect whole(QPoint(0, 0), view);
    if (page.isNull()) {
        p.fillRect(whole, Qt::white);
        return;
    }
    p.drawImage(QPoint(0, 0), page, QRect(h, v, view.width(), view.height()));
    const QRect shown(0, 0, page.width() - h, page.height() - v);
    if (shown.width() < view.width())
        p.fillRect(QRect(shown.width(), 0, view.width() - shown.width(), view.height()), Qt::white);
    if (shown.height() < view.height())
        p.fillRect(QRect(0, shown.height(), view.width(), view.height() - shown.height()), Qt::white);
}

void PageCanvas::setPagePicture(QImage picture, PictureSource again, PictureRest rest,
                                PictureInPlace inPlace) {
    m_restToDraw = false;
    m_restObjects.clear();
    m_pictureRest = {};
    m_drawn = QRect();  // nothing shown of it yet: the rows still to decode come first
    m_restInPlace = false;
    m_buffer = std::move(picture).convertToFormat(QImage::Format_RGB32);
    // The first pass drawn ahead onto this very memory: the buffer holds the
    // notes already, and its bare picture is made again when wanted.
    const bool drawnAhead = m_ahead.bits && m_ahead.bits == m_buffer.constBits() && again && !rest;
    if (!drawnAhead) m_ahead = {};
    m_bufferIsBare = !drawnAhead;
    if (again && !m_buffer.isNull()) {
        m_picture = QImage();
        m_again = std::move(again);
        m_againInPlace = std::move(inPlace);
        m_pictureRest = std::move(rest);
    } else {
        m_againInPlace = {};
        if (rest && !m_buffer.isNull() && !rest.decode(&m_buffer))
            logWarning(QStringLiteral("the page's picture did not decode to its end"));
        m_picture = m_buffer;  // shared: copied when the buffer is first drawn on
        m_again = {};
    }
}

const QImage& PageCanvas::pagePicture() const {
    if (!m_again) return m_picture;
    if (m_bufferIsBare) {
        decodeRestOfPicture(m_buffer);
        m_again = {};
        m_picture = m_buffer;  // nothing drawn yet: the buffer is the bare picture
        return m_picture;
    }
    const PictureSource again = std::exchange(m_again, {});
    m_picture = again().convertToFormat(QImage::Format_RGB32);
    if (m_picture.size() != m_buffer.size()) {
        // The bytes gave a picture once; should they not again, the page keeps
        // what it shows rather than losing its picture.
        logWarning(QStringLiteral("the page's picture could not be made again"));
        m_picture = m_buffer.copy();
    }
    return m_picture;
}

bool PageCanvas::decodeRestOfPicture(QImage& target) const {
    if (!m_pictureRest) return true;
    const PictureRest rest = std::exchange(m_pictureRest, {});
    if (rest.decode(&target)) return true;
    // The bytes decode otherwise than their first rows promised (a picture cut
    // short, say): the page is made again whole, as a page change without the
    // early rows would have made it.
    logWarning(QStringLiteral("the page's picture did not decode to its end; it is read again whole"));
    QImage whole = m_again ? m_again().convertToFormat(QImage::Format_RGB32) : m_picture;
    if (whole.size() == m_buffer.size()) {
        m_buffer = std::move(whole);
    } else {
        m_buffer = m_buffer.copy();
        QPainter p(&m_buffer);
        p.fillRect(QRect(0, rest.rowsDone, m_buffer.width(), m_buffer.height() - rest.rowsDone), Qt::white);
    }
    return false;
}

bool PageCanvas::remakeBareInPlace() {
    if (!m_againInPlace || !m_again || !m_picture.isNull() || m_buffer.sizeInBytes() < kBareKeptBelow)
        return false;
    // Written through a picture over the buffer's pixels: the view may still
    // share the buffer, and a write through the buffer itself would copy it.
    QImage target(const_cast<uchar*>(std::as_const(m_buffer).constBits()), m_buffer.width(),
                  m_buffer.height(), m_buffer.bytesPerLine(), m_buffer.format());
    if (m_againInPlace(target)) return true;
    logWarning(QStringLiteral("the page's picture could not be made again in place"));
    return false;
}

bool PageCanvas::drawFirstPass(QImage& target, QVector<PageObject>& objects, const QRect& first, bool inTwo,
                               DeferredWrites* later) {
    bool drewAny = false;
    if (m_scope) m_scope(&target, inTwo ? QRegion(first) : QRegion(), false, later);
    for (PageObject& o : objects) {
        if (o.isDeleted()) continue;
        if (m_painter) m_painter(target, o);
        drewAny = true;
    }
    if (m_scope) m_scope(nullptr, QRegion(), false, nullptr);
    return drewAny;
}

bool PageCanvas::PrintObjectsAhead(const QImage& picture, DeferredWrites::RowsArriving rows,
                                   QVector<PageObject>& objects, const QRect& shown) {
    m_ahead = {};
    // As PrintObjects2PictureBox would draw its first pass (the tab-order
    // numbers go over the whole composition at once).
    const QRect first = shown.intersected(picture.rect());
    if (!m_scope || !m_painter || m_showTabOrder || first.isEmpty()) return false;
    // A picture of its own over the memory: one sharing the caller's would be copied when drawn on.
    QImage target(const_cast<uchar*>(picture.constBits()), picture.width(), picture.height(),
                  picture.bytesPerLine(), picture.format());
    DeferredWrites later(target, std::move(rows));
    const bool drewAny = drawFirstPass(target, objects, first, first != target.rect(), &later);
    if (!later.writeKept()) return false;
    m_ahead = {target.constBits(), objects, shown, drewAny};
    return true;
}

void PageCanvas::PrintObjects2PictureBox(QVector<PageObject>& objects, const QRect& shown) {
    // The first pass drawn ahead onto this buffer, for these objects as they
    // still are and this shown part.
    const Ahead ahead = std::exchange(m_ahead, {});
    const bool drawnAhead = ahead.bits && ahead.bits == m_buffer.constBits() && !m_pictureRest &&
                            std::as_const(objects).constData() == ahead.objects.constData() &&
                            objects.size() == ahead.objects.size() && shown == ahead.shown;
    m_firstPassAhead = drawnAhead;
    m_restToDraw = false;
    m_restObjects.clear();
    if (!drawnAhead && !m_bufferIsBare) {
        m_pictureRest = {};  // the buffer starts again from the whole bare picture
        if (!remakeBareInPlace()) m_buffer = pagePicture();
    }
    m_bufferIsBare = false;
    if (m_buffer.isNull()) return;
    // The tab-order numbers go over the whole composition: drawn at once then.
    const QRect first = shown.intersected(m_buffer.rect());
    const bool inTwo = m_scope && !m_showTabOrder && !first.isEmpty() && first != m_buffer.rect();
    // The picture's rows are all there before anything is drawn beyond them.
    if (m_pictureRest && (!inTwo || first.bottom() >= m_pictureRest.rowsDone)) decodeRestOfPicture(m_buffer);
    const bool drewAny = drawnAhead ? ahead.drewAny : drawFirstPass(m_buffer, objects, first, inTwo, nullptr);
    if (inTwo && (drewAny || m_pictureRest)) {
        m_drawn = first;
        if (drewAny) {
            m_restObjects = objects;  // shared until either side changes
            m_restToDraw = true;
        }
        m_restInPlace = m_buffer.isDetached();
    }
    // The numbers go over everything drawn, so drawing them once after the last
    // object leaves the same buffer as drawing them again after each one.
    if (m_showTabOrder && drewAny) ShowTextBoxTabIndex(objects);
}

void PageCanvas::finishComposition() const {
    if (!m_restToDraw && !m_pictureRest) return;
    const bool objectsLeft = std::exchange(m_restToDraw, false);
    QVector<PageObject> objects = std::exchange(m_restObjects, {});
    // Whoever was given the buffer since the first pass (the view, through
    // bufferShowing) shows only the part drawn then, which the rest leaves as
    // it is: the rest is drawn into the buffer's own memory, not into the copy
    // a painter on a shared picture would make first (a whole page's pixels).
    // The picture's rows still to decode lie outside that part too.
    QImage inPlace;
    if (m_restInPlace)
        inPlace = QImage(const_cast<uchar*>(std::as_const(m_buffer).constBits()), m_buffer.width(),
                         m_buffer.height(), m_buffer.bytesPerLine(), m_buffer.format());
    QImage& target = m_restInPlace ? inPlace : m_buffer;
    if (!decodeRestOfPicture(target)) {
        // A new picture: every object over all of it.
        if (!objectsLeft) return;
        m_scope(&m_buffer, QRegion(), true, nullptr);
        for (PageObject& o : objects)
            if (!o.isDeleted() && m_painter) m_painter(m_buffer, o);
        m_scope(nullptr, QRegion(), false, nullptr);
        return;
    }
    if (!objectsLeft) return;
    const QRegion rest = QRegion(m_buffer.rect()) - m_drawn;
    m_scope(&target, rest, true, nullptr);
    for (PageObject& o : objects)
        if (!o.isDeleted() && m_painter) m_painter(target, o);
    m_scope(nullptr, QRegion(), false, nullptr);
}

const QImage& PageCanvas::bufferShowing(const QRect& shown) const {
    // Shown needs the picture's rows down to its bottom, and the objects drawn
    // over it when they are still to be drawn.
    const QRect wanted = shown.intersected(m_buffer.rect());
    const bool rowsThere = !m_pictureRest || wanted.bottom() < m_pictureRest.rowsDone;
    const bool drawnThere = !m_restToDraw || m_drawn.contains(wanted);
    if (!rowsThere || !drawnThere) finishComposition();
    return m_buffer;
}

void PageCanvas::BitbltPicture(QImage& viewport, int h, int v) const {
    if (viewport.isNull()) return;
    finishComposition();
    QPainter p(&viewport);
    paintPageAt(p, m_buffer, viewport.size(), h, v);
}

void PageCanvas::BitbltPictureSomeParts(QImage& viewport, const QVector<PageObject>& objects,
                                        const QVector<int>& indexes, int h, int v) const {
    finishComposition();
    QPainter p(&viewport);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i : indexes) {
        if (i < 0 || i >= objects.size() || !objects[i].isScriptLine()) continue;
        const PageObject& o = objects[i];
        const QRect block(o.Left, o.Top, o.Right - o.Left, o.bottom - o.Top);
        p.drawImage(block.topLeft() - QPoint(h, v), m_buffer, block);
    }
}

void PageCanvas::ShowTextBoxTabIndex(const QVector<PageObject>& objects) {
    const QVector<int> order = textBoxTabOrder(objects, m_tabOrderLeftDescending);
    if (order.isEmpty() || m_buffer.isNull()) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);  // 14 points at 96 DPI
    QPainter p(&m_buffer);
    p.setPen(Qt::white);
    for (int n = 0; n < order.size(); ++n) {
        const PageObject& box = objects[order[n]];
        if (font.bold() != (box.Font.FontBold != 0)) font.setBold(box.Font.FontBold != 0);
        p.setFont(font);
        const QString label = QString::number(n + 1);
        // White on a black label sized to the number, cut to the box's own size
        // (a box without width or height shows nothing).
        const QRect textRect = p.fontMetrics().boundingRect(label).adjusted(-1, 0, 1, 0);
        const QRect labelRect(QPoint(box.Right, box.Top), textRect.size());
        const QSize boxSize(box.Right - box.Left, box.bottom - box.Top);
        const QRect shown(labelRect.topLeft(), boxSize.boundedTo(labelRect.size()));
        if (shown.isEmpty()) continue;
        p.setClipRect(shown);
        p.fillRect(shown, Qt::black);
        p.drawText(labelRect, Qt::AlignCenter, label);
    }
}

}  // namespace tamsel
