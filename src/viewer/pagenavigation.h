#pragma once
// Unit, part and page names of the open book, and the history of visited pages.
//
// A page tag names a page for navigation: content code, unit code ("U" and the
// zero-padded unit number, or "U" and the book letter repeated for the book's
// start unit), part letter and page number, each at the widths of the current
// book (course() globals); the page name under which the page's files are
// stored is the same with the page number zero-padded. The page index is the
// media archive's index: member names with ".jpg" appended inside their
// 12-character field, in index order. Nothing here touches a widget.
#include <QString>
#include <QStringList>
#include <QVector>

namespace tamsel {

struct PageTagParts {
    QString unitCode;
    QString partLetter;
    QString pageNumber;  // as written in the tag, possibly unpadded
};

class PageNavigation {
public:
    // Reads the 20-byte records of the media archive's index (native path).
    static QStringList readPagePictureIndex(const QString& nativeIndexPath);

    void setPagePictureIndex(const QStringList& entries) { m_index = entries; }
    const QStringList& pagePictureIndex() const { return m_index; }

    static PageTagParts splitTag(const QString& tag);
    // Page name of page number (from 1) of a part in a unit.
    static QString pageName(const QString& unitCode, const QString& partLetter, int pageNumber);
    // The tag recorded in the history: page number without leading zeros.
    static QString historyTag(const QString& unitCode, const QString& partLetter, int pageNumber);
    // Where a move to another unit lands (the unit-number box, the
    // neighbour-unit buttons): its lesson part's first page, written "L01".
    static QString unitStartTag(const QString& unitCode);

    // "U" and the book letter repeated (the book's start unit).
    static QString bookStartUnit();
    static bool isStartUnit(const QString& unitCode);
    // Number part of the unit after / before a unit code ("U01" gives "02");
    // the unit's own at the ends.
    static QString nextUnit(const QString& unitCode);
    static QString prevUnit(const QString& unitCode);

    // Indexes into gLessonParts of the parts with pages in the tag's unit, in
    // the part table's order (the first part of each letter).
    QVector<int> openPartsOfUnit(const QString& tag) const;
    // The index entries that are page buttons of a part in a unit (names
    // beginning with "1" are not).
    QStringList pagesOfPart(const QString& unitCode, const QString& partLetter) const;
    int GetTotalofPageNumbersByLessonLetter(const QString& partLetter, const QString& unitCode) const;

    static QString GetCaption(const QString& partLetter);

private:
    bool entryMatches(const QString& entry, const QString& unitCode, const QString& partLetter) const;
    QStringList m_index;
};

// Visited pages: a new visit cuts the forward entries. The history keeps the
// last kMaxEntries visits; older ones are dropped as new ones come, so a
// window left open for days holds a bounded list.
class PageHistory {
public:
    static constexpr int kMaxEntries = 1000;

    void record(const QString& tag);
    bool canGoBack() const { return m_position > 0; }
    bool canGoForward() const { return m_position >= 0 && m_position < m_tags.size() - 1; }
    // The tag to go to, or empty when there is none (the position stays).
    QString back();
    QString forward();
    int position() const { return m_position; }
    const QStringList& tags() const { return m_tags; }
    void clear() {
        m_tags.clear();
        m_position = -1;
    }

private:
    QStringList m_tags;
    int m_position = -1;
};

}  // namespace tamsel
