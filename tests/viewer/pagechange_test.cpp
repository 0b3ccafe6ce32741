// A page change driven by the session alone: the page document holds the
// new page's objects and tells once that they changed, and the page view paints the new page's picture with
// its objects over it.
#include <QSignalSpy>

#include "controls/scrollbar.h"
#include "formmainfixture.h"
#include "viewer/objectpainter.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

const QRect kBox(300, 200, 60, 40);  // a solid yellow shape on page J5U01L02

class PageChangeTest : public FormMainFixture {
protected:
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        FormMainFixture::addObjectMembers(writer);
        writer.addMember("J5U01L02.Con", serializePageObjects({yellowShape(PFCon, kBox)}));
    }

    // What the document tells, with its page and what the canvas holds when
    // it tells that the objects changed (the canvas observes the document first).
    void record(PageDocument& document) {
        QObject::connect(&document, &PageDocument::objectsChanged, [this, &document] {
            const QImage& buffer = std::as_const(probeOf(m_form).canvas()).buffer();
            m_events << QStringLiteral("objectsChanged %1, box %2")
                            .arg(document.pageName(),
                                 buffer.pixel(kBox.center()) == kYellow ? "drawn" : "absent");
        });
    }

    // The view as it paints itself.
    QImage painted() const { return probeOf(m_form).pictureMain()->grab().toImage(); }

    QStringList m_events;
};

TEST_F(PageChangeTest, TheSessionsMoveLoadsTheDocumentThenThePageIsPaintedFromIt) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    PageSession& session = m_form->session();
    PageDocument& document = m_form->document();
    session.goTo("J5U01L1");
    ASSERT_EQ(document.pageName(), "J5U01L01");
    record(document);

    session.goToPage(1);
    EXPECT_EQ(m_events, QStringList{"objectsChanged J5U01L02, box drawn"});
    QImage shown = painted();
    ASSERT_EQ(shown.size(), QSize(908, 562));
    EXPECT_EQ(shown.pixel(kBox.center()), kYellow);
    EXPECT_EQ(shown.pixel(kBox.topLeft() - QPoint(2, 2)), fixturePixel(kBox.top() - 2, 30));
    EXPECT_EQ(shown.pixel(kBox.bottomRight() + QPoint(2, 2)), fixturePixel(kBox.bottom() + 2, 30));
    EXPECT_EQ(shown.pixel(800, 500), fixturePixel(500, 30));

    // Back through the history to a page without objects: the box is gone.
    m_events.clear();
    session.goBack();
    EXPECT_EQ(m_events, QStringList{"objectsChanged J5U01L01, box absent"});
    shown = painted();
    EXPECT_EQ(shown.pixel(kBox.center()), fixturePixel(kBox.center().y(), 20));
    EXPECT_EQ(shown.pixel(10, 500), fixturePixel(500, 20));

    // An edit through the document's verb is composed and painted.
    m_events.clear();
    session.goToPage(1);
    m_events.clear();
    PageObject box = document.objects()[0];  // the content layer loads first
    ASSERT_EQ(box.Type, otshape);
    box.Left += 200;
    box.Right += 200;
    document.replaceObject(0, box);
    EXPECT_EQ(m_events, QStringList{"objectsChanged J5U01L02, box absent"});
    shown = painted();
    EXPECT_EQ(shown.pixel(kBox.center()), fixturePixel(kBox.center().y(), 30));
    EXPECT_EQ(shown.pixel(kBox.center() + QPoint(200, 0)), kYellow);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

