// Drawing legacy glyph text with Unicode fonts: the mapping back to
// presentation forms, measuring that agrees with drawing, and wrapping to a
// width that holds once drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include "core/globals.h"
#include "core/persiandraw.h"
#include "core/persianshaping.h"
#include "core/persianwrap.h"
#include "core/shapingtabledata.h"

namespace tamsel {
namespace {

// The size is set in pixels, not points, so measured widths and drawn images do not depend on the
// screen's resolution.
QFont boxFont(int px = 22) {
    QFont f("Flash");
    f.setPixelSize(px);
    return f;
}

// Columns holding dark pixels: [first, last], or {-1, -1}.
std::pair<int, int> inkColumns(const QImage& image) {
    // Both start at -1, so an image without a dark pixel returns {-1, -1}. Columns are visited
    // from left to right: first is set once, last is overwritten by each later column with ink.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                // The grey limit of 160 leaves out the pale edge pixels of antialiased strokes.
                // One dark pixel settles a column, hence the break.
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The height comes from the painter's own measurement plus 4 spare rows, while the width is the
// caller's: glyphs reaching past it are cut off. Black on white is what inkColumns() relies on.
QImage render(const PersianTextPainter& painter, const QString& glyphs, int width) {
    QImage image(width, int(painter.size(glyphs).height()) + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    painter.draw(p, QRectF(0, 0, width, image.height()), glyphs, Qt::AlignLeft | Qt::AlignTop);
    return image;
}

class PersianDraw : public ::testing::Test {
protected:
    // The tables are global state that ShapePersianText() reads when it is given none. Filling
    // them before each test also undoes a test that emptied them.
    void SetUp() override { startup().gShapingTables = defaultShapingTables(); }
};

TEST_F(PersianDraw, GlyphsMapBackToPresentationForms) {
    const PersianTextPainter painter(boxFont(), "Flash");
    struct Case {
        QString text, visual;
    };
    // The visual strings read from left to right, so the first letter of the text stands last.
    // Brackets are mirrored as well as moved: the « that opens the fourth text comes out as » at
    // the far right. Latin words and numbers change places but keep their own spelling, as in "12
    // hello".
    const Case cases[] = {
        // seen initial, lam-alef joined, meem isolated; drawn left to right
        {QString::fromUtf8("سلام"), QString::fromUtf8("\uFEE1\uFEFC\uFEB3")},
        {QString::fromUtf8("کتاب"), QString::fromUtf8("\uFE8F\uFE8E\uFE98\uFB90")},
        {QString::fromUtf8("پیدا نشد."), QString::fromUtf8(".\uFEAA\uFEB8\uFEE7 \uFE8D\uFEAA\uFBFF\uFB58")},
        {QString::fromUtf8("«گل» (خوب)"), QString::fromUtf8("(\uFE8F\uFEEE\uFEA7) \u00AB\uFEDE\uFB94\u00BB")},
        {QString::fromUtf8("تأثیر"), QString::fromUtf8("\uFEAE\uFBFF\uFE9B\uFE84\uFE97")},
        {QString::fromUtf8("من hello 12"), QString::fromUtf8("12 hello \uFEE6\uFEE3")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(painter.visualUnicode(ShapePersianText(c.text, "Flash", true)), c.visual)
            << c.text.toStdString();
}

TEST_F(PersianDraw, CharactersPassedThroughKeepTheirMeaning) {
    // Nothing the shaping leaves as it is may be taken for a Persian glyph.
    const QString text = QString::fromUtf8(
        "Az 09 = <a@b.c> #1 %{x}^ \\ ; + , $ ' \" \u201Cq\u201D \u2018s\u2019 \u2014 25\u00B0 "
        "caf\u00E9 \u00A0 \u0651\u064F\u0650\u0652");
    // The families use different glyph codes, so a character that is harmless in one could be read
    // as a letter in another. Each is tried with a painter of the same family.
    for (const char* family : {"Flash", "Tarkib", "Vajeh", "Parwin"}) {
        const PersianTextPainter painter(boxFont(), family);
        const QString visual = painter.visualUnicode(ShapePersianText(text, family, true));
        for (QChar c : visual) {
            // U+FB50 is where the Arabic presentation forms begin. The plain marks in the text,
            // such as U+0651, lie below it and pass.
            const bool presentationForm = c.unicode() >= 0xFB50;
            EXPECT_FALSE(presentationForm) << family << " U+" << std::hex << int(c.unicode());
            // Spaces and combining marks are held only to the check above; other characters must
            // also occur in the source text.
            if (c != ' ' && !c.isMark()) {
                EXPECT_TRUE(text.contains(c)) << family << " U+" << std::hex << int(c.unicode());
            }
        }
    }
}

TEST_F(PersianDraw, OtherGlyphCodesDrawTheSame) {
    // A table file with other codes (as a real one has) draws identically.
    const QString texts[] = {
        QString::fromUtf8("متاسفانه، معنی این واژه در فرهنگ پیدا نشد."),
        QString::fromUtf8("لاله‌ها [سه] «گل» ـ کلاس ۱۲ : تأثیر جزء؟")};
    // Reversing the pool gives a second set of tables built from the same codes in another order.
    QByteArray pool = defaultShapingCodePool();
    std::reverse(pool.begin(), pool.end());
    const ShapingTables other = buildShapingTables(pool);
    for (const char* family : {"Flash", "Tarkib", "Vajeh", "Parwin"}) {
        for (const QString& text : texts) {
            const QString a = ShapePersianText(defaultShapingTables(), text, family, true);
            const QString b = ShapePersianText(other, text, family, true);
            // If both tables gave the same codes, the comparisons below would hold without proving
            // anything.
            ASSERT_NE(a, b);
            const ShapingTables def = defaultShapingTables();
            // Each painter must get the tables its string was shaped with, since a glyph code has
            // a meaning only together with them. The painters take pointers, and both tables
            // outlive them here.
            const PersianTextPainter pa(boxFont(), family, &def), pb(boxFont(), family, &other);
            EXPECT_EQ(pa.visualUnicode(a), pb.visualUnicode(b)) << family;
            EXPECT_EQ(render(pa, a, 700), render(pb, b, 700)) << family;
        }
    }
}

TEST_F(PersianDraw, WithoutTablesLettersAreDrawnUnjoinedInVisualOrder) {
    // Emptied before the painter is built and the text is shaped, so both steps run without
    // tables.
    startup().gShapingTables = ShapingTables{};
    const PersianTextPainter painter(boxFont(), "Flash");
    const QString glyphs = ShapePersianText(QString::fromUtf8("سلام دنیا"), "Flash", true);
    // Lam and alef stay two letters here. The Farsi yeh U+06CC returns as U+064A, because
    // Windows-1256 has no code for the Farsi one.
    EXPECT_EQ(painter.visualUnicode(glyphs),
              QString::fromUtf8("\u0627\u064A\u0646\u062F \u0645\u0627\u0644\u0633"));
    EXPECT_GT(painter.width(glyphs), 0);
}

TEST_F(PersianDraw, WrappedMeaningFitsItsWidthWhenDrawn) {
    const QString meaning = QString::fromUtf8(
        "واژه‌ای که در این درس آموختید در بسیاری از جمله‌های روزمره به کار می‌رود "
        "و "
        "معنی "
        "آن "
        "بسته به جمله تغییر می‌کند؛ برای نمونه (to run) یعنی دویدن، اداره کردن "
        "یا "
        "کار "
        "کردن "
        "$یک عبارت کامل$ و 25 مثال دیگر.");
    for (int width : {150, 200, 333}) {
        const QFont font = boxFont(18);
        const PersianTextPainter painter(font, "Flash");
        const QString wrapped = WrapPersianText(font, meaning, width, "Flash", true, false);
        // Wrapping returns plain text, so the lines are shaped only now, each by itself. Shaping
        // before wrapping would put the words in visual order and break the lines at the wrong
        // end.
        const QString glyphs = ShapePersianLines(wrapped, "Flash", true);
        const QStringList lines = glyphs.split("\r\n");
        EXPECT_GE(lines.size(), 3) << width;
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty()) continue;
            const qreal w = painter.width(line);
            // A single word cannot be broken at a space, so it may be wider than the limit. Lines
            // of several words must fit.
            const bool onlyOneWord = !line.trimmed().contains(' ');
            if (!onlyOneWord) {
                EXPECT_LE(w, width) << width << " " << line.toStdString();
            }
            // What is drawn stays within what was measured.
            const QImage image = render(painter, line, width + 40);
            const auto ink = inkColumns(image);
            // The 2 pixels allow for int() rounding down and for soft glyph edges.
            EXPECT_LE(ink.second, int(w) + 2) << width;
        }
    }
}

TEST_F(PersianDraw, LooksLikeQtsOwnShapingOfTheUnicodeText) {
    const QString text = QString::fromUtf8("متاسفانه، معنی این واژه در فرهنگ پیدا نشد.");
    const PersianTextPainter painter(boxFont(28), "Tarkib");
    const QString glyphs = ShapePersianText(text, "Tarkib", true);
    const QImage ours = render(painter, glyphs, 900);

    // The painter's own font is used, so the two images differ by the shaping and not by the
    // typeface or size.
    QTextLayout layout(text, painter.persianFont());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(900);
    layout.endLayout();
    QImage theirs(900, ours.height(), QImage::Format_RGB32);
    theirs.fill(Qt::white);
    {
        QPainter p(&theirs);
        p.setPen(Qt::black);
        layout.draw(&p, QPointF(0, 0));
    }
    const auto a = inkColumns(ours), b = inkColumns(theirs);
    // Widths of the inked spans are compared, not positions, so the two lines may start at
    // different columns.
    const int wa = a.second - a.first, wb = b.second - b.first;
    // Two blank images would both give a span of 0 and pass the comparison below, so real ink is
    // required first.
    ASSERT_GT(wb, 100);
    // The tolerance is relative: a span of 500 pixels may differ by 40.
    EXPECT_NEAR(wa, wb, wb * 0.08);
}

}  // namespace
}  // namespace tamsel
