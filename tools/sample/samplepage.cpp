/*
 * Paints the parts of a course page with QPainter, namely its title band or frame, tinted colours,
 * wrapped text and small illustrations, and encodes a page image as JPEG bytes. The drawing
 * functions share nothing but the painter the caller hands in, and apart from drawScene's inner
 * drawing they leave their pen, font and brush set on it. An illustration goes through drawScene,
 * which maps a fixed design box onto the wanted rectangle and lets drawSceneContent choose the
 * picture; that in turn builds it from small helpers such as sky, tree and person. Later shapes
 * cover earlier ones, so the order of calls is part of each picture.
 */
#include "samplepage.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

#include "samplepalette.h"

namespace tamsel::sample {

// The format is named outright because a buffer has no file suffix from which Qt could tell it.
// quality is Qt's scale: 0 to 100, or -1 for the writer's default.
QByteArray pageJpeg(const QImage& page, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPG", quality);
    return bytes;
}

// The band spans width, but the title's box is fixed at x 28 to 828, and text beyond it is
// clipped, not wrapped. Render hints, pen and font stay changed for whatever the caller draws
// next.
void drawTitleBand(QPainter& p, int width, const QString& title) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(0, 0, width, 56, kTeal);
    p.setPen(Qt::white);
    p.setFont(sampleFont(26, true, true));
    p.drawText(QRect(28, 0, 800, 56), Qt::AlignVCenter, title);
}

// Blends a colour into the paper colour: share 1 gives the colour itself, 0 plain paper. Keep
// share within 0 to 1, or a channel can leave 0 to 255. The source's alpha is dropped, so the
// result is opaque.
QColor tint(const QColor& colour, double share) {
    // Each channel is weighted and then truncated: c 100 on a paper channel of 240 at share 0.25
    // gives 25 + 180 = 205.
    auto mix = [share](int c, int paper) { return int(c * share + paper * (1 - share)); };
    return QColor(mix(colour.red(), kPaper.red()), mix(colour.green(), kPaper.green()),
                  mix(colour.blue(), kPaper.blue()));
}

// Fills the whole page with paper first, so it has to run before anything else is drawn there. The
// band and its lighter strip take the top 59 pixels, which leaves the content to start below them.
void drawPageFrame(QPainter& p, QSize size, const QString& title, const QString& section,
                   const QColor& accent, const QString& pageName) {
    p.fillRect(QRect(QPoint(0, 0), size), kPaper);
    p.fillRect(0, 0, size.width(), 56, accent);
    p.fillRect(0, 56, size.width(), 3, accent.lighter(150));
    p.setPen(Qt::white);
    p.setFont(sampleFont(26, true, true));
    // The title's box ends 172 pixels before the right edge, to leave room for the section name,
    // which is right-aligned to end 20 pixels before it. On a page 908 wide the title is cut at
    // 736 and the section ends at 888.
    p.drawText(QRect(28, 0, size.width() - 200, 56), Qt::AlignVCenter, title);
    p.setFont(sampleFont(13, true));
    p.drawText(QRect(0, 0, size.width() - 20, 56), Qt::AlignVCenter | Qt::AlignRight, section);
    // a printed book's page number at the foot (the last digits of the page's name)
    bool numbered = false;
    // Just the last two characters count: "J5U01L01" gives "01" and prints 1, while a name ending
    // in 123 would print 23. An empty name, or one whose last two characters are not a number,
    // gets no page number.
    const int number = pageName.right(2).toInt(&numbered);
    if (!numbered) return;
    p.setPen(QColor(150, 150, 150));
    p.setFont(sampleFont(12, false, true));
    p.drawText(QRect(0, size.height() - 26, size.width(), 20), Qt::AlignCenter, QString::number(number));
}

