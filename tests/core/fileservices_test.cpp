// File and folder tests at their edges, the separator helpers, fonts and the
// phrase-cleaning routines.
#include <QFile>
#include <gtest/gtest.h>

#include "core/fileservices.h"
#include "core/appcontext.h"
#include "testsupport.h"

using namespace tamsel;

// The file lies on disk under mixed-case names and is asked for by Windows paths, so each check
// also passes through the change of separators and the search for the real letter case.
TEST(FileServices, FileExistsAtItsEdges) {
    test::TempDir dir;
    dir.write("Course/Page.JPG", "x");
    const QString folder = toWindowsPath(dir.path());
    EXPECT_TRUE(FileExists(folder + "\\Course\\Page.JPG"));
    EXPECT_TRUE(FileExists(folder + "\\course\\page.jpg"));  // any letter case on disk
    // Outer blanks and quotes are taken off before the look-up, which is why a pair of quotes
    // around nothing fails below just as empty text does.
    EXPECT_TRUE(FileExists("  \"" + folder + "\\Course\\Page.JPG\"  "));
    EXPECT_TRUE(FileExists(folder + "\\Course\\Page.JPG\\"));
    EXPECT_FALSE(FileExists(folder + "\\Course"));  // a folder is not a file
    EXPECT_FALSE(FileExists(folder + "\\Course\\Missing.jpg"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists("\"\""));

    EXPECT_TRUE(DirExists(folder + "\\Course"));
    EXPECT_TRUE(DirExists(folder + "\\COURSE\\"));
    EXPECT_FALSE(DirExists(folder + "\\Nothing"));
    EXPECT_FALSE(DirExists(folder + "\\Course\\Page.JPG"));
    EXPECT_FALSE(DirExists(""));
}

TEST(FileServices, SeparatorsAndNulText) {
    EXPECT_EQ(AddBackslash(""), "\\");
    EXPECT_EQ(AddBackslash("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(AddBackslash("C:\\a"), "C:\\a\\");
    // The text is changed in place. Blanks at the end go before the separator is added, and a
    // forward slash counts as a separator, so "/tmp/x/" stays as it is.
    QString p = "C:\\a  ";
    EnsureTrailingSeparator(p);
    EXPECT_EQ(p, "C:\\a\\");
    p = "/tmp/x/";
    EnsureTrailingSeparator(p);
    EXPECT_EQ(p, "/tmp/x/");
    EXPECT_EQ(TextBeforeNul("abc"), "abc");
    // The NUL is joined on as a QChar because text made from a C string would end at it.
    EXPECT_EQ(TextBeforeNul(QString("ab") + QChar(0) + "cd"), "ab");
    EXPECT_EQ(toWindowsPath("/home/u/x/"), "\\home\\u\\x\\");
}

TEST(FileServices, SystemFoldersStandIns) {
    EXPECT_EQ(GetWindowsFolder(), "");
    EXPECT_EQ(GetSystemFolder(), "");
    EXPECT_TRUE(GetTempFolder().endsWith("\\"));
    EXPECT_TRUE(DirExists(GetTempFolder()));
    test::TempDir appData;
    setAppDataFolder(appData.path());
    EXPECT_EQ(GetAppDataFolder(), toWindowsPath(appData.path()) + "\\");
    // Empty text takes the override away, so later callers get the usual folder and not the
    // temporary one, which is about to go.
    setAppDataFolder({});
    EXPECT_TRUE(GetAppDataFolder().endsWith("tamsel\\"));
    EXPECT_FALSE(IsWindows9x());
    EXPECT_TRUE(SetupKitLibraryPresent());
}

TEST(FileServices, FontsInstallAndRemoveByPath) {
    // A missing file has no Windows fonts folder to fall back on here.
    EXPECT_EQ(InstallFont("\\nowhere\\Tamsel.fon"), 0);
    EXPECT_FALSE(RemoveFont("\\nowhere\\Tamsel.fon"));
    const QString dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The skip comes after the missing-file checks, so those run on machines without the font too.
    if (!QFile::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core not installed";
    test::TempDir dir;
    ASSERT_TRUE(QFile::copy(dejavu, dir.file("LIQUIDCR.TTF")));
    // The copy is named in upper case and asked for in lower case, so installing and removing both
    // have to find the real name.
    const QString path = toWindowsPath(dir.path()) + "\\liquidcr.ttf";
    EXPECT_GT(InstallFont(path), 0);
    EXPECT_TRUE(RemoveFont(path));
    // The first removal used up the installation, so a second one has nothing to remove and
    // reports false.
    EXPECT_FALSE(RemoveFont(path));
}

TEST(FileServices, PhraseCleaning) {
    struct Case {
        QString (*fn)(const QString&);
        const char* in;
        const char* out;
    };
    // StripPunctuation drops a double slash but keeps a single one, so "a//b/c" becomes "ab/c". It
    // also drops line ends without leaving a blank, which runs "Why" and "No" together.
    const Case cases[] = {
        {StripPunctuation, "Yes, sir!", "Yes sir"},
        {StripPunctuation, "a//b/c", "ab/c"},
        {StripPunctuation, "(Why?)\r\nNo.", "WhyNo"},
        {StripBracketsAndQuotes, "(\"hi\")/x\n", "hi/x"},
        {StripBracketsAndSlashes, "(a/b)\"c\"", "ab\"c\""},
        {NormalizePhraseText, "well-known/fact", "well known fact"},
        {NormalizePhraseText, "a          b", "a b"},             // ten blanks end as one
        {NormalizePhraseText, "a           b", "a  b"},           // eleven keep two
        {NormalizePhraseText, "say \"hi\" now", "say  hi  now"},  // quotes become blanks last
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;
}

TEST(FileServices, FakeVolumesReplaceTheMachinesList) {
    VolumeInfo cd;
    cd.root = "/media/cdrom/";
    cd.label = "Fenwhistle5";
    cd.optical = true;
    test::setFakeVolumes({cd});
    ASSERT_EQ(ListVolumes().size(), 1);
    EXPECT_EQ(ListVolumes().first().label, "Fenwhistle5");
    // With the hook emptied, ListVolumes goes back to the machine's own list, and later tests no
    // longer see the fake disc.
    scripted::desktop().mounted = {};
    EXPECT_EQ(ListVolumes().size(), Volumes::list().size());
}
