// Joined archives at their limits: member lengths the 32-bit format cannot
// hold, members larger than the copy buffer, indexes that change on disk, and
// the rules each archive kind carries.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <QRandomGenerator>

#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "core/joinedformat.h"
#include "platform/recordio.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::TempDir;

namespace {

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator g(seed);
    QByteArray b(size, '\0');
    for (char& c : b) c = char(g.bounded(256));
    return b;
}

QByteArray indexOf(const QList<JoinedIndexEntry>& records) {
    RecordWriter w;
    for (const JoinedIndexEntry& e : records) e.write(w);
    return w.data();
}

// A data file of the given length that takes no space on disk.
QString sparseData(const TempDir& dir, qint64 length) {
    const QString path = dir.file("joined.dlx");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("head");
    EXPECT_TRUE(f.resize(length));
    return path;
}

TEST(JoinedArchiveLimits, MemberLengthsBeyondTheFormatAreRefused) {
    constexpr qint64 k2G = qint64(1) << 31, k4G = qint64(1) << 32;
    const int32_t uncut = joined::splitFromCut(0);
    const struct {
        const char* label;
        qint64 dataLength;
        QList<JoinedIndexEntry> records;
        const char* member;
        bool found;
    } cases[] = {
        // The last member runs to the end of the data file.
        {"just under 2 GiB", k2G - 1, {{"BIG", 1, uncut}}, "big", true},
        {"over 2 GiB", k2G + 100, {{"BIG", 1, uncut}}, "big", false},
        {"wrapping past 4 GiB to 100 bytes", k4G + 100, {{"BIG", 1, uncut}}, "big", false},
        {"a later member over 2 GiB", k2G + 100, {{"A", 1, uncut}, {"BIG", 3, uncut}}, "big", false},
        {"the first member below it still found", k2G + 100, {{"A", 1, uncut}, {"BIG", 3, uncut}}, "a", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString data = sparseData(dir, c.dataLength);
        const QString index = dir.write("Index.idx", indexOf(c.records));
        JoinedMemberInfo info;
        const int got = JoinedArchive(index, data).find(c.member, &info);
        EXPECT_EQ(got > 0, c.found) << c.label;
        if (c.found) {
            EXPECT_GT(info.Length, 0) << c.label;
            EXPECT_LE(info.Length, std::numeric_limits<int32_t>::max()) << c.label;
            continue;
        }
        const QString out = dir.file("Temp134~2.tmp");
        EXPECT_EQ(JoinedArchive(index, data).extract(c.member, out), "") << c.label;
        EXPECT_FALSE(QFile::exists(out)) << c.label;
    }
}

TEST(JoinedArchiveLimits, MembersLargerThanTheCopyBufferComeBackWhole) {
    // Sizes around the copy chunk (1 MiB) and cuts that fall on either side of it.
    const QByteArray big = randomBytes(3 * 1024 * 1024 + 17, 1);
    const QByteArray exact = randomBytes(1024 * 1024, 2);
    for (bool inverted : {false, true}) {
        for (auto range : {JoinedWriterOptions::CutRange::Media, JoinedWriterOptions::CutRange::ObjectFile}) {
            TempDir dir;
            JoinedWriterOptions options;
            options.inverted = inverted;
            options.cutRange = range;
            options.seed = 9;
            JoinedArchiveWriter w(options);
            w.addFile("Movie", dir.write("movie.wmv", big));  // packed from the file in chunks
            w.addMember("Exact", exact);
            w.addMember("Tiny", "x");
            ASSERT_TRUE(w.write(dir.file("Index.idx"), dir.file("joined.dlx")));
            const JoinedArchive archive(dir.file("Index.idx"), dir.file("joined.dlx"),
                                        JoinedRecordForm::Short, true, inverted);
            const QString out = dir.file("Temp134~2.tmp");
            for (const auto& [name, bytes] :
                 {std::pair<QString, QByteArray>{"movie", big}, {"EXACT", exact}, {"tiny", "x"}}) {
                ASSERT_EQ(archive.extract(name, out), out) << name.toStdString();
                EXPECT_TRUE(test::readAll(out) == bytes) << name.toStdString() << " inverted " << inverted;
            }
        }
    }
}

// Files packed by path: subtitles are scrambled, empty files left out on
// request, and a source that cannot be read leaves the old archive alone.
TEST(JoinedArchiveLimits, FilesArePackedFromTheirSources) {
    TempDir dir;
    const QByteArray subtitles = "1\r\n00:00:01 --> 00:00:02\r\nHello\r\n";
    JoinedWriterOptions options;
    options.cutRange = JoinedWriterOptions::CutRange::ObjectFile;
    options.inverted = true;
    options.skipEmpty = true;
    options.scrambleSubtitles = true;
    JoinedArchiveWriter w(options);
    w.addFile("EPISOD1.tit", dir.write("src/EPISOD1.tit", subtitles));
    w.addFile("J5U01L01.Con", dir.write("src/J5U01L01.Con", randomBytes(2488, 4)));
    w.addFile("Empty.Con", dir.write("src/Empty.Con", ""));
    ASSERT_TRUE(w.write(dir.file("index.COX"), dir.file("Joined.COD")));
    const JoinedArchive archive(dir.file("index.COX"), dir.file("Joined.COD"), JoinedRecordForm::Short, true,
                                true);
    const QString out = dir.file("Temp134~5.tit");
    ASSERT_EQ(archive.extract("episod1.tit", out), out);
    EXPECT_EQ(test::readAll(out), ScrambleLines(subtitles));
    ASSERT_EQ(archive.extract("J5U01L01.Con", out), out);
    EXPECT_EQ(test::readAll(out), randomBytes(2488, 4));
    EXPECT_EQ(archive.find("Empty.Con"), -1);

    const QByteArray before = test::readAll(dir.file("Joined.COD"));
    JoinedArchiveWriter broken(options);
    broken.addFile("Gone.Con", dir.file("src/Gone.Con"));
    QString error;
    EXPECT_FALSE(broken.write(dir.file("index.COX"), dir.file("Joined.COD"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readAll(dir.file("Joined.COD")), before);
}

TEST(JoinedArchiveLimits, AnIndexIsReadAgainWhenItsFileChanges) {
    TempDir dir;
    const QString index = dir.file("Index.idx"), data = dir.file("joined.dlx"), out = dir.file("out.tmp");
    auto pack = [&](const QList<QPair<QString, QByteArray>>& members) {
        JoinedArchiveWriter w;
        for (const auto& m : members) w.addMember(m.first, m.second);
        ASSERT_TRUE(w.write(index, data));
    };
    const JoinedArchive archive(index, data, JoinedRecordForm::Short, true, false);
    pack({{"Alpha", "first alpha"}});
    ASSERT_EQ(archive.extract("alpha", out), out);
    EXPECT_EQ(test::readAll(out), "first alpha");
    EXPECT_EQ(archive.find("bravo"), -1);

    // Packed again (the packing tool replaces both files): new members, new offsets.
    pack({{"Aardvark", "an earlier member"}, {"Alpha", "second alpha"}, {"Bravo", "bravo"}});
    ASSERT_EQ(archive.extract("alpha", out), out);
    EXPECT_EQ(test::readAll(out), "second alpha");
    EXPECT_EQ(archive.find("bravo"), 3);

    // Written over in place with fewer records.
    QByteArray shorter = test::readAll(index);
    shorter.truncate(joined::kRecordSize);
    dir.write("Index.idx", shorter);
    EXPECT_EQ(archive.find("bravo"), -1);
    EXPECT_EQ(archive.find("aardvark"), 1);

    // Gone: nothing is found from the remembered copy.
    QFile::remove(index);
    EXPECT_EQ(archive.find("aardvark"), -1);
    EXPECT_EQ(archive.extract("aardvark", out), "");
}

// Whether this process has the file open.
bool heldOpen(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    QDirIterator fds(QStringLiteral("/proc/self/fd"), QDir::System | QDir::Files);
    while (fds.hasNext())
        if (QFileInfo(fds.next()).symLinkTarget() == target) return true;
    return false;
}

// The data file stays open between extractions; what happens to it under its
// path in between is still seen by the next extraction.
TEST(JoinedArchiveLimits, ADataFileChangedBetweenTwoExtractionsIsNotReadStale) {
    TempDir dir;
    const QString index = dir.file("Index.idx"), data = dir.file("joined.dlx"), out = dir.file("out.tmp");
    const QByteArray alpha = randomBytes(5000, 1), bravo = randomBytes(7000, 2);
    JoinedArchiveWriter w;  // with its closing member, so Bravo has a following record
    w.addMember("Alpha", alpha);
    w.addMember("Bravo", bravo);
    ASSERT_TRUE(w.write(index, data));
    const JoinedArchive archive(index, data, JoinedRecordForm::Short, true, false);
    QByteArray read;
    ASSERT_EQ(archive.extract("alpha", out), out);
    EXPECT_TRUE(test::readAll(out) == alpha);

    // Replaced alone by a file of the same length (the index unchanged): the
    // new bytes are read, here every byte complemented.
    QByteArray complemented = test::readAll(data);
    for (char& c : complemented) c = char(~c);
    dir.write("new.dlx", complemented);
    ASSERT_EQ(
        ::rename(QFile::encodeName(dir.file("new.dlx")).constData(), QFile::encodeName(data).constData()), 0);
    QByteArray alphaComplemented = alpha;
    for (char& c : alphaComplemented) c = char(~c);
    ASSERT_EQ(archive.extract("alpha", out), out);
    EXPECT_TRUE(test::readAll(out) == alphaComplemented);
    ASSERT_TRUE(archive.read("alpha", &read, 1 << 20));
    EXPECT_TRUE(read == alphaComplemented);

    // Truncated in place inside the second member: it no longer fits, the first still does.
    ASSERT_TRUE(QFile::resize(data, 5000 + 3000));
    EXPECT_EQ(archive.extract("bravo", out), "");
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(archive.read("bravo", &read, 1 << 20));
    ASSERT_EQ(archive.extract("alpha", out), out);
    EXPECT_TRUE(test::readAll(out) == alphaComplemented);

    // Removed: nothing is read from the file still open.
    ASSERT_TRUE(QFile::remove(data));
    EXPECT_EQ(archive.extract("alpha", out), "");
    EXPECT_FALSE(archive.read("alpha", &read, 1 << 20));
}

// A data file held between extractions is closed soon after the last one
// while the program waits, so a disc can be taken out.
TEST(JoinedArchiveLimits, AHeldDataFileIsClosedWhenIdle) {
    TempDir dir;
    const QString index = dir.file("Index.idx"), data = dir.file("joined.dlx"), out = dir.file("out.tmp");
    JoinedArchiveWriter w;
    w.addMember("Alpha", randomBytes(5000, 1));
    ASSERT_TRUE(w.write(index, data));
    ASSERT_EQ(JoinedArchive(index, data).extract("alpha", out), out);
    EXPECT_TRUE(heldOpen(data));
    QElapsedTimer waited;
    waited.start();
    while (heldOpen(data) && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    EXPECT_FALSE(heldOpen(data));
}

// The output's folder is remembered from one extraction to the next; one
// replaced by a folder named in another case is found again.
TEST(JoinedArchiveLimits, AnOutputFolderReplacedInAnotherCaseIsFoundAgain) {
    TempDir dir;
    JoinedArchiveWriter w;
    w.addMember("Alpha", "alpha bytes");
    w.addMember("Bravo", "bravo bytes");
    ASSERT_TRUE(w.write(dir.file("Index.idx"), dir.file("joined.dlx")));
    const JoinedArchive archive(dir.file("Index.idx"), dir.file("joined.dlx"));
    ASSERT_TRUE(QDir().mkpath(dir.file("Temp")));
    const QString out = dir.file("Temp/Temp134~2.tmp");
    for (const char* name : {"alpha", "bravo", "alpha"}) ASSERT_EQ(archive.extract(name, out), out) << name;

    ASSERT_TRUE(QDir().rename(dir.file("Temp"), dir.file("TEMP")));
    ASSERT_EQ(archive.extract("bravo", out), out);
    EXPECT_EQ(test::readAll(dir.file("TEMP/Temp134~2.tmp")), "bravo bytes");
    EXPECT_FALSE(QFileInfo::exists(dir.file("Temp")));
}

// Each kind carries its own record form, 12-character retry and inversion rule.
TEST(JoinedArchiveLimits, KindsCarryTheirRules) {
    TempDir dir;
    edition().gContentRoot = dir.path() + "/cd1/";
    edition().gProgramFolder = dir.path() + "/program/";
    edition().gEditionCode = "J5";
    startup().gJoinedIndexName = "Index.idx";
    startup().gJoinedDataName = "joined.dlx";
    const struct {
        JoinedKind kind;
        int editionId;
        bool invertedClips;
        JoinedRecordForm form;
        bool retry;
        bool inverted;
    } cases[] = {
        {JoinedKind::Clip, 21, true, JoinedRecordForm::Short, true, false},
        {JoinedKind::Clip, 7, false, JoinedRecordForm::Short, true, true},
        {JoinedKind::CodFile, 7, false, JoinedRecordForm::Short, true, false},
        {JoinedKind::CodFile, 21, true, JoinedRecordForm::Short, true, true},
        {JoinedKind::WordClip, 7, true, JoinedRecordForm::Short, false, false},
        {JoinedKind::SentenceClip, 21, true, JoinedRecordForm::Long, false, false},
        {JoinedKind::SentenceClip, 7, false, JoinedRecordForm::Long, false, true},
        {JoinedKind::SentenceClip, 14, false, JoinedRecordForm::Long, false, true},
        {JoinedKind::ClipByPath, 21, true, JoinedRecordForm::Short, true, false},
        {JoinedKind::ClipByPath, 7, false, JoinedRecordForm::Short, true, true},
    };
    for (const auto& c : cases) {
        startup().gEditionId = c.editionId;
        edition().gInvertedClips = c.invertedClips;
        const JoinedArchive a = JoinedArchive::open(
            c.kind, c.kind == JoinedKind::ClipByPath ? edition().gContentRoot + "123.tzh\\J5\\Index.idx"
                                                     : QStringLiteral("Index.idx"));
        const std::string label = std::to_string(int(c.kind)) + " in edition " + std::to_string(c.editionId);
        EXPECT_EQ(a.form(), c.form) << label;
        EXPECT_EQ(a.retriesCut(), c.retry) << label;
        EXPECT_EQ(a.isInverted(), c.inverted) << label;
        EXPECT_FALSE(a.dataPath().isEmpty()) << label << ": an empty data name takes the usual file";
    }
}

}  // namespace
