// Page pictures are read only as the raster pictures courses use: a page
// member of another kind is a missing picture.
#include <QDir>

#include "formmainfixture.h"
#include "viewer/pagepicture.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

// Page 3 of unit 01 part L is an SVG that would draw a picture from outside
// the course.
class PagePictureTest : public FormMainFixture {
protected:
    void writeSvgPage() {
        const QString outside = m_dir.write("outside.png", {});
        solidImage(600, 400, Qt::red).save(outside, "PNG");
        const QByteArray svg =
            "<svg xmlns='http://www.w3.org/2000/svg' "
            "xmlns:xlink='http://www.w3.org/1999/xlink' width='600' height='400'>"
            "<image xlink:href='file://" +
            outside.toUtf8() + "' width='600' height='400'/></svg>";
        JoinedArchiveWriter media;
        for (const FixturePage& p : kFixturePages)
            media.addMember(QString::fromLatin1(p.name),
                            QByteArray(p.name) == "J5U01L03" ? svg : fixturePageBitmap(p));
        ASSERT_TRUE(media.write(m_cd + "123.tzh/J5/Index.idx", m_cd + "123.tzh/J5/joined.dlx"));
    }
};

TEST_F(PagePictureTest, AnSvgPageMemberShowsTheMissingPictureMessage) {
    writeSvgPage();
    openBookJ5();
    ASSERT_TRUE(m_form);
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    m_messages.clear();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L3", 0, 0, true);
    EXPECT_EQ(probeOf(m_form).currentPageName(), "J5U01L03");
    EXPECT_EQ(m_messages, QStringList{"Invalid Path Or File Not Found"});
    EXPECT_TRUE(probeOf(m_form).canvas().pagePicture().isNull());
    // the next page is a bitmap again
    m_messages.clear();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L2", 0, 0, true);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(qBlue(probeOf(m_form).pictureMain()->viewport().pixel(0, 0)), fixtureBlue("J5U01L02"));
}

// The first page's picture is read and decoded from the click on, before
// the window asks for it: the window takes it only for the same page from the
// same disc, and reads its page as ever otherwise.
TEST_F(PagePictureTest, APictureStartedAheadIsTakenOnlyForItsPageFromItsDisc) {
    openBookJ5();
    ASSERT_TRUE(m_form);
    // A second disc whose start page has another colour.
    FixturePage otherStart = kFixturePages[0];
    otherStart.blue = 77;
    JoinedArchiveWriter media;
    for (const FixturePage& p : kFixturePages)
        media.addMember(QString::fromLatin1(p.name),
                        fixturePageBitmap(&p == &kFixturePages[0] ? otherStart : p));
    const QString secondDisc = m_dir.path() + "/cd2/";
    ASSERT_TRUE(QDir().mkpath(secondDisc + "123.tzh/J5"));
    ASSERT_TRUE(media.write(secondDisc + "123.tzh/J5/Index.idx", secondDisc + "123.tzh/J5/joined.dlx"));

    struct Case {
        const char* label;
        QString ahead;
        bool discChanged;
        int blue;  // of the picture the window gets for J5UAAq01
    } cases[] = {
        {"the same page", "j5uaaq01", false, fixtureBlue("J5UAAq01")},
        {"another page", "J5U01L01", false, fixtureBlue("J5UAAq01")},
        {"a page not in the archive", "J5U09L09", false, fixtureBlue("J5UAAq01")},
        {"the same page, the disc changed since", "J5UAAq01", true, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        edition().gContentRoot = m_cd;
        startPagePictureAhead(c.ahead);
        if (c.discChanged) edition().gContentRoot = secondDisc;
        PictureDecode decode;
        startPagePicture("J5UAAq01", decode);
        bool found = false;
        const QImage picture = takePagePicture("J5UAAq01", decode, &found);
        ASSERT_TRUE(found);
        EXPECT_EQ(qBlue(picture.pixel(0, 0)), c.blue);
        // Taken or dropped: the next page is read as ever.
        PictureDecode next;
        startPagePicture("J5U01L02", next);
        EXPECT_EQ(qBlue(takePagePicture("J5U01L02", next).pixel(0, 0)), fixtureBlue("J5U01L02"));
    }
    edition().gContentRoot = m_cd;
    // A page started ahead that is not in the archive is missing when asked for.
    startPagePictureAhead("J5U09L09");
    PictureDecode missing;
    startPagePicture("J5U09L09", missing);
    bool found = true;
    EXPECT_TRUE(takePagePicture("J5U09L09", missing, &found).isNull());
    EXPECT_FALSE(found);
}

}  // namespace
}  // namespace tamsel::test
