// Sample course: the launcher's skin (edition 21, pack 300 and the books of
// the other packs), the about box and the help viewer, drawn in one palette.
// The library stores plain RGB bitmaps, so every button face is painted over
// the piece of background it stands on and sits seamlessly in the window.
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

#include "core/globals.h"
#include "launcher/launcherlayout.h"
#include "launcherfaces.h"
#include "productpictures.h"
#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {

namespace {

// Button captions are small: full hinting keeps them crisp.
QFont font(int pixelSize, bool bold = false, bool serif = false) {
    // The fixed last argument is the hinting switch the note above speaks of. Text in this file is
    // measured and painted through this one helper, so a width found with QFontMetrics holds for
    // the text drawn later with the same arguments.
    return sampleFont(pixelSize, bold, serif, true);
}

// Format_RGB32 has no alpha channel, so a picture made here cannot show through to what lies
// behind it. A new QImage starts with undefined pixels; the fill gives a known colour even where a
// drawing routine leaves gaps.
QImage canvas(int w, int h, const QColor& fill = Qt::black) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// ---- launcher background ------------------------------------------------

void drawBookStack(QPainter& p, QPointF origin) {
    // One colour for each pass of the loop below; adding or removing a cover means changing the
    // loop's bound of 5 as well.
    const QColor covers[] = {kTeal, kRed, kGold.darker(120), kNavyLight, kTealDark};
    for (int i = 0; i < 5; ++i) {
        // Books are laid from the bottom up, 20 pixels high with a 2 pixel gap, odd ones shifted 6
        // pixels right. With the origin (555, 150) the lowest covers y 150 to 170 and the fifth
        // starts at y 150 - 4 * 22 = 62.
        QRectF r(origin.x() + (i % 2) * 6, origin.y() - i * 22, 150, 20);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, covers[i].lighter(125));
        g.setColorAt(1, covers[i].darker(115));
        p.setPen(QPen(covers[i].darker(160), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 3, 3);
        p.setPen(QPen(kCream, 1));
        // The title line ends 40 pixels before the right edge, which leaves 10 pixels free before
        // the gold mark that starts 30 pixels before it.
        p.drawLine(QPointF(r.left() + 8, r.center().y()), QPointF(r.right() - 40, r.center().y()));
        p.setPen(Qt::NoPen);
        p.setBrush(kGoldLight);
        p.drawRect(QRectF(r.right() - 30, r.top() + 4, 6, r.height() - 8));
    }
}

// One size serves as the answer to the layout's size question, as the rectangle kept clear around
// a button and as the fallback when the face plan has no entry. The column rules in
// launcherBackground() are 220 long to match its width.
const QSize kBodySize(220, 48);

// Where the launcher's body buttons stand in learner and in author mode
// (the skin table's places for pack 300), so the artwork keeps clear of both.
QVector<QRect> bodyPlaces(bool designMode) {
    // The size callback ignores the picture name it is given and answers kBodySize, so the layout
    // can be worked out before a single face has been drawn.
    const LayoutResult r =
        computeLayout(layoutFenwhistle(), 300, designMode, true, [](const QString&) { return kBodySize; });
    // Elements that are hidden, have no up picture or stand at y 30 or higher up are left out. The
    // last test drops the header row, whose buttons stand at y 0 and would otherwise count as body
    // buttons.
    QVector<QRect> places;
    for (const ElementState& e : r.elements)
        if (e.visible && !e.up.isEmpty() && e.pos.y() > 30) places.append(QRect(e.pos, kBodySize));
    return places;
}

// The launcher is as tall as its lowest button needs, with the footer below.
int launcherHeight() {
    // 578 is the least height above the footer, which gives a window of at least 600.
    // QRect::bottom() is top + height - 1: a button at y 518 gives 565 + 12 = 577 and changes
    // nothing, while one at y 560 gives 607 + 12 = 619 and a window of 641.
    int bottom = 578;
    // Both modes are measured because one background picture serves learner and author mode alike.
    for (bool design : {false, true})
        for (const QRect& r : bodyPlaces(design)) bottom = std::max(bottom, r.bottom() + 12);
    // These 22 pixels are the footer strip; launcherBackground() takes the same number off again
    // to find where the strip begins, so the two must change together.
    return bottom + 22;
}

// Paints from back to front: gradient, glow and bands first, then header, texts and footer. The
// finished picture is also the material the button faces are cut from, so a change here shows
// around the buttons too.
QImage launcherBackground() {
    const int height = launcherHeight();
    const int footer = height - 22;
    QImage img = canvas(800, height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Body: deep blue with a soft light in the upper left.
    fillNavyGradient(p, img.rect());
    // The glow fades to an alpha of 0 at 420 pixels from its centre. A gradient keeps its last
    // colour beyond its radius, so filling the whole window leaves the far parts as they were.
    QRadialGradient glow(QPointF(220, 150), 420);
    glow.setColorAt(0, QColor(70, 140, 190, 120));
    glow.setColorAt(1, QColor(70, 140, 190, 0));
    p.fillRect(img.rect(), glow);

    // Sweeping bands behind the title.
    for (int i = 0; i < 3; ++i) {
        // The outline runs left to right along the upper edge, then back along a lower edge whose
        // points are the same ones moved 12 pixels down and taken in reverse order. For the first
        // band 190, 120, 260, 150 become 202, 132, 272, 162. Reversing the control points keeps
        // both edges parallel; in forward order the band would twist.
        QPainterPath band;
        band.moveTo(0, 190 + i * 18);
        band.cubicTo(260, 120 + i * 22, 520, 260 - i * 10, 800, 150 + i * 20);
        band.lineTo(800, 162 + i * 20);
        band.cubicTo(520, 272 - i * 10, 260, 132 + i * 22, 0, 202 + i * 18);
        band.closeSubpath();
        // The bands grow slightly stronger going down: alpha 18, then 24, then 30.
        p.fillPath(band, QColor(255, 255, 255, 18 + i * 6));
    }

    // Header bar.
    QLinearGradient bar(0, 0, 0, 20);
    bar.setColorAt(0, QColor(30, 48, 70));
    bar.setColorAt(1, QColor(10, 20, 34));
    // The bar is 20 pixels high, the height of the header buttons that are later cut out of it at
    // y 0; a lower bar would leave body background in their lower rows.
    p.fillRect(QRect(0, 0, 800, 20), bar);
    p.setPen(kGold);
    p.drawLine(0, 20, 800, 20);
    p.setFont(font(11, true));
    p.setPen(QColor(200, 212, 226));
    // Right-aligned in a box that ends at x 730, which keeps the caption 20 pixels short of the
    // minimise button at x 750.
    p.drawText(QRect(330, 0, 400, 20), Qt::AlignVCenter | Qt::AlignRight,
               "Fenwhistle English  -  Edition 21");

    // Title block, left of the column the author's buttons take.
    int titlePx = 44;  // as large as fits left of the author's column
    while (titlePx > 20 && QFontMetrics(font(titlePx, true, true)).horizontalAdvance("Fenwhistle") > 186)
        --titlePx;
    // Must be the same bold serif font the loop measured, or the fitted size means nothing. The
    // limit of 186 keeps the word inside the 190 wide boxes below, and the size stops shrinking at
    // 20 however wide the word still is.
    p.setFont(font(titlePx, true, true));
    p.setPen(QColor(0, 0, 0, 90));
    // The dark copy goes first, 2 pixels right and down, so that the cream text painted next
    // covers it and leaves just a shadow edge.
    p.drawText(QRect(38, 52, 190, 56), Qt::AlignLeft | Qt::AlignVCenter, "Fenwhistle");
    p.setPen(kCream);
    p.drawText(QRect(36, 50, 190, 56), Qt::AlignLeft | Qt::AlignVCenter, "Fenwhistle");
    p.setFont(font(17, false, true));
    p.setPen(kGoldLight);
    p.drawText(QRect(38, 108, 190, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               "English Language Course");
    p.setFont(font(12));
    p.setPen(QColor(190, 206, 222));
    p.drawText(QRect(38, 160, 190, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               "Interactive multimedia edition \u00b7 listen, speak, practise");

    // Section headings above the two columns.
    p.setFont(font(13, true));
    p.setPen(kGoldLight);
    // The headings start at x 37 and x 503, the left edges of the two button columns in
    // kBodyButtons. The rules under them end at 257 and 723, one button width of 220 further on.
    p.drawText(QRect(37, 262, 260, 20), Qt::AlignLeft | Qt::AlignVCenter, "CHOOSE YOUR BOOK");
    p.drawText(QRect(503, 262, 260, 20), Qt::AlignLeft | Qt::AlignVCenter, "COURSE");
    p.setPen(QPen(QColor(232, 178, 72, 150), 1));
    p.drawLine(37, 283, 257, 283);
    p.drawLine(503, 283, 723, 283);

    // A stack of books above the course column, clear of every button.
    drawBookStack(p, QPointF(555, 150));
    p.setFont(font(11, false, true));
    p.setPen(QColor(170, 190, 210));
    // The lowest book ends at y 170, so this line begins just below the stack; moving the stack
    // down means moving the text too.
    p.drawText(QRect(510, 172, 220, 20), Qt::AlignHCenter, "Six levels \u00b7 two video books");

    // Footer.
    p.fillRect(QRect(0, footer, 800, 22), QColor(8, 18, 30));
    p.setPen(QColor(232, 178, 72, 160));
    p.drawLine(0, footer, 800, footer);
    p.setFont(font(10));
    p.setPen(QColor(150, 166, 184));
    // This notice and the version share one rectangle and differ in alignment alone, so a longer
    // text on either side grows towards the other.
    p.drawText(QRect(12, footer, 776, 22), Qt::AlignVCenter | Qt::AlignLeft,
               "\u00a9 Fenwhistle Language Press. All rights reserved.");
    p.drawText(QRect(12, footer, 776, 22), Qt::AlignVCenter | Qt::AlignRight, "Version 2.1");
    return img;
}

// ---- buttons ------------------------------------------------------------

enum class Face { Up, Move, Down };

// copy() makes a separate image, so painting a face leaves the background untouched for the next
// one. Where the rectangle reaches past the background's edge, Qt fills the pixels with 0, which
// is black here.
QImage cut(const QImage& background, QRect r) {
    return background.copy(r);
}

// A body button: rounded face, a badge on the left and a caption.
QImage bodyButton(const QImage& bg, QPoint at, QSize size, const QString& caption, const QString& sub,
                  const QString& badge, QColor base, Face face) {
    // The face is painted on the background found at its own place, so the rounded corners show
    // what will surround them in the window. A face shown anywhere else would carry a visible
    // patch. From here on coordinates count from the button's own corner.
    QImage img = cut(bg, QRect(at, size));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int shift = face == Face::Down ? 1 : 0;
    // For a 48 pixel button the face spans y 1.5 to 45.5, or 2.5 to 46.5 when pressed. Its shadow,
    // 2 pixels lower, ends at 47.5 and so still fits the picture; a taller face would have the
    // shadow cut off. The half pixels keep the thin outline sharp under antialiasing.
    QRectF r(1.5, 1.5 + shift, size.width() - 3, size.height() - 4);
    // Shadow.
    if (face != Face::Down) {
        // A pressed face gets no shadow and sits 1 pixel lower, which together make it look pushed
        // into the window.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(r.translated(0, 2), 9, 9);
    }
    const QColor top = face == Face::Move   ? base.lighter(135)
                       : face == Face::Down ? base.darker(125)
                                            : base.lighter(112);
    const QColor bottom = face == Face::Down ? base.darker(150) : base.darker(118);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(face == Face::Move ? kGoldLight : base.darker(170), face == Face::Move ? 1.6 : 1));
    p.drawRoundedRect(r, 9, 9);
    // Gloss on the upper half.
    QPainterPath gloss;
    // The gloss is inset by 2 pixels and ends at the middle of the face: on a face 44 high it
    // covers 20 pixels. It is painted after the face and before badge and caption, so that it
    // brightens neither.
    gloss.addRoundedRect(r.adjusted(2, 2, -2, -r.height() / 2), 7, 7);
    p.fillPath(gloss, QColor(255, 255, 255, face == Face::Down ? 10 : 30));

    // Badge.
    const qreal d = r.height() - 14;
    // The badge diameter follows the height of the face, with 7 pixels free above and below. A 48
    // pixel button has a face of 44 and a badge of 30, spanning x 9.5 to 39.5.
    QRectF badgeRect(r.left() + 8, r.top() + 7, d, d);
    // The bright centre lies a fifth of the diameter up and to the left of the middle, which makes
    // the flat disc look round and lit from the same side as the window.
    QRadialGradient bgGold(badgeRect.center() - QPointF(d / 5, d / 5), d);
    bgGold.setColorAt(0, kGoldLight);
    bgGold.setColorAt(1, kGold.darker(115));
    p.setBrush(bgGold);
    p.setPen(QPen(kGold.darker(150), 1));
    p.drawEllipse(badgeRect);
    p.setPen(kInk);
    // Two-character badges such as "V1" take the smaller size to stay inside the circle. The test
    // counts decoded characters, so the multiplication sign counts as one although it takes two
    // bytes in UTF-8.
    p.setFont(font(badge.size() > 1 ? 13 : 16, true, true));
    p.drawText(badgeRect, Qt::AlignCenter, badge);

    // Caption and small line.
    QRectF text(badgeRect.right() + 10, r.top(), r.right() - badgeRect.right() - 14, r.height());
    // The caption starts 10 pixels after the badge and stops 4 before the right edge of the face.
    // On a 220 wide button that leaves 165 pixels, the width the font loop below has to meet.
    p.setPen(QColor(0, 0, 0, 110));
    // As large as fits the face's width.
    int px = caption.size() > 20 ? 12 : caption.size() > 14 ? 14 : 15;
    while (px > 8 && QFontMetrics(font(px, true)).horizontalAdvance(caption) > text.width()) --px;
    // The starting size comes from the length of the caption: "Elementary" has 10 characters and
    // begins at 15, "Upper Intermediate" has 18 and begins at 14. Measuring then lowers it as
    // needed, down to 8 at the least.
    QFont cf = font(px, true);
    p.setFont(cf);
    // With a second line the caption gets the upper part of the face and is aligned to its bottom,
    // while the small line hangs from the top of the lower part. On a 48 pixel button the caption
    // box ends at y 28.5 and the small line's box starts at 27.5, so the two lines stay close at
    // whatever font size was found.
    const QRectF capRect =
        sub.isEmpty() ? text : QRectF(text.left(), text.top() + 3, text.width(), text.height() / 2 + 2);
    const int align = Qt::AlignLeft | (sub.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom);
    // Same text and alignment as the white copy below, moved by 1 pixel; it has to come first to
    // end up as the shadow.
    p.drawText(capRect.translated(1, 1), align, caption);
    p.setPen(Qt::white);
    p.drawText(capRect, align, caption);
    if (!sub.isEmpty()) {
        p.setFont(font(10));
        p.setPen(face == Face::Move ? kGoldLight : QColor(214, 228, 236));
        p.drawText(QRectF(text.left(), text.center().y() + 4, text.width(), text.height() / 2 - 4),
                   Qt::AlignLeft | Qt::AlignTop, sub);
    }
    return img;
}

// A small header button: a flat face with a glyph or a short caption.
QImage headerButton(const QImage& bg, QPoint at, QSize size, const QString& text, Face face,
                    bool danger = false) {
    // Works like bodyButton(), on a copy of the background at the button's place, so the bar shows
    // around the face. Callers may also pass a plain canvas and the point (0, 0), as the translate
    // button does.
    QImage img = cut(bg, QRect(at, size));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRectF r(1.5, 2.5, size.width() - 3, size.height() - 5);
    QColor base = danger ? kRed : kNavyLight;
    // The state changes the base colour before the gradient is derived from it, so the hover and
    // pressed looks work for the red and the blue variant alike.
    if (face == Face::Move) base = base.lighter(130);
    if (face == Face::Down) base = base.darker(130);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(115));
    g.setColorAt(1, base.darker(115));
    p.setBrush(g);
    p.setPen(QPen(face == Face::Move ? kGoldLight : QColor(0, 0, 0, 140), 1));
    p.drawRoundedRect(r, 3, 3);
    p.setPen(Qt::white);
    // One or two characters are treated as a glyph and drawn at 13; "Select User" has 11 and gets
    // 10, which suits its 90 pixel face.
    p.setFont(font(text.size() > 2 ? 10 : 13, true));
    // Here just the text moves when pressed, while the face stays put; bodyButton() moves the
    // whole face.
    p.drawText(r.translated(0, face == Face::Down ? 1 : 0), Qt::AlignCenter, text);
    return img;
}

// One row yields three pictures of a single button. The texts are UTF-8 literals and are decoded
// in addLauncherButtons(), where a plain Latin-1 reading would garble the middle dots.
struct BodyButton {
    const char* name;  // picture name stem ("Button_12" -> "_Up"/"_Move"/"_Down")
    // The suffixes are spelled out for each row because the picture names differ in case:
    // "Button_1" takes "_Up" where "FirstPage_About" takes "_up". The up suffix also helps to form
    // the key for looking up the planned face.
    const char* upSuffix;
    const char* moveSuffix;
    const char* downSuffix;
    // Used when the face plan holds no entry for the button; a planned position takes precedence.
    QPoint at;
    const char* caption;
    const char* sub;
    const char* badge;
    // Selects the face colour in addLauncherButtons(); a value other than 0, 1 or 2 ends up red
    // like the exit button.
    int tone;  // 0 book, 1 video book, 2 course, 3 exit
};

// Places are those of the running pack (300); the books of other packs are
// drawn at the place their own pack gives them, over the same plain column.
const BodyButton kBodyButtons[] = {
    {"Button_1", "_Up", "_Move", "_Down", {37, 346}, "Starter", "Book 1  \u00b7  15 units", "1", 0},
    {"Button_2", "_Up", "_Move", "_Down", {37, 403}, "Elementary", "Book 2  \u00b7  15 units", "2", 0},
    {"Button_3", "_Up", "_Move", "_Down", {37, 289}, "Pre-Intermediate", "Book 3  \u00b7  15 units", "3", 0},
    {"Button_10", "_Up", "_Move", "_Down", {37, 346}, "Intermediate", "Book 4  \u00b7  15 units", "4", 0},
    {"Button_12",
     "_Up",
     "_Move",
     "_Down",
     {37, 346},
     "Upper Intermediate",
     "Book 5  \u00b7  15 units",
     "5",
     0},
    {"Button_13", "_Up", "_Move", "_Down", {37, 403}, "Advanced", "Book 6  \u00b7  15 units", "6", 0},
    {"Button_14", "_Up", "_Move", "_Down", {37, 403}, "Video Book", "Elementary / Pre-Int.", "V1", 1},
    {"Button_15", "_Up", "_Move", "_Down", {37, 461}, "Video Book", "Intermediate / Upper-Int.", "V2", 1},
    {"FirstPage_About", "_up", "_Move", "_Down", {503, 289}, "About", "Authors and credits", "i", 2},
    {"FirstPage_Help", "_up", "_Move", "_Down", {503, 346}, "Help", "How to use the course", "?", 2},
    {"Button_8", "_Up", "_Move", "_Down", {503, 403}, "Products", "More from Fenwhistle", "+", 2},
    {"FirstPage_WWW", "_up", "_Move", "_Down", {503, 461}, "Web Site", "Visit us online", "@", 2},
    {"FirstPage_EXIT", "_up", "_Move", "_Down", {503, 518}, "Exit", "Close the program", "\u00d7", 3},
};

// Needs the finished background, both for its size and for the pixels the faces are cut from. The
// plan settles place and size once per button, and the three faces are then painted from the same
// values.
void addLauncherButtons(SampleContext& ctx, const QImage& bg) {
    // Each face as large as its places in every pack and mode allow (in
    // author mode the third column stands 200 pixels right of the first).
    FacePlanInput in;
    // The plan input keeps a pointer, so the layout must stay alive until planLauncherFaces() has
    // returned.
    in.layout = &layoutFenwhistle();
    // Books of several packs are drawn into the same picture library, so their places in these
    // three packs go into the plan together.
    in.packs = {100, 200, 300};
    in.window = bg.size();
    in.bodySize = [](QPoint, bool) { return kBodySize; };
    const QMap<QString, PlannedFace> plan = planLauncherFaces(in);
    for (const BodyButton& b : kBodyButtons) {
        const QColor tone = b.tone == 0   ? kTeal
                            : b.tone == 1 ? QColor(60, 104, 150)
                            : b.tone == 2 ? kNavyLight
                                          : kRed;
        const QString stem = QString::fromLatin1(b.name);
        const QString sub = QString::fromUtf8(b.sub);
        const QString caption = QString::fromUtf8(b.caption);
        const QString badge = QString::fromUtf8(b.badge);
        // The plan is searched by the upper-cased name of the up picture: "FirstPage_About" and
        // "_up" give "FIRSTPAGE_ABOUT_UP". Skipping the upper-casing would miss the entry and
        // quietly fall back to the table's place and size.
        const auto planned = plan.constFind((stem + b.upSuffix).toUpper());
        const QPoint at = planned != plan.constEnd() ? planned->pos : b.at;
        const QSize size = planned != plan.constEnd() ? planned->size : kBodySize;
        // Place and size are shared by the three faces, so swapping them on hover or press shifts
        // neither the button nor the background around it. The names are stored in the case the
        // table gives, unlike the key used for the plan.
        ctx.libraryPictures[stem + b.upSuffix] = bodyButton(bg, at, size, caption, sub, badge, tone, Face::Up);
        ctx.libraryPictures[stem + b.moveSuffix] = bodyButton(bg, at, size, caption, sub, badge, tone, Face::Move);
        ctx.libraryPictures[stem + b.downSuffix] = bodyButton(bg, at, size, caption, sub, badge, tone, Face::Down);
    }
    // Header row: Min and Exit have no hover face in this skin.
    ctx.libraryPictures["FirstPage_min_button_Up"] = headerButton(bg, {750, 0}, {20, 20}, "\u2013", Face::Up);
    ctx.libraryPictures["FirstPage_min_button_Down"] =
        headerButton(bg, {750, 0}, {20, 20}, "\u2013", Face::Down);
    // The trailing true selects the red base. The button begins at x 770, exactly where the 20
    // pixel wide minimise button ends, so widening either one makes them overlap.
    ctx.libraryPictures["FirstPage_Exit_button_Up"] =
        headerButton(bg, {770, 0}, {20, 20}, "\u00d7", Face::Up, true);
    ctx.libraryPictures["FirstPage_Exit_button_Down"] =
        headerButton(bg, {770, 0}, {20, 20}, "\u00d7", Face::Down, true);
    ctx.libraryPictures["FirstPage_selectuser_up"] =
        headerButton(bg, {77, 0}, {90, 20}, "Select User", Face::Up);
    ctx.libraryPictures["FirstPage_selectuser_Move"] =
        headerButton(bg, {77, 0}, {90, 20}, "Select User", Face::Move);
    ctx.libraryPictures["FirstPage_selectuser_Down"] =
        headerButton(bg, {77, 0}, {90, 20}, "Select User", Face::Down);
}

// ---- about box ----------------------------------------------------------

QImage aboutBackground() {
    // Texts are placed by fixed numbers for 520 by 360. The frame is inset by 8 on each side,
    // hence 504 by 344; another size means reworking both.
    QImage img = canvas(520, 360);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillNavyGradient(p, img.rect());
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(8, 8, 504, 344));
    p.setFont(font(34, true, true));
    p.setPen(kCream);
    p.drawText(QRect(0, 36, 520, 50), Qt::AlignCenter, "Fenwhistle");
    p.setFont(font(15, false, true));
    p.setPen(kGoldLight);
    p.drawText(QRect(0, 86, 520, 24), Qt::AlignCenter, "English Language Course");
    p.setPen(QPen(QColor(232, 178, 72, 140), 1));
    p.drawLine(140, 122, 380, 122);
    p.setFont(font(12));
    p.setPen(QColor(210, 222, 234));
    // Empty strings still take a row and so separate the groups. Seven rows of 22 starting at y
    // 140 put the last one at 272, ending at 292, clear of the closing hint at 320; a ninth row
    // would start at 316 and run into it.
    const char* lines[] = {"Multimedia edition 21  \u00b7  Pack 300",
                           "Upper Intermediate  \u00b7  Advanced  \u00b7  Video Book",
                           "",
                           "Course design and recordings: Fenwhistle Language Press",
                           "Software: the Tamsel course player",
                           "",
                           "Version 2.1"};
    int y = 140;
    for (const char* line : lines) {
        p.drawText(QRect(0, y, 520, 20), Qt::AlignCenter, QString::fromUtf8(line));
        y += 22;
    }
    p.setFont(font(10));
    p.setPen(QColor(150, 170, 190));
    p.drawText(QRect(0, 320, 520, 20), Qt::AlignCenter, "Click anywhere or press Esc to close");
    return img;
}

// ---- help viewer --------------------------------------------------------

}  // namespace