// The learner's notes over the whole of page J5U01L02 (1,400 x 562; the view
// shows its first 908 columns): texts, check marks, highlighter shapes (ANDed
// with the page), boxes and lines overlapping one another, and at the view's
// right edge a text, a box and a highlighter that the edge cuts.
QVector<PageObject> notesOverTheWidePage() {
    QVector<PageObject> notes;
    auto add = [&](uint8_t type, int left, int top, int width, int height) -> PageObject& {
        PageObject o;
        o.FileType = PFVar;
        o.Type = type;
        o.Left = left, o.Top = top, o.Right = left + width, o.bottom = top + height;
        o.Font.FontSize = 8;
        notes.append(o);
        return notes.last();
    };
    for (int i = 0; i < 300; ++i) {
        const int left = 10 + (i * 37) % 1260, top = 10 + (i * 53) % 520;
        switch (i % 5) {
            case 0: {
                PageObject& o = add(OTText, left, top, 120, 18);
                o.Text = QStringLiteral("Note %1").arg(i);
                o.Font.FontName = "Arial";
                o.Font.FontSize = 10;
                o.BackColor = 0xFFFFFF;
                break;
            }
            case 1: {
                PageObject& o = add(OTCheckMark, left, top, 20, 20);
                o.Text = QString(QChar(0xFC));
                o.Font.FontName = "WingDings";
                o.Font.FontSize = 18;
                o.BackColor = i % 2 ? 0xFFFFFF : -1;
                o.Color = 0x0000FF;
                break;
            }
            case 2:
                add(otshape, left, top, 120, 18).BackColor = 0xFFFF;
                break;
            case 3:
                add(OTBox, left, top, 120, 18).Color = 0xFF;
                break;
            default:
                add(otline, left, top, 120, 30).Color = 0xFF0000;
                break;
        }
    }
    PageObject& cut = add(OTText, 880, 300, 100, 20);
    cut.Text = "across the edge";
    cut.Font.FontName = "Arial";
    cut.BackColor = 0xFFFFFF;
    add(OTBox, 850, 400, 130, 40).Color = 0xFF00;
    add(otshape, 900, 450, 60, 30).BackColor = 0xFFFF;
    return notes;
}

// The page as each of its objects drawn over its picture one after another,
// the whole page at once.
QImage eachNoteDrawnOverThePage(QVector<PageObject> notes) {
    QImage page(1400, 562, QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) page.setPixel(x, y, fixturePixel(y, 30));
    ObjectPainter painter([](const QString&) { return QImage(); }, [] { return DrawingContext(); });
    SurfaceState state;
    for (PageObject& o : notes) painter.PrintAnObject(o, page, state);
    return page;
}

// A page change onto a page of many notes draws first what the view shows;
// what it shows is always the whole composition, before and after scrolling.
TEST_F(PageChangeTest, ANoteCutByTheViewsEdgeAndNotesScrolledIntoViewAreDrawnAsOnePassDrawsThem) {
    const QVector<PageObject> notes = notesOverTheWidePage();
    m_dir.write("program/Res/default/J5U01L02.var", serializePageObjects(notes));
    openBookJ5();
    ASSERT_TRUE(m_form);
    m_form->session().goTo("J5U01L1");
    ASSERT_GE(probeOf(m_form).pageButtons().size(), 2);
    PictureButton* second = probeOf(m_form).pageButtons()[1];
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() / 2, second->height() / 2));
    ASSERT_EQ(m_form->document().pageName(), "J5U01L02");
    // the page's own yellow box, then the notes
    ASSERT_EQ(m_form->document().objects().size(), notes.size() + 1);
    const QImage reference = eachNoteDrawnOverThePage(m_form->document().objects());

    QImage shown = painted();
    ASSERT_EQ(shown.size(), QSize(908, 562));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), reference.copy(0, 0, 908, 562));
    // the text cut by the edge is there
    EXPECT_NE(shown.pixel(905, 301), fixturePixel(301, 30));

    // The page scrolled to its right end by a click on the bar's track.
    SkinScrollBar* bar = probeOf(m_form).hScroll();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      QPoint(bar->width() - bar->buttonSize() - 2, bar->height() / 2));
    const int h = bar->Value();
    ASSERT_GT(h, 400);
    shown = painted();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), reference.copy(h, 0, 908, 562));
    EXPECT_EQ(std::as_const(probeOf(m_form).canvas()).buffer(), reference);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

}  // namespace
}  // namespace tamsel::test
