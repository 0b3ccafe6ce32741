// ResolveFilePath over every row of its table, with the Limited redirection
// and the WAV modes, plus the refusals that keep paths inside their folders.
#include <gtest/gtest.h>

#include "core/contentpaths.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/programproperties.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

class ContentPaths : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that nothing it sets can replace the roots assigned below.
        applyEditionConstants(21);
        // Both roots end in a backslash, because the folder names are joined straight onto them.
        edition().gContentRoot = "D:\\";
        edition().gProgramFolder = "C:\\Prog\\";
        startup().gUserName = "default";
        CourseState& c = course();
        c.gStartUnit = "U02";  // no page window: the book's start is the place
        // With these widths J1U02L01 splits into J1, U and 02, which makes U02 its unit, the same
        // as the start unit above.
        c.gEditionCodeWidth = 2;
        c.gUnitLetterWidth = 1;
        c.gUnitNumberWidth = 2;
        setAppDataFolder(m_appData.path());
    }
    // The folder setting is global, while m_appData goes away with the fixture. Clearing it keeps
    // later tests from using a deleted folder.
    void TearDown() override { setAppDataFolder({}); }
    // The object lives only for this call, so the setting has to be kept outside it for
    // ResolveFilePath to see it.
    void setLimited(bool on) { ProgramProperties(21).setLimited(on); }
    QString appData() const { return GetAppDataFolder(); }
    test::TempDir m_appData;
};

// One call of ResolveFilePath: the first three fields are its arguments. In the full table
// expected is the whole path; in the Limited test it is a single letter that stands for a folder.
struct Row {
    const char* name;
    bool contentSwitch;
    int16_t mode;
    const char* expected;  // "A:" prefix: relative to the application-data folder
};

}  // namespace

