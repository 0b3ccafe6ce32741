// The packing library: the bytes of a join, lookups through the readers,
// the four-archive split, the file list and the error list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/editionconstants.h"
#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "core/joinedformat.h"
#include "packing/packer.h"
#include "packing/packingpatterns.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::readAll;
using tamsel::test::TempDir;

namespace {

// Consecutive values make a swapped, shifted or cut member show up in a comparison: bytes(3, 'a')
// is "abc". Past 255 they wrap, so bytes(1244, 'a') holds a zero byte at index 159 (97 + 159 =
// 256).
QByteArray bytes(int n, char first) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(first + i);
    return b;
}

// The fixed seed lets two runs over the same files be compared byte for byte. With no output
// folder set the archive lands beside the sources, where its .IDX and .DLX files match no pattern
// and are not packed in turn.
PackRequest mediaRequest(const TempDir& dir, bool inverted) {
    PackRequest r;
    r.folder = dir.path();
    r.pattern = "*.wav;*.jpg;zzz*.*";
    r.inverted = inverted;
    r.seed = 42;
    return r;
}

}  // namespace

TEST(Packer, MediaJoinBytesIndexAndLookups) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        TempDir dir;
        const QByteArray a1 = bytes(10, 'a'), b2 = bytes(20, 'A'), zzz = bytes(5, '0');
        dir.write("a1.jpg", a1);
        dir.write("B2.wav", b2);
        dir.write("zzz.jpg", zzz);
        dir.write("notes.txt", "not listed");
        const PackResult result = Packer::run(mediaRequest(dir, inverted));
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_TRUE(result.errorList.isEmpty()) << result.errorList.join('\n').toStdString();

        const QByteArray index = readAll(dir.file("Index.IDX"));
        const QByteArray data = readAll(dir.file("Joined.DLX"));
        // Three index records of 20 bytes make 60, and the members' 10 + 20 + 5 bytes make 35: the
        // join adds no header or padding, and notes.txt matches no pattern.
        ASSERT_EQ(index.size(), 60);
        ASSERT_EQ(data.size(), 35);
        const char* names[] = {"a1          ", "B2          ", "zzz         "};
        // Offsets count from one: the first member starts at 1, the next at 1 + 10 = 11, the last
        // at 11 + 20 = 31.
        const int32_t offsets[] = {1, 11, 31};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(index.mid(i * 20, 12), QByteArray(names[i]));
            int32_t offset = 0;
            // The offset follows the 12-byte name, which is padded with spaces. Copying it out
            // avoids reading an int32_t through a pointer that may not be aligned.
            std::memcpy(&offset, index.constData() + i * 20 + 12, 4);
            EXPECT_EQ(offset, offsets[i]);
        }
        // Each member is its tail then its head; complemented when inverted.
        QByteArray plain = data;
        if (inverted)
            for (char& c : plain) c = char(255 - uchar(c));
        // Where a member is cut into tail and head is not fixed here, so only the collection of
        // bytes is compared; the reads below prove their order.
        QByteArray sorted = plain;
        std::sort(sorted.begin(), sorted.end());
        QByteArray expected = a1 + b2 + zzz;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);

        const JoinedArchive archive(dir.file("Index.IDX"), dir.file("Joined.DLX"), JoinedRecordForm::Short,
                                    true, inverted);
        EXPECT_EQ(archive.find("A1"), 1);
        QByteArray got;
        ASSERT_TRUE(archive.read("b2", &got, 1000));
        EXPECT_EQ(got, b2);
        ASSERT_TRUE(archive.read("zzz", &got, 1000));
        EXPECT_EQ(got, zzz);
    }
}

TEST(Packer, SameSeedSameBytesAndLongNamesFoundByFullName) {
    TempDir dir;
    dir.write("Thirteenchars.jpg", bytes(30, 'a'));
    dir.write("short.wav", bytes(30, 'b'));
    dir.write("zzz.jpg", bytes(5, 'c'));
    ASSERT_TRUE(Packer::run(mediaRequest(dir, false)).ok);
    const QByteArray first = readAll(dir.file("Joined.DLX")) + readAll(dir.file("Index.IDX"));
    ASSERT_TRUE(Packer::run(mediaRequest(dir, false)).ok);
    EXPECT_EQ(readAll(dir.file("Joined.DLX")) + readAll(dir.file("Index.IDX")), first);

    const JoinedArchive archive(dir.file("Index.IDX"), dir.file("Joined.DLX"));
    QByteArray got;
    // The name has 13 characters, one more than the 12-byte name field of a short index record,
    // yet the full name must find it.
    ASSERT_TRUE(archive.read("Thirteenchars", &got, 1000));
    EXPECT_EQ(got, bytes(30, 'a'));
}

