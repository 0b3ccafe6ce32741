// The cue file: reading its lines (learner and author), the strict time
// window of a cue, the author's written form, and the packed copy read from
// the object archive.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/globals.h"
#include "core/joinedarchivewriter.h"
#include "movie/subtitlecues.h"
#include "platform/codec1256.h"
#include "platform/logger.h"
#include "moviecourse.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// The sample's kind of file: a title line, a start-0 line, cues on a 1,000 ms
// grid with one overlap, a line with five "/", halves, a single-field line and
// Persian text.
const QStringList kFixture = {
    "MovieTitle: Unit 5/6",
    "0/0/(before the movie)/",
    "1000/2000/Hello./\u0633\u0644\u0627\u0645",
    "2000/3000/Our camera./\u062F\u0648\u0631\u0628\u06CC\u0646",
    "3000/4500/Lights on./\u0686\u0631\u0627\u063A",
    "4000/5000/Actors./\u0628\u0627\u0632\u06CC\u06AF\u0631",
    "5000/6000/Action!/\u062D\u0631\u06A9\u062A/cut/here/",
    " 1500.5 / 1501.5 /Halves",
    "A plain line",
};

struct Expected {
    int32_t start, end;
    const char* english;
    const char* farsi;
};

TEST(CueReader, ReadsTheFixtureLineByLine) {
    // The title line holds "/", so it is also a cue line starting at 0:
    // dropped for learners, kept for authors; its title loses the "/".
    const Expected learnerCues[] = {
        {1000, 2000, "Hello.", "\u0633\u0644\u0627\u0645"},
        {2000, 3000, "Our camera.", "\u062F\u0648\u0631\u0628\u06CC\u0646"},
        {3000, 4500, "Lights on.", "\u0686\u0631\u0627\u063A"},
        {4000, 5000, "Actors.", "\u0628\u0627\u0632\u06CC\u06AF\u0631"},
        {5000, 6000, "Action!", "\u062D\u0631\u06A9\u062A"},  // the fifth "/" and after: dropped
        {1500, 1502, "Halves", ""},                           // halves go to the even number
        {0, 0, "A plain line", ""},
    };
    const CueFileContent read = ParseCueLines(kFixture, false);
    EXPECT_TRUE(read.hasTitle);
    EXPECT_EQ(read.title, " Unit 56");
    ASSERT_EQ(read.cues.size(), 1 + int(std::size(learnerCues)));
    for (int i = 0; i < int(std::size(learnerCues)); ++i) {
        SCOPED_TRACE(i);
        const SubtitleCue& c = read.cues[i + 1];
        EXPECT_EQ(c.Start, learnerCues[i].start);
        EXPECT_EQ(c.End, learnerCues[i].end);
        EXPECT_EQ(c.English, QString::fromUtf8(learnerCues[i].english));
        EXPECT_EQ(c.Farsi, QString::fromUtf8(learnerCues[i].farsi));
    }
    const CueFileContent author = ParseCueLines(kFixture, true);
    ASSERT_EQ(author.cues.size(), read.cues.size() + 2);
    // The title line as a cue line with a single "/": start 0, end 6, no texts.
    EXPECT_EQ(author.cues[1].End, 6);
    EXPECT_EQ(author.cues[1].English, "");
    EXPECT_EQ(author.cues[2].English, "(before the movie)");
}