// Greedy wrapping: words are added to a line until the next would pass width. Splitting at spaces
// with empty parts skipped collapses runs of spaces, and text that is empty or all spaces gives an
// empty list. Widths come from font, so the lines must be drawn with that same font to fit.
QStringList wrapText(const QString& text, const QFont& font, int width) {
    const QFontMetrics fm(font);
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The joined line is measured as a whole, so its spaces count too. With words 40 wide,
        // spaces 5 and width 100, two words make 85 and stay together; a third would make 130 and
        // starts a new line.
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The empty check lets a word wider than width stand alone on its line, uncut, instead of
        // first pushing out an empty line.
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // pending here.
    if (!line.isEmpty()) lines << line;
    return lines;
}

namespace {

// The parts of the scenes, in a 300 x 240 box whose origin is the picture's top left.
void sky(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    // The gradient runs over r's own height, so the two colours meet r's top and bottom edges
    // wherever it lies; the sea scenes reuse this for water.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// The gradient has the disc's radius, so its end colour falls right on the rim. Like the other
// helpers that set NoPen, it leaves the painter without an outline for the shapes that follow.
void sun(QPainter& p, QPointF at, double radius) {
    QRadialGradient g(at, radius);
    g.setColorAt(0, QColor(255, 240, 170));
    g.setColorAt(1, kGold);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, radius, radius);
}

// Three overlapping puffs, with at the centre of the middle one and s scaling offsets and radii
// alike. The cloud reaches 36 * s to the left and 40 * s to the right of at, so s 2.0 makes it 152
// wide.
void cloud(QPainter& p, QPointF at, double s, const QColor& c = Qt::white) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, 22 * s, 14 * s);
    p.drawEllipse(at + QPointF(-20 * s, 6 * s), 16 * s, 11 * s);
    p.drawEllipse(at + QPointF(22 * s, 6 * s), 18 * s, 11 * s);
}

// base is the foot of the trunk and h about the full height. The crown reaches down to 0.29 h
// above the foot while the trunk rises to 0.4 h, so they overlap and no gap shows between them.
void tree(QPainter& p, QPointF base, double h, const QColor& leaves) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 78, 50));
    p.drawRect(QRectF(base.x() - h * 0.06, base.y() - h * 0.4, h * 0.12, h * 0.4));
    p.setBrush(leaves);
    p.drawEllipse(QPointF(base.x(), base.y() - h * 0.65), h * 0.3, h * 0.36);
}

// feet is the point on the ground midway between the legs, and all parts are shares of h. For h
// 100 the legs reach 32 up, the shirt covers 30 to 72 and the head 71 to 99; these small overlaps
// keep the figure in one piece at any size.
void person(QPainter& p, QPointF feet, double h, const QColor& shirt) {
    p.setPen(Qt::NoPen);
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(feet.x() - h * 0.16, feet.y() - h * 0.72, h * 0.32, h * 0.42), 6, 6);
    p.setBrush(kNavy);
    p.drawRect(QRectF(feet.x() - h * 0.13, feet.y() - h * 0.32, h * 0.1, h * 0.32));
    p.drawRect(QRectF(feet.x() + h * 0.03, feet.y() - h * 0.32, h * 0.1, h * 0.32));
    p.setBrush(QColor(236, 196, 160));
    p.drawEllipse(QPointF(feet.x(), feet.y() - h * 0.85), h * 0.13, h * 0.14);
}

void building(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(r);
    p.setBrush(QColor(255, 236, 160));
    // A window is drawn only if it fits with a pixel to spare at the right and bottom, so none is
    // cut by the wall's edge. A wall of 60 x 130 gets 3 columns and 6 rows.
    for (double y = r.top() + 10; y + 12 < r.bottom(); y += 20)
        for (double x = r.left() + 8; x + 10 < r.right(); x += 18) p.drawRect(QRectF(x, y, 9, 11));
}

