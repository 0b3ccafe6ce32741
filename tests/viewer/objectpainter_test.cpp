// Page objects drawn onto an offscreen page buffer: each lands at its
// rectangle in its colours and leaves the rest of the page as it was; the
// hit tests and rotation geometry the pointer relies on.
#include <QFontMetrics>
#include <QMap>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

#include "testsupport.h"
#include "viewer/objectgeometry.h"
#include "viewer/objectpainter.h"

namespace tamsel::test {
namespace {

const QColor kPage(100, 150, 200);

// Icon "Ico": a red 4 x 4 square at (3, 3) on black; its mask is black under
// the square and white elsewhere.
QMap<QString, QImage> library() {
    QImage icon = solidImage(10, 10, Qt::black);
    QImage mask = solidImage(10, 10, Qt::white);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) icon.setPixel(x, y, qRgb(255, 0, 0)), mask.setPixel(x, y, qRgb(0, 0, 0));
    return {{"Ico", icon}, {"MAskIco", mask}, {"IcoMask", mask}, {"Plain", icon}};
}

PageObject object(int type, QRect r, int kind = PFCon) {
    PageObject o;
    o.FileType = uint8_t(kind);
    o.Type = uint8_t(type);
    o.Left = r.left(), o.Top = r.top(), o.Right = r.right() + 1, o.bottom = r.bottom() + 1;
    o.Font.FontName = "Arial";
    o.Font.FontSize = 12;
    o.BackColor = -1;
    return o;
}

class ObjectPainterTest : public ::testing::Test {
protected:
    ObjectPainterTest()
        : m_painter([this](const QString& n) { return m_library.value(n); }, [this] { return m_context; }) {}

    QImage draw(PageObject& o, QSize size = {200, 120}) {
        QImage page = solidImage(size.width(), size.height(), kPage);
        SurfaceState state;
        m_painter.PrintAnObject(o, page, state);
        return page;
    }
    // The smallest rectangle holding every pixel that is no longer the page colour.
    static QRect changed(const QImage& img) {
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != kPage.rgb()) r |= QRect(x, y, 1, 1);
        return r;
    }
    static bool contains(const QImage& img, QRect area, QRgb colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (img.pixel(x, y) == colour) return true;
        return false;
    }

    QMap<QString, QImage> m_library = library();
    DrawingContext m_context;
    ObjectPainter m_painter;
};

TEST_F(ObjectPainterTest, IconGoesThroughItsMaskOrIsCopiedWhole) {
    enum Drawn { Masked, Opaque, OredOnly };
    const struct {
        const char* picmask;
        Drawn drawn;
    } cases[] = {{"IcoMask", Masked}, {"", Opaque}, {"episod1.tit", Opaque}, {"Missing", OredOnly}};
    for (const auto& c : cases) {
        PageObject o = object(OTSound, {20, 30, 1, 1});
        o.PicID = "Ico";
        o.Picmask = c.picmask;
        const QImage page = draw(o);
        EXPECT_EQ(QRect(QPoint(o.Left, o.Top), QPoint(o.Right, o.bottom)),
                  QRect(20, 30, 10, 10).adjusted(0, 0, 1, 1))
            << c.picmask;
        QImage expected = solidImage(200, 120, kPage);
        {
            QPainter p(&expected);
            if (c.drawn == Opaque) p.fillRect(20, 30, 10, 10, Qt::black);
            // a missing mask picture leaves the icon ORed over the page
            p.fillRect(23, 33, 4, 4,
                       c.drawn == OredOnly ? QColor(255, kPage.green(), kPage.blue()) : Qt::red);
        }
        EXPECT_EQ(page, expected) << c.picmask;
    }
    // the mask test asks for "MAsk" & PicID: an icon without one is opaque
    PageObject plain = object(OTMessage, {0, 0, 1, 1});
    plain.PicID = "Plain";
    plain.Picmask = "IcoMask";
    EXPECT_EQ(changed(draw(plain)), QRect(0, 0, 10, 10));
    // a missing picture draws nothing and keeps the size
    PageObject missing = object(OTSound, {5, 5, 30, 30});
    missing.PicID = "Nothing";
    EXPECT_EQ(changed(draw(missing)), QRect());
    EXPECT_EQ(missing.Right, 35);
}

