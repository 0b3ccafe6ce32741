#include "viewer/pagesession.h"

#include "core/editionconstants.h"
#include "core/globals.h"

namespace tamsel {

PageSession::PageSession(QObject* parent) : QObject(parent) {}

void PageSession::openUnit(const QString& tag) {
    CourseState& c = course();
    const QVector<int> open = m_navigation.openPartsOfUnit(tag);
    for (int i = 0; i < c.gLessonParts.size(); ++i) c.gLessonParts[i].Hidden = open.contains(i) ? 0 : -1;
    m_openParts.clear();
    for (int i : open) m_openParts.append({i, c.gLessonParts[i].Letter, c.gLessonParts[i].Caption});
    const PageTagParts parts = PageNavigation::splitTag(tag);
    c.gUnitCode = parts.unitCode;
    m_currentPart = std::max(0, openPartOf(parts.partLetter));
    m_pages.clear();
    emit partsChanged();
}

void PageSession::selectPart(int openIndex) {
    CourseState& c = course();
    c.gLessonPart = int16_t(openIndex);
    m_currentPart = openIndex;
    m_pages = m_navigation.pagesOfPart(c.gUnitCode, partLetter());
    emit pagesChanged();
}

void PageSession::selectPage(int pageNumber, bool add2Stack) {
    CourseState& c = course();
    c.gPageNumber = int16_t(pageNumber);
    if (add2Stack) m_history.record(PageNavigation::historyTag(c.gUnitCode, partLetter(), pageNumber + 1));
    emit pageChanged();
}

QString PageSession::unitCode() const {
    return course().gUnitCode;
}

QString PageSession::partLetter() const {
    return m_currentPart >= 0 && m_currentPart < m_openParts.size() ? m_openParts[m_currentPart].letter
                                                                    : QString();
}

int PageSession::pageNumber() const {
    return course().gPageNumber;
}

QString PageSession::currentPageName() const {
    return pageName(course().gPageNumber);
}

QString PageSession::pageName(int pageNumber) const {
    return PageNavigation::pageName(course().gUnitCode, partLetter(), pageNumber + 1);
}

PageSession::PageKind PageSession::pageKind() const {
    const QString letter = partLetter();
    for (const LessonPart& part : course().gLessonParts)
        if (part.Letter.compare(letter, Qt::CaseInsensitive) == 0 && part.Html == 1) return PageKind::Html;
    return PageKind::Picture;
}

int PageSession::openPartOf(const QString& letter) const {
    for (int j = 0; j < m_openParts.size(); ++j)
        if (m_openParts[j].letter.compare(letter, Qt::CaseInsensitive) == 0) return j;
    return -1;
}

bool PageSession::isStartPart(int openIndex) const {
    if (openIndex < 0 || openIndex >= m_openParts.size()) return false;
    const QString caption = PageNavigation::GetCaption(m_openParts[openIndex].letter);
    return !course().gLessonParts.isEmpty() && caption == course().gLessonParts[0].Name;
}

bool PageSession::unitHasPages(const QString& unitCode) const {
    const QString prefix = edition().gEditionCode + unitCode;
    for (const QString& entry : m_navigation.pagePictureIndex())
        if (entry.startsWith(prefix, Qt::CaseInsensitive)) return true;
    return false;
}

QString PageSession::neighbourUnitWithPages(bool forward) const {
    QString unit = course().gUnitCode;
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