TEST(CueReader, NumbersReadTheirLeadingValue) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"1500", 1500}, {" 1 500 ", 1500}, {"1500.5", 1500}, {"1501.5", 1502}, {"12ab", 12},
                 {"", 0},        {"abc", 0},        {"-250", -250},   {"0.5", 0},       {"2.5", 2}};
    for (const auto& c : cases) EXPECT_EQ(CueNumber(c.text), c.value) << c.text;
    int32_t v = 7;
    EXPECT_FALSE(CueWholeNumber("12x", &v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(CueWholeNumber(" 2500.5 ", &v));
    EXPECT_EQ(v, 2500);
}

TEST(CueLookup, BoundsAreStrictAndTheEarlierCueWins) {
    const SubtitleCueList cues = ParseCueLines(kFixture, false).cues;
    const struct {
        double ms, delay;
        int cue;
    } cases[] = {
        {1000, 0, 0}, {1001, 0, 1},    {1999, 0, 1},    {2000, 0, 0}, {2001, 0, 2},
        {4200, 0, 3},  // 3000-4500 and 4000-5000 overlap: the earlier line wins
        {4600, 0, 4}, {2001, 1000, 1}, {2000, 1000, 0}, {0, 0, 0},    {99999, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FindCueAt(cues, c.ms, c.delay), c.cue) << c.ms << " +" << c.delay;
    EXPECT_EQ(FindCueAt(SubtitleCueList{SubtitleCue{}}, 1500), 0);
}

TEST(CueWriter, AnAuthorSaveRoundTripsByteForByte) {
    test::TempDir dir;
    const QByteArray written = WriteCueLines(ParseCueLines(kFixture, true).cues);
    EXPECT_TRUE(written.startsWith(" 0/ 6//\r\n 0/ 0/(before the movie)/\r\n"))
        << written.left(40).constData();
    EXPECT_TRUE(written.contains(" 1500/ 1502/Halves/\r\n"));
    // The written form read and saved again gives the same bytes.
    const QString path = dir.write("UNI/J8U01.TiT", written);
    const CueFileContent again = ParseCueLines(CueFileLines(test::readAll(path), false), true);
    ASSERT_EQ(SaveCueFile(path, again.cues), CueSaveResult::Saved);
    EXPECT_EQ(test::readAll(path), written);
    // Persian text is stored in Windows-1256.
    EXPECT_TRUE(written.contains(encode1256(QString::fromUtf8("\u0633\u0644\u0627\u0645"))));
    EXPECT_EQ(SaveCueFile(QString(), again.cues), CueSaveResult::NoTarget);
}

// The learner's copy: the unit's member of the object archive, scrambled line
// by line, found whatever the case of its name.
class PackedCues : public ::testing::Test {
protected:
    void SetUp() override {
        test::startMovieCourse(m_dir);
        startup().gTempFolder = m_dir.path() + "/tmp/";
        QDir().mkpath(m_dir.path() + "/program/Res/UNI");
        QDir().mkpath(m_dir.path() + "/tmp");
    }
    void pack(const QString& member, const QByteArray& text) {
        JoinedWriterOptions o;
        o.skipEmpty = true;
        o.scrambleSubtitles = true;
        o.cutRange = JoinedWriterOptions::CutRange::ObjectFile;
        JoinedArchiveWriter w(o);
        w.addMember(member, text);
        w.addMember("J8U01L01.Con", QByteArray(1244, ' '));
        ASSERT_TRUE(w.write(m_dir.path() + "/program/Res/UNI/index.COX",
                            m_dir.path() + "/program/Res/UNI/Joined.COD"));
        JoinedArchive::dropCachedIndexes();
    }
    test::TempDir m_dir;
};

TEST_F(PackedCues, TheLearnerReadsTheUnitsMemberWhateverItsCase) {
    QByteArray text;
    for (const QString& l : kFixture) text += encode1256(l) + "\r\n";
    pack("J8U01.TiT", text);
    const CueSource source{m_dir.path() + "/cd1/123.tzh/MPG/J8/J8U01.wmv", "J8U01.tit", false, 21, {}};
    EXPECT_EQ(LearnerCueMemberName(source), "J8U01.tit");
    CueFileContent read;
    ASSERT_TRUE(ReadCueFile(source, &read));
    EXPECT_EQ(read.cues.size(), 8);
    EXPECT_EQ(read.cues[1].English, "Hello.");
    EXPECT_EQ(read.cues[5].Farsi, QString::fromUtf8("\u062D\u0631\u06A9\u062A"));
    EXPECT_EQ(read.title, " Unit 56");
    // Nothing is left in the temporary folder.
    EXPECT_TRUE(QDir(m_dir.path() + "/tmp").isEmpty());

    // Another movie of the unit has no member: no cues.
    const CueSource other{m_dir.path() + "/cd1/123.tzh/MPG/J8/J8U02.wmv", "", false, 21, {}};
    EXPECT_FALSE(ReadCueFile(other, &read));
    EXPECT_EQ(read.cues.size(), 1);
}

// A movie without subtitles is a movie matter: its note goes to the movie log.
TEST_F(PackedCues, AMissingMemberIsNotedUnderTheMovieCategory) {
    pack("J8U01.TiT", "1000/2000/Hello./\r\n");
    const QString previous = logFilePath();
    setLogFilePath(m_dir.file("log/tamsel.log"));
    CueFileContent read;
    EXPECT_FALSE(ReadCueFile({m_dir.path() + "/cd1/123.tzh/MPG/J8/J8U02.wmv", "", false, 21, {}}, &read));
    setLogFilePath(previous);
    const QString log = QString::fromUtf8(test::readAll(m_dir.file("log/tamsel.log")));
    EXPECT_TRUE(log.contains("tamsel.movie: subtitles: no member J8U02")) << log.toStdString();
}

TEST_F(PackedCues, ThePackedCopyReadsTheCuesOfThePlainFile) {
    // A lone CR ends a line; a BEL or another control character is no text,
    // and a last line of them alone (an old editor's closing ^Z) is no line.
    const QByteArray body =
        " 100/ 900/Hello\x07 there./\r 1000/ 1900/Second/Dovom\r\n 2000/ 2900/Th\x01ird\x1b/\n 3000/ "
        "3500/Tab\tkept/";
    const struct {
        const char* what;
        QByteArray ending;
    } endings[] = {{"no line end", ""},
                   {"CR LF", "\r\n"},
                   {"^Z", "\x1a"},
                   {"CR LF ^Z", "\r\n\x1a"},
                   {"LF, control bytes", "\n\x1a\x04\x7f"}};
    for (const auto& e : endings) {
        const QByteArray text = body + e.ending;
        m_dir.write("program/Res/UNI/J8U01.TiT", text);
        pack("J8U01.TiT", text);
        const QString movie = m_dir.path() + "/cd1/123.tzh/MPG/J8/J8U01.wmv";
        CueFileContent author, learner;
        ASSERT_TRUE(ReadCueFile({movie, "J8U01.tit", true, 21, {}}, &author)) << e.what;
        ASSERT_TRUE(ReadCueFile({movie, "J8U01.tit", false, 21, {}}, &learner)) << e.what;
        const struct {
            int32_t start, end;
            const char *english, *farsi;
        } expected[] = {{100, 900, "Hello there.", ""},
                        {1000, 1900, "Second", "Dovom"},
                        {2000, 2900, "Third", ""},
                        {3000, 3500, "Tab\tkept", ""}};
        for (const CueFileContent* read : {&author, &learner}) {
            const std::string who = std::string(read == &author ? "author, " : "learner, ") + e.what;
            ASSERT_EQ(read->cues.size(), 5) << who;
            for (int i = 0; i < 4; ++i) {
                const SubtitleCue& c = read->cues[i + 1];
                EXPECT_EQ(c.Start, expected[i].start) << who << i;
                EXPECT_EQ(c.End, expected[i].end) << who << i;
                EXPECT_EQ(c.English, QString::fromLatin1(expected[i].english)) << who << i;
                EXPECT_EQ(c.Farsi, QString::fromLatin1(expected[i].farsi)) << who << i;
            }
        }
    }
}

TEST_F(PackedCues, MemberNamesFollowTheEdition) {
    const QString movie = "X:\\123.tzh\\MPG\\D1\\F1U05.wmv";
    edition().gEditionCode = "D1";
    const struct {
        int16_t edition;
        const char* subtitle;
        const char* member;
    } cases[] = {{21, "", "D1U05.tit"}, {1, "", "D1U05.tit"},
                 {10, "", "D1U05.tit"}, {2, "EPISOD1.tit", "EPISOD1.tit"},
                 {2, "A.ti", ""},       {5, "EPISOD1.tit", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(LearnerCueMemberName({movie, c.subtitle, false, c.edition, {}}), c.member) << c.edition;
    edition().gEditionCode = "J8";
    EXPECT_EQ(LearnerCueMemberName({movie, "", false, 1, {}}), "D8U05.tit");
}

TEST_F(PackedCues, AnAuthorReadsThePlainFileWithoutRegardToCase) {
    QByteArray text;
    for (const QString& l : kFixture) text += encode1256(l) + "\r\n";
    m_dir.write("program/Res/UNI/J8U01.TiT", text);
    const CueSource source{m_dir.path() + "/cd1/123.tzh/MPG/J8/J8U01.wmv", "J8U01.tit", true, 21, "U01"};
    CueFileContent read;
    ASSERT_TRUE(ReadCueFile(source, &read));
    EXPECT_EQ(read.cues.size(), 10);
    EXPECT_EQ(QFileInfo(AuthorCueFilePath(source)).fileName(), "J8U01.TiT");
    EXPECT_EQ(QFileInfo(AuthorCueSavePath(source)).fileName(), "J8U01.TiT");
}

}  // namespace