TEST(Packer, RavelinSplitsByUnitBlock) {
    TempDir dir;
    for (const char* name : {"J5U02L01.jpg", "J5U06L01.jpg", "J5U10L01.jpg", "J5U14L01.jpg", "J5UAAL01.jpg"})
        dir.write(name, bytes(40, 'x'));
    dir.write("zzz.jpg", bytes(5, 'z'));  // no "U": in no archive
    PackRequest r = mediaRequest(dir, false);
    r.kind = JoinKind::Ravelin;
    const PackResult result = Packer::run(r);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Units 02 and AA go to archive 1, 06 to 2, 10 to 3 and 14 to 4: five entries for six files.
    const int expected[] = {2, 1, 1, 1};
    for (int n = 1; n <= 4; ++n) {
        const auto entries =
            ReadJoinedIndex(dir.file(QString("Index%1.IDX").arg(n)), JoinedRecordForm::Short);
        EXPECT_EQ(entries.size(), expected[n - 1]) << "archive " << n;
    }
    const auto first = ReadJoinedIndex(dir.file("Index1.IDX"), JoinedRecordForm::Short);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].Name, "J5U02L01");
    EXPECT_EQ(first[1].Name, "J5UAAL01");

    // A quarter's start unit is packed with its quarter and also into archive 1.
    const struct {
        const char* name;
        QList<int> archives;
    } cases[] = {{"K1UBBL01.jpg", {1, 2}}, {"K1UCC.jpg", {1, 3}}, {"K1UDD.wav", {1, 4}}, {"K1UAA.jpg", {1}},
                 {"K1U08.jpg", {2}},       {"K1U09.jpg", {3}},    {"K1U13.jpg", {4}},    {"K1UXY.jpg", {1}},
                 {"zzz.jpg", {}},          {"K1U1L.jpg", {1}}};
    // The characters after the "U" decide: 08 is still in archive 2 and 09 already in 3. BB, CC
    // and DD go to archive 1 as well as their own quarter, and a code that is no number, such as
    // XY or 1L, goes to archive 1 alone.
    for (const auto& c : cases) EXPECT_EQ(Packer::ravelinArchives(c.name), c.archives) << c.name;

    // Packed: archive 1 and archive 3 both give the UCC page back.
    TempDir quarters;
    quarters.write("K1UCCL01.jpg", bytes(40, 'c'));
    quarters.write("K1U01L01.jpg", bytes(40, '1'));
    PackRequest q = mediaRequest(quarters, false);
    q.kind = JoinKind::Ravelin;
    // Archives 2 and 4 get no member from these two files, and the run must still succeed.
    ASSERT_TRUE(Packer::run(q).ok);
    for (int n : {1, 3}) {
        const JoinedArchive archive(quarters.file(QString("Index%1.IDX").arg(n)),
                                    quarters.file(QString("Joined%1.DLX").arg(n)));
        QByteArray got;
        ASSERT_TRUE(archive.read("K1UCCL01", &got, 1000)) << "archive " << n;
        EXPECT_EQ(got, bytes(40, 'c'));
    }
}

TEST(Packer, ObjectJoinKeepsExtensionsScramblesSubtitlesAndSkipsEmptyFiles) {
    TempDir dir;
    const QByteArray con = bytes(1244, 'a'), tit = "first line\r\nsecond\r\n";
    dir.write("J5U01L01.Con", con);
    dir.write("J5U01L02.Con", QByteArray());
    dir.write("EPISOD1.tit", tit);
    dir.write("zzz.con", bytes(8, 'z'));
    PackRequest r;
    r.kind = JoinKind::ObjectFiles;
    r.folder = dir.path();
    r.pattern = "J*.con;*.tit;zzz*.*";
    r.inverted = true;
    const PackResult result = Packer::run(r);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const JoinedArchive archive(dir.file("index.COX"), dir.file("Joined.COD"), JoinedRecordForm::Short, true,
                                true);
    EXPECT_EQ(archive.entries().size(), 3);
    QByteArray got;
    // Object members keep their extension in the name, so the lookup passes it; a media member is
    // found without one.
    ASSERT_TRUE(archive.read("J5U01L01.Con", &got, 5000));
    EXPECT_EQ(got, con);
    ASSERT_TRUE(archive.read("EPISOD1.tit", &got, 5000));
    // Subtitles are scrambled on top of the inversion: the reader undoes only the inversion, and
    // UnscrambleLines must follow to give back the text with its line ends.
    EXPECT_EQ(UnscrambleLines(got), tit);
    EXPECT_EQ(archive.find("J5U01L02.Con"), -1);
    // No temporary file is left beside the sources.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 6);
}