// Stands outside the unnamed namespace so that other source files can link to it, as do the scroll
// pictures and the two page pictures further down.
QImage helpBackground(const QString& product) {
    QImage img = canvas(800, 600);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 800, 600);
    g.setColorAt(0, kNavy);
    g.setColorAt(1, kNavyDark);
    p.fillRect(img.rect(), g);
    QLinearGradient bar(0, 0, 0, 22);
    // helpButton() paints this same gradient, with equal colours and a height of 22, behind its
    // face. Change both or the button will stand out from the bar.
    bar.setColorAt(0, QColor(30, 48, 70));
    bar.setColorAt(1, QColor(10, 20, 34));
    p.fillRect(QRect(0, 0, 800, 22), bar);
    p.setPen(kGold);
    p.drawLine(0, 22, 800, 22);
    p.setFont(font(12, true));
    p.setPen(kCream);
    p.drawText(QRect(12, 0, 400, 22), Qt::AlignVCenter | Qt::AlignLeft, product);
    // Frame around the viewport (44,28 673 x 566) and the bar (720,26 21 x 568).
    p.setPen(QPen(kGold.darker(120), 1));
    p.setBrush(Qt::NoBrush);
    // The frame lies 1.5 pixels outside the viewport on each side: 44 - 1.5 = 42.5 on the left and
    // 28 + 566 + 1.5 = 595.5 at the bottom. The scrolled page therefore does not paint over the
    // line.
    p.drawRect(QRectF(42.5, 26.5, 676, 569));
    return img;
}

