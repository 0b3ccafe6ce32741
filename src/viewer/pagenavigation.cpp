/*
 * Builds and splits the fixed-width tags that name pages, steps from unit to unit, searches the
 * page index by unit and part, and keeps the list of visited tags. Field widths come from the
 * current course on each call, so a tag has to be split under the same widths it was built with.
 * Searches see only the entries last given to setPagePictureIndex. The history holds plain tags
 * and a position, and does not depend on the index.
 */
#include "viewer/pagenavigation.h"

#include "core/editionconstants.h"

#include <QFile>

#include "core/globals.h"
#include "core/joinedarchive.h"

namespace tamsel {

namespace {

int codeWidth() {
    return course().gEditionCodeWidth;
}
int unitWidth() {
    return course().gUnitLetterWidth + course().gUnitNumberWidth;
}

QString bookLetter() { return GetBookLetter(); }

// Pads but never cuts: 7 at width 2 gives "07", while 123 stays "123".
QString padded(int number, int width) {
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

}  // namespace

QStringList PageNavigation::readPagePictureIndex(const QString& nativeIndexPath) {
    QStringList entries;
    // The cut to 12 comes after the extension is added: an 8-character name keeps all of ".jpg", a
    // 10-character one ends in ".j".
    for (const JoinedIndexEntry& e : ReadJoinedIndex(nativeIndexPath, JoinedRecordForm::Short))
        entries.append((e.Name.trimmed() + QStringLiteral(".jpg")).left(12));
    return entries;
}

PageTagParts PageNavigation::splitTag(const QString& tag) {
    const CourseState& c = course();
    PageTagParts parts;
    // The edition code is skipped by width, not checked. A tag that ends early gives empty or
    // shorter parts, and text after the page number, such as ".jpg", is left out.
    int pos = codeWidth();
    parts.unitCode = tag.mid(pos, unitWidth());
    pos += unitWidth();
    parts.partLetter = tag.mid(pos, c.gPartLetterWidth);
    pos += c.gPartLetterWidth;
    parts.pageNumber = tag.mid(pos, c.gPageNumberWidth);
    return parts;
}

QString PageNavigation::pageName(const QString& unitCode, const QString& partLetter, int pageNumber) {
    return edition().gEditionCode + unitCode + partLetter.trimmed() +
           padded(pageNumber, course().gPageNumberWidth);
}

// The number can go unpadded because it is the last field, so the positions splitTag uses for the
// others do not move.
QString PageNavigation::historyTag(const QString& unitCode, const QString& partLetter, int pageNumber) {
    return edition().gEditionCode + unitCode + partLetter.trimmed() + QString::number(pageNumber);
}

QString PageNavigation::unitStartTag(const QString& unitCode) {
    return edition().gEditionCode + unitCode + QStringLiteral("L01");
}

QString PageNavigation::bookStartUnit() {
    return QStringLiteral("U") + bookLetter().repeated(course().gUnitNumberWidth);
}

bool PageNavigation::isStartUnit(const QString& unitCode) {
    const int w = course().gUnitNumberWidth;
    // At width 0 a one-character code would otherwise match, as both compared strings would be
    // empty.
    if (unitCode.size() != 1 + w || w < 1) return false;
    const QString n = unitCode.mid(1).toUpper();
    for (QChar letter : {QLatin1Char('A'), QLatin1Char('B'), QLatin1Char('C'), QLatin1Char('D')})
        if (n == QString(w, letter)) return true;
    return false;
}

QString PageNavigation::nextUnit(const QString& unitCode) {
    const CourseState& c = course();
    const int w = c.gUnitNumberWidth;
    const QString n = unitCode.mid(c.gUnitLetterWidth, w);
    const QString last = padded(c.gUnitCount, w);
    // Tested before the arithmetic, since letters convert to 0 and would give 1 whatever the first
    // unit is.
    if (n.compare(bookLetter().repeated(w), Qt::CaseInsensitive) == 0) return c.gFirstUnit;
    if (n == last) return last;
    return padded(n.toInt() + 1, w);
}

QString PageNavigation::prevUnit(const QString& unitCode) {
    const CourseState& c = course();
    const int w = c.gUnitNumberWidth;
    const QString n = unitCode.mid(c.gUnitLetterWidth, w);
    if (n.compare(bookLetter().repeated(w), Qt::CaseInsensitive) == 0) return n;
    // Stepping back stops at the first unit and does not return to the start unit, although
    // nextUnit leads out of it.
    if (n == c.gFirstUnit || n.toInt() <= c.gFirstUnit.toInt()) return n;
    return padded(n.toInt() - 1, w);
}

bool PageNavigation::entryMatches(const QString& entry, const QString& unitCode,
                                  const QString& partLetter) const {
    // The edition code takes no part in the match.
    const PageTagParts p = splitTag(entry);
    return p.unitCode.compare(unitCode, Qt::CaseInsensitive) == 0 &&
           p.partLetter.compare(partLetter.trimmed(), Qt::CaseInsensitive) == 0;
}

QVector<int> PageNavigation::openPartsOfUnit(const QString& tag) const {
    const CourseState& c = course();
    const int prefix = codeWidth() + unitWidth();
    // One flag per row of the part table gives each part once, in table order, however many pages
    // it has.
    QVector<bool> withPages(c.gLessonParts.size(), false);
    for (const QString& entry : m_index) {
        if (entry.left(prefix).compare(tag.left(prefix), Qt::CaseInsensitive) != 0) continue;
        const QString letter = entry.mid(prefix, c.gPartLetterWidth).trimmed();
        for (int i = 0; i < c.gLessonParts.size(); ++i)
            if (c.gLessonParts[i].Letter.compare(letter, Qt::CaseInsensitive) == 0) {
                withPages[i] = true;
                break;
            }
    }
    QVector<int> open;
    for (int i = 0; i < withPages.size(); ++i)
        if (withPages[i]) open.append(i);
    return open;
}

QStringList PageNavigation::pagesOfPart(const QString& unitCode, const QString& partLetter) const {
    QStringList pages;
    for (const QString& entry : m_index)
        if (entryMatches(entry, unitCode, partLetter) && !entry.startsWith(QLatin1Char('1')))
            pages.append(entry);
    return pages;
}

int PageNavigation::GetTotalofPageNumbersByLessonLetter(const QString& partLetter,
                                                        const QString& unitCode) const {
    // Counts entries beginning with "1" too, so the total can exceed the size of pagesOfPart.
    int n = 0;
    for (const QString& entry : m_index)
        if (entryMatches(entry, unitCode, partLetter)) ++n;
    return n;
}

QString PageNavigation::GetCaption(const QString& partLetter) {
    for (const LessonPart& p : course().gLessonParts)
        if (p.Letter.compare(partLetter, Qt::CaseInsensitive) == 0) return p.Caption;
    return {};
}

void PageHistory::record(const QString& tag) {
    // With A, B, C and the position on B (1), recording D moves to 2, removes C and appends D.
    ++m_position;
    while (m_tags.size() > m_position) m_tags.removeLast();
    m_tags.append(tag);
    if (m_tags.size() > kMaxEntries) {
        const int dropped = int(m_tags.size()) - kMaxEntries;
        m_tags.remove(0, dropped);
        // Positions shift with the removed entries: at 1,001 tags one goes and 1000 becomes 999,
        // still the newest.
        m_position -= dropped;
    }
}

QString PageHistory::back() {
    if (!canGoBack()) return {};
    // Only the position moves; the tags stay, so forward() can return to them.
    return m_tags[--m_position];
}

QString PageHistory::forward() {
    if (!canGoForward()) return {};
    return m_tags[++m_position];
}

}  // namespace tamsel