// Each pass adds a crest and a trough, 30 units in all. The curve rises only half as far as its
// control point, so 6 gives a swing of 3. The last pass runs past width (to 330 for 300), which
// relies on the clip drawScene sets.
void wave(QPainter& p, double y, double width, const QColor& c) {
    QPainterPath path;
    path.moveTo(0, y);
    for (double x = 0; x <= width; x += 30)
        path.quadTo(x + 7.5, y - 6, x + 15, y), path.quadTo(x + 22.5, y + 6, x + 30, y);
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void ground(QPainter& p, double top, const QColor& c) {
    p.fillRect(QRectF(0, top, 300, 240 - top), c);
}

// Every case first covers the whole 300 x 240 box, so nothing already on the page shows through.
// Pen and brush carry over from shape to shape, helpers included, so each case sets what it needs
// before drawing. There is no default: a new Scene value draws nothing until it gets a case.
void drawSceneContent(QPainter& p, Scene scene, const QColor& accent) {
    const QColor skyTop(150, 200, 235), skyBottom(214, 236, 248);
    switch (scene) {
        case Scene::Kitchen: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(246, 232, 208));
            for (int x = 0; x < 300; x += 30) p.fillRect(QRectF(x, 0, 15, 150), QColor(238, 222, 196));
            p.fillRect(QRectF(0, 150, 300, 90), QColor(160, 112, 72));  // table
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(80, 84, 96));
            p.drawRoundedRect(QRectF(70, 90, 90, 62), 8, 8);  // pot
            p.drawRect(QRectF(56, 98, 16, 8));
            p.drawRect(QRectF(158, 98, 16, 8));
            p.setPen(QPen(QColor(200, 200, 210), 3, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. Starting at 90 and spanning 180 degrees draws the left half of each
            // ellipse, as steam above the pot.
            for (int i = 0; i < 3; ++i) p.drawArc(QRectF(88 + i * 22, 52, 14, 30), 90 * 16, 180 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(214, 160, 90));
            p.drawEllipse(QRectF(190, 118, 80, 40));  // bread
            p.setBrush(QColor(200, 40, 40));
            p.drawEllipse(QRectF(30, 170, 30, 28));  // tomatoes
            p.drawEllipse(QRectF(56, 176, 26, 24));
            break;
        }
        case Scene::City:
        case Scene::Road: {
            sky(p, {0, 0, 300, 240}, skyTop, skyBottom);
            cloud(p, {70, 40}, 1.0);
            building(p, {20, 70, 60, 130}, accent.darker(130));
            building(p, {90, 40, 50, 160}, QColor(90, 100, 120));
            building(p, {150, 90, 70, 110}, accent);
            building(p, {230, 60, 55, 140}, QColor(120, 110, 100));
            p.fillRect(QRectF(0, 200, 300, 40), QColor(70, 72, 80));
            p.setPen(QPen(Qt::white, 3, Qt::DashLine));
            p.drawLine(QPointF(0, 220), QPointF(300, 220));
            p.setPen(Qt::NoPen);
            // The vehicle's colour is the one difference between Road and City. It comes after the
            // road and its dashes so that it covers them.
            p.setBrush(scene == Scene::Road ? kRed : kGold);
            p.drawRoundedRect(QRectF(40, 196, 90, 22), 6, 6);  // bus or car
            p.setBrush(kInk);
            p.drawEllipse(QPointF(60, 220), 7, 7);
            p.drawEllipse(QPointF(112, 220), 7, 7);
            break;
        }
        case Scene::Sport: {
            sky(p, {0, 0, 300, 240}, skyTop, skyBottom);
            sun(p, {250, 40}, 22);
            ground(p, 160, QColor(90, 160, 80));
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(QPointF(0, 190), QPointF(300, 190));
            person(p, {110, 200}, 110, accent);
            person(p, {190, 205}, 90, kRed);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(150, 196), 9, 9);
            break;
        }
        case Scene::Weather: {
            sky(p, {0, 0, 300, 240}, QColor(120, 140, 160), QColor(190, 204, 214));
            sun(p, {220, 60}, 30);
            // Drawn after the sun so that the cloud's right puff hides part of it; the darker
            // cloud then overlaps this one.
            cloud(p, {150, 80}, 2.0, QColor(226, 230, 236));
            cloud(p, {80, 60}, 1.4, QColor(200, 206, 214));
            p.setPen(QPen(QColor(60, 110, 200), 2, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 9; ++i) p.drawLine(QPointF(60 + i * 16, 120), QPointF(52 + i * 16, 140));
            ground(p, 190, QColor(110, 150, 90));
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            // A chord from 0 to 180 degrees is the upper half of the ellipse. Its flat edge lies
            // at y 175, halfway down the rectangle, which is where the stick starts.
            p.drawChord(QRectF(200, 150, 60, 50), 0, 180 * 16);  // umbrella
            p.setPen(QPen(kInk, 2));
            p.drawLine(QPointF(230, 175), QPointF(230, 205));
            break;
        }
        case Scene::Shop: {
            sky(p, {0, 0, 300, 240}, skyTop, skyBottom);
            for (int i = 0; i < 6; ++i) {  // awning stripes
                p.setPen(Qt::NoPen);
                p.setBrush(i % 2 ? Qt::white : accent);
                p.drawRect(QRectF(30 + i * 40, 40, 40, 40));
            }
            p.fillRect(QRectF(40, 80, 220, 90), QColor(190, 150, 100));  // stall
            p.fillRect(QRectF(30, 150, 240, 20), QColor(140, 100, 60));
            const QColor fruit[] = {QColor(200, 40, 40), QColor(240, 160, 30), QColor(120, 180, 60)};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(fruit[i]);
                // Three fruits stand in the upper row and two in the lower, with odd ones raised
                // by 4 to look heaped: k 3 lands at x + 0, y 142 and k 4 at x + 16, y 146. A step
                // of 16 against a width of 18 makes neighbours in a row overlap.
                for (int k = 0; k < 5; ++k)
                    p.drawEllipse(QPointF(62 + i * 72 + (k % 3) * 16, 134 + (k / 3) * 12 - (k % 2) * 4), 9,
                                  9);
            }
            ground(p, 190, QColor(196, 186, 170));
            person(p, {150, 240}, 70, kTeal);
            break;
        }
        case Scene::Music: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(30, 30, 60));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i) {  // spotlights
                // Hues 40, 140 and 240 give three distinct lights, and alpha 90 of 255 lets the
                // dark back show through the beams.
                QColor c = QColor::fromHsv(40 + i * 100, 120, 255, 90);
                p.setBrush(c);
                QPainterPath beam;
                beam.moveTo(60 + i * 90, 0);
                beam.lineTo(20 + i * 100, 180);
                beam.lineTo(90 + i * 100, 180);
                beam.closeSubpath();
                p.drawPath(beam);
            }
            // The stage starts where the beams end, at 180; the players' feet at 182 put them just
            // on it.
            p.fillRect(QRectF(0, 180, 300, 60), QColor(90, 60, 40));
            person(p, {110, 182}, 90, accent);
            person(p, {190, 182}, 90, kGold);
            p.setPen(QPen(kGoldLight, 3));
            p.setFont(sampleFont(34, true));
            // Given a point instead of a rectangle, drawText takes it as the baseline, so the
            // notes rise above y 70 and y 60.
            p.drawText(QPointF(30, 70), QString(QChar(0x266B)));
            p.drawText(QPointF(240, 60), QString(QChar(0x266A)));
            break;
        }
        case Scene::Home: {
            sky(p, {0, 0, 300, 240}, skyTop, skyBottom);
            ground(p, 180, QColor(110, 170, 90));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(236, 220, 190));
            // The wall runs 20 below the top of the grass, so the house stands on the lawn and not
            // on the horizon. The roof's base at 104 overlaps the wall's top by 4 and leaves no
            // strip of sky between them.
            p.drawRect(QRectF(70, 100, 160, 100));
            p.setBrush(accent.darker(120));
            QPainterPath roof;
            roof.moveTo(56, 104);
            roof.lineTo(150, 40);
            roof.lineTo(244, 104);
            roof.closeSubpath();
            p.drawPath(roof);
            p.setBrush(QColor(110, 70, 40));
            p.drawRect(QRectF(136, 146, 30, 54));
            p.setBrush(QColor(170, 210, 240));
            p.drawRect(QRectF(88, 120, 34, 28));
            p.drawRect(QRectF(180, 120, 34, 28));
            tree(p, {270, 200}, 80, QColor(60, 130, 70));
            break;
        }
        case Scene::Screen:
        case Scene::Office: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(226, 230, 236));
            p.fillRect(QRectF(0, 170, 300, 70), QColor(150, 110, 76));  // desk
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawRoundedRect(QRectF(60, 40, 180, 120), 8, 8);
            p.setBrush(scene == Scene::Screen ? accent.lighter(140) : QColor(240, 244, 250));
            p.drawRect(QRectF(70, 50, 160, 100));
            p.setBrush(kInk);
            p.drawRect(QRectF(140, 160, 20, 12));
            p.setBrush(scene == Scene::Screen ? Qt::white : accent);
            // Lines of text alternate between 90 and 130 wide; the longest ends at 214, inside the
            // panel's right edge at 230.
            for (int i = 0; i < 4; ++i) p.drawRect(QRectF(84, 64 + i * 20, 90 + (i % 2) * 40, 8));
            if (scene == Scene::Office) {
                p.setBrush(QColor(250, 250, 250));
                p.drawEllipse(QRectF(240, 170, 34, 20));  // cup
            } else {
                p.setBrush(kInk);
                p.drawRoundedRect(QRectF(240, 150, 30, 54), 5, 5);  // phone
                p.setBrush(kTealLight);
                p.drawRect(QRectF(244, 156, 22, 40));
            }
            break;
        }
        case Scene::Nature: {
            sky(p, {0, 0, 300, 240}, skyTop, skyBottom);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 140, 150));
            QPainterPath hills;
            hills.moveTo(0, 160);
            hills.lineTo(80, 70);
            hills.lineTo(150, 140);
            hills.lineTo(220, 60);
            hills.lineTo(300, 150);
            hills.lineTo(300, 240);
            hills.lineTo(0, 240);
            hills.closeSubpath();
            p.drawPath(hills);
            // Grass covers the foot of the hills, the lake then covers the grass from 200 down,
            // and the trees, rooted at 196, stand on the bank that remains.
            ground(p, 170, QColor(100, 160, 80));
            p.fillRect(QRectF(0, 200, 300, 40), QColor(90, 150, 200));  // lake
            // 58.0 is a double because braces refuse to narrow a computed int to the point's
            // qreal. Heights alternate between 60 and 76, and the green grows lighter from left to
            // right.
            for (int i = 0; i < 5; ++i)
                tree(p, {30 + i * 58.0, 196}, 60 + (i % 2) * 16, QColor(50, 120 + i * 10, 60));
            p.setPen(QPen(kInk, 2));
            p.drawLine(QPointF(150, 40), QPointF(160, 46));  // a bird
            p.drawLine(QPointF(160, 46), QPointF(170, 40));
            break;
        }
        case Scene::Sea:
        case Scene::Beach: {
            sky(p, {0, 0, 300, 120}, skyTop, skyBottom);
            sun(p, {240, 44}, 24);
            // The water starts 10 above the end of the sky's rectangle, so no gap can show at the
            // horizon, y 110.
            sky(p, {0, 110, 300, 130}, QColor(60, 140, 190), QColor(20, 60, 110));
            for (int i = 0; i < 4; ++i) wave(p, 130 + i * 22, 300, QColor(200, 230, 250));
            if (scene == Scene::Beach) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(236, 214, 160));
                // A wide ellipse reaching beyond the box on three sides; the clip leaves just its
                // curved top as the shoreline, which hides the middle of the lowest wave.
                p.drawEllipse(QRectF(-40, 190, 380, 110));
                p.setBrush(kRed);
                p.drawChord(QRectF(170, 150, 80, 60), 0, 180 * 16);
                p.setPen(QPen(kInk, 2));
                p.drawLine(QPointF(210, 180), QPointF(210, 220));
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(kGold);
                p.drawEllipse(QRectF(90, 190, 40, 18));  // fish
                QPainterPath tail;
                // The tail's tip lies 2 inside the body's right end, so the two join; the eye near
                // the left end makes the fish swim left.
                tail.moveTo(128, 199);
                tail.lineTo(142, 190);
                tail.lineTo(142, 208);
                tail.closeSubpath();
                p.drawPath(tail);
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(100, 196), 2.5, 2.5);
            }
            break;
        }
        case Scene::Science: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(232, 240, 244));
            p.fillRect(QRectF(0, 190, 300, 50), QColor(180, 190, 200));
            p.setPen(QPen(kInk, 2));
            p.setBrush(accent.lighter(150));
            QPainterPath flask;
            flask.moveTo(80, 60);
            flask.lineTo(80, 110);
            flask.lineTo(40, 190);
            flask.lineTo(150, 190);
            flask.lineTo(110, 110);
            flask.lineTo(110, 60);
            flask.closeSubpath();
            p.drawPath(flask);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(accent.darker(120), 3));
            const QPointF atom(220, 110);
            for (int i = 0; i < 3; ++i) {
                // Saving and restoring in each pass keeps the moves and turns from adding up, so
                // the orbits stand at 0, 60 and 120 degrees around the same centre.
                p.save();
                p.translate(atom);
                p.rotate(i * 60);
                p.drawEllipse(QPointF(0, 0), 56, 20);
                p.restore();
            }
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(atom, 9, 9);
            break;
        }
        case Scene::Books: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(240, 232, 216));
            p.fillRect(QRectF(0, 200, 300, 40), QColor(140, 100, 60));
            p.setPen(Qt::NoPen);
            int x = 30;
            for (int i = 0; i < 9; ++i) {
                // The remainders vary the books without random numbers, so the shelf looks the
                // same on every run. Widths alternate between 18 and 25, and heights go 110, 133,
                // 156, 119 and so on, always below 170.
                const int w = 18 + (i * 7) % 14, h = 110 + (i * 23) % 60;
                // Hues step by 40 from the accent's own. QColor reports hue -1 for greys, and
                // adding 360 keeps the remainder from 0 to 359 even then: the first book gets 359.
                p.setBrush(QColor::fromHsv((i * 40 + accent.hue() + 360) % 360, 140, 170));
                p.drawRect(QRectF(x, 200 - h, w, h));
                x += w + 4;
            }
            p.setBrush(QColor(250, 250, 246));  // an open book
            p.drawChord(QRectF(200, 150, 50, 40), 0, 180 * 16);
            p.drawChord(QRectF(245, 150, 50, 40), 0, 180 * 16);
            break;
        }
        case Scene::Space: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(12, 16, 40));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            // Multiplying and taking remainders scatters the stars the same way each time: (0, 0),
            // (97, 61), (194, 122), (291, 183), (88, 44). The limit of 200 keeps their centres
            // above the ground strip.
            for (int i = 0; i < 40; ++i) p.drawEllipse(QPointF((i * 97) % 300, (i * 61) % 200), 1.2, 1.2);
            // The gradient's centre is 10 up and left of the disc's, so the planet looks lit from
            // there; beyond the gradient's radius the dark end colour simply continues.
            QRadialGradient mars(QPointF(180, 90), 50);
            mars.setColorAt(0, QColor(230, 120, 70));
            mars.setColorAt(1, QColor(150, 50, 30));
            p.setBrush(mars);
            p.drawEllipse(QPointF(190, 100), 50, 50);
            p.fillRect(QRectF(0, 200, 300, 40), QColor(40, 44, 60));
            p.setPen(QPen(QColor(200, 200, 210), 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(60, 200), QPointF(90, 150));  // telescope
            p.setPen(QPen(QColor(200, 200, 210), 2));
            p.drawLine(QPointF(70, 186), QPointF(56, 220));
            p.drawLine(QPointF(70, 186), QPointF(86, 220));
            break;
        }
        case Scene::Art: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(244, 242, 236));
            p.fillRect(QRectF(0, 200, 300, 40), QColor(170, 150, 130));
            const QRectF frames[] = {{30, 40, 100, 80}, {160, 30, 110, 130}};
            for (int i = 0; i < 2; ++i) {
                p.setPen(QPen(kGold.darker(130), 6));
                p.setBrush(i ? accent.lighter(140) : QColor(140, 190, 220));
                p.drawRect(frames[i]);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 130, 70));
            p.drawEllipse(QRectF(50, 80, 60, 30));
            p.setBrush(QColor(236, 196, 160));
            p.drawEllipse(QPointF(215, 80), 22, 26);
            // The visitor's head tops out near y 131, below the left frame's lower edge at 120, so
            // the picture stays in full view.
            person(p, {90, 220}, 90, kTeal);
            break;
        }
        case Scene::Camera: {
            p.fillRect(QRectF(0, 0, 300, 240), QColor(46, 50, 60));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 210, 70));
            QPainterPath light;
            light.moveTo(40, 0);
            light.lineTo(120, 240);
            light.lineTo(0, 240);
            light.closeSubpath();
            p.drawPath(light);
            p.setBrush(kInk);
            p.drawRoundedRect(QRectF(130, 90, 100, 60), 6, 6);  // camera body
            p.drawRect(QRectF(226, 104, 34, 32));
            p.setBrush(QColor(140, 150, 170));
            // The reels reach down to y 100 and the body starts at 90, so drawing them after it
            // makes them sit on its front edge.
            p.drawEllipse(QPointF(150, 80), 20, 20);
            p.drawEllipse(QPointF(200, 80), 20, 20);
            p.setPen(QPen(QColor(140, 150, 170), 4));
            p.drawLine(QPointF(180, 150), QPointF(150, 230));
            p.drawLine(QPointF(180, 150), QPointF(210, 230));
            p.setPen(Qt::NoPen);
            p.setBrush(accent.lighter(130));  // clapperboard
            p.drawRect(QRectF(30, 150, 70, 50));
            p.setBrush(Qt::white);
            for (int i = 0; i < 4; ++i) p.drawRect(QRectF(32 + i * 18, 142, 9, 8));
            break;
        }
    }
}

}  // namespace

// Fits the 300 x 240 design to r, each axis on its own: 150 x 120 halves both, while a shape other
// than 5:4 stretches circles into ellipses. Pen widths in the scene scale along with it. The
// caller's painter state comes back after the scene, except that the border's pen and an empty
// brush stay set.
void drawScene(QPainter& p, const QRect& r, Scene scene, const QColor& accent) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Set before the transform, so r is still read in the caller's coordinates. It cuts off the
    // shapes that deliberately run past the box.
    p.setClipRect(r);
    // Moving before scaling puts the origin exactly at r's corner; the other way round the offset
    // would be scaled as well.
    p.translate(r.topLeft());
    p.scale(r.width() / 300.0, r.height() / 240.0);
    drawSceneContent(p, scene, accent);
    p.restore();
    // The border waits for the restore: its width then stays 3 whatever the scale, and its outer
    // half, which lies outside r, is not cut by the scene's clip.
    p.setPen(QPen(accent.darker(130), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

}  // namespace tamsel::sample
