// Page pictures are read only as the raster pictures courses use: a page
// member of another kind is a missing picture.
#include "formmainfixture.h"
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

}  // namespace
}  // namespace tamsel::test
