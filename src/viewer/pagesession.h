#pragma once
// Where the learner is in the open book, without a widget: the unit, the
// parts of that unit that have pages (the tabs), the current part, the pages
// of that part (the page buttons), the current page, the history of visited
// pages and the scroll position a move restores, over the page index of the
// media archive. It is the one owner of the place: the page window, its
// answers, audio, canvas and services follow its signals.
//
// A move goes in this order: pageLeaving (the place is still the old one),
// partsChanged when a unit was opened, pagesChanged when a part was selected,
// pageChanging (unit and part in place, the page not yet), pageChanged, and
// placeChanged after a move to a tag.
//
// Invariants: the current part is an index into openParts(), 0 when the unit
// has none; the session alone holds the unit, part and page (the page window
// hands place() to whoever needs it). Nothing here writes the course's
// tables.
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/courseplace.h"
#include "viewer/pagenavigation.h"

namespace tamsel {

class PageSession : public QObject {
    Q_OBJECT
public:
    enum class PageKind { Picture, Html };

    struct OpenPart {
        int partIndex = 0;  // into course().gLessonParts
        QString letter;
        QString caption;
    };

    explicit PageSession(QObject* parent = nullptr);

    PageNavigation& navigation() { return m_navigation; }
    const PageNavigation& navigation() const { return m_navigation; }
    void setPagePictureIndex(const QStringList& entries) { m_navigation.setPagePictureIndex(entries); }

    // Goes to the page a tag names ("J5U01L1"): opens its unit with the part
    // the tag names (the first open part when it names none of them), lists
    // the part's pages and shows the page, recorded in the history when
    // add2Stack; the scroll position (hScroll, vScroll) is restored there.
    void goTo(const QString& tag, int hScroll = 0, int vScroll = 0, bool add2Stack = true);
    // The first page of open part openIndex (a tab), recorded in the history.
    void goToPart(int openIndex);
    // Page pageNumber (from 0) of the current part, recorded in the history when add2Stack.
    void goToPage(int pageNumber, bool add2Stack = true);
    // The page before / after in the history (not recorded again); false when there is none.
    bool goBack();
    bool goForward();
    // The unit buttons: the next (forward) or previous unit with pages; false at the book's end.
    bool goToNeighbourUnit(bool forward);
    // The book's start page (the first part of the start unit).
    void goToBookStart();

    QString unitCode() const { return m_unitCode; }
    int currentPart() const { return m_currentPart; }
    // Unit, part (the open part's index) and page (from 0), as the program asks it.
    CoursePlace place() const;
    QString partLetter() const;
    const QVector<OpenPart>& openParts() const { return m_openParts; }
    // The index entries of the current part's page buttons.
    const QStringList& pages() const { return m_pages; }
    int pageNumber() const { return m_pageNumber; }
    // The stored name of the current page ("J5U01L01").
    QString currentPageName() const;
    // The name of page pageNumber (0-based) of the open part.
    QString pageName(int pageNumber) const;
    PageKind pageKind() const;
    bool hasPage(int pageNumber) const { return pageNumber >= 0 && pageNumber < m_pages.size(); }
    // The scroll position the last move to a tag restores (0, 0 for other moves).
    QPoint scrollToRestore() const { return m_scrollToRestore; }
    // The open part whose letter this is, or -1.
    int openPartOf(const QString& letter) const;
    // Whether the part is the book's start part (its caption is the first part's name).
    bool isStartPart(int openIndex) const;
    // Whether a unit ("U01") has any page in the index.
    bool unitHasPages(const QString& unitCode) const;
    // The unit number ("02") the unit buttons go to from the current unit:
    // the next (forward) or previous unit that has pages, or the current unit's
    // number when there is none before the book's end.
    QString neighbourUnitWithPages(bool forward) const;

    const PageHistory& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }

signals:
    // The page shown is about to be left; the place is still the old one.
    void pageLeaving();
    // The new unit and part are in place, the page not yet. nextPicture: the
    // picture page that comes next ("J5U01L02"), empty when the next page is
    // an HTML page or there is none.
    void pageChanging(const QString& nextPicture);
    void partsChanged();
    void pagesChanged();
    void pageChanged();
    // A move to a tag has shown its page: the unit's caption and the scroll
    // position to restore follow.
    void placeChanged();

private:
    static PageKind kindOf(const QString& partLetter);
    void openUnit(const QString& tag);
    void selectPart(int openIndex);
    void selectPage(int pageNumber, bool add2Stack);

    PageNavigation m_navigation;
    PageHistory m_history;
    QVector<OpenPart> m_openParts;
    QStringList m_pages;
    int m_currentPart = 0;
    QString m_unitCode;
    int m_pageNumber = 0;
    QPoint m_scrollToRestore;
};

}  // namespace tamsel