TEST_F(ObjectPainterTest, TextIsSizedToWhatWasDrawn) {
    const struct {
        const char* text;
        int lines;
    } cases[] = {{"Hello page", 1}, {"first line\r\nsecond, longer line", 2}};
    for (const auto& c : cases) {
        PageObject o = object(OTText, {30, 20, 1, 1});
        o.Text = QString::fromLatin1(c.text) + "   ";  // blank padding as stored
        o.Color = 255;                                 // red
        o.BackColor = 0xFFFFFF;
        const QImage page = draw(o, {400, 120});
        const QFontMetrics fm(objectFont(o));
        int width = 0;
        for (const QString& l : QString::fromLatin1(c.text).split("\r\n"))
            width = std::max(width, fm.horizontalAdvance(l));
        EXPECT_EQ(o.Right - o.Left, width) << c.text;
        EXPECT_EQ(o.bottom - o.Top, fm.height() * c.lines) << c.text;
        const QRect rect(QPoint(o.Left, o.Top), QPoint(o.Right - 1, o.bottom - 1));
        EXPECT_EQ(changed(page), rect) << c.text;
        EXPECT_EQ(page.pixel(rect.topLeft()), qRgb(255, 255, 255));
        EXPECT_TRUE(contains(page, rect, qRgb(255, 0, 0))) << c.text;
    }
}

// Texts and check marks are kept as drawn between compositions: a painter
// that drew (or prepared) the object before and draws it again, alone or in
// a composition, after any of its text, font or colours changed gives what
// a new painter gives.
TEST_F(ObjectPainterTest, KeptTextsFollowEveryChangeOfTheObject) {
    const std::function<void(PageObject&)> changes[] = {
        [](PageObject& o) { o.Text = "Another text"; },
        [](PageObject& o) { o.Text[0] = QLatin1Char('J'); },  // the very string the painter saw, changed
        [](PageObject& o) { o.Font.FontName = "DejaVu Serif"; },
        [](PageObject& o) { o.Font.FontSize = 16; },
        [](PageObject& o) { o.Font.FontBold = -1; },
        [](PageObject& o) { o.Font.FontItalic = -1; },
        [](PageObject& o) { o.Font.FontUnderline = -1; },
        [](PageObject& o) { o.Color = 0x00FF00; },
        [](PageObject& o) { o.BackColor = 0x00FFFF; },
        [](PageObject& o) { o.BackColor = -1; },
    };
    for (const int type : {int(OTText), int(OTCheckMark)}) {
        for (size_t i = 0; i < std::size(changes); ++i) {
            PageObject o = object(type, {30, 20, 1, 1});
            o.Text = type == OTText ? "Hello page" : "x";
            o.Color = 255;
            o.BackColor = 0xFFFFFF;
            if (i % 2)
                m_painter.prepare({o});
            else
                draw(o, {300, 100});
            const PageObject unchanged = o;
            changes[i](o);
            PageObject again = o;
            ObjectPainter fresh([this](const QString& n) { return m_library.value(n); },
                                [this] { return m_context; });
            QImage expected = solidImage(300, 100, kPage);
            SurfaceState state;
            fresh.PrintAnObject(again, expected, state);
            EXPECT_EQ(draw(o, {300, 100}), expected) << type << " change " << i;
            EXPECT_EQ(o.Right, again.Right) << type << " change " << i;
            // Prepared as it was, then changed and composed, with and without an area.
            for (const bool area : {false, true}) {
                QVector<PageObject> page = {unchanged};
                // Texts of its own: the painter's is then the only other hold on them.
                page[0].Text = QString(unchanged.Text.constData(), unchanged.Text.size());
                page[0].Font.FontName = QString(unchanged.Font.FontName.constData(), unchanged.Font.FontName.size());
                m_painter.prepare(page);
                changes[i](page[0]);
                QImage composed = solidImage(300, 100, kPage);
                SurfaceState together;
                m_painter.beginComposition(composed, area ? QRegion(0, 0, 300, 100) : QRegion());
                PageObject& now = page[0];
                m_painter.PrintAnObject(now, composed, together);
                m_painter.endComposition();
                EXPECT_EQ(composed, expected) << type << " change " << i << " composed " << area;
                EXPECT_EQ(now.Right, again.Right) << type << " change " << i << " composed " << area;
            }
        }
    }
}

