#pragma once
// The page's off-screen buffer (PictureTemp) and its 1:1 copy into the
// visible viewport (PictureMain) at the two scroll offsets.
//
// The buffer is as large as the page picture: the bare picture with every live
// object of the list drawn over it in list order. It is composed once per
// change; repaints and scrolls only copy from it. Short-lived marks (hover,
// audio highlight) go onto the viewport and vanish at the next copy.
#include <QImage>
#include <QSize>
#include <QVector>

#include <functional>

#include "viewer/pageobject.h"

namespace tamsel {

struct ScrollRange {
    int maximum = 0;
    bool enabled = false;
};

// A page smaller than the viewport has nothing to scroll: maximum 0, disabled.
ScrollRange pageScrollRange(int pageExtent, int viewportExtent);

// The vertical value after one wheel message: Distance 1 scrolls up by five
// small changes, every other Distance down; kept within 0..maximum.
int wheelScrollValue(int value, int distance, int smallChange, int maximum);

class PageCanvas {
public:
    // Draws one object into the buffer; the object drawing installs it.
    using ObjectPainter = std::function<void(QImage& buffer, PageObject& object)>;

    // A new page. The objects are drawn straight onto this picture the first
    // time; bareCopy, when given, holds the same pixels (made by the decode
    // beside the picture) and is kept bare for later compositions, so the
    // page change itself copies no picture. Without it the first composition
    // copies the picture before drawing on it.
    void setPagePicture(QImage picture, QImage bareCopy = {});
    // The bare picture.
    const QImage& pagePicture() const { return m_picture; }
    const QImage& buffer() const { return m_buffer; }
    // Whoever may draw into the buffer makes the next composition start again
    // from the bare picture.
    QImage& buffer() {
        m_bufferIsBare = false;
        return m_buffer;
    }
    QSize size() const { return m_buffer.size(); }

    void setObjectPainter(ObjectPainter painter) { m_painter = std::move(painter); }
    void setShowTabOrder(bool on, bool leftDescending = false) {
        m_showTabOrder = on;
        m_tabOrderLeftDescending = leftDescending;
    }

    // Back to the bare picture, then every live object in list order.
    void PrintObjects2PictureBox(QVector<PageObject>& objects);
    // The buffer at (h, v) onto the viewport's origin, clipped by the viewport.
    void BitbltPicture(QImage& viewport, int h, int v) const;
    // Only the rectangles of the script lines among indexes.
    void BitbltPictureSomeParts(QImage& viewport, const QVector<PageObject>& objects,
                                const QVector<int>& indexes, int h, int v) const;
    // The answer boxes' tab-order numbers, white on black, at each box's right edge.
    void ShowTextBoxTabIndex(const QVector<PageObject>& objects);

private:
    QImage m_picture;
    QImage m_buffer;
    bool m_bufferIsBare = false;  // nothing drawn on the buffer since the page came
    ObjectPainter m_painter;
    bool m_showTabOrder = false;
    bool m_tabOrderLeftDescending = false;
};

}  // namespace tamsel
