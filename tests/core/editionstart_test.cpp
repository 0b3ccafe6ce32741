// Edition 21's start procedure on a small installation built in the test:
// hard-disk mode, the CD prompt, the missing picture library, the fonts and
// the width check, with every box and the exit faked.
#include <gtest/gtest.h>

#include <QFile>

#include "core/editionstart.h"
#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/singleinstance.h"
#include "core/skin.h"
#include "core/startup.h"
#include "fakes/mediafakes.h"
#include "pewriter.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::cdVolume;
using tamsel::test::MediaFakes;
using tamsel::test::TempDir;

namespace {

// One real font, copied under each of the edition's font names, so that installing them has
// loadable data to work on.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each test gets a fresh installation: the picture library under program, the fonts under cd1, and
// a launcher that only counts. A test then breaks one part of it, runs MainFenwhistle and reads
// the recorded boxes, the exit count and the global constants.
class EditionStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance lock lives in the test's own folder, so a lock held elsewhere on the
        // machine cannot stop the start.
        qputenv("TAMSEL_LOCK_DIR", dir.file("locks").toUtf8());
        appContext().applicationPath = dir.file("program");
        test::setShowLauncher([this] { ++launcherShown; });
        startup().gScreenWidth = 1024;
        startup().gTempFolder = dir.file("tmp") + "/";
        writeLibrary();
        for (const char* font : {"Tamsel.fon", "LIQUIDCR.TTF", "wingding.ttf"}) addFont(font);
    }
    void TearDown() override {
        // The library and the lock belong to the process, not to the fixture, so they have to be
        // let go before the next test builds its own.
        FreePictureLibrary();
        releaseInstanceLock();
        // The launcher function holds this fixture's address and must not outlive it.
        test::setShowLauncher(nullptr);
        appContext().applicationPath = QString();
        qunsetenv("TAMSEL_LOCK_DIR");
    }
    void writeLibrary() {
        QImage face(40, 20, QImage::Format_RGB32);
        face.fill(Qt::darkBlue);
        dir.write("program/Res/dll/Halbrek3.dll", tools::writePictureLibrary({{"Frame_Up", face}}));
    }
    void addFont(const char* name) {
        QFile f(kFont);
        // A failed ASSERT leaves only this helper; SetUp goes on with the next font.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "fonts-dejavu-core is needed";
        dir.write(QStringLiteral("cd1/123.tzh/Fon/") + name, f.readAll());
    }
    void useHardDisk() {
        applyEditionConstants(21);  // the properties live under the edition key with its pack, "21300"
        WriteProgramProperty(21, "RunFromHard", "True");
        WriteProgramProperty(21, "HardPath1", dir.file("cd1") + "/");
        WriteProgramProperty(21, "HardPath2", dir.file("cd2") + "/");
    }

    TempDir dir;
    MediaFakes fakes;
    int launcherShown = 0;
};

TEST_F(EditionStart, HardDiskModeStartsWithoutAnyBox) {
    useHardDisk();
    fakes.setVolumes({cdVolume("/media/cdrom/", "Fenwhistle5")});  // never looked at
    MainFenwhistle();
    EXPECT_EQ(launcherShown, 1);
    EXPECT_TRUE(fakes.skinnedTexts.isEmpty()) << fakes.skinnedTexts.join(" | ").toStdString();
    EXPECT_TRUE(fakes.plainTexts.isEmpty()) << fakes.plainTexts.join(" | ").toStdString();
    EXPECT_EQ(fakes.exitCount, 0);
    EXPECT_FALSE(edition().gRunFromCd);
    EXPECT_EQ(edition().gContentRoot, dir.file("cd1") + "/");
    // The program folder ends in a backslash, while the content root keeps the forward slash
    // written in HardPath1.
    EXPECT_TRUE(edition().gProgramFolder.endsWith("\\"));
    EXPECT_NE(ResourceLibrary(), nullptr);
    EXPECT_EQ(edition().gResourceDll, "Halbrek3.dll");
    EXPECT_EQ(edition().gWideScreen, 1);
}

TEST_F(EditionStart, NoDiscPromptsUntilCancelEndsTheProgram) {
    // No volumes are set, so each OK looks again in vain and brings the prompt back; the third
    // answer cancels. The exit is faked and returns, so the start procedure itself must stop short
    // of the launcher.
    fakes.answerSkinned({0, 0, 1});  // OK, OK, Cancel
    MainFenwhistle();
    const QString prompt = "Please Insert CD Labeled: Fenwhistle5 Or Fenwhistle6";
    EXPECT_EQ(fakes.skinnedTexts, (QStringList{prompt, prompt, prompt}));
    EXPECT_EQ(fakes.exitCount, 1);
    EXPECT_EQ(launcherShown, 0);
}

