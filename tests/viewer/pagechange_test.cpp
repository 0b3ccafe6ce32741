// A page change driven by the session alone: the page document empties,
// loads the new page's objects and tells that they changed, in that order,
// and the page view paints the new page's picture with its objects over it.
#include <QSignalSpy>

#include "formmainfixture.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

const QRect kBox(300, 200, 60, 40);  // a solid yellow shape on page J5U01L02
const QRgb kYellow = qRgb(255, 255, 0);

class PageChangeTest : public FormMainFixture {
protected:
    void addObjectMembers(JoinedArchiveWriter& writer) override {
        FormMainFixture::addObjectMembers(writer);
        PageObject box;
        box.FileType = PFCon;
        box.Type = otshape;
        box.Left = kBox.left(), box.Top = kBox.top(), box.Right = kBox.right() + 1,
        box.bottom = kBox.bottom() + 1;
        box.Solid = -1;
        box.Color = 65535;
        box.BackColor = 65535;
        box.Font.FontName = "Arial";
        box.Font.FontSize = 8;
        writer.addMember("J5U01L02.Con", serializePageObjects({box}));
    }

    // What the document tells, with what the canvas holds when it tells that
    // the objects changed (the canvas observes the document first).
    void record(PageDocument& document) {
        QObject::connect(&document, &PageDocument::cleared, [this](const QString& page) {
            m_events << "cleared " + page;
        });
        QObject::connect(&document, &PageDocument::loaded, [this](const QString& page) {
            m_events << "loaded " + page;
        });
        QObject::connect(&document, &PageDocument::objectsChanged, [this] {
            const QImage& buffer = std::as_const(probeOf(m_form).canvas()).buffer();
            m_events << QStringLiteral("objectsChanged, box %1")
                            .arg(buffer.pixel(kBox.center()) == kYellow ? "drawn" : "absent");
        });
        QObject::connect(&document, &PageDocument::saved, [this](const QString& page) {
            m_events << "saved " + page;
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
    EXPECT_EQ(m_events, (QStringList{"cleared J5U01L02", "loaded J5U01L02", "objectsChanged, box drawn"}));
    QImage shown = painted();
    ASSERT_EQ(shown.size(), QSize(908, 562));
    EXPECT_EQ(shown.pixel(kBox.center()), kYellow);
    EXPECT_EQ(shown.pixel(kBox.topLeft() - QPoint(2, 2)), fixturePixel(kBox.top() - 2, 30));
    EXPECT_EQ(shown.pixel(kBox.bottomRight() + QPoint(2, 2)), fixturePixel(kBox.bottom() + 2, 30));
    EXPECT_EQ(shown.pixel(800, 500), fixturePixel(500, 30));

    // Back through the history to a page without objects: the box is gone.
    m_events.clear();
    session.goBack();
    EXPECT_EQ(m_events, (QStringList{"cleared J5U01L01", "loaded J5U01L01", "objectsChanged, box absent"}));
    shown = painted();
    EXPECT_EQ(shown.pixel(kBox.center()), fixturePixel(kBox.center().y(), 20));
    EXPECT_EQ(shown.pixel(10, 500), fixturePixel(500, 20));

    // An edit of the list in place, told to the document, is composed and painted.
    m_events.clear();
    session.goToPage(1);
    m_events.clear();
    PageObject& box = document.objects()[0];  // the content layer loads first
    ASSERT_EQ(box.Type, otshape);
    box.Left += 200;
    box.Right += 200;
    document.objectsEdited();
    EXPECT_EQ(m_events, QStringList{"objectsChanged, box absent"});
    shown = painted();
    EXPECT_EQ(shown.pixel(kBox.center()), fixturePixel(kBox.center().y(), 30));
    EXPECT_EQ(shown.pixel(kBox.center() + QPoint(200, 0)), kYellow);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

}  // namespace
}  // namespace tamsel::test
