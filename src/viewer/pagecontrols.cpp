/*
 * Makes the page window's widgets and dresses and places them from the chosen skin. The
 * constructor makes the widgets every skin shares; build() then runs once through the skin's
 * elements, making buttons, dressing scroll bars and placing each widget, often relative to the
 * one before. The HTML view, the unit number box and the help picture library are made only when
 * first asked for. The skin used is kept in m_skin, and the later methods compare it with a
 * freshly built one or use its element order to find a button.
 */
#include "viewer/pagecontrols.h"

#include <QLabel>
#include <QLineEdit>
#include <QTransform>

#include <algorithm>

#include "controls/backdroplabel.h"
#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/contentpaths.h"
#include "core/skin.h"
#include "platform/browserview.h"
#include "platform/logger.h"
#include "platform/picturelibrary.h"
#include "viewer/pagetabrow.h"
#include "viewer/pageview.h"

namespace tamsel {

namespace {

// The page window's own places, which no skin moves in edition 21.
struct DesignPlaces {
    // For pictureMain the size counts even where a skin moves the canvas; only its corner is then
    // replaced. The two points are where the first tab and the first page button stand before the
    // skin has its say.
    QRect pictureMain;
    QPoint firstTab;
    QPoint firstPageButton;
    QRect unitCaption;
};

// One set for skins 1024 wide and one for those 800 wide. The canvas leaves room at its right in
// both: 37 + 908 = 945 and 22 + 699 = 721.
DesignPlaces designPlaces(bool wide) {
    if (wide) return {{37, 104, 908, 562}, {37, 44}, {37, 76}, {300, 24, 424, 20}};
    return {{22, 104, 699, 412}, {22, 44}, {22, 76}, {200, 24, 400, 20}};
}

// White text straight on the skin: a label fills no background of its own.
// (Through the palette: a style sheet would set up the style sheet machinery
// for the window's first paint.)
void whiteOnSkin(QLabel* label) {
    QPalette pal = label->palette();
    // A palette holds a colour for each group. With Active alone set, the text would change colour
    // when the window loses the focus or the label is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->setAutoFillBackground(false);
}

}  // namespace

// Siblings stack in the order they are made, later ones on top, so the background has to come
// first to lie beneath the rest. Places and pictures mostly wait for build().
PageControls::PageControls(QWidget& window) : m_window(window) {
    background = new BackdropLabel(&window);
    background->setObjectName("PictureBackground");
    // A move over the skin reaches the window (which hides the page preview):
    // a child without tracking would swallow it.
    background->setMouseTracking(true);
    view = new PageView(&window);
    view->setObjectName("PictureMain");
    // It paints each of its pixels from its viewport: the skin below it is
    // not drawn first.
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    vScroll = new SkinScrollBar(Qt::Vertical, &window);
    vScroll->setObjectName("VScroll1");
    vScroll->setSmallChange(10);
    vScroll->setHideThumbWhenDisabled(true);
    hScroll = new SkinScrollBar(Qt::Horizontal, &window);
    hScroll->setObjectName("HScroll1");
    hScroll->setHideThumbWhenDisabled(true);
    audioPosition = new SkinScrollBar(Qt::Horizontal, &window);
    audioPosition->setObjectName("HScrollAudio");
    volume = new SkinScrollBar(Qt::Vertical, &window);
    volume->setObjectName("Volume");
    volume2 = new SkinScrollBar(Qt::Horizontal, &window);
    volume2->setObjectName("Volume2");
    // Stays hidden unless the skin has a Volume2 element, whose dressing in build() decides its
    // visibility.
    volume2->hide();
    unitCaption = new QLabel(&window);
    unitCaption->setObjectName("Label1");
    unitCaption->setAlignment(Qt::AlignCenter);
    unitCaption->setMouseTracking(true);
    whiteOnSkin(unitCaption);
    title = new QLabel(&window);
    title->setObjectName("LabelTitle");
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    whiteOnSkin(title);
    title->setGeometry(180, 0, 400, 24);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    // Presses and moves over the title go to whatever lies under it, as if the label were not
    // there.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleAnimation = new QLabel(&window);
    titleAnimation->setObjectName("PictureAnimation");
    titleAnimation->hide();
    showHelpText = new QLabel(&window);
    showHelpText->setObjectName("imageShowHelpText");
    showHelpText->setMouseTracking(true);
    helpPicture = new QLabel(&window);
    helpPicture->setObjectName("Picture2");
    helpPicture->move(818, 354);
    helpPicture->hide();
}

// The widgets are children of the window, which deletes them; nothing is deleted by hand here.
PageControls::~PageControls() = default;

// Makes the HTML view on the first call and returns the same one afterwards. A child made this
// late would lie on top of its siblings, hence the explicit stacking. browserMade is sent once,
// after m_browser is set, so a slot that calls browser() gets this view and does not make a
// second.
BrowserView* PageControls::browser() {
    if (m_browser) return m_browser;
    m_browser = new BrowserView(&m_window);
    m_browser->setObjectName("WebBrowser1");
    m_browser->hide();
    // Made with the window, it would lie right under the vertical scroll bar.
    m_browser->stackUnder(vScroll);
    emit browserMade(m_browser);
    return m_browser;
}

// Made on first use like browser(), and hidden: the caller has to place and show it. It takes at
// most three characters.
QLineEdit* PageControls::unitNumber() {
    if (m_unitNumber) return m_unitNumber;
    m_unitNumber = new QLineEdit(&m_window);
    m_unitNumber->setObjectName("TextUnitNumber");
    m_unitNumber->setAlignment(Qt::AlignCenter);
    m_unitNumber->setMaxLength(3);
    m_unitNumber->setFrame(false);
    m_unitNumber->hide();
    // Made with the window, it would lie right under the help picture.
    m_unitNumber->stackUnder(helpPicture);
    // The window sees the box's events before the box does.
    m_unitNumber->installEventFilter(&m_window);
    return m_unitNumber;
}

// Returns null when the library is not found or does not open. The failure is remembered, so the
// search and the log line happen once and not for every picture asked for.
PictureLibrary* PageControls::helpLibrary() {
    if (!m_helpLibrary && !m_helpLibraryTried) {
        m_helpLibraryTried = true;
        const QString path = ResolveFilePath(QStringLiteral("Help.dll"), false);
        if (!path.isEmpty()) m_helpLibrary = OpenPictureLibrary(path);
        if (!m_helpLibrary) logInfo(QStringLiteral("page window: no help picture library"));
    }
    return m_helpLibrary.get();
}

// Pointers got from helpLibrary() must not be used after this. The "tried" flag stays set, so
// later calls return null and do not open the file again.
void PageControls::releaseHelpLibrary() {
    m_helpLibrary.reset();
}

// Reads the buttons' present state, not the stored option; a skin without a help button answers
// no.
bool PageControls::helpOnHover() const {
    // two option buttons: element 1 is "help on"; the pack skins' single toggle is on when down
    if (showHelp.size() > 1) return showHelp[1]->value() == 1;
    return !showHelp.isEmpty() && showHelp[0]->value() == 1;
}

PictureButton* PageControls::makeButton(const PageSkinElement* e) {
    auto* b = new PictureButton(&m_window);
    if (!e) return b;
    b->setObjectName(QStringLiteral("%1_%2").arg(e->control).arg(e->index));
    PictureLibrary* help = e->fromHelpLibrary ? helpLibrary() : nullptr;
    // An empty name gives a null image, so the picture checks further down treat an unnamed face
    // like a missing one.
    auto load = [&](const QString& name) {
        if (name.isEmpty()) return QImage();
        return e->fromHelpLibrary ? LoadResourcePicture(help, name) : LoadResourcePicture(name);
    };
    // A nonzero program bitmap number takes precedence over the named pictures, and such a button
    // gets no hover or disabled face.
    if (e->programBitmapUp) {
        b->setPicture(LoadProgramBitmap(e->programBitmapUp));
        b->setPictureDown(LoadProgramBitmap(e->programBitmapDown));
    } else {
        b->setPicture(load(e->up));
        b->setPictureDown(load(e->down));
        if (!e->move.isEmpty()) b->setPictureMove(load(e->move));
        if (!e->disable.isEmpty()) b->setPictureDisable(load(e->disable));
    }
    b->setToolTip(e->tooltip);
    // Runs only if the named picture did not load. Button 0 gets bitmaps 101 and 102, another
    // index 103 and 104.
    if (b->picture().isNull() && e->kind == PageControl::ButtonAudioF) {
        // the seek buttons' own faces stand in for the library's
        const int up = e->index == 0 ? 101 : 103;
        b->setPicture(LoadProgramBitmap(up));
        b->setPictureDown(LoadProgramBitmap(up + 1));
    }
    // A help button without a tooltip still needs a word for its caption, should its picture be
    // missing.
    const QString says =
        e->tooltip.isEmpty() && e->kind == PageControl::ButtonShowHelp ? QStringLiteral("Help") : e->tooltip;
    if (b->picture().isNull() && !says.isEmpty() && e->kind != PageControl::CmdTab &&
        e->kind != PageControl::CmdPageNumber) {
        // A face missing from the library: a small plain face that says what
        // the button does, kept within the room the skin's places leave.
        logWarning(QStringLiteral("page window: no picture %1 for %2").arg(e->up, b->objectName()));
        QFont small = b->font();
        small.setPixelSize(10);
        b->setFont(small);
        const QFontMetrics fm(small);
        // The room is what is left to the skin's right edge, held within 16 to 52. At x = 990 in a
        // skin 1024 wide it is 34, and at x = 1020 it is 16, not 4. An unset x counts as 0 and
        // gives 52.
        const int skinWidth = pageSkinWide(m_skin.kind) ? 1024 : 800;
        const int room = std::max(16, std::min(52, skinWidth - std::max(0, e->place.x())));
        const int width = std::min(room, fm.horizontalAdvance(says) + 8);
        b->resize(width, fm.height() + 6);
        b->setCaption(fm.elidedText(says, Qt::ElideRight, width - 4));
    }
    b->setVisible(e->visible);
    return b;
}

// A negative coordinate means the skin names none, and the widget keeps its present one on that
// axis. The widget must therefore have its starting place, and its size, before this is called.
void PageControls::placeElement(const PageSkinElement& e, QWidget* w, QWidget* previous) {
    QPoint at = w->pos();
    if (e.place.x() >= 0) at.setX(e.place.x());
    if (e.place.y() >= 0) at.setY(e.place.y());
    if (e.placeRightOfPrevious && previous) {
        // A row: right of the element before (the tools step by their own
        // width), on the same top unless the skin names one.
        const int step = e.stepByOwnWidth ? w->width() : previous->width();
        // With the previous widget at x = 100 and 30 wide, and a gap of 2, this one goes to 132;
        // stepping by its own width of 24 it goes to 126.
        at.setX(previous->x() + step + e.gap);
        if (e.place.y() < 0) at.setY(previous->y());
    }
    w->move(at);
}

// The order counts: pictures and range first, then Init(), and the volume last, because Init()
// sends the thumb back to the start and would undo a value set earlier.
void PageControls::dressScrollBar(const PageSkinElement& e, SkinScrollBar* bar) {
    // A skin that names no picture for the first arrow gets a bar without arrow buttons.
    bar->setNavigationButtonFlag(!e.prevUp.isEmpty());
    bar->setPrevUpPic(LoadResourcePicture(e.prevUp));
    bar->setPrevDownPic(LoadResourcePicture(e.prevDown));
    bar->setNextUpPic(LoadResourcePicture(e.nextUp));
    bar->setNextDownPic(LoadResourcePicture(e.nextDown));
    QImage thumb = LoadResourcePicture(e.thumb);
    QImage track = LoadResourcePicture(e.track);
    // Judged by the track's shape alone: one of 20 by 200 becomes 200 by 20, and the thumb is
    // turned with it.
    if (bar->orientation() == Qt::Horizontal && track.height() > track.width()) {
        // an upright track (a library drawn for the vertical bar) lies down
        track = track.transformed(QTransform().rotate(-90));
        thumb = thumb.transformed(QTransform().rotate(-90));
    }
    bar->setThumbPic(thumb);
    bar->setPicture(track);
    // vertical bars take their track's size (the horizontal ones do it themselves)
    if (bar->orientation() == Qt::Vertical && !track.isNull()) bar->resize(track.size());
    if (bar == audioPosition) bar->setMin(0), bar->setMax(40);
    // The vertical bar runs against the volume: volume 32767 gives value 0, volume 0 gives 32767.
    if (bar == volume) bar->setMax(32767);
    if (bar == volume2) bar->setMax(32766);
    bar->Init();
    // Init puts the thumb at the bar's start: the volume bars then show the volume
    // (the horizontal bar's value is the volume itself)
    if (bar == volume) bar->setValue(32767 - GetWaveVolume());
    // This bar's range ends at 32766, so a full volume of 32767 is held to that.
    if (bar == volume2) bar->setValue(std::min(GetWaveVolume(), 32766));
    // The audio position bar stays hidden here whatever the skin says.
    bar->setVisible(e.visible && bar != audioPosition);
}

// Runs once; later calls return at once, so a changed skin is not taken up by calling it again.
// The skin must be stored before the loop, as makeButton() reads it. PageCommands::attach comes
// afterwards, when the buttons exist.
void PageControls::build(PageTabRow& tabs) {
    if (m_built) return;
    m_built = true;
    const bool wide = pageSkinWide(choosePageSkin());
    m_skin = buildPageSkin(choosePageSkin(), wide);
    const DesignPlaces design = designPlaces(wide);

    const bool canvasMoved = m_skin.canvasPlace.x() >= 0;
    view->move(canvasMoved ? m_skin.canvasPlace : design.pictureMain.topLeft());
    // The size comes from the design places even for a moved canvas. A canvasShorter of 20 makes
    // the wide viewport 542 high and leaves its width at 908.
    view->resizeViewport(design.pictureMain.size() - QSize(0, m_skin.canvasShorter));
    unitCaption->setGeometry(design.unitCaption);
    if (m_skin.unitCaptionHidden) unitCaption->hide();
    // the Ravelin skin's tabs start right under its title bar
    if (canvasMoved) title->resize(title->width(), 20);

    // The widget placed last, of whatever kind, from which the next element in a row is measured.
    // The order of the skin's elements is therefore part of the layout.
    QWidget* previous = nullptr;
    for (const PageSkinElement& e : m_skin.elements) {
        QWidget* w = nullptr;
        SkinScrollBar* bar = nullptr;
        auto append = [&](QVector<PictureButton*>& row) {
            row.append(makeButton(&e));
            return row.last();
        };
        switch (e.kind) {
            case PageControl::ButtonTranslate:
                w = translate = makeButton(&e);
                break;
            case PageControl::ButtonShowHelp: {
                auto* b = append(showHelp);
                // two option buttons, or one toggle where the skin has one
                const bool single = !m_skin.find(PageControl::ButtonShowHelp, 1);
                // PageCommands goes by the same distinction: it reads a lone button's pressed
                // state, but the values of a pair.
                b->setButtonStyle(single ? PictureButton::ToggleButton : PictureButton::OptionButton);
                w = b;
                break;
            }
            case PageControl::ImageShowHelpText: {
                const QImage text = LoadResourcePicture(helpLibrary(), e.up);
                showHelpText->setPixmap(QPixmap::fromImage(text));
                showHelpText->resize(text.size());
                showHelpText->raise();
                w = showHelpText;
                break;
            }
            case PageControl::ButtonControl:
                w = append(controlButtons);
                break;
            case PageControl::CmdTab:
            case PageControl::CmdPageNumber: {
                auto* b = makeButton(&e);
                b->setButtonStyle(PictureButton::OptionButton);
                b->setForeColor(Qt::white);
                const bool tab = e.kind == PageControl::CmdTab;
                // Given before placeElement() runs, so the design place holds on each axis the
                // skin leaves open.
                b->move(tab ? design.firstTab : design.firstPageButton);
                tab ? tabs.setFirstTab(b) : tabs.setFirstPageButton(b);
                w = b;
                break;
            }
            case PageControl::CheckCorrectAnswer:
                w = showAnswer = makeButton(&e);
                showAnswer->setButtonStyle(PictureButton::ToggleButton);
                break;
            case PageControl::ButtonTools:
                w = append(tools);
                break;
            case PageControl::ButtonPrint:
                w = print = makeButton(&e);
                break;
            case PageControl::ButtonAudio:
                w = append(audioButtons);
                break;
            case PageControl::ButtonAudioF:
                w = append(seekButtons);
                break;
            case PageControl::ButtonUnitnavigator: {
                // Taken before the button is appended, so it equals the button's place in the row.
                // The signals carry this number, not the element's own index.
                const int index = int(unitNavigator.size());
                auto* b = append(unitNavigator);
                connect(b, &PictureButton::Click, this, [this, index] { emit unitNavigatorClicked(index); });
                connect(b, &PictureButton::MouseMoveEvent, this,
                        [this, index] { emit unitNavigatorHovered(index); });
                connect(b, &PictureButton::MouseMoveOut, this, &PageControls::unitNavigatorLeft);
                w = b;
                break;
            }
            case PageControl::VScroll1:
                bar = vScroll;
                break;
            case PageControl::HScroll1:
                bar = hScroll;
                break;
            case PageControl::HScrollAudio:
                bar = audioPosition;
                break;
            case PageControl::Volume:
                bar = volume;
                break;
            case PageControl::PictureVolumeEffect:  // the audio's (PageAudio)
                break;
            case PageControl::ButtonNavigate: {
                const int index = int(navigate.size());
                auto* b = append(navigate);
                b->setMoveAnimate(true);
                // Starts disabled, so no click can arrive until other code enables it.
                b->setEnabled(false);
                connect(b, &PictureButton::Click, this, [this, index] { emit navigateClicked(index); });
                w = b;
                break;
            }
            case PageControl::Volume2:
                bar = volume2;
                break;
        }
        // Dressed before being placed: a vertical bar takes its track's size there, and the next
        // element may be measured from its width.
        if (bar) {
            dressScrollBar(e, bar);
            w = bar;
        }
        if (w) {
            placeElement(e, w, previous);
            // Overrides the place just given. topRight() is the last column inside the view, so
            // for a view at 37 and 908 wide it is 944, and the bar starts at 945. Done before
            // previous is set, so that a following row starts from the final place.
            if (bar == vScroll && m_skin.vScrollBesideCanvas) w->move(view->geometry().topRight() + QPoint(1, 0));
            previous = w;
        }
    }
    vScroll->setSmallChange(10);
    vScroll->setHideThumbWhenDisabled(true);
    // The control buttons, print, help switch and Show Answer: PageCommands::attach.
}

// Builds the skin as it would be chosen now and compares it with the one in use. Before build()
// nothing can clash, so the answer is yes.
bool PageControls::fitsRunningSkin() const {
    if (!m_built) return true;
    PageSkin now = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
    const PageSkinElement* had = m_skin.find(PageControl::ButtonTranslate);
    // The translate button's place and visibility are copied over before comparing, so a
    // difference there alone does not count; placeTranslateButton() can apply that without a
    // rebuild.
    for (PageSkinElement& e : now.elements) {
        if (e.kind != PageControl::ButtonTranslate || !had) continue;
        e.place = had->place;
        e.visible = had->visible;
    }
    return now == m_skin;
}

// Moves or hides only the translate button, and does nothing if its place and visibility are
// unchanged. No previous widget is passed, so the element's own coordinates decide.
void PageControls::placeTranslateButton() {
    if (!translate) return;
    const PageSkin now = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
    const PageSkinElement* e = now.find(PageControl::ButtonTranslate);
    for (PageSkinElement& had : m_skin.elements) {
        if (had.kind != PageControl::ButtonTranslate || !e) continue;
        if (had.place == e->place && had.visible == e->visible) return;
        // The stored element must follow, or the next call would compare with a place the button
        // no longer has.
        had = *e;
        placeElement(*e, translate, nullptr);
        translate->setVisible(e->visible);
        return;
    }
}

// Finds a button by the skin's index, which may have gaps. build() fills a row in element order,
// so the count of earlier elements of the same kind is the place in the row: with indexes 0, 2 and
// 5, asking for 5 gives row entry 2. An index the skin lacks, or a row too short, gives null.
PictureButton* PageControls::skinButton(const QVector<PictureButton*>& row, PageControl control,
                                        int index) const {
    int n = 0;
    for (const PageSkinElement& e : m_skin.elements) {
        if (e.kind != control) continue;
        if (e.index == index) return row.value(n);
        ++n;
    }
    return nullptr;
}

}  // namespace tamsel
