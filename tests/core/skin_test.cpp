// Skin services: the edition's picture library, window sizing and release,
// the program's volume level, the time format and the wait.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/plainmessage.h"
#include "core/appcontext.h"
#include "core/skin.h"
#include "core/skinnedform.h"
#include "pewriter.h"
#include "platform/picturelibrary.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// Stands for a control that owns skin pictures. It notes that its release was called, and the copy
// flag decides whether ReleaseFormPictures() also deletes it.
class FakeHolder : public QWidget, public SkinPictureHolder {
public:
    FakeHolder(QWidget* parent, bool copy) : QWidget(parent), m_copy(copy) {}
    void releaseSkinPictures() override { released = true; }
    bool isRuntimeCopy() const override { return m_copy; }
    bool released = false;

private:
    bool m_copy;
};

}  // namespace

TEST(Skin, LibraryLoadPicturesAndFree) {
    test::TempDir dir;
    const QImage bg = test::solidImage(40, 20, qRgb(1, 2, 3));
    ASSERT_TRUE(
        tools::writePictureLibraryFile(dir.file("Res/dll/Halbrek3.dll"), {{"MessageBox_Background", bg}}));
    // Windows-style path, any case of the folders.
    ASSERT_TRUE(LoadPictureLibrary(dir.path() + "\\res\\DLL\\halbrek3.dll"));
    ASSERT_NE(appContext().pictureLibrary(), nullptr);
    // Picture names are matched without regard to case, like the path above.
    EXPECT_EQ(LoadResourcePicture("messagebox_BACKGROUND"), bg);
    // A name the library does not hold gives a null image, the same answer as with no library
    // loaded, so callers have to test isNull().
    EXPECT_TRUE(LoadResourcePicture("Messagebox_Ok_Up").isNull());
    FreePictureLibrary();
    EXPECT_EQ(appContext().pictureLibrary(), nullptr);
    EXPECT_TRUE(LoadResourcePicture("MessageBox_Background").isNull());
    // A failed load returns false and leaves no library behind.
    EXPECT_FALSE(LoadPictureLibrary(dir.file("Res/dll/Missing.dll")));
    EXPECT_EQ(ResourceLibrary(), nullptr);
}

// The program's own bitmaps come out as Qt's BMP reader reads them.
TEST(Skin, ProgramBitmapsAreCompiledIn) {
    for (int id : {101, 102, 103, 104, 111}) {
        const QImage bitmap = LoadProgramBitmap(id);
        EXPECT_FALSE(bitmap.isNull()) << id;
        // The reference is converted because the bitmaps come back as RGB32 and QImage compares
        // formats as well as pixels.
        EXPECT_EQ(bitmap,
                  QImage(QStringLiteral(":/program/%1.bmp").arg(id)).convertToFormat(QImage::Format_RGB32))
            << id;
    }
    // An unused number between valid ones gives a null image.
    EXPECT_TRUE(LoadProgramBitmap(105).isNull());
}

TEST(Skin, FitFormToPictureSizesAndCentres) {
    // The screen's own origin counts in the positions below, since a primary screen need not start
    // at (0, 0).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SkinnedForm form;
    form.resize(300, 200);
    FitFormToPicture(&form);  // no picture: only centred
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(form.pos(),
              QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 200) / 2));
    // Odd sizes make the halving round: on a screen 1024 wide the left edge is (1024 - 401) / 2 =
    // 311.
    form.setPicture(test::solidImage(401, 151, qRgb(9, 9, 9)));
    FitFormToPicture(&form);
    EXPECT_EQ(form.size(), QSize(401, 151));
    EXPECT_EQ(form.pos(),
              QPoint(screen.x() + (screen.width() - 401) / 2, screen.y() + (screen.height() - 151) / 2));
}

TEST(Skin, CenterSkinOnScreenMovesChildrenByHalfTheDifference) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget form;
    auto* background = new QLabel(&form);
    auto* button = new QWidget(&form);
    button->move(10, 20);
    // The form grows to the whole screen while the picture keeps its size in the middle, so the
    // children must shift by the same offset to stay on their places in the picture. On a 1024 x
    // 768 screen the offset is (112, 84), and the button goes from (10, 20) to (122, 104).
    CenterSkinOnScreen(&form, background, test::solidImage(800, 600, qRgb(0, 0, 0)));
    EXPECT_EQ(form.geometry(), screen);
    EXPECT_EQ(button->pos(), QPoint(10 + (screen.width() - 800) / 2, 20 + (screen.height() - 600) / 2));
    EXPECT_EQ(background->size(), QSize(800, 600));
    EXPECT_EQ(background->pos(), QPoint((screen.width() - 800) / 2, (screen.height() - 600) / 2));
}

