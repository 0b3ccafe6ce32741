#pragma once
// Where the learner is in the open book, without a widget: the unit, the
// parts of that unit that have pages (the tabs), the current part, the pages
// of that part (the page buttons), the current page and the history of visited
// pages, over the page index of the media archive. The page window renders its
// tabs and page buttons from here and redraws when the signals say so.
//
// Invariants: the current part is an index into openParts(), 0 when the unit
// has none; the course globals gUnitCode, gLessonPart and gPageNumber and each
// part's Hidden flag always mirror this state (other parts of the program read
// them). The const members never write the course globals.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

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

    // Opens the unit of a page tag: its open parts, and the part the tag names
    // (the first open part when the tag names none of them). Emits partsChanged.
    void openUnit(const QString& tag);
    // Makes an open part current and lists its pages. Emits pagesChanged.
    void selectPart(int openIndex);
    // Makes page pageNumber (from 0) of the current part current, recording it
    // in the history when add2Stack. Emits pageChanged.
    void selectPage(int pageNumber, bool add2Stack);

    QString unitCode() const;
    int currentPart() const { return m_currentPart; }
    QString partLetter() const;
    const QVector<OpenPart>& openParts() const { return m_openParts; }
    // The index entries of the current part's page buttons.
    const QStringList& pages() const { return m_pages; }
    int pageNumber() const;
    // The stored name of the current page ("J5U01L01").
    QString currentPageName() const;
    // The name of page pageNumber (0-based) of the open part.
    QString pageName(int pageNumber) const;
    PageKind pageKind() const;
    bool hasPage(int pageNumber) const { return pageNumber >= 0 && pageNumber < m_pages.size(); }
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
    QString back() { return m_history.back(); }
    QString forward() { return m_history.forward(); }
    void clearHistory() { m_history.clear(); }

signals:
    void partsChanged();
    void pagesChanged();
    void pageChanged();

private:
    PageNavigation m_navigation;
    PageHistory m_history;
    QVector<OpenPart> m_openParts;
    QStringList m_pages;
    int m_currentPart = 0;
};

}  // namespace tamsel