// The first flag picks the direction of the triangle, the second the pressed look. They are easily
// swapped at a call, since both are plain bools.
QImage scrollArrow(bool up, bool down) {
    QImage img = canvas(21, 21);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 21, 0);
    g.setColorAt(0, down ? kNavyLight.darker(130) : kNavyLight.lighter(115));
    g.setColorAt(1, down ? kNavy.darker(120) : kNavy);
    p.fillRect(img.rect(), g);
    p.setPen(QPen(kGold.darker(130), 1));
    p.drawRect(QRectF(0.5, 0.5, 20, 20));
    // Both triangles are centred on x 10.5, half of the 21 pixel width; the tip is at y 6 for up
    // and at y 15 for down.
    QPolygonF tri;
    if (up)
        tri << QPointF(10.5, 6) << QPointF(16, 14) << QPointF(5, 14);
    else
        tri << QPointF(5, 7) << QPointF(16, 7) << QPointF(10.5, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(down ? kGold : kGoldLight);
    p.drawPolygon(tri);
    return img;
}

// Its size is that of the scroll bar noted in helpBackground(), 21 by 568.
QImage scrollTrack() {
    QImage img = canvas(21, 568);
    QPainter p(&img);
    QLinearGradient g(0, 0, 21, 0);
    g.setColorAt(0, kNavyDark);
    g.setColorAt(0.5, kNavy.darker(120));
    g.setColorAt(1, kNavyDark);
    p.fillRect(img.rect(), g);
    p.setPen(QColor(232, 178, 72, 90));
    // The groove stays 24 pixels away from either end, a little more than the 21 pixel height of
    // an arrow face.
    p.drawLine(10, 24, 10, 544);
    return img;
}