TEST(Packer, ErrorListShortFilesDuplicatesLateKeysAndBadPictures) {
    TempDir dir;
    dir.write("a.jpg", "x");                            // too short
    dir.write("pic.jpg", "no picture in here at all");  // does not decode
    dir.write("pic.wav", bytes(30, 'w'));               // same key as pic.jpg
    dir.write("zzz.jpg", bytes(5, 'z'));
    // Keys compare in upper case: '_' is 95 and 'Z' is 90, so z_late lands behind the closing
    // member. Against a lower-case 'z' (122) it would come first.
    dir.write("z_late.wav", bytes(30, 'l'));  // '_' sorts after "ZZZ"
    PackRequest r = mediaRequest(dir, false);
    r.checkPictures = true;
    const PackResult result = Packer::run(r);
    ASSERT_TRUE(result.ok);
    const QString list = result.errorList.join('\n');
    EXPECT_TRUE(list.contains("a.jpg: too short")) << list.toStdString();
    // A picture that does not decode is listed as its bare path, so the path has to end its line;
    // a path followed by a message does not count.
    EXPECT_TRUE(list.contains(dir.file("pic.jpg") + "\n") || list.endsWith(dir.file("pic.jpg")) ||
                result.errorList.contains(dir.file("pic.jpg")))
        << list.toStdString();
    EXPECT_TRUE(list.contains("duplicate key pic")) << list.toStdString();
    EXPECT_TRUE(list.contains("z_late sorts after the closing member")) << list.toStdString();
    EXPECT_EQ(result.packed, 4);  // the damaged picture is packed all the same
}

TEST(Packer, FailedWriteReportsAndLeavesNoOutput) {
    TempDir dir;
    dir.write("a1.jpg", bytes(10, 'a'));
    PackRequest r = mediaRequest(dir, false);
    r.outputFolder = dir.file("missing");
    PackResult result = Packer::run(r);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());

    // A cancel mid-way keeps the old archive untouched.
    dir.write("Index.IDX", "old index");
    // An empty output folder means the source folder, so this run aims at the old index and would
    // replace it if the cancel were ignored.
    r.outputFolder.clear();
    result = Packer::run(r, [](int, int, int) { return false; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(readAll(dir.file("Index.IDX")), QByteArray("old index"));
}

TEST(Packer, FileListAndCaptions) {
    TempDir dir;
    for (const char* name : {"zzz.jpg", "J5U01L01.Con", "b.WAV", "A.jpg", "x.txt", "readme"})
        dir.write(name, "data");
    // Patterns match without regard to case ("*.wav" takes b.WAV, "j*.con" takes J5U01L01.Con),
    // and the sort ignores case too: in plain byte order "J" would come before "b".
    EXPECT_EQ(Packer::listFiles(dir.path(), "*.wav;*.jpg;j*.con;zzz*.*"),
              QStringList({"A.jpg", "b.WAV", "J5U01L01.Con", "zzz.jpg"}));
    // Here "*.*" means all files, so "readme" counts though it has no dot.
    EXPECT_EQ(Packer::listFiles(dir.path(), "*.*").size(), 6);
    EXPECT_EQ(Packer::progressCaption(JoinKind::Media, 3, 25), " 3 from  25");
    // An object join shows the total one lower than it is given, 24 for 25; a media join shows it
    // unchanged.
    EXPECT_EQ(Packer::progressCaption(JoinKind::ObjectFiles, 3, 25), " 3form  24");
}

TEST(PackingPatterns, ProgramButtons) {
    const auto programs = packingProgramButtons();
    ASSERT_EQ(programs.size(), 24u);
    bool invert = false;
    EXPECT_EQ(programPattern(programs[20], false, 0, &invert), "*.wav;*.jpg;J*.can;J*.con;zzz*.*;J*.tit");
    EXPECT_TRUE(invert);
    // The flag is still true from the call above, so this also checks that a call with no pattern
    // to offer clears it.
    EXPECT_EQ(programPattern(programs[7], false, 0, &invert), "");  // edition 8: unchanged
    EXPECT_FALSE(invert);
    EXPECT_EQ(programPattern(programs[1], false, 7, &invert),
              "*.wav;*.jpg;D1*.htm;D1*.can;D1*.con;D1*.cav;zzz*.*;*.mpg;*.wmv;D1*.tit");
    EXPECT_TRUE(invert);
    EXPECT_EQ(programPattern(programs[1], false, 4, &invert), "");
    EXPECT_FALSE(invert);
    programPattern(programs[14], true, 0, &invert);
    EXPECT_FALSE(invert);
    // p must stay a reference: its address minus the start of the array gives the button's index,
    // which has to map to the edition the button carries.
    for (const auto& p : programs)
        EXPECT_EQ(EditionFromSelectorIndex(int16_t(&p - programs.data())), p.edition);
}
