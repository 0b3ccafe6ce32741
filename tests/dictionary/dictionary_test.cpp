// The dictionary without its windows: entry pages, word sounds, meanings and
// the member search of its archives.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <functional>

#include "core/joinedarchivewriter.h"
#include "dictionary/dictionaryarchive.h"
#include "dictionary/meaningindex.h"
#include "dictionary/wordsoundplayer.h"
#include "dictionaryfixture.h"
#include "fakes/fakewordsoundplayer.h"

namespace tamsel::test {
namespace {

// Runs the dictionary against small archives and indexes written to a temporary folder and checks
// the files it produces as well as what it returns. A lookup goes from the word through FindaWord
// to its references, then through ShowHTML to a page file, which is read back here as bytes; a
// file that cannot be opened reads as empty. The DictionaryData tests use the sample built by the
// fixture, while page assembly and the archive search get hand-made input of their own. Pages and
// sounds go to fixed file names that the next lookup overwrites, so each result has to be read
// before the next one is asked for.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// SetUp builds the sample anew for each test, so a test may rebuild it or damage its temporary
// files without touching the others.
class DictionaryData : public DictionaryFixture {};

TEST_F(DictionaryData, HomographsGiveOnePageWithBothEntriesTheirSoundLinksAndOpenLinks) {
    Dictionary d = dictionary();
    const Dictionary::Lookup bow = d.FindaWord("bow");
    // BOW stands at entries 7 and 8 of the index, and a binary search may stop on either.
    // FindaWord must report the lower one and still return the references of both.
    EXPECT_EQ(bow.entry, 7);
    ASSERT_EQ(bow.references.size(), 2);
    EXPECT_EQ(bow.references[0].anchor(), "BOW00001");
    EXPECT_EQ(bow.references[1].anchor(), "BOW00002");

    const QString page = d.ShowHTML(bow.references);
    ASSERT_FALSE(page.isEmpty());
    const QByteArray html = readFile(page);
    EXPECT_EQ(html.count("Fenwhistle English-Persian Dictionary"), 1) << "one head";
    // indexOf gives -1 for a missing anchor, so the two comparisons below prove that both entries
    // are present as well as in order.
    const qsizetype first = html.indexOf("NAME=\"BOW00001\""), second = html.indexOf("NAME=\"BOW00002\"");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(html.contains("HREF=\"prons\\BOW.wav\""));
    EXPECT_TRUE(html.contains("D002.htm@BOWL0001")) << "links between entries reach the window";
    // Assembly turns the '#' of a page link into '@': P001.htm#AB12 becomes P001.htm@AB12. A
    // remaining "htm#" would be a link that was passed over.
    EXPECT_FALSE(html.contains("htm#"));
    EXPECT_FALSE(html.contains("BOWL0001\"></A>")) << "only the asked entries are cut";
}

TEST_F(DictionaryData, ReferencesShareHeadsRepeatOnceAndMissingPagesAddNothing) {
    Dictionary d = dictionary();
    // A record holds a four-character sort key, a four-character page name and the anchor, padded
    // with a blank: "0009D002BOWL0001 " is key 0009, page D002, anchor BOWL0001.
    auto ref = [](const char* text) { return EntryReference::fromRecord(QString::fromLatin1(text)); };
    struct Case {
        const char* name;
        QList<EntryReference> refs;
        QStringList present, absent;
    };
    const Case cases[] = {
        {"same entry twice", {ref("0009D002BOWL0001 "), ref("0009D002BOWL0001 ")}, {"BOWL0001"}, {}},
        {"two entries of one page",
         {ref("0009D002BOWL0001 "), ref("0010D002BOX00001 ")},
         {"BOWL0001", "BOX00001"},
         {}},
        // The missing page must not be searched in the page read before it.
        {"missing page", {ref("0001D001A0000001 "), ref("0002D999ABLE0001 ")}, {"A0000001"}, {"ABLE0001"}},
        {"missing first page",
         {ref("0001D999A0000001 "), ref("0009D002BOWL0001 ")},
         {"BOWL0001"},
         {"A0000001"}},
    };
    for (const Case& c : cases) {
        const QByteArray html = readFile(d.ShowHTML(c.refs));
        // The head must come out once however many pages the references name, and also when the
        // page of the first reference does not exist.
        EXPECT_EQ(html.count("<TITLE>"), 1) << c.name;
        // A count of one catches a lost entry and a repeated one alike: the first case asks for
        // BOWL0001 twice and must get it once.
        for (const QString& a : c.present)
            EXPECT_EQ(html.count(("NAME=\"" + a + "\"").toLatin1()), 1) << c.name << " " << a.toStdString();
        // The closing quote is left out here, so an anchor that merely begins with the unwanted
        // name fails too.
        for (const QString& a : c.absent)
            EXPECT_FALSE(html.contains(("NAME=\"" + a).toLatin1())) << c.name << " " << a.toStdString();
    }
}

// "Temp.htm" is held open by the window's Dictionary and written over in
// place: every lookup must leave exactly its own page in it, whatever the
// file held before or became meanwhile.
TEST_F(DictionaryData, EntryPageFileHoldsExactlyTheLastPageWhateverHappenedToItBetween) {
    // The same Dictionary serves all the cases, so its hold on the file and anything it remembers
    // of the last page carry over from one case to the next.
    Dictionary d = dictionary();
    const QString path = d.files().temp(kEntryPageFile);
    // The planted links lead to this file. Writing through a link would replace its text, which is
    // why it is compared after every case.
    const QByteArray victim = "not the dictionary's";
    QFile outside(m_dir.file("outside.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(victim);
    outside.close();
    auto pageOf = [&](const char* word) { return d.entryPage(d.FindaWord(word).references); };
    struct Case {
        const char* name;
        const char* word;
        std::function<void()> before;  // done to the file before the lookup
    };
    // The order matters. "a" must follow the longer page of "bow", and the same-page cases need
    // "bow" to be the page written last, so that skipping the write for an unchanged page would
    // show once the file is removed or replaced.
    const Case cases[] = {
        {"a link planted before the first page", "bow",
         [&] { ASSERT_TRUE(QFile::link(outside.fileName(), path)); }},
        {"a shorter page after a longer one", "a", [] {}},
        {"a longer page after a shorter one", "bow", [] {}},
        {"the same page again", "bow", [] {}},
        {"the same page after the file was removed", "bow", [&] { QFile::remove(path); }},
        {"the same page after the file was replaced", "bow",
         [&] {
             // Removing and creating again puts a different file under the same name, so a handle
             // still open on the old one no longer reaches what the path names.
             QFile::remove(path);
             QFile other(path);
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write("stale");
         }},
        {"a link planted over the held file", "a",
         [&] {
             // QFile::link does not overwrite an existing file, so the page has to go first.
             QFile::remove(path);
             ASSERT_TRUE(QFile::link(outside.fileName(), path));
         }},
        {"a page after another window's", "book",
         [&] { dictionary().ShowHTML(d.FindaWord("bowl").references); }},
    };
    qsizetype previous = 0;
    for (const Case& c : cases) {
        c.before();
        const QByteArray expected = pageOf(c.word);
        ASSERT_FALSE(expected.isEmpty()) << c.name;
        EXPECT_EQ(d.ShowHTML(d.FindaWord(c.word).references), path) << c.name;
        // The link itself must have given way to a real file; reading the right text through the
        // path would not prove that.
        EXPECT_FALSE(QFileInfo(path).isSymLink()) << c.name;
        EXPECT_EQ(QString::fromLatin1(readFile(path)), QString::fromLatin1(expected)) << c.name;
        EXPECT_EQ(QString::fromLatin1(readFile(outside.fileName())), QString::fromLatin1(victim)) << c.name;
        // Only a page shorter than the one before it can leave old bytes at the end of the file.
        // If the sample changes so that "a" is no longer shorter, this fails instead of letting
        // the case test nothing.
        if (QByteArray(c.name).startsWith("a shorter")) {
            EXPECT_LT(expected.size(), previous) << "the case needs a shorter page";
        }
        previous = expected.size();
    }
}

// Serves pages from memory. A name that is not in the map gives an empty array.
class PageSource : public EntryPageSource {
public:
    QByteArray pageMember(const QString& name) override { return pages.value(name); }
    QMap<QString, QByteArray> pages;
};

TEST(EntryPageAssembly, LinksMatchTheirWholeAnchorAndPicturesStayBesideThePage) {
    PageSource source;
    // The head and each entry end with "<!--end-->". AB12 stands before AB1 on purpose: a search
    // for the bare text AB1 would stop at AB12 first and cut the wrong entry.
    source.pages["P001"] =
        "<HTML><BODY><!--end-->"
        "<TABLE><TR><TD><A NAME=\"AB12\"></A>twelve<IMG SRC=\"../../../etc/secret.gif\"><!--end-->"
        "<TABLE><TR><TD><A NAME=\"AB1\"></A>one<IMG SRC=\"Gif/one.gif\"><IMG SRC='C:\\x.gif'>"
        "<IMG SRC=/etc/y.gif><TABLE BACKGROUND=\"..\\z.png\"><A HREF=\"P001.htm#AB12\">12</A><!--end-->";
    const QByteArray link = AssembleEntryPage({EntryReference::fromLink("P001AB1")}, source);
    EXPECT_TRUE(link.contains("one")) << link.constData();
    EXPECT_FALSE(link.contains("twelve")) << "a shorter anchor must not match a longer one";
    EXPECT_TRUE(link.contains("SRC=\"Gif/one.gif\""));
    // The three dropped paths differ in form and quoting: a drive path in single quotes, an
    // absolute path without quotes, and a climbing path in BACKGROUND instead of SRC. The relative
    // Gif/one.gif stays.
    EXPECT_FALSE(link.contains("x.gif"));
    EXPECT_FALSE(link.contains("/etc/y.gif"));
    EXPECT_FALSE(link.contains("z.png"));
    EXPECT_TRUE(link.contains("P001.htm@AB12"));
    const QByteArray twelve = AssembleEntryPage({EntryReference::fromLink("P001AB12")}, source);
    EXPECT_TRUE(twelve.contains("twelve"));
    EXPECT_FALSE(twelve.contains("secret")) << "a picture path that climbs out is dropped";
}

TEST_F(DictionaryData, WordSoundsAreExtractedPlayedOnlyWhenAskedAndNeverEmpty) {
    Dictionary d = dictionary();
    FakeWordSoundPlayer player;
    EXPECT_TRUE(d.HasWordPronunciation(" station "));
    EXPECT_FALSE(d.HasWordPronunciation("zebra"));

    // Without a player the sound is only extracted and its path returned.
    const QString quiet = d.PronounceWord("bow");
    ASSERT_FALSE(quiet.isEmpty());
    EXPECT_TRUE(quiet.endsWith("Temp1297.wav"));
    EXPECT_TRUE(readFile(quiet).startsWith("RIFF"));

    // The path equals that of "bow" although the word is another, because every word sound is
    // written to the same Temp1297.wav.
    EXPECT_EQ(d.PronounceWord("Station", &player), quiet);
    ASSERT_EQ(player.played.size(), 1);
    // The fake reads the first four bytes while play is running, so this shows that the file was
    // already written when the player was called.
    EXPECT_EQ(player.heads[0], "RIFF");
    // A word without a sound plays nothing at all (not an empty path).
    EXPECT_EQ(d.PronounceWord("zebra", &player), "");
    EXPECT_EQ(player.played.size(), 1);
    // Sound links name the archive member, not a headword typed by the learner, and are extracted
    // without being played.
    EXPECT_TRUE(d.extractSoundLink("BOWL").endsWith("Temp1297.wav"));
    EXPECT_EQ(d.extractSoundLink("NOSUCH"), "");
}

TEST_F(DictionaryData, SoundArchiveWrittenEitherWayGivesPlayableSoundsToBothReaders) {
    for (bool inverted : {true, false}) {
        sample::DictionaryContent content = sample::sampleDictionaryContent(true);
        content.invertSounds = inverted;
        // Writes the archives over those from SetUp. The Dictionary is created afterwards so that
        // it starts on the new files.
        build(content);
        Dictionary d = dictionary();
        // The dictionary complements what it reads, the meaning dictionary does not.
        EXPECT_TRUE(readFile(d.PronounceWord("water")).startsWith("RIFF")) << inverted;
        int32_t record = -1;
        // The small dictionary's sound is reached in two steps: the meaning lookup gives the
        // record number, and meaningWordSound takes that number instead of the word.
        d.GetWordMeaning("water", &record);
        const QString small = d.meaningWordSound(record, kSmallDictionarySoundFile);
        EXPECT_TRUE(small.endsWith("Temp135~2.wav"));
        EXPECT_TRUE(readFile(small).startsWith("RIFF")) << inverted;
    }
}

TEST_F(DictionaryData, MeaningsAreFoundTrimmedInAnyCaseAndMissesGiveTheNotFoundText) {
    Dictionary d = dictionary();
    const ShapingTables tables = defaultShapingTables();
    // Meanings come back as shaped glyph text, so the expected Persian goes through the same
    // shaping, with the default tables the fixture also puts into the program's state.
    auto shaped = [&](const char* persian) {
        return ShapePersianText(tables, QString::fromUtf8(persian), "Tarkib", true);
    };
    struct Case {
        const char* word;
        const char* persian;  // null: not found
    };
    const Case cases[] = {
        {"station", "ایستگاه"}, {"  Book ", "کتاب"}, {"WINDOW", "پنجره"},   {"a", "یک"},
        {"bow", "خم شدن"},  // of two records the lower one
        {"zebra", nullptr},     {"", nullptr},       {"ZZZZZZZZ", nullptr},
    };
    for (const Case& c : cases) {
        // Zero is neither a found record, which is at least 1, nor the -1 of a miss, so both
        // branches prove that the lookup set the number itself.
        int32_t record = 0;
        const QString meaning = d.GetWordMeaning(c.word, &record);
        if (c.persian) {
            EXPECT_GE(record, 1) << c.word;
            EXPECT_EQ(meaning, shaped(c.persian)) << c.word;
        } else {
            EXPECT_EQ(record, -1) << c.word;
            EXPECT_EQ(meaning, startup().gMeaningNotFoundGlyphs) << c.word;
            EXPECT_TRUE(Dictionary::isMeaningNotFound(meaning));
        }
    }
    // The meaning index and the wave index share their record numbers: the number found for "tea"
    // in one reads its sound name in the other, in capitals and padded with blanks to eight
    // characters.
    EXPECT_EQ(ReadWaveIndexEntry(d.files().waveIndex, SearchMeaningIndex("tea", d.files().meaningIndex)),
              "TEA     ");
}

TEST(DictionaryArchive, MemberSearchFoldsCaseAndBlanksAndDashesOnlyWhenAsked) {
    TempDir dir;
    JoinedWriterOptions options;
    options.inverted = true;
    JoinedArchiveWriter writer(options);
    writer.addMember("ROCK-ROLL", "RIFF-rock");
    writer.addMember("page", "<html>");
    ASSERT_TRUE(writer.write(dir.file("index.idx"), dir.file("joined.dlx")));
    const QString idx = dir.file("index.idx"), dlx = dir.file("joined.dlx");
    const QString out = dir.file("out.htm");
    // A hit returns the output path and a miss an empty string. Case and outer blanks are ignored
    // by both searches, but only ExtractDicEntry lets '_' match '-'.
    EXPECT_EQ(ExtractDicEntryByPath(" Page ", out, idx, dlx, true), out);
    EXPECT_EQ(ExtractDicEntry("rock_roll", out, idx, dlx, true), out);
    EXPECT_EQ(ExtractDicEntryByPath("rock_roll", out, idx, dlx, true), "");
    EXPECT_EQ(ExtractDicEntryByPath("   ", out, idx, dlx, true), "");
    // Extracts the page again after the misses, so that there is content to compare and a file for
    // the last miss to delete.
    EXPECT_EQ(ExtractDicEntryByPath("PAGE", out, idx, dlx, true), out);
    EXPECT_EQ(readFile(out), "<html>");
    EXPECT_EQ(ExtractDicEntryByPath("missing", out, idx, dlx, true), "");
    EXPECT_FALSE(QFile::exists(out)) << "a miss leaves the output deleted";
}

TEST(DictionaryArchive, TheClosingRecordIsNeverAnEntry) {
    // The writer closes an archive with "zzzz" unless a member named "zzz..."
    // already sorts last, as the packing tool's own closing member does.
    struct Case {
        const char* lastMember;  // nullptr: the writer's own closing member
        const char* closingName;
    };
    const Case cases[] = {{nullptr, "zzzz"}, {"zzz", "zzz"}, {"ZZZ", " zzz "}};
    for (const Case& c : cases) {
        TempDir dir;
        JoinedWriterOptions options;
        options.inverted = true;
        JoinedArchiveWriter writer(options);
        writer.addMember("page", "<html>");
        if (c.lastMember) writer.addMember(c.lastMember, "closing");
        ASSERT_TRUE(writer.write(dir.file("index.idx"), dir.file("joined.dlx")));
        const QString idx = dir.file("index.idx"), dlx = dir.file("joined.dlx");
        // An index record takes 20 bytes. Two records make 40; had the writer added "zzzz" after a
        // member "zzz", there would be three and 60.
        ASSERT_EQ(QFileInfo(idx).size(), 2 * 20) << "one member and the closing record";
        const QString out = dir.file("out.htm");
        EXPECT_FALSE(ExtractDicEntry("page", out, idx, dlx, true).isEmpty()) << c.closingName;
        // Clears the output of the hit, so a file found after the next two searches could only
        // come from the closing record.
        QFile::remove(out);
        EXPECT_TRUE(ExtractDicEntry(c.closingName, out, idx, dlx, true).isEmpty()) << c.closingName;
        EXPECT_TRUE(ExtractDicEntryByPath(c.closingName, out, idx, dlx, true).isEmpty()) << c.closingName;
        EXPECT_FALSE(QFile::exists(out));
        // The entry pages the window shows follow the same rule.
        DictionaryFiles files;
        // Only the page archive and the temporary folder are filled in, which is all that
        // pageMember needs here.
        files.pageIndex = idx;
        files.pageData = dlx;
        files.tempFolder = dir.path() + "/";
        Dictionary dictionary(files);
        EXPECT_EQ(dictionary.pageMember("PAGE"), "<html>");
        EXPECT_TRUE(dictionary.pageMember(c.closingName).isEmpty()) << c.closingName;
    }
}

}  // namespace
}  // namespace tamsel::test
