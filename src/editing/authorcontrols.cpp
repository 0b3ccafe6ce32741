#include "editing/authorcontrols.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

#include "controls/freeplace.h"
#include "core/globals.h"
#include "core/editiontraits.h"
#include "editing/authorpalette.h"
#include "viewer/pageeditinghost.h"

namespace tamsel {

namespace {

// The standard skin on a screen 1,024 pixels wide.
constexpr AuthorControlPlace kWidePlaces[] = {
    // the strip of the bottom panel below the tools and the audio bar (the
    // palette sizes itself to its captions)
    {"Picture1", {30, 737, 0, 0}},
    // the header, between the page buttons and the unit navigator
    {"CmdPrev", {342, 44, 54, 22}},
    {"CmdNext", {400, 44, 54, 22}},
    {"CmdSave", {458, 44, 66, 22}},
    {"Text1", {342, 72, 126, 22}},
    {"CmdControlProps", {472, 72, 52, 22}},
    // the header, right of Show Answer
    {"Command2", {828, 44, 100, 22}},
    {"CmdDelCavFile", {932, 44, 62, 22}},
    {"CheckReadonly", {828, 72, 100, 22}},
    // the bottom panel, between the tools and the audio bar
    {"CmdDelExtraControls", {450, 704, 126, 24}},
    // beside the vertical scroll bar
    {"TextVscrollValue", {964, 108, 52, 20}},
    // the title bar, between the caption and the Dictionary button
    {"LabelMeaning2", {586, 3, 278, 18}},
    // the audio bar's position while a sound plays, left of it
    {"LabelPos", {500, 740, 60, 16}},
};

// The standard skin at 800 x 600: the same parts of the window, smaller.
constexpr AuthorControlPlace kNarrowPlaces[] = {
    {"Picture1", {4, 574, 0, 0}},
    {"CmdPrev", {250, 44, 50, 20}},
    {"CmdNext", {302, 44, 50, 20}},
    {"CmdSave", {354, 44, 56, 20}},
    {"Text1", {250, 70, 110, 20}},
    {"CmdControlProps", {362, 70, 48, 20}},
    {"Command2", {560, 30, 86, 20}},
    {"CmdDelCavFile", {560, 78, 56, 20}},
    {"CheckReadonly", {620, 78, 80, 20}},
    {"CmdDelExtraControls", {440, 540, 120, 22}},
    {"TextVscrollValue", {742, 108, 50, 20}},
    {"LabelMeaning2", {420, 3, 220, 18}},
    {"LabelPos", {430, 566, 60, 16}},
};

// The Ravelin skin (1,024 x 768): a taller header with the unit navigator in
// its right corner, the tools in a column right of the page, the audio bar,
// volume and history buttons along the bottom.
constexpr AuthorControlPlace kRavelinPlaces[] = {
    {"Picture1", {356, 697, 0, 0}},
    {"CmdPrev", {420, 96, 50, 20}},
    {"CmdNext", {472, 96, 50, 20}},
    {"CmdSave", {524, 96, 56, 20}},
    {"Text1", {300, 96, 116, 20}},
    {"CmdControlProps", {582, 96, 48, 20}},
    {"Command2", {640, 96, 90, 20}},
    {"CmdDelCavFile", {732, 96, 56, 20}},
    {"CheckReadonly", {790, 96, 90, 20}},
    {"CmdDelExtraControls", {380, 716, 130, 22}},  // between the Dictionary and the audio row
    {"TextVscrollValue", {948, 104, 48, 18}},
    {"LabelMeaning2", {590, 1, 240, 18}},
    {"LabelPos", {480, 752, 60, 16}},
};

// The palette's bands, by layout: the standard skin's bottom panel (a
// rounded frame 20 pixels in from the sides, its top at 690 or 534, 6 above
// the window's foot); the Ravelin skin's bottom row (below its line at 700)
// and its header band (50 to 118).
const QRect kWidePanel(26, 694, 972, 66);
const QRect kNarrowPanel(26, 538, 748, 54);
const QRect kRavelinBottom(4, 703, 1016, 63);
const QRect kRavelinHeader(4, 52, 1016, 64);

template <size_t N>
QRect find(const AuthorControlPlace (&table)[N], const QString& name) {
    for (const AuthorControlPlace& p : table)
        if (name == QLatin1String(p.name)) return p.rect;
    return {};
}

}  // namespace

AuthorLayout authorLayoutFor(bool ravelinSkin) {
    if (ravelinSkin) return AuthorLayout::Ravelin;
    return wideScreenLayout() ? AuthorLayout::Wide : AuthorLayout::Narrow;
}

QRect authorControlPlace(const QString& name, AuthorLayout layout) {
    switch (layout) {
        case AuthorLayout::Narrow:
            return find(kNarrowPlaces, name);
        case AuthorLayout::Ravelin:
            return find(kRavelinPlaces, name);
        case AuthorLayout::Wide:
            break;
    }
    return find(kWidePlaces, name);
}

QVector<QRect> authorPaletteBands(AuthorLayout layout, const QSize& skinSize) {
    if (skinSize == QSize(800, 600)) return {kNarrowPanel};
    if (skinSize != QSize(1024, 768)) return {};
    if (layout == AuthorLayout::Ravelin) return {kRavelinBottom, kRavelinHeader};
    return {kWidePanel};
}

QPushButton* makeAuthorButton(PageEditingHost& host, AuthorLayout layout, const char* name,
                              const QString& caption) {
    auto* button = new QPushButton(caption);
    host.adoptWidget(button);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(authorControlPlace(QLatin1String(name), layout));
    button->setFocusPolicy(Qt::NoFocus);
    button->show();
    button->raise();
    return button;
}

QLineEdit* makeAuthorReadout(PageEditingHost& host, AuthorLayout layout, const char* name,
                             const QString& toolTip) {
    auto* box = new QLineEdit;
    host.adoptWidget(box);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(authorControlPlace(QLatin1String(name), layout));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setToolTip(toolTip);
    box->show();
    box->raise();
    return box;
}

void setReadOnlyBoxLook(QCheckBox* box, AuthorLayout layout) {
    if (!box) return;
    box->setGeometry(authorControlPlace(box->objectName(), layout));
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    box->setPalette(p);
}

QList<QWidget*> placeAuthorControls(const QRect& skinArea, const QList<QWidget*>& controls,
                                    const QVector<QRect>& occupied, const QVector<QRect>& paletteBands,
                                    QRect* windowControl) {
    QVector<QRect> obstacles = occupied;
    QList<QWidget*> homeless;
    // A control is one of ours (a widget) or the window's (its rectangle alone).
    struct Item {
        QWidget* widget = nullptr;
        QRect* rect = nullptr;
        QRect geometry() const { return widget ? widget->geometry() : *rect; }
        void move(QPoint to) const { widget ? widget->move(to) : rect->moveTopLeft(to); }
    };
    QList<Item> order;
    for (QWidget* w : controls)
        if (w && !w->isHidden()) order << Item{w, nullptr};
    if (windowControl && !windowControl->isNull()) order << Item{nullptr, windowControl};
    // The largest first: the palette needs the longest free strip.
    std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
        const QRect ra = a.geometry(), rb = b.geometry();
        return ra.width() * ra.height() > rb.width() * rb.height();
    });
    for (const Item& item : order) {
        QWidget* w = item.widget;
        QRect at;
        auto* palette = qobject_cast<AuthorPalette*>(w);
        // the palette: in its bands first, one row, then compact, then more rows
        QVector<QRect> areas;
        if (palette)
            for (const QRect& band : paletteBands) areas << band.intersected(skinArea);
        areas << skinArea;
        for (const QRect& area : areas) {
            for (int attempt = 0; attempt < (palette ? 10 : 1) && at.isNull(); ++attempt) {
                if (palette) palette->arrangeInRows(1 + attempt / 2, attempt % 2 == 1);
                at = nearestFreePlace(item.geometry(), area, obstacles);
            }
            if (!at.isNull()) break;
        }
        if (at.isNull()) {
            if (palette) palette->arrangeInRows(1, false);
            if (w) homeless << w;
            obstacles << item.geometry();
            continue;
        }
        item.move(at.topLeft());
        obstacles << at;
    }
    return homeless;
}

}  // namespace tamsel
