// FormMain: what the pointer brings up without a click: the unit navigator's
// help picture and the hover strips of page objects (the page preview is
// PagePreview's).
#include <QLabel>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/skin.h"
#include "platform/picturelibrary.h"
#include "viewer/formmain.h"
#include "viewer/pageview.h"

namespace tamsel {

void FormMain::ButtonUnitnavigator_MouseMove(int) {
    QLabel* picture = m_controls.helpPicture;
    if (!m_controls.helpOnHover() || !picture->isHidden()) return;
    PictureLibrary* library = m_controls.helpLibrary();
    const QImage help = library ? LoadResourcePicture(library, QStringLiteral("HelpUnits")) : QImage();
    if (help.isNull()) return;
    picture->setPixmap(QPixmap::fromImage(help));
    picture->resize(help.size());
    picture->move((width() - help.width()) / 2, (height() - help.height()) / 2);
    picture->raise();
    picture->show();
}

void FormMain::ButtonUnitnavigator_MouseMoveOut() {
    m_controls.helpPicture->hide();
    m_controls.helpPicture->clear();
}

void FormMain::startHoverAnimation(const PageObject& object) {
    CopyObjectRecord(m_currentObject, object);
    m_timerMoveAnimate.start();
}

void FormMain::stopHoverAnimation() {
    m_timerMoveAnimate.stop();
}

void FormMain::TimerMoveAnimate_Timer() {
    m_hoverAnimation.tick(m_controls.view->viewport(), m_currentObject, m_controls.hScroll->Value(),
                          m_controls.vScroll->Value());
    m_controls.view->update();
}

}  // namespace tamsel
