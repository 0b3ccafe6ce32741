// Windows-style paths: remembered folders follow changes on disk, output
// files resolve only their folder, and a file is known missing from its
// folder's kept listing only while the listing is still the folder's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "platform/filestamp.h"
#include "platform/winpath.h"
#include "testsupport.h"

using namespace tamsel;

TEST(WinPath, RememberedFoldersFollowTheDisk) {
    test::TempDir dir;
    dir.write("123.tzh/J5/Index.idx", "x");
    const QString root = dir.path();
    const QString asked = root + "\\123.TZH\\j5\\INDEX.IDX";
    EXPECT_EQ(winpath::toNative(asked), root + "/123.tzh/J5/Index.idx");
    EXPECT_EQ(winpath::toNative(asked), root + "/123.tzh/J5/Index.idx");  // from the remembered folder

    // A folder in the exact case asked for appears beside it: the exact name wins.
    dir.write("123.tzh/j5/INDEX.IDX", "z");
    EXPECT_EQ(winpath::toNative(asked), root + "/123.tzh/j5/INDEX.IDX");
    // It goes again, then the other one goes too: each time the path follows the disk.
    ASSERT_TRUE(QDir(root + "/123.tzh/j5").removeRecursively());
    EXPECT_EQ(winpath::toNative(asked), root + "/123.tzh/J5/Index.idx");
    ASSERT_TRUE(QDir(root + "/123.tzh/J5").removeRecursively());
    EXPECT_EQ(winpath::toNative(asked), root + "/123.tzh/j5/INDEX.IDX");

    // Dots pass through as they stand, and the folders after them are still resolved.
    dir.write("123.tzh/A/Joined.DLX", "y");
    EXPECT_EQ(winpath::toNative(root + "\\123.TZH\\.\\a\\..\\A\\joined.dlx"),
              root + "/123.tzh/./A/../A/Joined.DLX");
}

TEST(WinPath, AnOutputFileResolvesOnlyItsFolder) {
    test::TempDir dir;
    dir.write("Tmp/Temp134~2.TMP", "old");
    const QString root = dir.path();
    // An input is matched without regard to case; an output keeps its name.
    EXPECT_EQ(winpath::toNative(root + "\\TMP\\temp134~2.tmp"), root + "/Tmp/Temp134~2.TMP");
    EXPECT_EQ(winpath::toNativeOutput(root + "\\TMP\\temp134~2.tmp"), root + "/Tmp/temp134~2.tmp");
    EXPECT_EQ(winpath::toNativeOutput(root + "\\Missing\\x.tmp"), root + "/Missing/x.tmp");
    EXPECT_EQ(winpath::toNativeOutput(root + "\\TMP\\"), root + "/TMP/");
    EXPECT_EQ(winpath::toNativeOutput(""), "");

    // An output in a folder that matched exactly is written there again and
    // again; when that folder goes and one in another case is found, the
    // output follows it, and the name after the folder is never resolved.
    dir.write("Out/keep", "");
    const QString out = root + "\\Out\\temp134~2.tmp";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(winpath::toNativeOutput(out), root + "/Out/temp134~2.tmp");
    EXPECT_EQ(winpath::toNativeOutput(root + "/Out/.."), root + "/Out/..");
    ASSERT_TRUE(QDir(root + "/Out").removeRecursively());
    dir.write("OUT/keep", "");
    EXPECT_EQ(winpath::toNative(root + "\\Out\\keep"), root + "/OUT/keep");
    EXPECT_EQ(winpath::toNativeOutput(out), root + "/OUT/temp134~2.tmp");
}

TEST(WinPath, LettersBeyondTheBasicPlaneMatchWithoutRegardToCase) {
    test::TempDir dir;
    // Deseret capital and small long I (U+10400, U+10428): each a pair of
    // UTF-16 halves, their case told apart only in the low half.
    const QString capital = QString::fromUcs4(U"\U00010400");
    const QString small = QString::fromUcs4(U"\U00010428");
    dir.write("Notes" + capital + ".txt", "x");
    const QString root = dir.path();
    const std::string onDisk = (root + "/Notes" + capital + ".txt").toStdString();
    EXPECT_EQ(winpath::toNative(root + "\\NOTES" + small + ".TXT").toStdString(), onDisk);
    EXPECT_EQ(winpath::toNative(root + "\\notes" + capital + ".txt").toStdString(), onDisk);
}


// The missing file is told from the folder's kept listing alone, and only
// while that listing is still the folder's; the path given is the one the
// name resolves to without it, whatever the listing holds.
TEST(WinPath, AFileKnownMissingIsTheOneNoCaseOfWhichStandsInItsFolder) {
    test::TempDir dir;
    dir.write("Res/default/J5U01L02.var", "x");
    dir.write("Res/default/j5u01l03.VAR", "x");
    dir.write("Res/default/a.var", "x");
    dir.write("Res/default/A.VAR", "x");
    const QString root = dir.path();
    const QString folder = root + "/Res/default";
    test::settleFolderTimes(folder);
    // Only a folder on a file system that keeps its times honestly has its listing kept.
    struct statfs fs;
    ASSERT_EQ(::statfs(QFile::encodeName(folder).constData(), &fs), 0);
    const bool kept = FileStamp::keepsHonestChangeTimes(fs.f_type);
    struct Case {
        const char* asked;
        const char* native;
        bool missing;
    };
    const Case cases[] = {
        {"J5U01L01.var", "J5U01L01.var", true},   // in no case
        {"J5U01L02.var", "J5U01L02.var", false},  // exactly
        {"J5U01L03.var", "j5u01l03.VAR", false},  // in another case
        {"a.var", "a.var", false},                // two entries of one name: the exact one wins
        {"A.VAR", "A.VAR", false},
    };
    // Twice: the first look reads the listing (and may not know yet), the second takes it as kept.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            bool missing = !c.missing;
            const QString asked = root + "\\RES\\Default\\" + c.asked;
            EXPECT_EQ(winpath::toNative(asked, &missing), folder + "/" + c.native) << c.asked;
            EXPECT_EQ(winpath::toNative(asked), folder + "/" + c.native) << c.asked;
            if (round == 1 || !c.missing) {
                EXPECT_EQ(missing, c.missing && kept) << c.asked << " round " << round;
            }
        }

    // Written since in another case: the folder's new times leave the listing
    // behind, and the file is found.
    dir.write("Res/default/j5u01L01.VAR", "y");
    bool missing = true;
    EXPECT_EQ(winpath::toNative(root + "\\Res\\default\\J5U01L01.var", &missing), folder + "/j5u01L01.VAR");
    EXPECT_FALSE(missing);
    // Removed, the folder's times set back as before: missing again, from the listing read anew.
    ASSERT_TRUE(QFile::remove(folder + "/j5u01L01.VAR"));
    test::settleFolderTimes(folder);
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(winpath::toNative(root + "\\Res\\default\\J5U01L01.var", &missing),
                  folder + "/J5U01L01.var");
    EXPECT_EQ(missing, kept);
    // A folder that is not there tells nothing of the names in it.
    EXPECT_EQ(winpath::toNative(root + "\\Gone\\x.var", &missing), root + "/Gone/x.var");
    EXPECT_FALSE(missing);
}
