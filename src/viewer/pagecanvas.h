#pragma once
// The page's off-screen buffer (PictureTemp) and its 1:1 copy into the
// visible viewport (PictureMain) at the two scroll offsets.
//
// The buffer is as large as the page picture: the bare picture with every live
// object of the list drawn over it in list order. It is composed once per
// change; repaints and scrolls only copy from it. Short-lived marks (hover,
// audio highlight) go onto the viewport and vanish at the next copy.
//
// A page change composes straight onto the decoded picture; the bare picture
// for later compositions (an edit, an answer) is made again from the page's
// bytes when the first of them comes, so a change decodes and copies its
// picture once. The picture may come with only the rows the view shows
// decoded: the others are decoded with the rest of the composition, when
// the buffer is first wanted beyond what was drawn.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QVector>

#include <functional>

#include "platform/rasterpicture.h"
#include "viewer/deferredwrites.h"
#include "viewer/pageobject.h"

namespace tamsel {

struct ScrollRange {
    int maximum = 0;
    bool enabled = false;
};

// The page at (h, v) onto the view's rectangle (0, 0, view), replacing what is
// there: beyond the page's edge the view shows the page's paper colour (white),
// and a null page shows white.
void paintPageAt(QPainter& painter, const QImage& page, const QSize& view, int h, int v);

// A page smaller than the viewport has nothing to scroll: maximum 0, disabled.
ScrollRange pageScrollRange(int pageExtent, int viewportExtent);

// The vertical value after one wheel message: Distance 1 scrolls up by five
// small changes, every other Distance down; kept within 0..maximum.
int wheelScrollValue(int value, int distance, int smallChange, int maximum);

class PageCanvas {
public:
    // Draws one object into the buffer; the object drawing installs it.
    using ObjectPainter = std::function<void(QImage& buffer, PageObject& object)>;
    // Makes the page's picture again, pixel for pixel (a decode of its bytes).
    using PictureSource = std::function<QImage()>;
    // Makes the page's picture again into the picture given (the buffer's
    // own memory, at the page's size); false when it cannot.
    using PictureInPlace = std::function<bool(QImage& target)>;
    // From this size on (bytes of decoded pixels, a picture of about 8
    // megapixels) the bare picture is not kept beside the composition: a later
    // composition makes it again into the buffer's memory with inPlace, so
    // the page holds one picture's pixels, not two.
    static constexpr qsizetype kBareKeptBelow = qsizetype(32) << 20;

    // A new page. With `again`, the objects are drawn straight onto this
    // picture the first time, and the bare picture is made by `again` when a
    // later composition first needs it. Without it the picture is kept bare
    // and the first composition copies it before drawing on it. With rest
    // (and again), the picture holds only its first rows so far: the others
    // are decoded when the buffer is wanted beyond them; should they not
    // decode, the page is made again whole by `again` and composed again.
    // With inPlace, a large picture (kBareKeptBelow) is made again into the
    // buffer by it rather than beside it by `again`.
    void setPagePicture(QImage picture, PictureSource again = {}, PictureRest rest = {},
                        PictureInPlace inPlace = {});
    // The bare picture (made now if it is still to be made).
    const QImage& pagePicture() const;
    // The whole composition (its rest drawn now if it is still to be drawn).
    const QImage& buffer() const {
        finishComposition();
        return m_buffer;
    }
    // Whoever may draw into the buffer makes the next composition start again
    // from the bare picture.
    QImage& buffer() {
        finishComposition();
        m_bufferIsBare = false;
        return m_buffer;
    }
    // The buffer to show `shown` of: its rest is drawn first only when shown
    // reaches beyond what the composition has drawn so far. The rest, drawn
    // later, goes into the same memory outside what was drawn: a holder of
    // the picture returned keeps seeing `shown` as it was.
    const QImage& bufferShowing(const QRect& shown) const;
    QSize size() const { return m_buffer.size(); }

