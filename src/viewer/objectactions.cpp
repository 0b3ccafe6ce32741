/*
 * Carries out a press on a page object. RunObjectAction checks the index and the author's delete
 * gesture, then chooses by type between the host, the popups and a new page, and tells the
 * dispatcher through its outcome how to go on. MouseDown paints the pressed picture into the
 * viewport and is used for several types on the way. openMessagePicture is shared with the hover
 * code, which calls it for Message objects.
 */
#include "viewer/objectactions.h"

#include "platform/logger.h"
#include "viewer/objectpainter.h"
#include "viewer/pagefiles.h"
#include "viewer/pagehost.h"
#include "viewer/pagepopups.h"

namespace tamsel {

namespace {

// MouseDown relies on this test, so it can be called for an object without a pressed picture and
// then does nothing.
bool hasPressedPicture(const PageObject& o) {
    return isIconObject(o.Type) && !isBlankField(o.PicDown);
}

}  // namespace

ObjectActions::ObjectActions(PageHost& host, ObjectPainter& painter, PagePopups& popups,
                             MessagePictureLoader loader)
    : m_host(host), m_painter(painter), m_popups(popups), m_loadPicture(std::move(loader)) {}

void ObjectActions::MouseDown(int object) {
    const QVector<PageObject>& list = m_host.objects();
    if (object < 0 || object >= list.size() || !hasPressedPicture(list[object])) return;
    // The painter draws what PicID names, so PicDown is put there on a copy and the stored object
    // keeps its normal picture.
    PageObject copy = list[object];
    copy.PicID = copy.PicDown;
    m_painter.drawOnViewport(copy, m_host.viewport(), scrollH(m_host), scrollV(m_host));
    m_host.viewportChanged();
}

// A missing loader and a picture that is not found both end as a null image: a warning is logged
// and no popup opens.
void ObjectActions::openMessagePicture(const PageObject& object) {
    const QImage picture =
        m_loadPicture ? m_loadPicture(object.Text, m_painter.context().designMode) : QImage();
    if (picture.isNull()) {
        logWarning(QStringLiteral("message picture \"%1\" not found").arg(fieldText(object.Text)));
        return;
    }
    m_popups.showPicture(picture);
}

ActionOutcome ObjectActions::RunObjectAction(int i, int x, int y, int shift, bool& flagMediaPlayer) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    const QVector<PageObject>& list = m_host.objects();
    if (i < 0 || i >= list.size()) return {};
    const DrawingContext c = m_painter.context();
    const ActionOutcome common{0, true};
    // 6 is Ctrl and Alt together (2 + 4). The test comes before the choice by type, so it works
    // for every object, and returns at once because the index is no longer valid after the
    // removal.
    if (c.designMode && shift == 6) {  // the author's delete gesture
        m_host.removeObject(i);
        return {2, false};
    }
    // An exact comparison: Ctrl together with Shift (3) does not count as Ctrl.
    const bool ctrl = shift == 2;
    // Copied: opening a page below replaces the list.
    const PageObject o = list[i];
    switch (o.Type) {
        case OTMessage:
            MouseDown(i);
            if (ctrl) return common;
            openMessagePicture(o);
            return {2, false};
        case OTMessageText:
            MouseDown(i);
            if (ctrl) return common;
            m_popups.toggleText(fieldText(o.Text), c.windowRow.traits().persianText);
            return {2, false};
        case OTHyperlink:
        case OTHyperlinkIcon:
            if (ctrl) return common;
            if (!isBlankField(o.Text)) {
                // The pressed picture must be drawn before openPage, while the index still belongs
                // to this page's list.
                MouseDown(i);
                m_host.stopHoverStrip();  // the strip belongs to this page
                m_host.openPage(fieldText(o.Text), o.Point.X, o.Point.Y);
            }
            return common;
        case OTSound:
        case OTSoundHyperlink: {
            // On 2 the press ends without a pressed picture; on the other results the picture is
            // drawn before the outcome is passed on.
            const int16_t r = m_host.playSoundObject(i, shift, flagMediaPlayer);
            if (r == 2) return {2, false};
            MouseDown(i);
            if (r == 1) return {1, false};
            return common;
        }
        case OTMemo:
            MouseDown(i);
            return common;
        case OTRecord:
            m_host.playRecording(o);
            MouseDown(i);
            return common;
        case OTMovie:
            if (ctrl) return common;
            m_host.openMovie(o);
            return {2, false};
        case OTRolePlay:
            if (ctrl) return common;
            m_host.startRolePlay(i);
            return {2, false};
        case OTTextbox:
            // While answers are shown the box stays closed for a learner, and for an author
            // holding Ctrl. An author without Ctrl can still open it.
            if (!((ctrl || !c.designMode) && m_host.showAnswerDown())) m_host.openAnswerBox(i);
            return common;
        case OTCheckBox:
            // In author mode a plain press leaves the tick alone and Shift is needed to change it,
            // also while answers are shown. A learner needs no Shift but cannot tick while answers
            // are shown.
            if (!c.designMode || shift == 1) {
                if (!(!c.designMode && m_host.showAnswerDown())) m_host.tickCheckBox(i);
            }
            return common;
        default:
            return common;
    }
}

}  // namespace tamsel
