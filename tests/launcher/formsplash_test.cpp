// The splash: its two forms, the logo cut to its shape, the fade pulse and
// who shows the launcher when it closes.
#include <QTest>

#include "launcher/formsplash.h"
#include "launcherfixture.h"
#include "pewriter.h"

namespace tamsel::test {
namespace {

// Drives the splash form through its opening, its fade and each way of closing, against a picture
// library written for the test. The tests that choose their own edition call open(), which sets
// the edition globals, then builds, loads and shows one form whose callback counts requests for
// the launcher. The form deletes itself on closing, so a test closes it, runs flushDeletes() and
// then reads the guarded pointer and the counter. The last test goes through the launcher's
// windows object instead, so there a real launcher must appear.
class Splash : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        // Starts from the launcher's own pictures because this library is loaded after the one the
        // base fixture loaded, and the launcher may still be opened from it.
        QMap<QString, QImage> pictures = launcherPictures();
        // A gold disc on a magenta field: the field is the colour left out.
        QImage logo = solidImage(120, 80, QColor(255, 0, 255));
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                if ((x - 60) * (x - 60) + (y - 40) * (y - 40) < 35 * 35)
                    logo.setPixel(x, y, qRgb(230, 180, 40));
        pictures["RavelinLogo"] = logo;
        pictures["Persian"] = solidImage(300, 200, QColor(10, 90, 60));
        const QString lib = m_dir.file("Splash.dll");
        ASSERT_TRUE(tools::writePictureLibraryFile(lib, pictures));
        ASSERT_TRUE(LoadPictureLibrary(lib));
    }
    FormSplash& open(int16_t editionId, int16_t pack10) {
        // Both globals are set before the form is constructed, so the constructor and load() see
        // the same edition. The previous splash must already be gone, since m_splash keeps track
        // of one form only.
        startup().gEditionId = editionId;
        edition().gPack10 = pack10;
        m_splash = new FormSplash([this] { ++m_launcherShown; });
        m_splash->load();
        m_splash->show();
        return *m_splash;
    }
    void TearDown() override {
        // The pointer is null once a splash has deleted itself, so only one left open is deleted
        // here. That happens before the base class frees the picture library.
        if (m_splash) delete m_splash.data();
        LauncherFixture::TearDown();
    }
    QPointer<FormSplash> m_splash;
    int m_launcherShown = 0;
};

TEST_F(Splash, LogoIsCutToItsShapeAndPulsesBelowFullOpacity) {
    FormSplash& s = open(22, 0);
    ASSERT_TRUE(s.isLogoForm());
    EXPECT_EQ(s.size(), QSize(120, 80));
    EXPECT_EQ(s.closeTimer().interval(), 8000);
    EXPECT_EQ(s.fadeTimer().interval(), 10);
    const QRegion shape = s.mask();
    // Both corners lie outside the disc of radius 35 around (60, 40): for (0, 0) the squared
    // distance is 3600 + 1600 = 5200, well over 1225.
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(119, 79)));
    EXPECT_TRUE(shape.contains(QPoint(60, 40)));
    EXPECT_EQ(s.fadeLevel(), 0);

    // The ticks are called directly and no events run in between, so exactly 200 steps are
    // counted. Three rises and three falls of 250 levels make 1500 levels, so the fade must move
    // at least 7.5 levels a tick on average. Starting previous at 0 keeps the opening level from
    // counting as a fall.
    int highest = 0, risesToTop = 0, fallsToZero = 0, previous = 0;
    for (int tick = 0; tick < 200; ++tick) {
        s.fadeTick();
        const int level = s.fadeLevel();
        highest = std::max(highest, level);
        EXPECT_GE(level, 0);
        EXPECT_LE(s.windowOpacity(), 250 / 255.0 + 1e-9);
        if (level == 250 && previous != 250) ++risesToTop;
        if (level == 0 && previous != 0) ++fallsToZero;
        previous = level;
    }
    EXPECT_EQ(highest, FormSplash::kFadeMaximum);
    EXPECT_GE(risesToTop, 3);  // it keeps pulsing
    EXPECT_GE(fallsToZero, 3);
}

TEST_F(Splash, WhoShowsTheLauncherOnClose) {
    struct Case {
        const char* what;
        int16_t editionId, pack10;
        int how;  // 0 Escape, 1 click, 2 timer
        int launcherShown;
    } cases[] = {
        {"edition 22, Esc", 22, 0, 0, 1},
        {"edition 22, timer", 22, 0, 2, 1},
        {"edition 22, click on the logo", 22, 0, 1, 0},
        {"pack series, Esc", 10, 7, 0, 0},
        {"pack series, timer", 10, 7, 2, 0},
        {"sub-code 3, click", 10, 3, 1, 1},
        {"sub-code 3, timer", 10, 3, 2, 1},
    };
    for (const Case& c : cases) {
        m_launcherShown = 0;
        FormSplash& s = open(c.editionId, c.pack10);
        if (c.how == 0) QTest::keyClick(&s, Qt::Key_Escape);
        if (c.how == 1) QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(60, 40));
        // Emitting the signal by hand closes the form at once instead of after its interval of
        // four or eight seconds.
        if (c.how == 2) emit s.closeTimer().timeout({});
        flushDeletes();
        EXPECT_TRUE(m_splash.isNull()) << c.what;
        EXPECT_EQ(m_launcherShown, c.launcherShown) << c.what;
    }
}

TEST_F(Splash, PlainFormShowsPersianForFourSeconds) {
    FormSplash& s = open(10, 3);
    EXPECT_FALSE(s.isLogoForm());
    EXPECT_EQ(s.size(), QSize(300, 200));
    EXPECT_EQ(s.closeTimer().interval(), 4000);
    EXPECT_EQ(s.grab().toImage().pixel(10, 10), qRgb(10, 90, 60));
}

TEST_F(Splash, MissingPictureStillClosesOnTime) {
    // The library goes before the form loads, so the form has no picture to take its size or shape
    // from and only the timer can end it.
    FreePictureLibrary();
    FormSplash& s = open(22, 0);
    EXPECT_TRUE(s.picture().isNull());
    EXPECT_TRUE(s.closeTimer().isActive());
    emit s.closeTimer().timeout({});
    flushDeletes();
    EXPECT_TRUE(m_splash.isNull());
    EXPECT_EQ(m_launcherShown, 1);
}

TEST_F(Splash, DirectorySplashNotWaitedForBringsTheLauncher) {
    m_windows->showSplash(false);  // edition 21: the plain form
    // open() is not used, so m_splash stays null and the form has to be found among the visible
    // top-level windows. The raw pointer may dangle after flushDeletes() and is not used again.
    FormSplash* s = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FormSplash*>(w); f && f->isVisible()) s = f;
    ASSERT_NE(s, nullptr);
    QTest::keyClick(s, Qt::Key_Escape);
    flushDeletes();
    EXPECT_NE(currentLauncher(), nullptr);
}

}  // namespace
}  // namespace tamsel::test
