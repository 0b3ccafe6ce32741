/*
 * Holds the current place in the course (unit, open part, page) and moves it, telling listeners by
 * signals. A move announces pageLeaving while the old place still stands, then runs from the outer
 * level inwards: openUnit(), selectPart(), selectPage(), entering at the level that changes. Each
 * step relies on what the one before it set, and pageChanged comes once the whole place is new.
 * Page numbers count from 0 here and from 1 in tags, page names and the history.
 */
#include "viewer/pagesession.h"

#include <QMetaMethod>

#include "core/editionconstants.h"
#include "core/globals.h"

namespace tamsel {

PageSession::PageSession(QObject* parent) : QObject(parent) {}

void PageSession::goTo(const QString& tag, int hScroll, int vScroll, bool add2Stack) {
    emit pageLeaving();
    // Set before the steps below, so that a listener to their signals already finds the new
    // offsets.
    m_scrollToRestore = QPoint(hScroll, vScroll);
    openUnit(tag);
    selectPart(m_currentPart);
    // A tag for page 3 selects index 2; one without a readable number gives 0 - 1 = -1.
    selectPage(int16_t(PageNavigation::splitTag(tag).pageNumber.toInt() - 1), add2Stack);
    emit placeChanged();
}

void PageSession::goToPart(int openIndex) {
    // Checked before pageLeaving, so a refused move sends no signal.
    if (openIndex < 0 || openIndex >= m_openParts.size()) return;
    emit pageLeaving();
    m_scrollToRestore = {};
    selectPart(openIndex);
    selectPage(0, true);
}

void PageSession::goToPage(int pageNumber, bool add2Stack) {
    emit pageLeaving();
    m_scrollToRestore = {};
    selectPage(pageNumber, add2Stack);
}

bool PageSession::goBack() {
    const QString tag = m_history.back();
    if (tag.isEmpty()) return false;
    // Not recorded: the tag came from the history, and adding it again would make a new entry of a
    // step back.
    goTo(tag, 0, 0, false);
    return true;
}

bool PageSession::goForward() {
    const QString tag = m_history.forward();
    if (tag.isEmpty()) return false;
    goTo(tag, 0, 0, false);
    return true;
}

bool PageSession::goToNeighbourUnit(bool forward) {
    // units without pages are passed over
    const QString unit = QStringLiteral("U") + neighbourUnitWithPages(forward);
    // With no neighbour the current unit's own code comes back, and the session stays where it is
    // without a signal.
    if (unit == m_unitCode) return false;  // nowhere to go
    goTo(PageNavigation::unitStartTag(unit));
    return true;
}

void PageSession::goToBookStart() {
    const CourseState& c = course();
    // Without lesson parts the letter is empty, and openUnit() then falls back to the first open
    // part.
    const QString letter = c.gLessonParts.isEmpty() ? QString() : c.gLessonParts[0].Letter;
    goTo(edition().gEditionCode + PageNavigation::bookStartUnit() + letter + QStringLiteral("1"));
}

// Letters match in either case, and one matching entry marked Html is enough; a letter that is not
// in the table counts as a picture part.
PageSession::PageKind PageSession::kindOf(const QString& partLetter) {
    for (const LessonPart& part : course().gLessonParts)
        if (part.Letter.compare(partLetter, Qt::CaseInsensitive) == 0 && part.Html == 1)
            return PageKind::Html;
    return PageKind::Picture;
}

void PageSession::openUnit(const QString& tag) {
    const CourseState& c = course();
    const QVector<int> open = m_navigation.openPartsOfUnit(tag);
    m_openParts.clear();
    for (int i : open) m_openParts.append({i, c.gLessonParts[i].Letter, c.gLessonParts[i].Caption});
    const PageTagParts parts = PageNavigation::splitTag(tag);
    m_unitCode = parts.unitCode;
    // openPartOf() searches m_openParts, so the list must be filled first. A letter that is not
    // open gives -1, which becomes 0, the first open part.
    m_currentPart = std::max(0, openPartOf(parts.partLetter));
    // Emptied before the signal, so listeners do not see the old unit's pages beside the new
    // unit's parts.
    m_pages.clear();
    emit partsChanged();
}

void PageSession::selectPart(int openIndex) {
    m_currentPart = openIndex;
    // partLetter() reads m_currentPart, which must therefore be set first.
    m_pages = m_navigation.pagesOfPart(m_unitCode, partLetter());
    emit pagesChanged();
}

void PageSession::selectPage(int pageNumber, bool add2Stack) {
    // The next picture's name is made only for someone who listens.
    static const QMetaMethod changing = QMetaMethod::fromSignal(&PageSession::pageChanging);
    // Sent before m_pageNumber changes: a listener still reads the old number, though unit and
    // part may already be new. The name is empty for an HTML part or a page that does not exist.
    if (isSignalConnected(changing))
        emit pageChanging(hasPage(pageNumber) && pageKind() == PageKind::Picture ? pageName(pageNumber)
                                                                                 : QString());
    m_pageNumber = pageNumber;
    // Recorded before pageChanged, so a listener that reads the history finds this page in it;
    // index 0 is stored as page 1.
    if (add2Stack) m_history.record(PageNavigation::historyTag(m_unitCode, partLetter(), pageNumber + 1));
    emit pageChanged();
}

CoursePlace PageSession::place() const {
    return {m_unitCode, int16_t(m_currentPart), int16_t(m_pageNumber)};
}

QString PageSession::partLetter() const {
    // An empty letter stands for no open part; openUnit() leaves m_currentPart at 0 even when the
    // list is empty.
    return m_currentPart >= 0 && m_currentPart < m_openParts.size() ? m_openParts[m_currentPart].letter
                                                                    : QString();
}

QString PageSession::currentPageName() const {
    return pageName(m_pageNumber);
}

QString PageSession::pageName(int pageNumber) const {
    return PageNavigation::pageName(m_unitCode, partLetter(), pageNumber + 1);
}

PageSession::PageKind PageSession::pageKind() const {
    return kindOf(partLetter());
}

int PageSession::openPartOf(const QString& letter) const {
    for (int j = 0; j < m_openParts.size(); ++j)
        if (m_openParts[j].letter.compare(letter, Qt::CaseInsensitive) == 0) return j;
    return -1;
}

bool PageSession::isStartPart(int openIndex) const {
    if (openIndex < 0 || openIndex >= m_openParts.size()) return false;
    const QString caption = PageNavigation::GetCaption(m_openParts[openIndex].letter);
    // The part is recognised by its caption, compared with the first lesson part's name, not by
    // its position among the open parts.
    return !course().gLessonParts.isEmpty() && caption == course().gLessonParts[0].Name;
}

bool PageSession::unitHasPages(const QString& unitCode) const {
    const QString prefix = edition().gEditionCode + unitCode;
    for (const QString& entry : m_navigation.pagePictureIndex())
        if (entry.startsWith(prefix, Qt::CaseInsensitive)) return true;
    return false;
}

// Steps from unit to unit until one has pages, and returns its number without the leading letter.
// From U05 with U06 empty and U07 holding pages, forward gives 07; if U07 is empty too and is the
// last, the step returns the same unit and the answer is 05, the start.
QString PageSession::neighbourUnitWithPages(bool forward) const {
    QString unit = m_unitCode;
    const QString here = unit.mid(course().gUnitLetterWidth);
    // An index without any page of the book's units keeps the plain next and previous steps.
    for (;;) {
        const QString n = forward ? PageNavigation::nextUnit(unit) : PageNavigation::prevUnit(unit);
        const QString code = QStringLiteral("U") + n;
        if (code == unit) return here;  // the book's end
        if (unitHasPages(code) || m_navigation.pagePictureIndex().isEmpty()) return n;
        unit = code;
    }
}

}  // namespace tamsel
