// Windows-style paths: remembered folders follow changes on disk, and output
// files resolve only their folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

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
