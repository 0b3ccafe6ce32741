#pragma once
// Shows the session's page: on each move of the session it runs the page
// change, step by step in the order it must run (changePage), and it is the
// one place that composes the page document onto the canvas and shows the
// canvas in the view (compose, show). The document's objectsChanged and the
// scroll bars' moves come here.
//
// The window makes it first and hands it to its concerns (PagePresenting);
// once they exist it attaches them and the presenter follows the session
// from then on. The chrome's share of a change (the page buttons, the unit's
// caption) goes out as signals.
#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

#include "platform/rasterpicture.h"
#include "viewer/pagepresenting.h"

namespace tamsel {

class ObjectPainter;
class PageAnswers;
class PageCanvas;
class PageControls;
class PageDocument;
struct PageLoadOptions;
class PageEditingPart;
class PageServices;
class PageSession;

// What the presenter works on; each outlives it. The window's controls are
// read when used: the skin's buttons and the HTML view are made after the
// presenter. The concerns made on the presenter come with attach.
struct PagePresenterParts {
    PageSession* session = nullptr;
    PageDocument* document = nullptr;
    PageCanvas* canvas = nullptr;
    PageControls* controls = nullptr;
    PageServices* services = nullptr;
    bool packSeries = false;  // the pack editions' skins
    // The new page's picture onto the view with a transition effect (when the option is on).
    std::function<void()> transition;
};

class PagePresenter : public QObject, public PagePresenting {
    Q_OBJECT
public:
    explicit PagePresenter(PagePresenterParts parts);
    ~PagePresenter() override;

    // The concerns the page change drives, made after the presenter; from
    // here on it runs the change on each move of the session. editing: null
    // when the window only shows pages.
    void attach(PageAnswers& answers, ObjectPainter& painter, PageEditingPart* editing);

    // The page change, after the session moved (its pageChanged).
    void changePage();
    // The page's objects from its files onto the document's list (the
    // answers' key checks around the read).
    void loadObjects();
    // The list emptied, loaded again, composed and shown.
    void reloadObjects() override;
    void recompose() override;
    // The document composed onto the canvas, then shown: the one path.
    void compose();
    // The canvas shown in the view at the scroll bars' offsets.
    void show() override;
    // Only the script lines among indexes shown again from the canvas.
    void showParts(const QVector<int>& indexes);
    // The document written to its files (nothing before the first page).
    void save() override;

signals:
    // The page's objects are in (the chrome's share: history buttons, page buttons).
    void pageLoaded();
    // A move to a tag was shown at its scroll place (the chrome's share: the
    // unit's caption, the title animation).
    void placeShown();

private:
    void leavePage();
    void showPlace();
    PageLoadOptions loadOptions() const;
    void startPicture(const QString& pageName);
    void showHtmlPage(const QString& name, bool pageExists);
    // Where an HTML page shows.
    QRect browserPlace() const;
    void showPicturePage(const QString& name);
    // The notes' first pass drawn over the picture's rows as the worker decodes them.
    void drawNotesAhead();
    void setScrollRanges();
    void refreshShowAnswerButton();
    void scrolled();

    PagePresenterParts m_parts;
    PageAnswers* m_answers = nullptr;
    ObjectPainter* m_painter = nullptr;
    PageEditingPart* m_editing = nullptr;
    // the page change's picture, read at the change's start, decoded when shown
    PictureDecode m_pageDecode;
    bool m_pictureShown = false;  // a page picture was shown: later ones decode on this thread
    bool m_notesAhead = false;    // the page's notes are many: drawn while its picture decodes
    bool m_quietScroll = false;   // the scroll bars are set for a new page: no refresh per bar
};

}  // namespace tamsel