    void setObjectPainter(ObjectPainter painter) { m_painter = std::move(painter); }
    // Told the buffer before a composition draws its objects and null after
    // the last (the object drawing keeps one painter open between them), with
    // the area the composition draws (empty: all of it) and whether it is the
    // rest of one drawn in two passes (see ObjectPainter::beginComposition).
    // With later, a first pass drawn ahead: what it writes straight into the
    // buffer goes to later (ObjectPainter::beginComposition).
    using CompositionScope =
        std::function<void(QImage* buffer, const QRegion& area, bool rest, DeferredWrites* later)>;
    void setCompositionScope(CompositionScope scope) { m_scope = std::move(scope); }
    void setShowTabOrder(bool on, bool leftDescending = false) {
        m_showTabOrder = on;
        m_tabOrderLeftDescending = leftDescending;
    }

    // Back to the bare picture, then every live object in list order. With
    // `shown` (the part of the page the view shows), only the objects that
    // reach it are drawn now, and the rest of the buffer when it is first
    // wanted (bufferShowing, buffer), from the list as it was.
    void PrintObjects2PictureBox(QVector<PageObject>& objects, const QRect& shown = QRect());
    // The first pass of that composition drawn ahead, before the page's
    // picture is set, onto the picture while another thread decodes it
    // (`picture` over its memory, `rows` its rows as they come): the notes'
    // straight writes are kept and made band by band as the rows arrive.
    // When the picture set next is that memory, the next composition of the
    // same objects (the same list, unchanged) for the same shown part takes
    // that pass as drawn. False, keeping nothing, when the decode ended
    // short or nothing can be drawn ahead (the tab-order numbers shown).
    bool PrintObjectsAhead(const QImage& picture, DeferredWrites::RowsArriving rows,
                           QVector<PageObject>& objects, const QRect& shown);
    // Whether the last composition's first pass was the one drawn ahead.
    bool firstPassDrawnAhead() const { return m_firstPassAhead; }
    // The buffer at (h, v) onto the viewport's origin, clipped by the viewport.
    void BitbltPicture(QImage& viewport, int h, int v) const;
    // Only the rectangles of the script lines among indexes.
    void BitbltPictureSomeParts(QImage& viewport, const QVector<PageObject>& objects,
                                const QVector<int>& indexes, int h, int v) const;
    // The answer boxes' tab-order numbers, white on black, at each box's right edge.
    void ShowTextBoxTabIndex(const QVector<PageObject>& objects);

private:
    // The first pass to compose `first` of the buffer (inTwo: the rest later)
    // drawn over the objects; whether any was drawn.
    bool drawFirstPass(QImage& target, QVector<PageObject>& objects, const QRect& first, bool inTwo,
                       DeferredWrites* later);
    void finishComposition() const;
    // The picture's rows still to decode into target (the buffer, or its
    // memory); false when they would not decode, the buffer then made again
    // whole from the page's bytes (and nothing drawn on it yet).
    bool decodeRestOfPicture(QImage& target) const;
    // A large picture made again into the buffer's own memory (whoever shares
    // it sees the new composition too); false when it is not made there.
    bool remakeBareInPlace();

    mutable QImage m_picture;  // null while m_again is still to make it
    mutable PictureSource m_again;
    PictureInPlace m_againInPlace;
    mutable QImage m_buffer;
    // A composition drawn so far only for the objects that reach m_drawn: its objects as they
    // were, for the rest.
    mutable QVector<PageObject> m_restObjects;
    mutable QRect m_drawn;
    mutable bool m_restToDraw = false;
    // The picture's rows below rowsDone, still to decode into the buffer.
    mutable PictureRest m_pictureRest;
    // Nobody else held the buffer when its first pass was drawn: the rest
    // (and the picture's rows still to decode) may go into its memory
    // whoever shares it since (see bufferShowing).
    bool m_restInPlace = false;
    bool m_bufferIsBare = false;  // nothing drawn on the buffer since the page came
    // A first pass drawn ahead (PrintObjectsAhead): onto which memory, for
    // which objects and shown part.
    struct Ahead {
        const uchar* bits = nullptr;
        QVector<PageObject> objects;  // shared with the list drawn: a change to it detaches it
        QRect shown;
        bool drewAny = false;
    };
    Ahead m_ahead;
    bool m_firstPassAhead = false;
    ObjectPainter m_painter;
    CompositionScope m_scope;
    bool m_showTabOrder = false;
    bool m_tabOrderLeftDescending = false;
};

}  // namespace tamsel