TEST_F(ObjectPainterTest, CheckMarkShowsOnlyItsSignInItsColour) {
    PageObject o = object(OTCheckMark, {40, 20, 1, 1});
    o.Font.FontName = "WingDings";
    o.Font.FontSize = 20;
    o.Text = QString(QChar(0xFC));
    o.Color = 0xFF0000;  // blue
    const QImage page = draw(o);
    const QFont font = objectFont(o);
    EXPECT_EQ(o.Right - o.Left, QFontMetrics(font).horizontalAdvance(QChar(0x2714)));
    const QRect rect(QPoint(o.Left, o.Top), QPoint(o.Right - 1, o.bottom - 1));
    const QRect drawn = changed(page);
    EXPECT_TRUE(rect.contains(drawn)) << drawn.x() << "," << drawn.y();
    EXPECT_FALSE(drawn.isEmpty());
    // only the sign: every changed pixel is the sign's blue
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            if (page.pixel(x, y) != kPage.rgb()) {
                ASSERT_EQ(page.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
            }
    // no sign: a box 100 pixels wide
    PageObject empty = object(OTCheckMark, {0, 0, 1, 1});
    empty.Font.FontName = "WingDings";
    draw(empty);
    EXPECT_EQ(empty.Right - empty.Left, 100);
}

TEST_F(ObjectPainterTest, ShapesLinesAndBoxesLandOnTheirRectangle) {
    const QRgb page = kPage.rgb();
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb highlighted = qRgb(100, 150, 0);  // yellow AND the page
    const struct {
        const char* name;
        int type;
        int16_t solid;
        QRect rect;
        QPoint inside, border, outside;
        QRgb insideColour, borderColour;
    } cases[] = {
        {"marker", otshape, 0, {20, 20, 60, 30}, {50, 35}, {20, 20}, {81, 35}, highlighted, highlighted},
        {"solid shape", otshape, -1, {20, 20, 60, 30}, {50, 35}, {20, 20}, {81, 35}, yellow, yellow},
        {"box", OTBox, 0, {20, 20, 60, 30}, {50, 35}, {20, 35}, {82, 35}, page, yellow},
        {"tip circle", OTshapeTip, -1, {20, 20, 40, 40}, {40, 40}, {40, 21}, {22, 22}, yellow, yellow},
    };
    for (const auto& c : cases) {
        PageObject o = object(c.type, c.rect);
        o.Solid = c.solid;
        o.Color = 65535;
        o.BackColor = 65535;
        o.Font.FontSize = 8;
        const QImage img = draw(o);
        EXPECT_EQ(img.pixel(c.inside), c.insideColour) << c.name;
        EXPECT_EQ(img.pixel(c.border), c.borderColour) << c.name;
        EXPECT_EQ(img.pixel(c.outside), page) << c.name;
    }
    PageObject line = object(otline, {10, 10, 1, 1});
    line.Right = 110, line.bottom = 10;
    line.Color = 65280;  // green
    line.Font.FontSize = 16;
    const QImage img = draw(line);
    EXPECT_EQ(img.pixel(60, 10), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(60, 13), page);
    EXPECT_EQ(changed(img).adjusted(-2, -2, 2, 2).contains(QRect(10, 10, 101, 1)), true);
    EXPECT_LE(changed(img).height(), 4);
}

// The outline the object drawing uses gives exactly QPainter's own
// rectangle, on a noisy page, for every pen width and mode it fills band by
// band and the cases it leaves to QPainter (rectangles reaching past the
// page's edge, thick outlines of flat rectangles).
TEST(DrawFrameTest, GivesQPaintersOwnRectangle) {
    QImage page(120, 80, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
    const QRect rects[] = {{10, 10, 60, 30}, {5, 5, 0, 0},     {20, 20, 1, 1},    {20, 20, 0, 10},
                           {20, 20, 10, 0},  {-5, -5, 30, 30}, {100, 60, 40, 40}, {0, 0, 119, 79},
                           {30, 25, 2, 2},   {30, 25, 3, 5},   {2, 2, 115, 75}};
    const QPainter::CompositionMode modes[] = {QPainter::RasterOp_SourceAndDestination,
                                               QPainter::RasterOp_SourceOrDestination,
                                               QPainter::CompositionMode_SourceOver};
    for (const QRect& r : rects)
        for (const auto mode : modes)
            for (const bool brush : {false, true})
                for (const int width : {0, 1, 2, 3, 4, 5}) {
                    auto setUp = [&](QPainter& p) {
                        p.setPen(
                            QPen(QColor(26, 122, 140), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                        p.setBrush(brush ? QBrush(QColor(48, 160, 178)) : QBrush(Qt::NoBrush));
                        p.setCompositionMode(mode);
                    };
                    QImage expected = page.copy(), actual = page.copy();
                    {
                        QPainter p(&expected);
                        setUp(p);
                        p.drawRect(r);
                    }
                    {
                        QPainter p(&actual);
                        setUp(p);
                        drawFrame(p, r);
                    }
                    EXPECT_EQ(actual, expected)
                        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " mode " << mode
                        << " brush " << brush << " width " << width;
                }
}

// A picture copied, ANDed or ORed onto the page gives exactly QPainter's
// own pixels, on a noisy page from a noisy picture, wholly inside the page,
// at its edges, past them, and from part of the picture.
TEST(DrawPictureTest, GivesQPaintersOwnPixels) {
    quint32 seed = 4321;
    auto noise = [&](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
        return image;
    };
    const QImage page = noise(120, 80), picture = noise(37, 19);
    const struct {
        QPoint at;
        QRect from;
    } cases[] = {{{10, 10}, picture.rect()},        {{0, 0}, picture.rect()},
                 {{83, 61}, picture.rect()},        {{100, 70}, picture.rect()},
                 {{-5, -3}, picture.rect()},        {{20, 30}, QRect(3, 2, 30, 15)},
                 {{20, 30}, QRect(30, 10, 20, 20)}, {{50, 40}, QRect(0, 0, 1, 1)}};
    const QPainter::CompositionMode modes[] = {
        QPainter::CompositionMode_Source, QPainter::RasterOp_SourceAndDestination,
        QPainter::RasterOp_SourceOrDestination, QPainter::CompositionMode_SourceOver};
    for (const auto& c : cases)
        for (const auto mode : modes) {
            QImage expected = page.copy(), actual = page.copy();
            {
                QPainter p(&expected);
                p.setCompositionMode(mode);
                p.drawImage(c.at, picture, c.from);
            }
            {
                QPainter p(&actual);
                p.setCompositionMode(mode);
                drawPicture(p, c.at, picture, c.from);
            }
            EXPECT_EQ(actual, expected)
                << c.at.x() << "," << c.at.y() << " from " << c.from.x() << "," << c.from.y() << " "
                << c.from.width() << "x" << c.from.height() << " mode " << mode;
        }
}

// A line with its end dots, drawn from stamps, gives exactly QPainter's own
// pixels on a noisy page: every octant, lengths 0 and 1, one extent at many
// places (a stamp is reused), at every distance from the page's edges up to
// its own stamp's and past them, in each mode it writes itself, with each pen
// width a line can have (1 to 4), and in those it leaves to QPainter (a
// brush, a thicker or dotted pen, a clip).
TEST(LineStampsTest, GiveQPaintersOwnLines) {
    quint32 seed = 777;
    QImage page(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
    const QPoint extents[] = {{0, 0},     {1, 0},     {0, 1},    {-1, 0},   {0, -1},   {1, 1},
                              {-1, -1},   {1, -1},    {40, 10},  {10, 40},  {-10, 40}, {-40, 10},
                              {-40, -10}, {-10, -40}, {10, -40}, {40, -10}, {30, 30},  {-30, 30},
                              {57, 0},    {0, -57},   {120, 30}, {3, 100}};
    const QPoint starts[] = {{20, 20},   {80, 60},   {81, 61}, {5, 5},  {0, 0},
                             {155, 115}, {159, 119}, {150, 3}, {2, 60}, {80, 117}};
    const QPainter::CompositionMode modes[] = {QPainter::CompositionMode_SourceOver,
                                               QPainter::RasterOp_SourceAndDestination,
                                               QPainter::RasterOp_SourceOrDestination};
    const struct {
        const char* name;
        int width;
        Qt::PenStyle style;
        bool brush, clip;
    } pens[] = {{"plain", 1, Qt::SolidLine, false, false},
                {"brush", 1, Qt::SolidLine, true, false},
                {"wide", 2, Qt::SolidLine, false, false},
                {"wider", 3, Qt::SolidLine, false, false},
                {"widest", 4, Qt::SolidLine, false, false},
                {"too wide", 5, Qt::SolidLine, false, false},
                {"dotted", 1, Qt::DotLine, false, false},
                {"clipped", 1, Qt::SolidLine, false, true}};
    LineStamps stamps;
    for (const auto& pen : pens)
        for (const auto mode : modes)
            for (const QPoint& extent : extents)
                for (const QPoint& start : starts) {
                    auto setUp = [&](QPainter& p) {
                        p.setPen(
                            QPen(QColor(26, 122, 140), pen.width, pen.style, Qt::SquareCap, Qt::MiterJoin));
                        p.setBrush(pen.brush ? QBrush(QColor(48, 160, 178)) : QBrush(Qt::NoBrush));
                        p.setCompositionMode(mode);
                        if (pen.clip) p.setClipRect(QRect(30, 25, 70, 50));
                    };
                    QImage expected = page.copy(), actual = page.copy();
                    {
                        QPainter p(&expected);
                        setUp(p);
                        p.drawLine(start, start + extent);
                        p.drawEllipse(start, 1, 1);
                        p.drawEllipse(start + extent, 1, 1);
                    }
                    {
                        QPainter p(&actual);
                        setUp(p);
                        stamps.draw(p, start, start + extent);
                    }
                    ASSERT_EQ(actual, expected)
                        << pen.name << " mode " << mode << " from " << start.x() << "," << start.y() << " by "
                        << extent.x() << "," << extent.y();
                }
}

// Frames and lines written straight into the page, their pen and fill never
// set on the painter, give what the painter draws with them: the same notes
// composed again over a clipped page (a second pass over all of it), where
// every pen and fill goes through QPainter. Each note takes what it does not
// set from the notes before it; every pen width, ANDed and drawn over, on a
// noisy page, inside it, at and past its edges.
TEST_F(ObjectPainterTest, FramesAndLinesDrawnStraightGiveThePaintersPixels) {
    QImage page(200, 120, QImage::Format_RGB32);
    quint32 seed = 99;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
    const struct {
        int type;
        QRect rect;
        int16_t solid, size;
        int colour, back;
    } notes[] = {
        {otshape, {10, 10, 60, 16}, 0, 8, 0x0000FF, 0x00FFFF},  // a marker: ANDed
        {OTBox, {20, 20, 50, 30}, 0, 16, 0x00FF00, 0},          // keeps the marker's state
        {otline, {100, 40, 60, 40}, 0, 8, 0xFF0000, 0},
        {otshape, {30, 60, 40, 20}, -1, 29, 0x123456, 0xABCDEF},  // solid: drawn over
        {otline, {40, 90, 50, -30}, 0, 8, 0x00FFFF, 0},
        {OTBox, {0, 0, 200, 120}, 0, 60, 0xFF00FF, 0},            // past the edges
        {otline, {1, 1, 30, 1}, 0, 8, 0x0000FF, 0},               // at the edge
        {otline, {60, 20, 80, 30}, 0, 16, 0x00FF00, 0},           // two pixels wide
        {OTBox, {50, 100, 40, 1}, 0, 29, 0x0000FF, 0},            // flat and thick
        {otshape, {150, 90, 80, 40}, 0, 16, 0x00FF00, 0xFF00FF},  // past the right edge
        {otshape, {120, 10, 1, 1}, 0, 4, 0x00FF00, 0xFFFF00},     // a dot; pen of unknown width
        {OTBox, {130, 30, 50, 40}, 0, 8, 0x808080, 0},
    };
    QVector<PageObject> objects;
    for (const auto& n : notes) {
        objects << object(n.type, n.rect, PFVar);
        if (n.type == otline)
            objects.back().Right = n.rect.left() + n.rect.width(),
            objects.back().bottom = n.rect.top() + n.rect.height();
        objects.back().Solid = n.solid;
        objects.back().Font.FontSize = n.size;
        objects.back().Color = n.colour;
        objects.back().BackColor = n.back;
    }
    QImage straight = page.copy();
    QVector<PageObject> first = objects;
    m_painter.beginComposition(straight);
    for (PageObject& o : first) m_painter.PrintAnObject(o, straight, m_painter.bufferState());
    m_painter.endComposition();

    // The whole page as the rest of a composition: from the same state, clipped to all of it.
    QImage painted = page.copy();
    QVector<PageObject> second = objects;
    m_painter.beginComposition(painted, QRegion(painted.rect()), true);
    for (PageObject& o : second) m_painter.PrintAnObject(o, painted, m_painter.bufferState());
    m_painter.endComposition();

    EXPECT_NE(straight, page);
    EXPECT_EQ(straight, painted);
}

TEST_F(ObjectPainterTest, AnswerBoxesAndCheckBoxes) {
    PageObject answer = object(OTTextbox, {30, 20, 100, 24}, PFCav);
    answer.Text = "at eight";
    answer.Color = 255;
    answer.BackColor = 0xFFFFFF;
    QImage img = draw(answer);
    EXPECT_EQ(changed(img), QRect(29, 19, 102, 26));  // the border one pixel up and left, then the box
    EXPECT_EQ(img.pixel(29, 30), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(128, 42), qRgb(255, 255, 255));
    EXPECT_TRUE(contains(img, QRect(30, 20, 100, 24), qRgb(255, 0, 0)));
    // a wrong answer's right start is drawn green over it
    QImage marked = solidImage(200, 120, kPage);
    SurfaceState state;
    m_painter.PrintAnObject(answer, marked, state, "at ");
    EXPECT_TRUE(contains(marked, QRect(30, 20, 100, 24), qRgb(0, 255, 0)));
    // The key's boxes: framed in author mode; a learner of an edition that
    // checks answers sees none (the learner's boxes are marked instead); in
    // one that checks none, the first accepted answer is written in the gap,
    // with no frame and the page left as it was around it.
    PageObject key = answer;
    key.FileType = PFCan;
    key.Text = "at eight/at 8//time";
    m_context.hasAnswerCheck = true;
    EXPECT_EQ(changed(draw(key)), QRect());
    m_context.hasAnswerCheck = false;
    const QImage written = draw(key);
    EXPECT_TRUE(QRect(30, 20, 100, 24).contains(changed(written)));
    EXPECT_TRUE(contains(written, QRect(30, 20, 100, 24), qRgb(255, 0, 0))) << "in the key's colour";
    EXPECT_EQ(written.pixel(30, 20), kPage.rgb()) << "no frame, no fill";
    key.Text = "at eight";
    EXPECT_EQ(written, draw(key)) << "only the first answer shows";
    m_context.designMode = true;
    EXPECT_FALSE(changed(draw(key)).isEmpty());
    m_context.designMode = false;

    for (const int16_t ticked : {int16_t(0), int16_t(-1)}) {
        PageObject box = object(OTCheckBox, {60, 40, 20, 20}, PFCav);
        box.Solid = ticked;
        box.Color = 0xFF0000;  // blue tick
        box.BackColor = 0xFFFFFF;
        box.Font.FontSize = 8;
        const QImage b = draw(box);
        // outlined with the page's pen as it stands: 3 pixels wide at the start
        EXPECT_EQ(changed(b), QRect(59, 39, 23, 23)) << ticked;
        EXPECT_EQ(b.pixel(60, 50), qRgb(0, 0, 0)) << "outline";
        EXPECT_EQ(contains(b, QRect(62, 42, 16, 16), qRgb(0, 0, 255)), ticked != 0);
    }
}

TEST_F(ObjectPainterTest, LinksAreInvisibleToTheLearnerAndOutlinedForTheAuthor) {
    PageObject link = object(OTSoundHyperlink, {20, 20, 60, 20});
    link.Associate = OTScript;
    link.PicID = "J5U01A01.wav";
    link.BackColor = 0;
    EXPECT_EQ(changed(draw(link)), QRect());
    m_context.designMode = true;
    const QImage img = draw(link);
    EXPECT_EQ(img.pixel(20, 30), qRgb(240, 178, 255));
    EXPECT_EQ(img.pixel(50, 30), kPage.rgb());
    // the author's green marker on a line whose translation is not shown
    link.BackColor = -1;
    EXPECT_EQ(draw(link).pixel(50, 30), qRgb(0, 150, 0));
}

// A page's composition draws its objects with one painter kept open on the
// page; what it leaves is what drawing them one at a time leaves, the pen,
// fill and raster mode each step hands on included (the author's rotated
// outline paints the page by a painter of its own in between).
TEST_F(ObjectPainterTest, ACompositionLeavesWhatObjectsDrawnOneAtATimeLeave) {
    m_context.designMode = true;
    m_context.windowRow.rotatedObjects = true;
    QVector<PageObject> objects;
    objects << object(OTText, {10, 10, 40, 12});
    objects.back().Text = "Note 1";
    objects.back().BackColor = 0xFFFFFF;
    objects << object(OTCheckMark, {60, 10, 20, 20}, PFVar);
    objects.back().Text = QString(QChar(0xFC));
    objects.back().Font.FontName = "WingDings";
    objects << object(OTCheckMark, {90, 10, 20, 20}, PFVar);
    objects.back().Text = QString(QChar(0xFC));
    objects.back().Font.FontName = "WingDings";
    objects.back().BackColor = 0xFFFFFF;
    objects << object(otshape, {10, 40, 60, 16}, PFVar);
    objects.back().Font.FontSize = 8;
    objects.back().BackColor = 0xFFFF;
    objects << object(OTBox, {20, 50, 50, 30}, PFVar);  // keeps the shape's pen width
    objects.back().Font.FontSize = 0;
    objects.back().Color = 0xFF;
    objects << object(otline, {100, 40, 60, 40}, PFVar);
    objects.back().Color = 0xFF0000;
    objects << object(OTHyperlink, {120, 60, 40, 20});
    objects.back().Point.X = 20;  // rotated: its own painter
    objects << object(OTBox, {120, 90, 40, 20});
    objects << object(OTCheckBox, {20, 90, 16, 16}, PFCav);
    objects.back().Solid = -1;
    objects << object(OTSound, {170, 10, 10, 10});
    objects.back().PicID = "Ico";
    objects.back().Picmask = "IcoMask";

    QImage oneByOne = solidImage(200, 120, kPage);
    SurfaceState separate;
    QVector<PageObject> drawnAlone = objects;
    for (PageObject& o : drawnAlone) m_painter.PrintAnObject(o, oneByOne, separate);

    QImage composed = solidImage(200, 120, kPage);
    SurfaceState together;
    QVector<PageObject> drawnTogether = objects;
    m_painter.beginComposition(composed);
    for (PageObject& o : drawnTogether) m_painter.PrintAnObject(o, composed, together);
    m_painter.endComposition();

    EXPECT_EQ(composed, oneByOne);
    EXPECT_NE(composed, solidImage(200, 120, kPage));
    for (int i = 0; i < objects.size(); ++i)
        EXPECT_EQ(QRect(drawnTogether[i].Left, drawnTogether[i].Top, drawnTogether[i].Right,
                        drawnTogether[i].bottom),
                  QRect(drawnAlone[i].Left, drawnAlone[i].Top, drawnAlone[i].Right, drawnAlone[i].bottom))
            << i;
    // Once ended, the page can be painted by others again.
    QPainter(&composed).fillRect(0, 0, 4, 4, Qt::black);
    EXPECT_EQ(composed.pixel(1, 1), qRgb(0, 0, 0));
}

// Icons go straight into the page while no painter is begun, and under the
// clip of a composition's second pass: a composition drawn in two passes (the
// part a view shows, then the rest) leaves what drawing each object alone
// leaves, with icons first, across the passes' edge and under later objects.
TEST_F(ObjectPainterTest, IconsInATwoPassCompositionLeaveWhatEachObjectDrawnAloneLeaves) {
    quint32 seed = 99;
    QImage page(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
    QVector<PageObject> objects;
    objects << object(OTSound, {5, 5, 1, 1});  // first: before any painter
    objects.back().PicID = "Ico";
    objects.back().Picmask = "IcoMask";
    objects << object(OTMessage, {45, 25, 1, 1});  // across the first pass's edge
    objects.back().PicID = "Plain";
    objects << object(otshape, {40, 28, 30, 16}, PFVar);  // over it
    objects.back().Font.FontSize = 8;
    objects.back().BackColor = 0xFFFF;
    objects << object(OTSound, {46, 60, 1, 1});  // across the edge again, over the page only
    objects.back().PicID = "Ico";
    objects.back().Picmask = "IcoMask";
    objects << object(OTMessage, {150, 90, 1, 1});  // in the rest alone
    objects.back().PicID = "Plain";

    QImage oneByOne = page.copy();
    SurfaceState separate;
    QVector<PageObject> drawnAlone = objects;
    for (PageObject& o : drawnAlone) m_painter.PrintAnObject(o, oneByOne, separate);

    QImage composed = page.copy();
    const QRegion shown(0, 0, 50, 120);
    for (const bool rest : {false, true}) {
        QVector<PageObject> drawn = objects;
        m_painter.beginComposition(composed, rest ? QRegion(composed.rect()) - shown : shown, rest);
        for (PageObject& o : drawn) m_painter.PrintAnObject(o, composed, m_painter.bufferState());
        m_painter.endComposition();
    }
    EXPECT_EQ(composed, oneByOne);
    EXPECT_NE(composed, page);
}

TEST(ObjectGeometryTest, HitTests) {
    const struct {
        ObjectRect r;
        int kind, x, y;
        bool hit;
    } cases[] = {
        {{10, 10, 110, 10}, otline, 60, 12, true},  {{10, 10, 110, 10}, otline, 60, 14, false},
        {{10, 10, 110, 10}, otline, 60, 8, true},   {{10, 10, 110, 10}, otline, 60, 6, false},
        {{10, 10, 10, 110}, otline, 12, 60, true},  {{10, 10, 10, 110}, otline, 14, 60, false},
        {{10, 10, 110, 110}, otline, 60, 61, true}, {{10, 10, 110, 110}, otline, 60, 70, false},
        {{10, 10, 10, 10}, otline, 10, 10, false},  {{10, 10, 50, 40}, otshape, 10, 40, true},
        {{10, 10, 50, 40}, otshape, 50, 10, true},  {{10, 10, 50, 40}, otshape, 51, 10, false},
        {{10, 10, 50, 40}, -1, 30, 9, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPointInObject(c.x, c.y, c.r, c.kind), c.hit)
            << c.r.Left << "," << c.r.Top << "-" << c.r.Right << "," << c.r.Bottom << " at " << c.x << ","
            << c.y;
}

TEST(ObjectGeometryTest, LineWidthsAndRotation) {
    const std::pair<int, int> widths[] = {{8, 1}, {16, 2}, {29, 3}, {60, 4}, {12, 1}, {0, 1}};
    for (const auto& [code, width] : widths) EXPECT_EQ(GetLineDrawWidth(code), width) << code;
    const ObjectRect b = GetRotatedRectBounds(10, 20, 110, 70, 0);
    EXPECT_EQ((QRect(QPoint(b.Left, b.Top), QPoint(b.Right, b.Bottom))),
              QRect(QPoint(9, 19), QPoint(111, 71)));
    // a quarter turn of (10, 0) about the origin, clockwise on screen
    const double quarter = 90 * 3.14 / 180;
    EXPECT_EQ(RotatePointX(10, 0, 0, 0, quarter), 0);
    EXPECT_EQ(RotatePointY(10, 0, 0, 0, quarter), 10);
    // a rotated rectangle's bounds hold its corners
    const ObjectRect r{100, 100, 200, 140};
    const ObjectRect turned = GetRotatedRectBounds(r.Left, r.Top, r.Right, r.Bottom, 10);
    for (const QPoint p : rotatedCorners(r, 10))
        EXPECT_TRUE(QRect(QPoint(turned.Left, turned.Top), QPoint(turned.Right, turned.Bottom)).contains(p));
}

}  // namespace
}  // namespace tamsel::test
