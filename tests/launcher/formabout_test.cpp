// The about box's team buttons: pointing shows a member's picture, leaving
// hides it, and who closes the box.
#include <QLabel>

#include "controls/picturebutton.h"
#include "launcher/formabout.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

// Each test gets a picture library of its own, written to the fixture's directory and loaded in
// SetUp, and then a real FormAbout opened for a chosen edition and pack. The tests emit the
// buttons' signals directly and look at which buttons exist, which picture is on show and whether
// the form is still there. The form deletes itself when it closes, so the guarded pointer m_about
// turning null is the sign of a close.
class AboutTeam : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        QMap<QString, QImage> pictures = launcherPictures();
        int n = 0;
        for (const char* m :
             {"jorvel", "Varnick", "Oddlen", "Ennisdrum", "keldrane", "tolliven", "lorimane", "dunhelve"}) {
            pictures[QString(m) + "_Up"] = solidImage(100, 120);
            pictures[QString(m) + "_Down"] = solidImage(100, 120, Qt::yellow);
            // A red value of its own marks each name's picture: 0 for the first, 20 for the
            // second, up to 140 for the eighth. The pointing test reads one pixel to tell whose
            // picture it sees.
            pictures[QString(m) + "_About"] = solidImage(549, 215, QColor(n++ * 20, 0, 0));
        }
        const QString lib = m_dir.file("About.dll");
        ASSERT_TRUE(tools::writePictureLibraryFile(lib, pictures));
        ASSERT_TRUE(LoadPictureLibrary(lib));
    }
    FormAbout& open(int16_t editionId, int16_t pack10) {
        startup().gEditionId = editionId;
        edition().gPack10 = pack10;
        m_about = new FormAbout;
        m_about->setAttribute(Qt::WA_DeleteOnClose);
        m_about->load();
        m_about->show();
        return *m_about;
    }
    void TearDown() override {
        // Already null when the form closed itself during the test.
        if (m_about) delete m_about.data();
        LauncherFixture::TearDown();
    }
    QPointer<FormAbout> m_about;
};

TEST_F(AboutTeam, PointingShowsEachMemberAndLeavingHides) {
    FormAbout& a = open(10, 7);
    ASSERT_TRUE(a.hasTeamLayout());
    const QPoint places[] = {{576, 38}, {687, 38}, {238, 38}, {10, 38},
                             {350, 38}, {124, 38}, {464, 38}, {10, 378}};
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(a.teamButton(i), nullptr);
        EXPECT_EQ(a.teamButton(i)->pos(), places[i]);
        EXPECT_TRUE(a.teamButton(i)->isVisible());
        emit a.teamButton(i)->MouseMoveEvent(0, 0, 5, 5);
        EXPECT_TRUE(a.pictureInfo()->isVisible());
        EXPECT_EQ(a.pictureInfo()->geometry(), QRect(173, 189, 549, 215));
        // Button i must show the picture of the i-th name in SetUp's list, so button 3 expects red
        // 60.
        EXPECT_EQ(a.pictureInfo()->pixmap().toImage().pixel(1, 1), QColor(i * 20, 0, 0).rgb());
    }
    emit a.teamButton(7)->MouseMoveOut(0, 0, 0, 0);
    EXPECT_FALSE(a.pictureInfo()->isVisible());
    EXPECT_EQ(a.teamButton(8), nullptr);
}

TEST_F(AboutTeam, WhichClicksClose) {
    struct Case {
        const char* what;
        int16_t editionId, pack10;
        int button;
        bool closes;
    } cases[] = {
        {"edition 25, first member", 25, 0, 0, true},
        {"edition 25, second member", 25, 0, 1, true},
        {"edition 25, third member", 25, 0, 2, false},
        {"pack series, first member", 10, 6, 0, false},
    };
    for (const Case& c : cases) {
        FormAbout& a = open(c.editionId, c.pack10);
        emit a.teamButton(c.button)->Click();
        // Deletion on close is deferred, so the pointer is only worth checking after this.
        flushDeletes();
        EXPECT_EQ(m_about.isNull(), c.closes) << c.what;
        // A form that stayed open goes here, since the next open() overwrites m_about.
        if (m_about) delete m_about.data();
    }
}

TEST_F(AboutTeam, OtherEditionsHaveNoTeam) {
    FormAbout& a = open(21, 0);
    EXPECT_FALSE(a.hasTeamLayout());
    EXPECT_EQ(a.teamButton(0), nullptr);
}

}  // namespace
}  // namespace tamsel::test