TEST(Skin, ReleaseFormPicturesDropsPicturesAndUnloadsRuntimeCopies) {
    SkinnedForm form;
    form.setPicture(test::solidImage(10, 10, qRgb(1, 1, 1)));
    auto* element0 = new FakeHolder(&form, false);
    // QPointer turns null when the widget is deleted, which is how the unloading is seen below.
    QPointer<FakeHolder> copy = new FakeHolder(&form, true);
    auto* image = new QLabel(&form);
    image->setPixmap(QPixmap::fromImage(test::solidImage(5, 5, qRgb(2, 2, 2))));
    form.show();
    ReleaseFormPictures(&form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.picture().isNull());
    EXPECT_TRUE(element0->released);
    EXPECT_TRUE(copy->released);
    EXPECT_TRUE(image->pixmap().isNull());
    // The copy is deleted through the event queue and no event loop runs here, so the pending
    // deletion is delivered by hand. Until then the copy still exists and its flag can be read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(copy.isNull());
    // Only element0 may be left: a holder that is no runtime copy loses its pictures but stays on
    // the form.
    int holders = 0;
    for (QWidget* w : form.findChildren<QWidget*>()) holders += dynamic_cast<FakeHolder*>(w) != nullptr;
    EXPECT_EQ(holders, 1);
}

TEST(Skin, WaveVolumeLevels) {
    EXPECT_EQ(GetWaveVolume(), 32767);  // full at start
    SetWaveVolume(0);
    EXPECT_EQ(WaveVolumeDeviceValue(), 0u);
    SetWaveVolume(16384);
    // The device value packs two 16-bit channels into one number. Level 16384 gives 32768 in the
    // upper half and 32769 in the lower, so the halves are not always equal.
    EXPECT_EQ(WaveVolumeDeviceValue() >> 16, 32768u);
    EXPECT_EQ(WaveVolumeDeviceValue() & 0xFFFF, 32769u);
    // Maximum means full volume on both channels, also after a lower level.
    SetWaveVolume(32767);
    EXPECT_EQ(WaveVolumeDeviceValue(), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(WaveVolumeFactor(), 1.0);
    // Levels in the lower half come back exactly; from 16384 up the conversion there and back may
    // be off by one.
    for (int level : {1, 100, 8000, 16383}) {
        SetWaveVolume(level);
        EXPECT_EQ(GetWaveVolume(), level);
    }
    for (int level : {16384, 20000, 32000, 32766}) {
        SetWaveVolume(level);
        EXPECT_NEAR(GetWaveVolume(), level, 1);
    }
    SetWaveVolume(0);
    EXPECT_DOUBLE_EQ(WaveVolumeFactor(), 0.0);
    // The level is shared by the whole program, so it is put back to full, which the first check
    // of this test also expects.
    SetWaveVolume(32767);
}

TEST(Skin, FormatMilliseconds) {
    // The last field is hundredths of a second, cut off and not rounded: 45296789 ms is 12 h, 34
    // min, 56 s and 789 ms, shown as 78, and 9 ms shows as 00.
    const struct {
        int32_t ms;
        const char* text;
    } cases[] = {{0, "00:00:00:00"},       {65400, "00:01:05:40"},    {3599999, "00:59:59:99"},
                 {3600000, "01:00:00:00"}, {45296789, "12:34:56:78"}, {9, "00:00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatMilliseconds(c.ms), QString(c.text)) << c.ms;
}

TEST(Skin, WaitSecondsBlocksAtLeastTheTime) {
    QElapsedTimer t;
    t.start();
    WaitSeconds(0.05f);
    // Only a lower bound is checked, as a busy machine may take longer.
    EXPECT_GE(t.elapsed(), 50);
    WaitSeconds(0);
    WaitSeconds(-3);  // returns at once
}

TEST(Skin, DebugTraceNeedsBothSwitches) {
    QStringList shown;
    scripted::plainMessages().answer = [&](const PlainMessage& m) {
        shown << m.text;
        return kPlainOk;
    };
    // Texts sent while a switch is off are dropped, not kept for later: the list at the end holds
    // only the third one.
    DebugTrace("Form Main , Load :299");
    edition().gDebugMode = true;
    DebugTrace("one switch");
    edition().gTraceMode = true;
    DebugTrace("Form Main , Load :300");
    EXPECT_EQ(shown, QStringList{"Form Main , Load :300"});
}
