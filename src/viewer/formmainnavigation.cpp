// FormMain: the chrome's navigation (tabs, page buttons, the unit navigator,
// the history buttons, the unit-number box, HTML links) and its share of a
// page change; the session moves and PagePresenter shows the page.
#include <QLabel>
#include <QLineEdit>

#include <utility>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "controls/transitions.h"
#include "core/courseoptions.h"
#include "core/globals.h"
#include "core/editionconstants.h"
#include "core/stringtable.h"
#include "core/editiontraits.h"
#include "platform/browserview.h"
#include "viewer/formmain.h"
#include "viewer/pageanswers.h"
#include "viewer/pageview.h"

#include <QRandomGenerator>

namespace tamsel {

void FormMain::SetCurrentUnitLessonPartAndPage(const QString& tag, int hScrollValue, int vScrollValue,
                                               bool add2Stack) {
    if (m_tabRow.tabs().isEmpty()) return;
    m_session.goTo(tag, hScrollValue, vScrollValue, add2Stack);
}

void FormMain::CmdTab_Click(int index) {
    if (!m_tabRow.tabs().value(index)) return;
    const bool isStartPart = m_session.isStartPart(index);
    if (index == m_session.currentPart() && !isStartPart) {
        m_tabRow.pressTab(index);
        return;
    }
    m_tabRow.pressTab(index);
    if (isStartPart) {
        ButtonUnitnavigator_Click(2);
        return;
    }
    m_session.goToPart(index);
}

void FormMain::CmdPageNumber_Click(int index) {
    m_session.goToPage(index, true);
}

void FormMain::ButtonUnitnavigator_Click(int index) {
    if (index == 0 || index == 2)
        m_session.goToNeighbourUnit(index == 2);
    else if (index == 1)
        m_session.goToBookStart();
}

void FormMain::CmdPrev_Click() {
    m_session.goBack();
    CheckNavigationButton();
}

void FormMain::CmdNext_Click() {
    m_session.goForward();
    CheckNavigationButton();
}

void FormMain::ButtonNavigate_Click(int index) {
    if (index == 0)
        CmdNext_Click();
    else if (index == 1)
        m_session.goToBookStart();
    else if (index == 2)
        CmdPrev_Click();
    if (m_answers) m_answers->commitOpenBox();
}

// The history buttons (the Ravelin skin's): back and forward while the
// history has a page that way, the start unit away from it.
void FormMain::CheckNavigationButton() {
    if (m_controls.navigate.size() < 3) return;
    const PageHistory& h = m_session.history();
    m_controls.navigate[0]->setEnabled(h.canGoForward());
    m_controls.navigate[1]->setEnabled(m_session.unitCode() != PageNavigation::bookStartUnit());
    m_controls.navigate[2]->setEnabled(h.canGoBack());
}

void FormMain::WebBrowser1_BeforeNavigate2(const QString& url) {
    if (url.endsWith(QLatin1String("_Back"))) {
        CmdPrev_Click();
        return;
    }
    if (url.endsWith(QLatin1String("_GO"), Qt::CaseInsensitive)) {
        const int cut = std::max(url.lastIndexOf('/'), url.lastIndexOf('\\'));
        QString tag = url.mid(cut + 1);
        tag.chop(3);
        m_session.goTo(tag);
    }
}

void FormMain::SetCurrentUnitName() {
    // A box never made has never been seen: it is filled when it is made.
    if (QLineEdit* box = m_controls.madeUnitNumber()) box->setText(m_session.unitCode().mid(1));
}

void FormMain::TextUnitNumber_GotFocus() {
    m_controls.unitNumber()->clear();
}

void FormMain::TextUnitNumber_LostFocus() {
    SetCurrentUnitName();
}

void FormMain::TextUnitNumber_KeyPress(int keyAscii) {
    if (keyAscii != 13) return;
    const CourseState& c = course();
    const int first = c.gFirstUnit.toInt();
    int unit = m_controls.unitNumber()->text().trimmed().toInt();  // not a number: 0
    if (unit > c.gUnitCount) unit = c.gUnitCount;
    if (unit < first) unit = first;
    const QString number = QString::number(unit).rightJustified(2, QLatin1Char('0'));
    m_controls.unitNumber()->setText(number);
    m_session.goTo(PageNavigation::unitStartTag(QStringLiteral("U") + number));
}

void FormMain::pageLoaded() {
    CheckNavigationButton();
    m_tabRow.pressPageButton(m_session.pageNumber());
}

void FormMain::showPlace() {
    const CourseState& c = course();
    // unit caption
    if (PageNavigation::isStartUnit(m_session.unitCode())) {
        m_controls.unitCaption->setText(LoadResString(135 + c.gStringBase).isEmpty()
                                            ? QStringLiteral("Unit Page")
                                            : LoadResString(135 + c.gStringBase));
        if (m_windowRow.unitNumberBox) m_controls.unitNumber()->setText(QStringLiteral("0"));
    } else {
        if (newSkinStyle()) SetCurrentUnitName();
        m_controls.unitCaption->setText((LoadResString(146 + c.gStringBase).isEmpty()
                                             ? QStringLiteral("Unit")
                                             : LoadResString(146 + c.gStringBase)) +
                                        QLatin1Char(' ') + m_session.unitCode().right(c.gUnitNumberWidth));
    }
    m_controls.unitCaption->raise();
    // title animation
    m_animationCounter = 0;
    m_timerAnimation.start();
}

void FormMain::TransitionBlt() {
    if (!m_context.options().transitions()) return;
    // The effects show the page's top left corner: the rest of a large page
    // is decoded and drawn when it is scrolled to.
    const QImage& page =
        std::as_const(m_canvas).bufferShowing(QRect(QPoint(0, 0), m_controls.view->viewportSize()));
    if (page.isNull() || !isVisible()) return;
    const int effect = int(28 * QRandomGenerator::global()->generateDouble()) + 1;
    QImage& viewport = m_controls.view->viewport();
    BitBltWithEffect(viewport, 0, 0, viewport.width(), viewport.height(), page, 0, 0, effect,
                     m_transitionDelay, [this] { m_controls.view->showNow(); });
}

}  // namespace tamsel
