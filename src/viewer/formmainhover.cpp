// FormMain: what the pointer brings up without a click: the page preview over
// a page button, the unit navigator's help picture and the hover strips of
// page objects.
#include <QLabel>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/options.h"
#include "core/skin.h"
#include "platform/boundedread.h"
#include "platform/logger.h"
#include "platform/rasterpicture.h"
#include "platform/winpath.h"
#include "viewer/formmain.h"
#include "viewer/pageview.h"

namespace tamsel {

bool FormMain::readPagePicture(const QString& pageName, QByteArray* bytes, QString* why) {
    if (edition().gDesignMode) {
        const QString path = ResolveFilePath(pageName + QStringLiteral(".jpg"), true);
        if (path.isEmpty()) {
            *why = QStringLiteral("no such file");
            return false;
        }
        return readRegularFile(winpath::toNative(path), kLargestContentFile, bytes, why);
    }
    // Read from the media archive into memory: a page change writes no
    // temporary file and reads nothing back.
    if (!JoinedArchive::open(JoinedKind::Clip, startup().gJoinedIndexName, startup().gJoinedDataName)
             .read(pageName, bytes, kLargestContentFile)) {
        *why = QStringLiteral("not in the media archive");
        return false;
    }
    return true;
}

QImage FormMain::takePagePicture(const QString& pageName, PictureDecode& decode, bool* found) {
    if (found) *found = false;
    if (!decode.started()) return {};
    QString why;
    const QImage picture = decode.take(&why);
    // A picture that cannot be shown is as missing as one that is not there.
    if (picture.isNull())
        logWarning(QStringLiteral("page picture %1: %2").arg(pageName, why));
    else if (found)
        *found = true;
    return picture;
}

void FormMain::startPagePicture(const QString& pageName, PictureDecode& decode) {
    QByteArray bytes;
    QString why;
    if (readPagePicture(pageName, &bytes, &why)) {
        decode.start(std::move(bytes));
    } else {
        decode.fail(why);  // told when the picture is taken
    }
}

QImage FormMain::loadPagePicture(const QString& pageName, bool* found) {
    PictureDecode decode;
    startPagePicture(pageName, decode);
    return takePagePicture(pageName, decode, found);
}

void FormMain::CmdPageNumber_MouseMove(int index) {
    if (!m_context.options().pagePreview()) return;
    if (index == m_previewedPageButton) return;
    const QImage picture = loadPagePicture(m_session.pageName(index));
    const int canvasWidth = m_pictureMain->width();
    const int width = canvasWidth / 2 * m_context.options().pagePreviewPercent() / 100;
    const int height = canvasWidth > 0 ? picture.height() * width / canvasWidth : 0;
    m_image1->setPixmap(QPixmap::fromImage(picture));
    m_image1->setGeometry(0, 0, width, height);
    // under the button, kept inside the window
    const PictureButton* button = m_cmdPageNumber.value(index);
    QPoint at = button ? QPoint(button->x(), button->y() + button->height() + 2) : m_pictureMain->pos();
    at.setX(std::max(0, std::min(at.x(), this->width() - width)));
    m_pictureFarsi->setGeometry(QRect(at, QSize(width, height)));
    m_pictureFarsi->raise();
    m_pictureFarsi->show();
    m_previewedPageButton = index;
}

void FormMain::SetPictureFarsi() {
    m_pictureFarsi->hide();
    m_previewedPageButton = -1;
    m_image1->clear();
}

bool FormMain::helpOnHover() const {
    // two option buttons: element 1 is "help on"; the pack skins' single toggle is on when down
    if (m_buttonShowHelp.size() > 1) return m_buttonShowHelp[1]->value() == 1;
    return !m_buttonShowHelp.isEmpty() && m_buttonShowHelp[0]->value() == 1;
}

void FormMain::ButtonUnitnavigator_MouseMove(int) {
    if (!helpOnHover() || !m_picture2->isHidden()) return;
    const QImage help =
        m_helpLibrary ? LoadResourcePicture(m_helpLibrary.get(), QStringLiteral("HelpUnits")) : QImage();
    if (help.isNull()) return;
    m_picture2->setPixmap(QPixmap::fromImage(help));
    m_picture2->resize(help.size());
    m_picture2->move((width() - help.width()) / 2, (height() - help.height()) / 2);
    m_picture2->raise();
    m_picture2->show();
}

void FormMain::ButtonUnitnavigator_MouseMoveOut() {
    m_picture2->hide();
    m_picture2->clear();
}

void FormMain::startHoverAnimation(const PageObject& object) {
    CopyObjectRecord(m_currentObject, object);
    m_timerMoveAnimate.start();
}

void FormMain::stopHoverAnimation() {
    m_timerMoveAnimate.stop();
}

void FormMain::TimerMoveAnimate_Timer() {
    m_hoverAnimation.tick(m_pictureMain->viewport(), m_currentObject, m_hScroll1->Value(),
                          m_vScroll1->Value());
    m_pictureMain->update();
}

}  // namespace tamsel