QImage scrollThumb() {
    QImage img = canvas(21, 40);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // With no alpha channel the corners outside the rounded grip need a colour of their own; this
    // one equals the track's edge colour, so they blend in at the sides.
    p.fillRect(img.rect(), kNavyDark);
    QLinearGradient g(0, 0, 21, 0);
    g.setColorAt(0, kGoldLight);
    g.setColorAt(1, kGold.darker(120));
    p.setBrush(g);
    p.setPen(QPen(kGold.darker(160), 1));
    p.drawRoundedRect(QRectF(2.5, 1.5, 16, 37), 5, 5);
    p.setPen(QPen(kGold.darker(170), 1));
    // Three grip marks, centred on y 20, the middle of the 40 pixel thumb.
    for (int y : {15, 20, 25}) p.drawLine(7, y, 14, y);
    return img;
}

namespace {

// Just Down changes the look; Move would give the same picture as Up. The backdrop is painted here
// instead of being cut from helpBackground().
QImage helpButton(Face face) {
    QImage img = canvas(27, 22);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bar(0, 0, 0, 22);
    bar.setColorAt(0, QColor(30, 48, 70));
    bar.setColorAt(1, QColor(10, 20, 34));
    p.fillRect(img.rect(), bar);
    QColor base = face == Face::Down ? kRed.darker(130) : kRed;
    p.setBrush(base);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    // The pressed offset of 1 pixel is repeated in the text rectangle below, so that the cross
    // moves along with its face.
    p.drawRoundedRect(QRectF(2.5, 2.5 + (face == Face::Down ? 1 : 0), 22, 16), 3, 3);
    p.setPen(Qt::white);
    p.setFont(font(13, true));
    p.drawText(QRectF(2.5, 2.5 + (face == Face::Down ? 1 : 0), 22, 16), Qt::AlignCenter, "\u00d7");
    return img;
}

// A long help page: title, sections of text, small illustrations.
struct HelpSection {
    // Both pointers are borrowed. Whoever builds the list must keep the strings alive until
    // helpPage() has returned.
    const char* heading;
    const char* text;
};

// The page is drawn on a tall sheet and cut just below its footer, so the
// help window's scrolling ends where the text does.
QImage helpPage(const QString& title, const QString& intro, const std::vector<HelpSection>& sections,
                bool productBoxes, const QString& series) {
    // Upper limit for the page: what is drawn below this line is lost, so the sections must fit in
    // it together with the footer. Six product boxes reach y 140 + 6 * 172 = 1172, well inside.
    constexpr int kSheetHeight = 4000;
    // Equals the viewport height that helpBackground() frames. A page is not cut shorter than
    // this, so it fills the window even with little text.
    constexpr int kViewportHeight = 566;
    QImage img = canvas(673, kSheetHeight, kCream);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient head(0, 0, 673, 0);
    head.setColorAt(0, kTealDark);
    head.setColorAt(1, kTeal);
    p.fillRect(QRect(0, 0, 673, 110), head);
    p.setFont(font(30, true, true));
    p.setPen(Qt::white);
    p.drawText(QRect(30, 18, 620, 44), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(font(13));
    p.setPen(kGoldLight);
    p.drawText(QRect(30, 64, 620, 30), Qt::AlignLeft | Qt::AlignVCenter, intro);

    // Running top edge of the next section, starting 30 pixels below the 110 pixel banner. Both
    // branches of the loop must move it past what they drew.
    int y = 140;
    // Counts from 1 because it is printed; its parity also decides the cover colours in the
    // product layout.
    int n = 1;
    for (const HelpSection& s : sections) {
        if (productBoxes) {
            // Product boxes have a fixed height and their text is not measured. It has 95 pixels,
            // from y + 46 to y + 141 in a box that ends at y + 150, so a description must be short
            // enough for that.
            QRectF box(30, y, 613, 150);
            p.setPen(QPen(kTeal.darker(120), 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(box, 8, 8);
            QRectF cover(44, y + 14, 90, 122);
            QLinearGradient cg(cover.topLeft(), cover.bottomRight());
            cg.setColorAt(0, n % 2 ? kTeal : kNavyLight);
            cg.setColorAt(1, n % 2 ? kTealDark : kNavy);
            p.setBrush(cg);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(cover, 4, 4);
            p.setPen(kGoldLight);
            p.setFont(font(12, true, true));
            p.drawText(cover.adjusted(6, 6, -6, -6), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       series);
            p.setFont(font(20, true, true));
            p.drawText(cover, Qt::AlignCenter, QString::number(n));
            p.setPen(kInk);
            p.setFont(font(17, true));
            p.drawText(QRectF(150, y + 14, 480, 26), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8(s.heading));
            p.setFont(font(13));
            p.setPen(kInk.lighter(140));
            p.drawText(QRectF(150, y + 46, 475, 95), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       QString::fromUtf8(s.text));
            // 150 for the box and 22 of space before the next one.
            y += 172;
        } else {
            p.setBrush(kGold);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(30, y, 30, 30));
            p.setPen(kInk);
            p.setFont(font(15, true));
            p.drawText(QRectF(30, y, 30, 30), Qt::AlignCenter, QString::number(n));
            p.setFont(font(19, true));
            p.setPen(kTealDark);
            p.drawText(QRectF(72, y, 570, 30), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8(s.heading));
            p.setFont(font(14));
            p.setPen(kInk);
            const QRectF textRect(72, y + 40, 570, 400);
            // The wrapped text is measured with the font set just above and with the flags used
            // for drawing; if either differed, the next section would overlap or drift away. The
            // 400 pixel height is room to wrap in, not the height the section takes up.
            QRectF used = p.boundingRect(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                         QString::fromUtf8(s.text));
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(s.text));
            // The separator goes 24 pixels below the measured text and the next section 28 below
            // that. Text ending at 250.6 is cut to 250, which puts the line at 274 and the next
            // heading at 302.
            y = int(used.bottom()) + 24;
            p.setPen(QPen(QColor(26, 122, 140, 80), 1));
            p.drawLine(72, y, 640, y);
            y += 28;
        }
        ++n;
    }
    // Leaves 50 pixels for the footer after the last section. Six product boxes end at y 1172 and
    // give 1222; a page whose sections end at y 300 would need 350 and is raised to 566.
    const int height = std::max(kViewportHeight, y + 50);
    p.setFont(font(11));
    p.setPen(kInk.lighter(170));
    // Placed from the final height, not from y, so on a short page the notice still sits at the
    // bottom of the viewport.
    p.drawText(QRect(0, height - 40, 673, 24), Qt::AlignCenter, "\u00a9 " + series + " Language Press");
    // Painting is closed before the sheet is read; the copy then keeps the used part and lets the
    // rest of the tall sheet go.
    p.end();
    return img.copy(0, 0, 673, height);
}

}  // namespace

QImage documentPicture(const HelpFacts& facts) {
    const QString series = seriesOf(facts.product);
    // The exercise text depends on the edition. With keyAsTipsOnly set, the tips text is used
    // alone and marksAnswers has no effect; otherwise the typing text is used, and marksAnswers
    // adds its sentence about marking.
    const std::string exercises =
        facts.keyAsTipsOnly
            ? "Work each exercise out in your notebook, then check it on the page: press Show Answer and point at "
              "an answer box; a tip beside the box shows the answers it accepts. Press Show Answer again to put "
              "the key away. The boxes of this edition take no typing."
            : std::string("Type your answers into the boxes on the page and tick the check boxes. Press Show "
                          "Answer to see the answer key; point at a box for a tip of the answers it accepts. "
                          "Press Show Answer again to go back to your own answers.") +
                  (facts.marksAnswers ? " The program marks each of your answers right or wrong." : "");
    // The exercises entry points into the local string above, which must stay unchanged and in
    // scope until helpPage() returns. The order of the list sets the printed numbers, 1 to 8.
    const std::vector<HelpSection> sections = {
        {"Choosing a book",
         "The first window lists the books of your course. Click a book to open it. If the course runs from "
         "CD, "
         "the program asks for the disc that holds the book; insert it and press OK, or press Cancel to go "
         "back."},
        {"Units, parts and pages",
         "Each book opens on its start unit. Use the unit list to move to another unit, the tabs along the "
         "top to "
         "choose a part (Lesson, Consolidation, Review, Video, Work Book, Vocabulary, Summary, Checks, "
         "Grammar), "
         "and the page buttons to turn the pages of that part."},
        {"Listening",
         "Click a loudspeaker on the page to hear it. The audio bar at the bottom shows the sound as it "
         "plays: "
         "use Play, Pause and Stop, or drag the marker to listen again from any point. Dialogue lines are "
         "highlighted while they are spoken."},
        {"Exercises", exercises.c_str()},
        {"Recording your voice",
         "Use the recording tools to record yourself, play your recording back and compare it with the model "
         "speaker. Recordings are saved with your answers."},
        {"Dictionary",
         "Open the dictionary from the page window to look up a word: its meaning, examples and "
         "pronunciation."},
        {"Leaving the program",
         "Press Exit in the first window, or Alt+F4, and confirm. From a book, the Exit button brings you "
         "back "
         "to the first window."},
        {"Keyboard",
         "F4 returns from a book to the first window. In this help window, scroll with the mouse wheel, the "
         "bar "
         "on the right, or by dragging the page."},
    };
    // False chooses the numbered layout with measured text, so these sections may be of different
    // lengths. The intro names the full product, the footer just its series.
    return helpPage("Using the course", "A short guide to the " + facts.product + " multimedia course", sections,
                    false, series);
}

QImage productsPicture(const QString& product) {
    const QString series = seriesOf(product);
    // These headings are built at run time, and the list below stores bare pointers to them. Being
    // named locals keeps the bytes alive; calling constData() on a temporary in the list would
    // leave a dangling pointer once that statement ended.
    const QByteArray starter = (series + " Starter and Elementary").toUtf8();
    const QByteArray middle = (series + " Pre-Intermediate and Intermediate").toUtf8();
    const QByteArray upper = (series + " Upper Intermediate and Advanced").toUtf8();
    const QByteArray dictionary = (series + " Dictionary").toUtf8();
    const std::vector<HelpSection> sections = {
        {starter.constData(),
         "The first two levels of the course, with page-by-page audio, exercises and the video lessons of "
         "the "
         "Elementary book."},
        {middle.constData(), "Levels three and four: longer dialogues, role plays and the grammar reference."},
        {upper.constData(), "Levels five and six, with pronunciation practice and the full answer keys."},
        {"Video Books",
         "Two video courses with English and Persian subtitles, following the characters of the course "
         "books."},
        {dictionary.constData(), "An English-to-Persian dictionary with spoken pronunciation of every entry."},
        {"Teacher's Resource Pack",
         "Tests, answer keys and classroom materials for teachers using the course."},
    };
    // True chooses the boxed layout with a small cover, on which the series name and the number
    // are printed.
    return helpPage("Our products", "Other titles of the " + product + " family", sections, true, series);
}

namespace {

// The background comes first because the launcher buttons are cut from it. The help and translate
// pictures depend on neither and could be made in another order.
bool addLauncherPictures(SampleContext& ctx) {
    const QImage bg = launcherBackground();
    ctx.libraryPictures["FirstPage_Background"] = bg;
    addLauncherButtons(ctx, bg);
    ctx.libraryPictures["about_background"] = aboutBackground();

    ctx.libraryPictures["Help_Exit_Up"] = helpButton(Face::Up);
    ctx.libraryPictures["Help_Exit_Down"] = helpButton(Face::Down);
    ctx.libraryPictures["Help_Scroll_background"] = scrollTrack();
    // The help window puts the "prev" faces on the bar's lower (next) button
    // and the "Next" faces on its upper one.
    ctx.libraryPictures["Help_scroll_prev_Up"] = scrollArrow(false, false);
    ctx.libraryPictures["Help_scroll_Prev_Down"] = scrollArrow(false, true);
    ctx.libraryPictures["Help_scroll_Next_Up"] = scrollArrow(true, false);
    ctx.libraryPictures["Help_scroll_Next_Down"] = scrollArrow(true, true);
    ctx.libraryPictures["Help_scroll_thumb"] = scrollThumb();
    // The page window's translate button (shown where a book gives it a place).
    ctx.libraryPictures["Translate_up"] = headerButton(canvas(84, 24, kNavyDark), {0, 0}, {84, 24}, "Translate", Face::Up);
    // This button belongs to another window, so it is cut from a plain dark canvas of its own size
    // instead of the launcher background; the corners keep that dark colour.
    ctx.libraryPictures["Translate_Down"] =
        headerButton(canvas(84, 24, kNavyDark), {0, 0}, {84, 24}, "Translate", Face::Down);
    ctx.libraryPictures["Translate_Move"] =
        headerButton(canvas(84, 24, kNavyDark), {0, 0}, {84, 24}, "Translate", Face::Move);
    // Pictures are just placed in the context here and no call reports a failure, so the step has
    // nothing to pass on.
    return true;
}

}  // namespace

// Must follow the definition of addLauncherPictures(), which has internal linkage and is known by
// name in this file alone.
TAMSEL_SAMPLE_STEP(launcher, 600, "launcher skin, about box and help pictures", addLauncherPictures);

}  // namespace tamsel::sample
