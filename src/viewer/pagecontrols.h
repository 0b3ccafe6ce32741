#pragma once
// The page window's controls: the fixed ones every window has (the page
// view, the scroll bars, the captions), made with the window, the two that
// most books never show (the HTML view and the unit-number box), made when
// first asked for, and the skinned ones the running edition's skin builds
// (buttons with their library pictures at the skin's places, the scroll
// bars' pictures), made once by build(). The window and its concerns read
// the widgets from here; the help picture library ("Help.dll") is opened on
// first use.
//
// Invariants: every control is a child of the window; a row (the tools, the
// audio buttons, ...) holds its buttons in the skin's order.
#include <QObject>
#include <QRect>
#include <QVector>

#include <memory>

#include "viewer/pageskin.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tamsel {

class BrowserView;
class PageTabRow;
class PageView;
class PictureButton;
class PictureLibrary;
class SkinScrollBar;

class PageControls : public QObject {
    Q_OBJECT
public:
    explicit PageControls(QWidget& window);
    ~PageControls() override;

    // The skin of the running edition and its controls; a second call does nothing.
    void build(PageTabRow& tabs);
    bool built() const { return m_built; }
    const PageSkin& skin() const { return m_skin; }
    // Whether the skin the running edition and book build is the one built
    // (the book's own translate button place aside).
    bool fitsRunningSkin() const;
    // A book's table may move the translate button (and show or hide it with its place).
    void placeTranslateButton();
    // The HTML view, made hidden on first use, in the place among the
    // controls it has had from the start (under the scroll bars and the
    // rest); browserMade tells the window.
    BrowserView* browser();
    // The HTML view if it was made, else null (hiding or printing a view
    // that never showed a page needs none).
    BrowserView* madeBrowser() const { return m_browser; }
    // The unit-number box (shown only by the skins of the pack editions),
    // made hidden on first use, with the window watching its events.
    QLineEdit* unitNumber();
    QLineEdit* madeUnitNumber() const { return m_unitNumber; }

    // The button the skin's element (control, index) made, out of that
    // control's row; null when the skin has none.
    PictureButton* skinButton(const QVector<PictureButton*>& row, PageControl control, int index) const;
    // "Help.dll", opened on first use (null when missing); let go with the window.
    PictureLibrary* helpLibrary();
    void releaseHelpLibrary();
    // The help switch says help shows on hover.
    bool helpOnHover() const;

    QLabel* background = nullptr;
    PageView* view = nullptr;
    SkinScrollBar* vScroll = nullptr;
    SkinScrollBar* hScroll = nullptr;
    SkinScrollBar* audioPosition = nullptr;
    SkinScrollBar* volume = nullptr;
    SkinScrollBar* volume2 = nullptr;  // the horizontal volume bar
    QLabel* unitCaption = nullptr;
    QLabel* title = nullptr;  // the open book's name in the title bar
    QLabel* titleAnimation = nullptr;
    QLabel* showHelpText = nullptr;
    QLabel* helpPicture = nullptr;  // hover help pictures
    QVector<PictureButton*> unitNavigator;
    QVector<PictureButton*> controlButtons;
    QVector<PictureButton*> tools;
    QVector<PictureButton*> audioButtons;
    QVector<PictureButton*> seekButtons;
    QVector<PictureButton*> showHelp;
    QVector<PictureButton*> navigate;  // forward, the book's start unit, back
    PictureButton* print = nullptr;
    PictureButton* translate = nullptr;
    PictureButton* showAnswer = nullptr;

signals:
    void unitNavigatorClicked(int index);
    void unitNavigatorHovered(int index);
    void unitNavigatorLeft();
    void navigateClicked(int index);
    void browserMade(BrowserView* browser);

private:
    PictureButton* makeButton(const PageSkinElement* e);
    void placeElement(const PageSkinElement& e, QWidget* w, QWidget* previous);
    void dressScrollBar(const PageSkinElement& e, SkinScrollBar* bar);

    QWidget& m_window;
    BrowserView* m_browser = nullptr;
    QLineEdit* m_unitNumber = nullptr;
    PageSkin m_skin;
    bool m_built = false;
    std::unique_ptr<PictureLibrary> m_helpLibrary;
    bool m_helpLibraryTried = false;
};

}  // namespace tamsel
