// A page change paints the page's top before the picture's rows below it are
// decoded. Whatever shows the page afterwards (the wheel, the scroll bar's
// button) shows every row as the whole picture's decode gives it, with the
// learner's notes over it, those reaching into the top and those below it;
// a picture cut short below the top is shown as its whole decode shows it
// (Qt's reader deciding, as for any picture libjpeg warns about). A picture
// far larger than the view shows its far corner as its whole decode does,
// before and after the page is composed again (Show Answer, on and off),
// which makes its bare picture again in the memory the page is shown from.
// A page of many notes, drawn while its picture decodes (band by band as the
// rows come), shows as the same page composed again afterwards: notes across
// the bands' borders, in the last band, overlapping and ANDed, at the top and
// scrolled right; also when it is changed to again after its notes file
// changed.
#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QWheelEvent>

#include <utility>

#include "controls/scrollbar.h"
#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "formmainfixture.h"
#include "platform/rasterpicture.h"
#include "viewer/pagecanvas.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

// The learner's notes on the tall page J5U01L01 (908 x 1300, the view 908 x
// 562): one across the view's lower edge, one far below it.
const QRect kNotes[] = {QRect(300, 540, 80, 60), QRect(200, 1150, 60, 40)};

QByteArray jpegOf(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(picture));
    return bytes;
}

class PageChangePictureTest : public FormMainFixture {
protected:
    // Book J5's pages packed again as JPEG pictures, the tall page's bytes as
    // given; the learner's notes on the tall page.
    void packJpegPages(const QByteArray& tallPage) {
        m_notes = {std::begin(kNotes), std::end(kNotes)};
        JoinedArchiveWriter media;
        for (const FixturePage& p : kFixturePages) {
            const QString name = QString::fromLatin1(p.name);
            media.addMember(
                name, name == "J5U01L01" ? tallPage : jpegOf(decodeRasterPicture(fixturePageBitmap(p))));
        }
        ASSERT_TRUE(media.write(m_cd + "123.tzh/J5/Index.idx", m_cd + "123.tzh/J5/joined.dlx"));
        writeNotes();
    }
    void writeNotes() {
        QVector<PageObject> notes;
        for (const QRect& r : m_notes) notes << yellowShape(PFVar, r);
        m_dir.write("program/Res/default/J5U01L01.var", serializePageObjects(notes));
    }
    void click(QWidget* w) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    void wheel(int angle) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(probeOf(m_form).pictureMain(), &e);
    }
    // The tall page through the page buttons: the wide page first, then the tall one.
    void showTallPage() {
        click(probeOf(m_form).pageButtons().value(1));
        click(probeOf(m_form).pageButtons().value(0));
        ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U01L01");
    }
    // The pixels the view shows that differ from `page` with the notes over
    // it at the bar's place (the notes' edges left out); the notes' middles
    // in view must be yellow.
    int differingPixels(const QImage& page) {
        QImage expected = page.convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&expected);
            for (const QRect& r : m_notes) p.fillRect(r, kYellow);
        }
        const int h = probeOf(m_form).hScroll()->Value();
        const int v = probeOf(m_form).vScroll()->Value();
        const QImage shown =
            probeOf(m_form).pictureMain()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint at(x + h, y + v);
                bool edge = false;
                for (const QRect& r : m_notes)
                    edge = edge ||
                           (r.adjusted(-2, -2, 2, 2).contains(at) && !r.adjusted(2, 2, -2, -2).contains(at));
                if (!edge && shown.pixel(x, y) != expected.pixel(at)) ++differing;
            }
        for (const QRect& r : m_notes) {
            const QPoint middle = r.center() - QPoint(h, v);
            if (shown.rect().contains(middle)) {
                EXPECT_EQ(shown.pixel(middle), kYellow) << "the note at " << r.y();
            }
        }
        return differing;
    }

    QVector<QRect> m_notes;
};