TEST_F(ContentPaths, EveryRowOfTheTable) {
    // The extension picks the folder, and the switch mostly picks between D:\123.tzh and
    // C:\Prog\Res. Some rows go their own way: .Cav lies in the user's folder with either switch,
    // .dat on G:, and Index.idx stays on D: even with the switch off. The mode matters for .wav,
    // where 0 and 5 give no path. A .jpg of the start unit U02 goes to J1, one of U03 to BMP. The
    // name keeps the letter case it was asked with.
    const Row rows[] = {
        {"sample22K8.wav", true, kWavTemplate, "D:\\123.tzh\\Wav\\sample22K8.wav"},
        {"STU0L0R000.WAV", false, kWavTemplate, "C:\\Prog\\Res\\Wav\\STU0L0R000.WAV"},
        {"J1U01S01.wav", true, kWavCourse, "D:\\123.tzh\\J1\\J1U01S01.wav"},
        {"MyVoice_1200.wav", false, kWavLearner, "C:\\Prog\\Res\\default\\MyVoice_1200.wav"},
        {"x.WAV", true, 5, ""},
        {"x.wav", true, 0, ""},
        {"J1U02L01.jpg", true, 0, "D:\\123.tzh\\J1\\J1U02L01.jpg"},
        {"j1u02l01.JPG", true, 0, "D:\\123.tzh\\J1\\j1u02l01.JPG"},
        {"J1U03L01.jpg", true, 0, "D:\\123.tzh\\BMP\\J1U03L01.jpg"},
        {"J1U01.txt", true, 0, "D:\\123.tzh\\J1\\J1U01.txt"},
        {"J1U01M01.tit", true, 0, "D:\\123.tzh\\UNI\\J1U01M01.tit"},
        {"Back.bmp", true, 0, "D:\\123.tzh\\BMP\\Back.bmp"},
        {"J1U01L01.Con", true, 0, "D:\\123.tzh\\UNI\\J1U01L01.Con"},
        {"J1U01L01.var", true, 0, "C:\\Prog\\Res\\default\\J1U01L01.var"},
        {"J1U01L01.Can", false, 0, "C:\\Prog\\Res\\UNI\\J1U01L01.Can"},
        {"J1U01L01.Cav", true, 0, "C:\\Prog\\Res\\default\\J1U01L01.Cav"},
        {"J1U01L01.Cav", false, 0, "C:\\Prog\\Res\\default\\J1U01L01.Cav"},
        {"index.COX", false, 0, "C:\\Prog\\Res\\UNI\\index.COX"},
        {"Joined.COD", true, 0, "D:\\123.tzh\\UNI\\Joined.COD"},
        {"clip.dat", true, 0, "G:\\MPEGAV\\clip.dat"},
        {"J1U01M01.wmv", true, 0, "D:\\123.tzh\\MPG\\J1\\J1U01M01.wmv"},
        {"J1U01M01.MPG", true, 0, "D:\\123.tzh\\MPG\\J1\\J1U01M01.MPG"},
        {"Halbrek3.dll", false, 0, "C:\\Prog\\Res\\dll\\Halbrek3.dll"},
        {"param1.def", false, 0, "C:\\Prog\\Res\\default\\param1.def"},
        {"hand.cur", true, 0, "D:\\123.tzh\\CUR\\hand.cur"},
        {"Index.idx", true, 0, "D:\\123.tzh\\J1\\Index.idx"},
        {"Index.idx", false, 0, "D:\\Res\\J1\\Index.idx"},
        {"joined.dlx", true, 0, "D:\\123.tzh\\J1\\joined.dlx"},
        {"Users.inf", false, 0, "C:\\Prog\\Res\\Users.inf"},
        {"DataIdx.Far", false, 0, "C:\\Prog\\Res\\Far\\DataIdx.Far"},
        {"Tamsel.fon", true, 0, "D:\\123.tzh\\Fon\\Tamsel.fon"},
        {"LIQUIDCR.TTF", true, 0, "D:\\123.tzh\\Fon\\LIQUIDCR.TTF"},
        {"msg.bin", true, 0, "D:\\123.tzh\\bin\\msg.bin"},
        {"setup.exe", true, 0, "D:\\123.tzh\\ID\\setup.exe"},
        {"g.sg3", true, 0, "D:\\123.tzh\\SG3\\g.sg3"},
        {"a.ini", true, 0, "D:\\123.tzh\\INI\\a.ini"},
        {"disk.sys", true, 0, "D:\\123.tzh\\disk.sys"},
        {"ahd4.ind", true, 0, "D:\\123.tzh\\DATA\\Index\\v\\ahd4.ind"},
        {"Temp.htm", true, 0, "D:\\123.tzh\\htm\\Temp.htm"},
        {"Intro.xml", true, 0, "C:\\Prog\\123.tzh\\XmL\\Intro.xml"},
        {"Intro.xml", false, 0, "C:\\Prog\\Res\\default\\Intro.xml"},
        {"clip.avi", true, 0, "D:\\123.tzh\\AVI\\clip.avi"},
        {"movie.mpeg", true, 0, "D:\\123.tzh\\movie.mpeg"},
        {"a.b", false, 0, "C:\\Prog\\Res\\a.b"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ResolveFilePath(r.name, r.contentSwitch, r.mode), r.expected)
            << r.name << " switch " << r.contentSwitch << " mode " << r.mode;
}

// The page window hands in the unit it shows: that unit's pictures, and no
// longer the start unit's, lie with the book's content.
TEST_F(ContentPaths, PagePicturesFollowTheUnitOnScreen) {
    // The unit passed in takes the place of gStartUnit, which is still U02 here: now the U03
    // picture lies in J1 and the U02 one in BMP. The unit matches in either letter case.
    EXPECT_EQ(ResolveFilePath("J1U03L01.jpg", true, 0, "U03"), "D:\\123.tzh\\J1\\J1U03L01.jpg");
    EXPECT_EQ(ResolveFilePath("j1u03l01.JPG", true, 0, "u03"), "D:\\123.tzh\\J1\\j1u03l01.JPG");
    EXPECT_EQ(ResolveFilePath("J1U02L01.jpg", true, 0, "U03"), "D:\\123.tzh\\BMP\\J1U02L01.jpg");
}

TEST_F(ContentPaths, LimitedRowsMoveToTheApplicationDataFolder) {
    setLimited(true);
    const QString user = appData() + "21300\\Res\\default\\";
    const Row rows[] = {
        {"MyVoice.wav", false, kWavLearner, "U"},
        {"J1U01L01.var", true, 0, "U"},
        {"J1U01L01.Cav", false, 0, "U"},
        {"param1.def", false, 0, "U"},
        {"Intro.xml", false, 0, "U"},
        {"Users.inf", false, 0, "P"},
    };
    for (const Row& r : rows) {
        // U means the user's own folder and P the Res folder above it, so param1.def ends in
        // Res\default\param1.def but Users.inf, which belongs to no single user, in Res\Users.inf.
        const QString expected = *r.expected == 'U' ? user + r.name : appData() + "21300\\Res\\" + r.name;
        EXPECT_EQ(ResolveFilePath(r.name, r.contentSwitch, r.mode), expected) << r.name;
    }
    // Rows that do not depend on it stay where they were.
    EXPECT_EQ(ResolveFilePath("Intro.xml", true, 0), "C:\\Prog\\123.tzh\\XmL\\Intro.xml");
    EXPECT_EQ(ResolveFilePath("J1U01S01.wav", true, kWavCourse), "D:\\123.tzh\\J1\\J1U01S01.wav");
    // Read afresh on every call.
    setLimited(false);
    EXPECT_EQ(ResolveFilePath("J1U01L01.Cav", false, 0), "C:\\Prog\\Res\\default\\J1U01L01.Cav");
}

TEST_F(ContentPaths, ArchiveIndexLooksInTheLibrarySubFolder) {
    // This row looks at the disk before it answers, so the program folder must be a real one here,
    // written in Windows form like the other roots.
    test::TempDir program;
    edition().gProgramFolder = toWindowsPath(program.path()) + "\\";
    const QString uni = edition().gProgramFolder + "Res\\UNI\\";
    // With no file in either place the answer is still the plain UNI path, not an empty one.
    EXPECT_EQ(ResolveFilePath("index.COX", false, 0), uni + "index.COX");  // found nowhere
    program.write("Res/uni/halbrek3/INDEX.cox", "x");                      // any letter case on disk
    // The path is built from the table's folder name and the name asked for, not from the spelling
    // found on disk.
    EXPECT_EQ(ResolveFilePath("index.COX", false, 0), uni + "Halbrek3\\index.COX");
    program.write("Res/UNI/index.COX", "x");
    // The copy in the sub-folder is still there, so this shows that a file directly in UNI comes
    // first.
    EXPECT_EQ(ResolveFilePath("index.COX", false, 0), uni + "index.COX");
}

// An empty content root means the content was not found: never the current directory.
TEST_F(ContentPaths, EmptyRootsGiveNoPath) {
    edition().gContentRoot.clear();
    for (const char* name : {"J1U02L01.jpg", "Index.idx", "msg.bin", "J1U01L01.Con", "disk.sys", "x.unknown"})
        EXPECT_EQ(ResolveFilePath(name, true, 0), "") << name;
    EXPECT_EQ(ResolveFilePath("a.wav", true, kWavCourse), "");
    EXPECT_EQ(ResolveFilePath("Index.idx", false, 0), "");  // starts from the content root too
    // Rows that start from the program folder do not need the content root, until that folder is
    // cleared as well.
    EXPECT_EQ(ResolveFilePath("Halbrek3.dll", false, 0), "C:\\Prog\\Res\\dll\\Halbrek3.dll");
    edition().gProgramFolder.clear();
    EXPECT_EQ(ResolveFilePath("Halbrek3.dll", false, 0), "");
    EXPECT_EQ(ResolveFilePath("J1U01L01.Cav", false, 0), "");
}

TEST_F(ContentPaths, NamesThatWouldLeaveTheirFolderAreRefused) {
    // Either kind of slash is refused, even in sub\x.Con, which would stay below its folder.
    // C:x.bmp has no slash, but Windows reads it as relative to the current folder of drive C. The
    // hex escape ends at the dot, so that name holds one control character.
    for (const char* name :
         {"..", "..\\..\\etc\\passwd.txt", "a/b.jpg", "sub\\x.Con", "", "bad\x01.wav", "C:x.bmp"})
        EXPECT_EQ(ResolveFilePath(name, true, kWavCourse), "") << name;
    // The user name becomes a folder of the path: with .. the first file would land in C:\Prog
    // instead of C:\Prog\Res\default.
    startup().gUserName = "..";
    EXPECT_EQ(ResolveFilePath("J1U01L01.Cav", false, 0), "");
    EXPECT_EQ(ResolveFilePath("m.wav", false, kWavLearner), "");
    // A valid user name again, so the refusals below can only come from the edition code.
    startup().gUserName = "default";
    // The edition code is a folder too: D:\123.tzh\..\x\J1U01.txt would lie outside the content
    // folder.
    edition().gEditionCode = "..\\x";
    EXPECT_EQ(ResolveFilePath("J1U01.txt", true, 0), "");
    EXPECT_EQ(ResolveFilePath("Index.idx", true, 0), "");
}

TEST_F(ContentPaths, ObjectFileExtensionsAndSubtitleNames) {
    // Indexed by kind: only 1 to 4 have an extension, and the numbers on either side give an empty
    // text.
    const char* expected[] = {"", "Con", "var", "Can", "Cav", ""};
    for (int kind = 0; kind <= 5; ++kind) EXPECT_EQ(GetObjectFileExtension(kind), expected[kind]) << kind;
    EXPECT_EQ(GetObjectFileExtension(255), "");
    EXPECT_EQ(GetSubtitleFileName("D:\\123.tzh\\MPG\\J1\\J1U01M01.wmv"), "J1U01M01.tit");
    // A name without a folder gives no subtitle name.
    EXPECT_EQ(GetSubtitleFileName("J1U01M01.wmv"), "");
    // The code replaces as many leading characters as gEditionCodeWidth says, here 2: J1U01M01
    // becomes X1U01M01, and nothing is left of ab but the new code.
    edition().gEditionCode = "X1";
    EXPECT_EQ(GetSubtitleFileName("D:\\m\\J1U01M01.wmv"), "X1U01M01.tit");
    EXPECT_EQ(GetSubtitleFileName("D:\\m\\ab"), "X1.tit");
}

// The table the developer tool prints is the one ResolveFilePath reads: every
// extension it lists picks its own row, in any letter case, and the rest
// fall to the last row.
TEST(ResolveTable, EveryListedExtensionPicksItsOwnRow) {
    // Stops before the last row, whose key is the word other and not an extension to look up. The
    // keys of a row are separated by single spaces.
    for (int i = 0; i + 1 < kResolveRuleCount; ++i)
        for (const QString& key : QString::fromLatin1(kResolveRules[i].keys).split(' ')) {
            // Comparing addresses proves that the very row of the table comes back, not a copy. An
            // extension listed in two rows would fail for one of them.
            EXPECT_EQ(&resolveRuleFor("J5U01L01." + key), &kResolveRules[i]) << key.toStdString();
            EXPECT_EQ(&resolveRuleFor("j5u01l01." + key.toLower()), &kResolveRules[i]) << key.toStdString();
        }
    EXPECT_EQ(&resolveRuleFor("readme.doc"), &kResolveRules[kResolveRuleCount - 1]);
    EXPECT_STREQ(kResolveRules[kResolveRuleCount - 1].keys, "other");
}
