// Word index files: reading entries and the on-disk binary search.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QtEndian>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "dictionary/formtamseldic.h"
#include "dictionary/wordindex.h"
#include "dictionaryfixture.h"

namespace tamsel::test {
namespace {

using sample::wordIndexBytes;

class WordIndexSearch : public DictionaryFixture {};

TEST_F(WordIndexSearch, SampleHeadwordsAreFoundOrGiveTheNearestEntryBefore) {
    struct Case {
        const char* word;
        int entry;
        bool found;
    };
    // ahd4.ind: A ABLE ABOUT ANIMAL APPLE BOOK BOW BOW BOWL BOX BREAD CITY COLD DOG DOOR
    //           FRIEND GARDEN HOUSE MORNING MUSIC RIVER SCHOOL STATION TEA WATER WINDOW
    const Case cases[] = {
        {"BOOK", 6, true},     {"A", 1, true},      {"WINDOW", 26, true}, {"BOWL", 9, true},
        {"BOWLING", 9, false}, {"CAT", 11, false},  {"AAA", 1, false},    {"0", 1, false},
        {"ZEBRA", 26, false},  {"book", 26, false},
    };
    const QString path = indexFile("ahd4.ind");
    for (const Case& c : cases) {
        const WordSearchResult r = SearchWordIndex(c.word, path, false, kCompareBinary);
        EXPECT_EQ(r.entry, c.entry) << c.word;
        EXPECT_EQ(r.found, c.found) << c.word;
    }
}

TEST_F(WordIndexSearch, HomographsAreNeighboursAndEitherIsAHit) {
    const QString path = indexFile("ahd4.ind");
    const WordSearchResult r = SearchWordIndex("BOW", path, false, kCompareBinary);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.entry == 7 || r.entry == 8) << r.entry;
    EXPECT_EQ(ReadWordIndexEntry(7, path), "BOW");
    EXPECT_EQ(ReadWordIndexEntry(8, path), "BOW");
}

TEST_F(WordIndexSearch, ListIndexIsSearchedFoldedInBothPasses) {
    // AHD4b.ind holds the headwords as shown ("bow"); the search upper-cases them.
    const QString path = indexFile("AHD4b.ind");
    EXPECT_EQ(ReadWordIndexEntry(1, path), "a");
    const WordSearchResult hit = SearchWordIndexTwoPass("STATION", path, true);
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(ReadWordIndexEntry(hit.entry, path), "station");
    const WordSearchResult unfolded = SearchWordIndexTwoPass("STATION", path, false);
    EXPECT_FALSE(unfolded.found);
}

class WordIndexFiles : public ::testing::Test {
protected:
    QString index(const QString& name, const QStringList& entries) {
        return m_dir.write(name, wordIndexBytes(entries));
    }
    TempDir m_dir;
};

TEST_F(WordIndexFiles, TinyMissingAndDamagedIndexesEndAtOnce) {
    const QString one = index("one.ind", {"ONLY"});
    const QString none = index("none.ind", {});
    struct Case {
        QString path;
        const char* word;
    };
    const Case cases[] = {{one, "ONLY"}, {one, "OTHER"}, {none, "ANY"}, {m_dir.file("missing.ind"), "ANY"}};
    for (const Case& c : cases) {
        const WordSearchResult r = SearchWordIndex(c.word, c.path, true, kCompareBinary);
        EXPECT_EQ(r.entry, 0) << c.path.toStdString();
        EXPECT_FALSE(r.found) << c.path.toStdString();
    }
    // Offsets pointing past the end give empty entries, not wild reads.
    QByteArray damaged = wordIndexBytes({"ALPHA", "BETA"});
    damaged[15] = char(0x7F);  // P(3), the end of entry 2
    const QString bad = m_dir.write("bad.ind", damaged);
    EXPECT_EQ(ReadWordIndexEntry(1, bad), "ALPHA");
    EXPECT_EQ(ReadWordIndexEntry(2, bad), "");
    EXPECT_EQ(ReadWordIndexEntry(3, bad), "");
    EXPECT_EQ(ReadWordIndexEntry(0, bad), "");
}

TEST_F(WordIndexFiles, EmptyProbesStepBackThroughTheHeadwordsAndStopAtTheFirstEntry) {
    const QStringList listed{"A", "B", "", "", "E", "F", "G"};
    // Beside its headword index, an empty probe stands for the nearest headword below it.
    const QString with = index("with/AHD4b.ind", listed);
    index("with/ahd4.ind", {"A", "B", "C", "D", "E", "F", "G"});
    EXPECT_TRUE(SearchWordIndex("F", with, false, kCompareBinary).found);
    const WordSearchResult stepped = SearchWordIndex("D", with, false, kCompareBinary);
    EXPECT_FALSE(stepped.found);
    EXPECT_EQ(stepped.entry, 4);

    // Without one, or with nothing but empty entries, the step back ends at entry 1.
    const QString without = index("without/AHD4b.ind", listed);
    EXPECT_EQ(SearchWordIndex("D", without, false, kCompareBinary).entry, 4);
    const QString blanks = index("blank/AHD4b.ind", {"", "", "", "", "", "", ""});
    for (const char* word : {"A", "D", "Z"}) {
        const WordSearchResult r = SearchWordIndex(word, blanks, false, kCompareBinary);
        EXPECT_FALSE(r.found) << word;
        EXPECT_GE(r.entry, 1) << word;
        EXPECT_LE(r.entry, 7) << word;
    }
}

TEST_F(WordIndexFiles, CaseFoldingBackQuotesAndTheLocalePass) {
    const QString mixed = index("mixed.ind", {"Apple", "Bow", "Cat"});
    EXPECT_TRUE(SearchWordIndexTwoPass("BOW", mixed, true).found);
    EXPECT_FALSE(SearchWordIndexTwoPass("BOW", mixed, false).found);

    // A back-quote steers like a dash, but the final test is exact.
    const QString dashes = index("dash.ind", {"ROCK", "ROCK-N-ROLL", "ROCKET"});
    EXPECT_EQ(CompareIndexWords("ROCK`N", "ROCK-N", kCompareBinary), 0);
    const WordSearchResult quoted = SearchWordIndex("ROCK`N`ROLL", dashes, false, kCompareBinary);
    EXPECT_FALSE(quoted.found);
    EXPECT_TRUE(SearchWordIndex("ROCK-N-ROLL", dashes, false, kCompareBinary).found);

    // Sorted without regard to case: code order misses "c", the locale's order finds it.
    const QString caseless = index("caseless.ind", {"a", "B", "c", "D", "e"});
    EXPECT_FALSE(SearchWordIndex("c", caseless, false, kCompareBinary).found);
    const WordSearchResult second = SearchWordIndexTwoPass("c", caseless, false);
    EXPECT_TRUE(second.found);
    EXPECT_EQ(second.entry, 3);
}

TEST_F(WordIndexFiles, ACountBeyondTheFileIsBoundedByItsRecordsAndEverySearchEnds) {
    // Count fields of 2^30 and more over three real entries, in a list index
    // with its headword index beside it, as the window opens them.
    for (const int32_t stated : {int32_t(1) << 30, int32_t(0x7FFFFFFF)}) {
        QByteArray bytes = wordIndexBytes({"ALPHA", "BETA", "GAMMA"});
        qToLittleEndian<int32_t>(stated, bytes.data());
        const QString folder = QStringLiteral("count%1/").arg(stated);
        const QString path = m_dir.write(folder + "AHD4b.ind", bytes);
        m_dir.write(folder + "ahd4.ind", bytes);
        const WordIndexFile file(path);
        // Checked before any search: no more entries than 4-byte records in the file.
        ASSERT_LE(file.count(), bytes.size() / 4) << stated;
        EXPECT_EQ(ReadWordIndexCount(path), file.count());
        EXPECT_EQ(ReadWordIndexEntry(2, path), "BETA");

        // Each search must return; it runs on a worker so that one that does
        // not fails here instead of holding the test run.
        for (const char* word : {"ALPHA", "BETA", "ZETA", "A"}) {
            auto done = std::make_shared<std::promise<WordSearchResult>>();
            std::future<WordSearchResult> result = done->get_future();
            std::thread([done, word, path] {
                done->set_value(SearchWordIndexTwoPass(QString::fromLatin1(word), path, true));
            }).detach();
            ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready)
                << word << " in an index stating " << stated << " entries never ended";
            const WordSearchResult r = result.get();
            EXPECT_GE(r.entry, 1) << word;
            EXPECT_LE(r.entry, file.count()) << word;
            const bool listed = QByteArray(word) != "ZETA" && QByteArray(word) != "A";
            EXPECT_EQ(r.found, listed) << word;
        }

        // The window on such a list index opens, its list within the records.
        DictionaryFiles files;
        files.indexFolder = QFileInfo(path).absolutePath() + "/";
        files.tempFolder = m_dir.path() + "/";
        FormTamselDic form(std::make_shared<Dictionary>(files), nullptr);
        form.open(QStringLiteral("zeta"));
        EXPECT_EQ(form.listCount(), file.count());
        EXPECT_EQ(form.listLines().size(), std::min(FormTamselDic::kListLines, int(file.count())));
    }
}

TEST(EntryReferenceText, StoredRecordsAndLinksNameTheirPageAndAnchor) {
    const EntryReference stored = EntryReference::fromRecord("0007D002BOW00002 ");
    EXPECT_EQ(stored.sortKey(), "0007");
    EXPECT_EQ(stored.pageName(), "D002");
    EXPECT_EQ(stored.anchor(), "BOW00002");
    const EntryReference link = EntryReference::fromLink("D002BOWL0001");
    EXPECT_EQ(link.pageName(), "D002");
    EXPECT_EQ(link.anchor(), "BOWL0001");
}

}  // namespace
}  // namespace tamsel::test