// Many notes of every kind a learner draws on the wide page J5U01L02 (1400 x
// 562), spread from `shift` on: texts, check marks, highlighter marks ANDed
// over what is below, boxes and lines, and solid shapes; the first ones
// across the first borders of the rows decoded together, the last ones in
// the page's last rows, and a line only the painter draws.
QVector<PageObject> manyNotes(int count, int shift) {
    QVector<PageObject> notes;
    for (int i = 0; i < count; ++i) {
        const int left = 4 + (i * 37 + shift) % 1250,
                  top = (i < 8 ? 20 + 30 * i : 2 + (i * 53 + shift) % 540);
        PageObject o = yellowShape(PFVar, QRect(left, top, 90, 14 + i % 7));
        switch (i % 6) {
            case 0:
                o.Type = OTText;
                o.Text = QStringLiteral("Note %1").arg(i);
                o.Font.FontSize = 10;
                o.Color = 0x800000;
                o.BackColor = 0xFFFFFF;
                break;
            case 1:
                o.Type = OTCheckMark;
                o.Text = QString(QChar(0xFC));
                o.Font.FontName = QStringLiteral("WingDings");
                o.Font.FontSize = 14;
                o.BackColor = i % 12 == 1 ? -1 : 0xFFFFFF;  // without a background: ANDed, then ORed
                break;
            case 2:
                o.Solid = 0;  // the highlighter: ANDed
                o.BackColor = 0xFFFF00 + i % 200;
                break;
            case 3:
                o.Type = OTBox;
                o.Color = 0xFF;
                o.Font.FontSize = 8 + i % 3 * 8;
                break;
            case 4:
                o.Type = otline;
                o.Color = 0xFF0000;
                o.bottom = o.Top + (i % 40) - (o.Top < 20 ? 0 : 20);
                break;
            default:
                break;  // a solid yellow shape
        }
        notes << o;
    }
    // A line past the page's right edge, which only the painter draws (after everything before it).
    PageObject past = yellowShape(PFVar, QRect(1380, 300, 40, 10));
    past.Type = otline;
    notes << past;
    notes << yellowShape(PFVar, QRect(700 + shift, 548, 60, 13));  // the page's last rows
    return notes;
}

