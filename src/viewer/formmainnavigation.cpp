// FormMain: moving between units, parts and pages, and opening one page.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <utility>

#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "controls/transitions.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "core/editionconstants.h"
#include "core/options.h"
#include "core/stringtable.h"
#include "platform/browserview.h"
#include "platform/logger.h"
#include "platform/rasterpicture.h"
#include "platform/winpath.h"
#include "viewer/formmain.h"
#include "viewer/pageanswers.h"
#include "viewer/pageinteraction.h"
#include "viewer/pageview.h"

#include <QRandomGenerator>

namespace tamsel {

namespace {

// Gives the HTML page the part's background picture: every "<body" (exact
// case) of a line that holds "<body" in any case gets a background attribute.
// The page is rewritten byte for byte otherwise, whatever its code page; lines
// are read up to CR LF, CR or LF and written back ending in LF CR, the text
// ending in CR LF.
bool insertHtmlBackground(const QString& path, const QString& background) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = in.readAll();
    in.close();
    const QByteArray attribute = "<body  background = '" + background.toLocal8Bit() + "' ";
    QByteArray text;
    int start = 0;
    while (start < data.size()) {
        int end = start;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n') ++end;
        QByteArray line = data.mid(start, end - start);
        if (line.toLower().contains("<body")) line.replace("<body", attribute);
        text += line + "\n\r";
        if (end < data.size() && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
        start = end + 1;
    }
    text += "\r\n";
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        logWarning(QStringLiteral("HTML page %1: cannot be rewritten").arg(path));
        return false;
    }
    return true;
}

}  // namespace

