#pragma once
// Shows the session's page: on each move of the session it runs the page
// change, step by step in the order it must run (changePage), and it is the
// one place that composes the page document onto the canvas and shows the
// canvas in the view (compose, show). The document's objectsChanged and the
// scroll bars' moves come here.
//
// The window makes it once its concerns exist and keeps it for its life; the
// chrome's share of a change (the page buttons, the unit's caption) comes
// back through the parts' hooks.
#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

#include "platform/rasterpicture.h"

namespace tamsel {

struct PageSkin;

class BrowserView;
class ObjectPainter;
class PageAnswers;
class PageCanvas;
class PageDocument;
struct PageLoadOptions;
class PageEditingPart;
class PageServices;
class PageSession;
class PageView;
class PictureButton;
class SkinScrollBar;

// What the presenter works on; each outlives it. The getters are read when
// used: the skin's buttons come after the presenter.
struct PagePresenterParts {
    PageSession* session = nullptr;
    PageDocument* document = nullptr;
    PageCanvas* canvas = nullptr;
    PageView* view = nullptr;
    SkinScrollBar* hScroll = nullptr;
    SkinScrollBar* vScroll = nullptr;
    // The HTML view, made on first use; the view if it was made, else null.
    std::function<BrowserView*()> browser;
    std::function<BrowserView*()> madeBrowser;
    PageAnswers* answers = nullptr;
    PageServices* services = nullptr;
    ObjectPainter* painter = nullptr;
    PageEditingPart* editing = nullptr;  // null: the window only shows pages
    bool packSeries = false;             // the pack editions' skins
    // The window's skin: its controls are built after the presenter, so it is read at each use.
    const PageSkin* skin = nullptr;
    std::function<PictureButton*()> showAnswerButton;
    // Where an HTML page shows.
    std::function<QRect()> browserPlace;
    // The new page's picture onto the view with a transition effect (when the option is on).
    std::function<void()> transition;
};

class PagePresenter : public QObject {
    Q_OBJECT
public:
    explicit PagePresenter(PagePresenterParts parts);
    ~PagePresenter() override;

    // The page change, after the session moved (its pageChanged).
    void changePage();
    // The page's objects from its files onto the document's list (the
    // answers' key checks around the read).
    void loadObjects();
    // The list emptied, loaded again, composed and shown.
    void reloadObjects();
    // The document composed onto the canvas, then shown: the one path.
    void compose();
    // The canvas shown in the view at the scroll bars' offsets.
    void show();
    // Only the script lines among indexes shown again from the canvas.
    void showParts(const QVector<int>& indexes);
    // The document written to its files (nothing before the first page).
    void save();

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
    void showPicturePage(const QString& name);
    void setScrollRanges();
    void refreshShowAnswerButton();
    void scrolled();

    PagePresenterParts m_parts;
    // the page change's picture, read at the change's start, decoded when shown
    PictureDecode m_pageDecode;
    bool m_pictureShown = false;  // a page picture was shown: later ones decode on this thread
    bool m_quietScroll = false;   // the scroll bars are set for a new page: no refresh per bar
};

}  // namespace tamsel