TEST_F(EditionStart, DiscInsertedAfterThePromptIsTaken) {
    fakes.answerSkinned({0});
    // The hook runs before the box is answered, so the disc is already there when OK leads to the
    // next look. Its label is in lower case and still matches Fenwhistle5.
    fakes.onSkinnedBox = [&](int) { fakes.setVolumes({cdVolume("/media/cdrom/", "fenwhistle5")}); };
    // The disc carries the content, fonts included.
    MainFenwhistle();
    // The fonts lie under cd1 and not under this disc's root. The script has no answer left for
    // the second box, so it is cancelled, and the start goes on all the same.
    EXPECT_EQ(fakes.skinnedTexts.size(), 2);  // the prompt, then the fonts missing from the disc
    EXPECT_EQ(fakes.skinnedTexts.value(1), "Can't Load Font Files");
    EXPECT_EQ(edition().gContentRoot, "/media/cdrom/");
    EXPECT_EQ(fakes.exitCount, 0);
    EXPECT_EQ(launcherShown, 1);
}

TEST_F(EditionStart, MissingPictureLibraryEndsTheProgram) {
    useHardDisk();
    QFile::remove(dir.file("program/Res/dll/Halbrek3.dll"));
    MainFenwhistle();
    EXPECT_EQ(fakes.plainTexts, QStringList{"File Not Found:Halbrek3.dll"});
    EXPECT_EQ(fakes.exitCount, 1);
    EXPECT_EQ(launcherShown, 0);
}

TEST_F(EditionStart, OneMissingFontIsReportedOnceAndStartGoesOn) {
    useHardDisk();
    QFile::remove(dir.file("cd1/123.tzh/Fon/LIQUIDCR.TTF"));
    MainFenwhistle();
    EXPECT_EQ(fakes.skinnedTexts, QStringList{"Can't Load Font Files"});
    EXPECT_EQ(launcherShown, 1);
    EXPECT_EQ(fakes.exitCount, 0);
}

TEST_F(EditionStart, NarrowScreenWarnsBeforeTheLibraryAndTurnsTheWideLayoutOff) {
    useHardDisk();
    startup().gScreenWidth = 800;
    // With the library gone too, a second box appears, and the order of the two shows that the
    // width is checked first.
    QFile::remove(dir.file("program/Res/dll/Halbrek3.dll"));
    MainFenwhistle();
    // Reading first() or last() of an empty list is not allowed, so a shortfall stops the test
    // here.
    ASSERT_GE(fakes.plainTexts.size(), 2);
    EXPECT_TRUE(fakes.plainTexts.first().startsWith("For better resolution"));
    EXPECT_EQ(fakes.plainTexts.last(), "File Not Found:Halbrek3.dll");
    EXPECT_EQ(edition().gWideScreen, 0);
}

TEST(EditionStartTable, EveryEditionHasItsProcedure) {
    for (int16_t id = 1; id <= 26; ++id) EXPECT_TRUE(EditionProcedureName(id).startsWith("Main")) << id;
    EXPECT_EQ(EditionProcedureName(21), "MainFenwhistle");
    EXPECT_EQ(EditionProcedureName(27), "");
    EXPECT_EQ(EditionFontFiles(21), (QStringList{"Tamsel.fon", "LIQUIDCR.TTF", "wingding.ttf"}));
    EXPECT_EQ(EditionFontFiles(1).size(), 4);
}

}  // namespace

// Started from the developer program selector, the edition's "Design" switch
// turns author mode on (the program folder holds the content); at a normal
// start the switch is not read.
TEST_F(EditionStart, SelectorModeTakesAuthorModeFromTheDesignSwitch) {
    // The switch is set to True in both rounds, so only the selector mode makes the difference.
    // The properties and constants are set again each time, because the start before has changed
    // the global ones.
    for (const bool selector : {false, true}) {
        SCOPED_TRACE(selector ? "selector" : "normal start");
        useHardDisk();
        WriteProgramProperty(21, "Design", "True");
        startup().gSelectorMode = selector;
        MainFenwhistle();
        EXPECT_EQ(edition().gDesignMode, selector);
        if (selector) {
            // Author mode takes the place of HardPath1, although hard-disk mode is still switched
            // on.
            EXPECT_EQ(edition().gContentRoot, edition().gProgramFolder);
        }
        EXPECT_EQ(fakes.exitCount, 0);
        // The second round has to load the library for itself.
        FreePictureLibrary();
    }
    EXPECT_EQ(launcherShown, 2);
}