PictureButton* FormMain::copyButton(PictureButton* templ) {
    auto* b = new PictureButton(this);
    b->setRuntimeCopy(true);
    b->setButtonStyle(PictureButton::OptionButton);
    b->setForeColor(Qt::white);
    // a copy takes the template's faces from the library again
    const PageSkinElement* e =
        m_skin.find(templ == m_cmdTab.value(0) ? PageControl::CmdTab : PageControl::CmdPageNumber);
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

void FormMain::wireTab(PictureButton* tab, int index) {
    connect(tab, &PictureButton::Click, this, [this, index] { CmdTab_Click(index); });
}

void FormMain::wirePageButton(PictureButton* button, int index) {
    connect(button, &PictureButton::Click, this, [this, index] { CmdPageNumber_Click(index); });
    connect(button, &PictureButton::MouseMoveEvent, this, [this, index] { CmdPageNumber_MouseMove(index); });
}

QString FormMain::currentPageName() const {
    return m_session.currentPageName();
}

void FormMain::renderTabs() {
    for (PictureButton* b : m_cmdPageNumber) b->setValue(0);
    // The run-time tabs go out of sight now: they are deleted later, and a
    // message box of an empty unit must not show them behind it.
    while (m_cmdTab.size() > 1) {
        PictureButton* old = m_cmdTab.takeLast();
        old->hide();
        old->deleteLater();
    }
    if (m_cmdTab.isEmpty()) return;
    PictureButton* tab0 = m_cmdTab[0];
    tab0->hide();
    const QVector<PageSession::OpenPart>& open = m_session.openParts();
    for (int j = 0; j < open.size(); ++j) {
        PictureButton* tab = j == 0 ? tab0 : copyButton(tab0);
        if (j > 0) {
            PictureButton* before = m_cmdTab[j - 1];
            tab->move(before->x() + before->width() + m_tabGap, tab0->y());
            if (edition().gTabsTwoRows && edition().gTabsPerRow > 0 && j >= edition().gTabsPerRow)
                tab->move(tab0->x() + (j - edition().gTabsPerRow) * (tab0->width() + m_tabGap),
                          tab0->y() + tab0->height());
            m_cmdTab.append(tab);
            wireTab(tab, j);
        }
        tab->setCaption(open[j].caption);
        tab->show();
    }
    pressOption(m_cmdTab, m_session.currentPart());
}

void FormMain::renderPageButtons() {
    if (m_cmdPageNumber.isEmpty()) return;
    PictureButton* first = m_cmdPageNumber[0];
    first->hide();
    while (m_cmdPageNumber.size() > 1) {
        PictureButton* old = m_cmdPageNumber.takeLast();
        old->hide();
        old->deleteLater();
    }
    const QStringList& pages = m_session.pages();
    for (int n = 0; n < pages.size(); ++n) {
        PictureButton* b = n == 0 ? first : copyButton(first);
        if (n > 0) {
            PictureButton* before = m_cmdPageNumber[n - 1];
            b->move(before->x() + before->width() + m_tabGap, first->y());
            m_cmdPageNumber.append(b);
            wirePageButton(b, n);
        }
        b->setCaption(QString::number(n + 1));
        b->show();
    }
    pressOption(m_cmdTab, m_session.currentPart());
}

void FormMain::SetCurrentUnitLessonPartAndPage(const QString& tag, int hScrollValue, int vScrollValue,
                                               bool add2Stack) {
    if (m_cmdTab.isEmpty()) return;
    m_session.goTo(tag, hScrollValue, vScrollValue, add2Stack);
}

void FormMain::CmdTab_Click(int index) {
    if (!m_cmdTab.value(index)) return;
    const bool isStartPart = m_session.isStartPart(index);
    if (index == m_session.currentPart() && !isStartPart) {
        pressOption(m_cmdTab, index);
        return;
    }
    pressOption(m_cmdTab, index);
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
    if (m_buttonNavigate.size() < 3) return;
    const PageHistory& h = m_session.history();
    m_buttonNavigate[0]->setEnabled(h.canGoForward());
    m_buttonNavigate[1]->setEnabled(m_session.unitCode() != PageNavigation::bookStartUnit());
    m_buttonNavigate[2]->setEnabled(h.canGoBack());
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
    m_textUnitNumber->setText(m_session.unitCode().mid(1));
}

void FormMain::TextUnitNumber_GotFocus() {
    m_textUnitNumber->clear();
}

void FormMain::TextUnitNumber_LostFocus() {
    SetCurrentUnitName();
}

void FormMain::TextUnitNumber_KeyPress(int keyAscii) {
    if (keyAscii != 13) return;
    const CourseState& c = course();
    const int first = c.gFirstUnit.toInt();
    int unit = m_textUnitNumber->text().trimmed().toInt();  // not a number: 0
    if (unit > c.gUnitCount) unit = c.gUnitCount;
    if (unit < first) unit = first;
    const QString number = QString::number(unit).rightJustified(2, QLatin1Char('0'));
    m_textUnitNumber->setText(number);
    m_session.goTo(edition().gEditionCode + QStringLiteral("U") + number + QStringLiteral("L01"));
}

void FormMain::refreshShowAnswerButton() {
    if (!m_checkCorrectAnswer) return;
    if (edition().gDesignMode) {
        m_checkCorrectAnswer->show();
        return;
    }
    const QString key = currentPageName() + QStringLiteral(".can");
    const JoinedArchive keys = objectArchive();
    bool found = keys.find(key) > 0;
    if (!found && key.size() > 12) found = keys.find(key.left(12)) > 0;
    m_checkCorrectAnswer->setVisible(found);
}

void FormMain::startNextPicture(const QString& nextPicture) {
    // The new page's picture decodes on a worker from here on, while the page
    // being left is put away and the new page's objects load.
    auto startPicture = [&] {
        m_pageDecode = {};
        if (!nextPicture.isEmpty()) startPagePicture(nextPicture, m_pageDecode);
    };
    const QString contentRoot = edition().gContentRoot;
    startPicture();
    // the course CD may have been taken out since the last page: OK only, until
    // it is back; the picture is then read again from wherever the disc is now
    if (LocateCourseMedia(kButtonsOk) != kMediaPresent || edition().gContentRoot != contentRoot)
        startPicture();
}

void FormMain::putPageAway() {
    // Work whose last save failed gets one more try before it leaves the screen.
    m_pageFiles->saveAgainIfUnsaved(m_pageObjects, edition().gDesignMode);
    m_changeObjectArchive =
        JoinedArchive::open(JoinedKind::CodFile, QStringLiteral("index.COX"), QStringLiteral("Joined.COD"));
    m_pageObjects.clear();
    // Show Answer goes off with every page change, but the author keeps it
    // while moving through the answer keys.
    if (!edition().gDesignMode) {
        m_pageLayers = {PFCon, PFVar, PFCav};
        if (m_checkCorrectAnswer) {
            m_checkCorrectAnswer->setIsButtonDown(false);
            m_checkCorrectAnswer->setValue(0);
        }
    }
}

void FormMain::loadCurrentPage() {
    SetObjectProperties();
    // What follows from the objects and the page's name alone is done while
    // the picture decodes.
    CheckNavigationButton();
    pressOption(m_cmdPageNumber, m_session.pageNumber());
}

void FormMain::showCurrentPage() {
    const bool pageExists = m_session.hasPage(m_session.pageNumber());
    const bool htmlPage = m_session.pageKind() == PageSession::PageKind::Html;
    const QString name = m_session.currentPageName();
    refreshShowAnswerButton();
    if (!htmlPage) m_interaction->painter().prepare(m_pageObjects);

    if (htmlPage) {
        const QString out = winpath::toNative(startup().gTempFolder + QStringLiteral("Temp134~2.htm"));
        const QString path =
            pageExists ? ExtractJoinedClip(name, out, startup().gJoinedIndexName, startup().gJoinedDataName)
                       : QString();
        const QString back = winpath::toNative(ResolveFilePath(QStringLiteral("file.jpg"), true));
        // Without a page the view is emptied: it never goes on showing the page before.
        if (path.isEmpty() || !insertHtmlBackground(path, back) || !m_webBrowser1->navigate(path, {back})) {
            logWarning(QStringLiteral("page %1: no HTML page to show").arg(name));
            m_webBrowser1->clearPage();
        }
        m_pictureMainTag.clear();
        if (m_windowRow.traits().packSeries || m_skin.kind == PageSkinKind::Ravelin)
            m_webBrowser1->setGeometry(
                QRect(m_pictureMain->pos(), m_pictureMain->size() + QSize(m_vScroll1->width(), 0)));
        else
            m_webBrowser1->setGeometry(
                QRect(m_pictureMain->pos(), edition().gWideScreen == 1 ? QSize(920, 580) : QSize(699, 432)));
        m_vScroll1->hide();
        m_hScroll1->hide();
        m_pictureMain->hide();
        m_webBrowser1->show();
    } else {
        bool found = false;
        QImage picture = takePagePicture(name, m_pageDecode, &found);
        // The objects are drawn straight onto the decoded picture; a later
        // composition has the bare picture decoded again from the same bytes.
        const QByteArray bytes = m_pageDecode.bytes();
        auto again = [bytes] { return decodeRasterPicture(bytes); };
        if (edition().gDesignMode) {
            m_pictureMainTag = name + QStringLiteral(".jpg");
            if (picture.isNull())
                ShowPlainMessage(QStringLiteral("Error Loading File in FormMain->SetPagebutton"));
        } else {
            m_pictureMainTag = name;
            if (!found) ShowMessage(QStringLiteral("Invalid Path Or File Not Found"), 1);
        }
        m_canvas.setPagePicture(std::move(picture), found ? PageCanvas::PictureSource(again) : nullptr);
        m_pictureMain->show();
        m_vScroll1->show();
        m_hScroll1->show();
        m_webBrowser1->hide();
        TransitionBlt();
    }
    setScrollRanges();
    PrintObjects2PictureBox();
    BitbltPicture();
    m_changeObjectArchive.reset();
}

void FormMain::showPlace() {
    const CourseState& c = course();
    const QPoint scroll = m_session.scrollToRestore();
    if (m_hScroll1->Max() > 0) m_hScroll1->setValue(std::min(scroll.x(), m_hScroll1->Max()));
    if (m_vScroll1->Max() > 0) m_vScroll1->setValue(std::min(scroll.y(), m_vScroll1->Max()));
    // unit caption
    if (PageNavigation::isStartUnit(m_session.unitCode())) {
        m_label1->setText(LoadResString(135 + c.gStringBase).isEmpty() ? QStringLiteral("Unit Page")
                                                                       : LoadResString(135 + c.gStringBase));
        if (m_windowRow.unitNumberBox) m_textUnitNumber->setText(QStringLiteral("0"));
    } else {
        if (edition().gNewSkinStyle == 1) SetCurrentUnitName();
        m_label1->setText((LoadResString(146 + c.gStringBase).isEmpty()
                               ? QStringLiteral("Unit")
                               : LoadResString(146 + c.gStringBase)) +
                          QLatin1Char(' ') + m_session.unitCode().right(c.gUnitNumberWidth));
    }
    m_label1->raise();
    // title animation
    m_animationCounter = 0;
    m_timerAnimation.start();
}

void FormMain::setScrollRanges() {
    // The page change refreshes the view once when it is composed.
    const QScopedValueRollback quiet(m_quietScroll, true);
    const QSize page = m_canvas.size();
    const QSize view = m_pictureMain->size();
    const ScrollRange v = pageScrollRange(page.height(), view.height());
    const ScrollRange h = pageScrollRange(page.width(), view.width());
    m_vScroll1->setMin(0);
    m_hScroll1->setMin(0);
    m_vScroll1->setMax(v.maximum);
    m_hScroll1->setMax(h.maximum);
    m_vScroll1->setEnabled(v.enabled);
    m_hScroll1->setEnabled(h.enabled);
    // the pack skins hide a horizontal bar with nothing to scroll
    if (m_windowRow.traits().packSeries && h.maximum == 0) m_hScroll1->hide();
    m_vScroll1->setValue(0);
    m_hScroll1->setValue(0);
}

void FormMain::TransitionBlt() {
    if (!m_context.options().transitions()) return;
    const QImage& page = std::as_const(m_canvas).buffer();
    if (page.isNull() || !isVisible()) return;
    const int effect = int(28 * QRandomGenerator::global()->generateDouble()) + 1;
    QImage& viewport = m_pictureMain->viewport();
    BitBltWithEffect(viewport, 0, 0, viewport.width(), viewport.height(), page, 0, 0, effect,
                     m_transitionDelay, [this] { m_pictureMain->showNow(); });
}

void FormMain::SetObjectProperties() {
    PageLoadOptions options;
    options.designMode = edition().gDesignMode;
    options.ravelinPack = m_windowRow.traits().packSeries;
    m_answers->answerFilePreCheck();
    const PageLoadResult loaded = m_pageFiles->load(currentPageName(), m_pageLayers, options);
    if (options.designMode) m_contentReadOnly = loaded.contentReadOnly;
    if (m_editing) m_editing->pageLoaded(loaded.contentReadOnly);
    m_pageObjects += loaded.objects;
    m_answers->answerFilePostCheck();
}

void FormMain::SaveObjects2File() {
    if (m_session.currentPart() >= m_cmdTab.size()) return;
    m_pageFiles->save(currentPageName(), m_pageLayers, m_pageObjects, edition().gDesignMode);
}

void FormMain::PrintObjects2PictureBox() {
    m_canvas.PrintObjects2PictureBox(m_pageObjects);
}

void FormMain::BitbltPicture() {
    m_pictureMain->showPage(std::as_const(m_canvas).buffer(), m_hScroll1->Value(), m_vScroll1->Value());
    m_pictureMain->update();
}

void FormMain::BitbltPictureSomeParts(const QVector<int>& objectNumbers) {
    m_canvas.BitbltPictureSomeParts(m_pictureMain->viewport(), m_pageObjects, objectNumbers,
                                    m_hScroll1->Value(), m_vScroll1->Value());
    m_pictureMain->update();
}

void FormMain::MouseWheel1_WheelScroll(int distance) {
    if (!m_vScroll1->isEnabled()) return;
    m_vScroll1->setValue(
        wheelScrollValue(m_vScroll1->Value(), distance, m_vScroll1->SmallChange(), m_vScroll1->Max()));
}

}  // namespace tamsel