TEST_F(PageChangePictureTest, APageOfManyNotesDrawnWhileItsPictureDecodesShowsAsComposedAgain) {
    packJpegPages(jpegOf(decodeRasterPicture(fixturePageBitmap(kFixturePages[1]))));
    const QImage bare = decodeRasterPicture(jpegOf(decodeRasterPicture(fixturePageBitmap(kFixturePages[2]))))
                            .convertToFormat(QImage::Format_RGB32);
    // (A transition shows the bare picture first: the notes are drawn after it.)
    appContext().options().setTransitions(false);
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    SkinScrollBar* h = probeOf(m_form).hScroll();
    PictureButton* show = probeOf(m_form).showAnswerButton();
    // The view at the page's left and right ends.
    auto shown = [&] {
        QVector<QImage> ends;
        for (const int at : {h->Max(), 0}) {
            h->setValue(at);
            ends << probeOf(m_form).pictureMain()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        return ends;
    };
    QImage before;
    for (const int shift : {0, 45}) {
        SCOPED_TRACE(shift);
        const QVector<PageObject> notes = manyNotes(1400, shift);
        m_dir.write("program/Res/default/J5U01L02.var", serializePageObjects(notes));
        click(probeOf(m_form).pageButtons().value(0));
        click(probeOf(m_form).pageButtons().value(1));
        ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U01L02");
        EXPECT_TRUE(probeOf(m_form).canvas().firstPassDrawnAhead());
        const QVector<QImage> changed = shown();
        // The page composed again (Show Answer, on and off: the notes read again).
        ASSERT_TRUE(show && show->isVisible());
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_FALSE(show->isButtonDown());
        EXPECT_FALSE(probeOf(m_form).canvas().firstPassDrawnAhead());
        const QVector<QImage> again = shown();
        EXPECT_TRUE(changed[0] == again[0]) << "scrolled right";
        EXPECT_TRUE(changed[1] == again[1]) << "at the left";
        // The notes are there, the last one in the page's last rows; moved, they show moved.
        const QRect last(notes.last().Left, notes.last().Top, 60, 13);
        EXPECT_EQ(changed[1].pixel(last.center()), kYellow);
        EXPECT_NE(changed[1], before);
        EXPECT_NE(changed[1].copy(0, 0, 900, 562), bare.copy(0, 0, 900, 562));
        before = changed[1];
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(PageChangePictureTest, TheRowsBelowTheTopShowAsTheWholeDecodeGivesThem) {
    const QImage tall = decodeRasterPicture(fixturePageBitmap(kFixturePages[1]));
    ASSERT_EQ(tall.size(), QSize(908, 1300));
    const QByteArray bytes = jpegOf(tall);
    packJpegPages(bytes);
    const QImage whole = decodeRasterPicture(bytes);
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    // With the notes, then without any (nothing drawn over the picture).
    for (int round = 0; round < 4; ++round) {
        if (round == 2) {
            m_notes.clear();
            writeNotes();
        }
        showTallPage();
        SkinScrollBar* bar = probeOf(m_form).vScroll();
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_EQ(differingPixels(whole), 0) << "the top, round " << round;
        wheel(-120);
        EXPECT_EQ(bar->Value(), 50);
        EXPECT_EQ(differingPixels(whole), 0) << "a wheel notch down";
        for (int i = 0; i < 30; ++i) wheel(-120);
        EXPECT_EQ(bar->Value(), bar->Max());
        EXPECT_EQ(differingPixels(whole), 0) << "the bottom";
        // The bar's upper button, back towards the top.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 5));
        EXPECT_LT(bar->Value(), bar->Max());
        EXPECT_EQ(differingPixels(whole), 0) << "the bar's button";
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(PageChangePictureTest, APictureCutShortBelowTheTopShowsAsItsWholeDecode) {
    const QByteArray bytes = jpegOf(decodeRasterPicture(fixturePageBitmap(kFixturePages[1])));
    const QByteArray cut = bytes.left(bytes.size() * 3 / 4);
    packJpegPages(cut);
    const QImage whole = decodeRasterPicture(cut);
    ASSERT_EQ(whole.size(), QSize(908, 1300));
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    showTallPage();
    SkinScrollBar* bar = probeOf(m_form).vScroll();
    for (int i = 0; i < 30; ++i) wheel(-120);
    EXPECT_EQ(bar->Value(), bar->Max());
    EXPECT_EQ(differingPixels(whole), 0) << "the bottom";
    for (int i = 0; i < 30; ++i) wheel(120);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(differingPixels(whole), 0) << "the top again";
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

TEST_F(PageChangePictureTest, APictureFarLargerThanTheViewShowsItsFarCornerBeforeAndAfterShowAnswer) {
    // Above the size from which the page keeps no bare picture beside the composition.
    QImage large(3300, 2600, QImage::Format_RGB32);
    ASSERT_GE(large.sizeInBytes(), PageCanvas::kBareKeptBelow);
    for (int y = 0; y < large.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x)
            row[x] = qRgb(x % 256, y % 256, (x / 256 * 16 + y / 256) % 256);
    }
    const QByteArray bytes = jpegOf(large);
    packJpegPages(bytes);
    m_notes.append(QRect(3150, 2480, 80, 60));  // a note in the far corner
    writeNotes();
    const QImage whole = decodeRasterPicture(bytes);
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    showTallPage();
    EXPECT_EQ(differingPixels(whole), 0) << "the top";
    // The far corner: the wheel down to the bottom, the horizontal bar's track
    // clicked near its right end until the bar is at its end.
    SkinScrollBar* v = probeOf(m_form).vScroll();
    SkinScrollBar* h = probeOf(m_form).hScroll();
    for (int i = 0; i < 60 && v->Value() < v->Max(); ++i) wheel(-120);
    for (int i = 0; i < 200 && h->Value() < h->Max(); ++i)
        QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - h->height() - 4, h->height() / 2));
    ASSERT_EQ(v->Value(), v->Max());
    ASSERT_EQ(h->Value(), h->Max());
    ASSERT_EQ(h->Max(), large.width() - probeOf(m_form).pictureMain()->width());
    EXPECT_EQ(differingPixels(whole), 0) << "the far corner";
    // Show Answer composes the page again with the key in place of the
    // learner's notes; pressed again, with the notes back.
    PictureButton* show = probeOf(m_form).showAnswerButton();
    ASSERT_TRUE(show && show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(show->isButtonDown());
    const QVector<QRect> notes = std::exchange(m_notes, {});
    EXPECT_EQ(differingPixels(whole), 0) << "the far corner with the key";
    QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(show->isButtonDown());
    m_notes = notes;
    EXPECT_EQ(differingPixels(whole), 0) << "the far corner with the notes again";
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

}  // namespace
}  // namespace tamsel::test
