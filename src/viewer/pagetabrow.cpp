/*
 * Turns the session's open parts and pages into two rows of option buttons and reports what
 * happens on them by index. The first button of each row comes from the skin and is reused; a
 * render deletes the copies of its row and makes new ones. The setters must therefore have
 * supplied the templates and the gap before a render.
 */
#include "viewer/pagetabrow.h"

#include "controls/picturebutton.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/skin.h"
#include "viewer/pagecontrols.h"
#include "viewer/pagesession.h"

namespace tamsel {

// Goes through the whole group, so an index outside it, such as -1, releases every button. Null
// entries are passed over.
void pressOption(const QVector<PictureButton*>& group, int index) {
    for (int i = 0; i < group.size(); ++i)
        if (group[i]) group[i]->setValue(i == index ? 1 : 0);
}

PageTabRow::PageTabRow(QWidget& window, const PageSession& session, const PageControls& controls)
    : m_window(window), m_session(session), m_controls(controls) {}

// Wires the tab at every call: the same button set twice would emit tabClicked twice for one
// click.
void PageTabRow::setFirstTab(PictureButton* tab) {
    m_tabs = {tab};
    wireTab(tab, 0);
}

void PageTabRow::setFirstPageButton(PictureButton* button) {
    m_pageButtons = {button};
    wirePageButton(button, 0);
}

// The copy starts on top of its template, unwired and hidden; the caller places, wires, captions
// and shows it. A template other than the first tab counts as a page button when the faces are
// looked up.
PictureButton* PageTabRow::copyButton(PictureButton* templ) {
    auto* b = new PictureButton(&m_window);
    b->setRuntimeCopy(true);
    b->setButtonStyle(PictureButton::OptionButton);
    b->setForeColor(Qt::white);
    // a copy takes the template's faces from the library again
    const PageSkinElement* e = m_controls.skin().find(templ == m_tabs.value(0) ? PageControl::CmdTab
                                                                               : PageControl::CmdPageNumber);
    if (e) {
        b->setPicture(LoadResourcePicture(e->up));
        b->setPictureDown(LoadResourcePicture(e->down));
        if (!e->move.isEmpty()) b->setPictureMove(LoadResourcePicture(e->move));
        b->setToolTip(e->tooltip);
    }
    b->move(templ->pos());
    b->setFont(templ->font());
    return b;
}

// The index is fixed here, not looked up at the click. It stays right because copies are removed
// only from the end of the row.
void PageTabRow::wireTab(PictureButton* tab, int index) {
    connect(tab, &PictureButton::Click, this, [this, index] { emit tabClicked(index); });
}

void PageTabRow::wirePageButton(PictureButton* button, int index) {
    connect(button, &PictureButton::Click, this, [this, index] { emit pageButtonClicked(index); });
    connect(button, &PictureButton::MouseMoveEvent, this, [this, index] { emit pageButtonHovered(index); });
}

void PageTabRow::renderTabs() {
    for (PictureButton* b : m_pageButtons) b->setValue(0);
    // The run-time tabs go out of sight now: they are deleted later, and a
    // message box of an empty unit must not show them behind it.
    while (m_tabs.size() > 1) {
        PictureButton* old = m_tabs.takeLast();
        old->hide();
        old->deleteLater();
    }
    if (m_tabs.isEmpty()) return;
    PictureButton* tab0 = m_tabs[0];
    // With no open parts the loop below does not run, and the template stays hidden.
    tab0->hide();
    const QVector<PageSession::OpenPart>& open = m_session.openParts();
    const EditionConstants& ed = edition();
    for (int j = 0; j < open.size(); ++j) {
        PictureButton* tab = j == 0 ? tab0 : copyButton(tab0);
        if (j > 0) {
            PictureButton* before = m_tabs[j - 1];
            tab->move(before->x() + before->width() + m_gap, tab0->y());
            // With 5 tabs to a row, tab 5 stands right under tab 0 and tab 6 under tab 1. There is
            // no third row: tab 10 goes on to the right in the second.
            if (ed.gTabsTwoRows && ed.gTabsPerRow > 0 && j >= ed.gTabsPerRow)
                tab->move(tab0->x() + (j - ed.gTabsPerRow) * (tab0->width() + m_gap), tab0->y() + tab0->height());
            m_tabs.append(tab);
            wireTab(tab, j);
        }
        tab->setCaption(open[j].caption);
        tab->show();
    }
    pressTab(m_session.currentPart());
}

void PageTabRow::renderPageButtons() {
    if (m_pageButtons.isEmpty()) return;
    PictureButton* first = m_pageButtons[0];
    first->hide();
    while (m_pageButtons.size() > 1) {
        PictureButton* old = m_pageButtons.takeLast();
        old->hide();
        old->deleteLater();
    }
    const QStringList& pages = m_session.pages();
    for (int n = 0; n < pages.size(); ++n) {
        PictureButton* b = n == 0 ? first : copyButton(first);
        if (n > 0) {
            PictureButton* before = m_pageButtons[n - 1];
            // With a gap of -2, a button 24 wide at 100 puts the next at 122, overlapping it by
            // two pixels.
            b->move(before->x() + before->width() + m_gap, first->y());
            m_pageButtons.append(b);
            wirePageButton(b, n);
        }
        b->setCaption(QString::number(n + 1));
        b->show();
    }
    pressTab(m_session.currentPart());
}

}  // namespace tamsel
