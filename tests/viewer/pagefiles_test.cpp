#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "platform/winpath.h"
#include "testsupport.h"
#include "viewer/pagefiles.h"

namespace tamsel {
namespace {

// User folder and archive stand-ins: learner files and "param1.def" in user/,
// archive members as loose files in archive/, extracted into temp/.
class FolderLocator : public PageFileLocator {
public:
    explicit FolderLocator(const test::TempDir& dir) : m_dir(dir) {}
    QString resolve(const QString& name) override {
        const QString ext = name.section(QLatin1Char('.'), -1).toLower();
        return m_dir.file((ext == "con" || ext == "can" ? "author/" : "user/") + name);
    }
    QString extractObjectMember(const QString& member, const QString& tempName) override {
        extracted.append(member);
        QFile src(m_dir.file("archive/" + member));
        if (!src.open(QIODevice::ReadOnly)) return {};
        return m_dir.write("temp/" + tempName, src.readAll());
    }
    QStringList extracted;

private:
    const test::TempDir& m_dir;
};

// The same folders through the program's case-blind look-up, which tells a
// file missing from its folder's kept listing.
class CaseBlindLocator : public FolderLocator {
public:
    using FolderLocator::FolderLocator;
    QString resolve(const QString& name, bool* missing) override {
        return winpath::toNative(FolderLocator::resolve(name), missing);
    }
    QString resolveNamed(const QString& name, const QString&, bool* missing) override {
        return resolve(name, missing);
    }
};


PageObject make(uint8_t kind, uint8_t type, const QString& text = {}) {
    PageObject o;
    o.FileType = kind;
    o.Type = type;
    if (!text.isNull()) o.Text = text;
    return o;
}

QByteArray file(std::initializer_list<PageObject> objects) {
    return serializePageObjects(QVector<PageObject>(objects));
}

// The loaded objects' texts, in order.
QStringList texts(const PageLoadResult& r) {
    QStringList out;
    for (const PageObject& o : r.objects) out << trimmed(o.Text);
    return out;
}

class PageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("user/.keep", {});
        dir.write("author/.keep", {});
    }
    test::TempDir dir;
    FolderLocator locator{dir};
    PageFiles files{locator};
    const QVector<int> learnerLayers{PFCon, PFVar, PFCav};
};

TEST_F(PageFilesTest, LoadsLayersInOrderAndDeletesTemporaryCopies) {
    dir.write("archive/J5U01L01.Con", file({make(PFCon, OTSound, "a.wav"), make(PFCon, OTSelectMode)}));
    dir.write("user/J5U01L01.var", file({make(PFVar, OTMemo, "note")}));
    dir.write("user/J5U01L01.Cav", file({make(PFCav, OTTextbox, "ans")}));
    const PageLoadResult r = files.load("J5U01L01", learnerLayers, {});
    ASSERT_EQ(r.objects.size(), 3);  // the select box is the author's only
    EXPECT_EQ(r.objects[0].Type, OTSound);
    EXPECT_EQ(r.objects[1].Type, OTMemo);
    EXPECT_EQ(r.objects[2].Type, OTTextbox);
    EXPECT_FALSE(QFile::exists(dir.file("temp/Temp134~5.Con")));
    EXPECT_TRUE(QFile::exists(dir.file("user/J5U01L01.var")));

    // Author mode without a loose content file: the course's objects, the
    // select box among them, so that the author's save keeps them.
    const PageLoadResult author = files.load("J5U01L01", learnerLayers, {true, false});
    ASSERT_EQ(author.objects.size(), 4);
    EXPECT_EQ(author.objects[1].Type, OTSelectMode);
    EXPECT_FALSE(author.contentReadOnly);
}

// In author mode a read-only content file loads and says so; a folder where a
// learner file would be, or a file of no records, loads nothing; a file as
// large as two of the buffers it is read into loads whole.
TEST_F(PageFilesTest, ReadOnlyContentFoldersAndLargeFilesLoadAsTheyAre) {
    dir.write("author/R.Con", file({make(PFCon, OTText, "c")}));
    dir.write("user/R.var", file({make(PFVar, OTMemo, "v")}));
    const PageLoadOptions author{true, false};
    EXPECT_FALSE(files.load("R", learnerLayers, author).contentReadOnly);
    QFile::setPermissions(dir.file("author/R.Con"), QFile::ReadOwner);
    const PageLoadResult readOnly = files.load("R", learnerLayers, author);
    EXPECT_TRUE(readOnly.contentReadOnly);
    EXPECT_EQ(readOnly.objects.size(), 2);
    QFile::setPermissions(dir.file("author/R.Con"), QFile::ReadOwner | QFile::WriteOwner);

    dir.write("user/F.var/inside", "x");
    dir.write("user/F.Cav", {});
    EXPECT_TRUE(files.load("F", learnerLayers, {}).objects.isEmpty());

    QVector<PageObject> many;
    for (int i = 0; i < 120; ++i) many.append(make(PFVar, OTMemo, QString::number(i)));
    dir.write("user/L.var", serializePageObjects(many));
    files.load("R", learnerLayers, {});  // reads a small file into the buffer first
    const PageLoadResult large = files.load("L", learnerLayers, {});
    ASSERT_EQ(large.objects.size(), 120);
    EXPECT_EQ(trimmed(large.objects[119].Text), "119");
}

TEST_F(PageFilesTest, LongMemberNameFallsBackToTwelveCharacters) {
    dir.write("archive/ABCDEFGHIJ.C", file({make(PFCon, OTText, "t")}));
    const PageLoadResult r = files.load("ABCDEFGHIJ", {PFCon}, {});
    EXPECT_EQ(r.objects.size(), 1);
    EXPECT_EQ(locator.extracted, (QStringList{"ABCDEFGHIJ.Con", "ABCDEFGHIJ.C"}));
}

TEST_F(PageFilesTest, PartialRecordsAndForeignRecordsAreNotLoaded) {
    QByteArray var = file({make(PFVar, OTMemo, "keep"), make(PFCon, OTSound, "x.wav"), make(PFVar, OTText)});
    var.append(QByteArray(600, 'z'));
    dir.write("user/P.var", var);
    const PageLoadResult r = files.load("P", {PFVar}, {});
    ASSERT_EQ(r.objects.size(), 2);
    EXPECT_EQ(r.droppedRecords, 1);
}

// A page read again shows what its files hold now: a note changed on disk
// in place (same size, same time stamp), one saved by the program, and a page
// read after more pages than are kept; its records are new ones each time.
TEST_F(PageFilesTest, APageReadAgainShowsItsFilesAsTheyAreNow) {
    const QString var =
        dir.write("user/P.var",
                  file({make(PFVar, OTText, "one"), make(PFCon, OTText, "x"), make(PFVar, OTText, "two")}));
    const PageLoadResult first = files.load("P", {PFVar}, {});
    EXPECT_EQ(texts(first), (QStringList{"one", "two"}));
    EXPECT_EQ(first.droppedRecords, 1);

    const PageLoadResult again = files.load("P", {PFVar}, {});
    EXPECT_EQ(texts(again), (QStringList{"one", "two"}));
    EXPECT_EQ(again.droppedRecords, 1);
    ASSERT_EQ(again.objects.size(), 2);
    EXPECT_NE(again.objects[0].Serial, first.objects[0].Serial);

    // Rewritten in place by another program, its time stamp put back.
    const QDateTime stamp = QFileInfo(var).lastModified();
    {
        QFile f(var);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        f.write("ONE");
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(texts(files.load("P", {PFVar}, {})), (QStringList{"ONE", "two"}));

    // Saved by the program.
    PageLoadResult edited = files.load("P", {PFVar}, {});
    edited.objects[1].Text = "three";
    ASSERT_TRUE(files.save("P", {PFVar}, edited.objects, false));
    EXPECT_EQ(texts(files.load("P", {PFVar}, {})), (QStringList{"ONE", "three"}));

    // More pages read than are kept, then the page again, changed meanwhile.
    for (int i = 0; i < PageFiles::kParsedLayers + 2; ++i) {
        dir.write(QStringLiteral("user/Q%1.var").arg(i), file({make(PFVar, OTText, QString::number(i))}));
        EXPECT_EQ(texts(files.load(QStringLiteral("Q%1").arg(i), {PFVar}, {})),
                  QStringList{QString::number(i)});
    }
    dir.write("user/P.var", file({make(PFVar, OTText, "four")}));
    EXPECT_EQ(texts(files.load("P", {PFVar}, {})), QStringList{"four"});
    EXPECT_EQ(texts(files.load("Q0", {PFVar}, {})), QStringList{"0"});
    QFile::remove(dir.file("user/Q0.var"));
    EXPECT_TRUE(files.load("Q0", {PFVar}, {}).objects.isEmpty());
}

// The page window asks how much of the learner's notes a change will read
// before the change loads them (to decode the picture on the worker behind a
// long read): the size of the file the load reads, 0 when there is none; the
// load then shows the file as it is at the load, whatever happened to it
// since the question (a file the question found unchanged since its layer was
// read, and not saved since, is taken on the question's look: see below).
TEST_F(PageFilesTest, TheLearnersNotesAreMeasuredBeforeTheLoadReadsThem) {
    EXPECT_EQ(files.learnerLayerBytes("P", {}), 0);
    // Missing when asked, written before the load (the page left saved): read.
    dir.write("user/P.var", file({make(PFVar, OTText, "late")}));
    EXPECT_EQ(texts(files.load("P", {PFVar}, {})), QStringList{"late"});

    dir.write("user/P.var",
              file({make(PFVar, OTText, "one"), make(PFVar, OTText, "two"), make(PFVar, OTText, "3")}));
    EXPECT_EQ(files.learnerLayerBytes("P", {}), 3 * PageObject::kRecordSize);
    EXPECT_EQ(texts(files.load("P", {PFVar}, {})), (QStringList{"one", "two", "3"}));

    // Replaced between the question and the load: the load reads the new file.
    EXPECT_EQ(files.learnerLayerBytes("P", {}), 3 * PageObject::kRecordSize);
    dir.write("user/P.var", file({make(PFVar, OTText, "new")}));
    EXPECT_EQ(texts(files.load("P", {PFVar}, {})), QStringList{"new"});

    // A question about one page leaves another page's load as it was.
    dir.write("user/R.var", file({make(PFVar, OTText, "r")}));
    EXPECT_EQ(files.learnerLayerBytes("R", {}), PageObject::kRecordSize);
    EXPECT_EQ(texts(files.load("P", {PFVar}, {})), QStringList{"new"});
    EXPECT_EQ(texts(files.load("R", {PFVar}, {})), QStringList{"r"});
}

// A notes file its folder's listing showed missing when the question was
// asked, then written by the page left's save before the load (the page left
// being the page itself), is read by the load.
TEST_F(PageFilesTest, ANotesFileFoundMissingThenSavedBeforeTheLoadIsRead) {
    CaseBlindLocator caseBlind(dir);
    PageFiles blind(caseBlind);
    test::settleFolderTimes(dir.file("user"));
    // The first look reads the folder's listing; the next ones take it as kept.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(blind.learnerLayerBytes("P", {}), 0);
        EXPECT_TRUE(blind.load("P", learnerLayers, {}).objects.isEmpty());
    }
    EXPECT_EQ(blind.learnerLayerBytes("P", {}), 0);
    ASSERT_TRUE(blind.save("P", {PFVar}, {make(PFVar, OTText, "saved")}, false));
    EXPECT_EQ(texts(blind.load("P", learnerLayers, {})), QStringList{"saved"});
    // And the answers' file, looked for by the load alone, once written.
    test::settleFolderTimes(dir.file("user"));
    EXPECT_EQ(texts(blind.load("P", learnerLayers, {})), QStringList{"saved"});
    dir.write("user/p.CAV", file({make(PFCav, OTTextbox, "ans")}));
    EXPECT_EQ(texts(blind.load("P", learnerLayers, {})), (QStringList{"saved", "ans"}));
}

// A notes file left alone since its layer was read is found unchanged by the
// question, and the load takes the layer on that look; a save of the page
// between the question and the load (the page left being the page itself)
// makes the load read the file as saved.
TEST_F(PageFilesTest, ANotesFileFoundUnchangedThenSavedBeforeTheLoadIsRead) {
    dir.write("user/P.var", file({make(PFVar, OTText, "kept")}));
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));  // left alone since
    EXPECT_EQ(texts(files.load("P", learnerLayers, {})), QStringList{"kept"});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(files.learnerLayerBytes("P", {}), 0);  // unchanged: not read again
        EXPECT_EQ(texts(files.load("P", learnerLayers, {})), QStringList{"kept"});
    }
    EXPECT_EQ(files.learnerLayerBytes("P", {}), 0);
    ASSERT_TRUE(files.save("P", {PFVar}, {make(PFVar, OTText, "saved")}, false));
    EXPECT_EQ(texts(files.load("P", learnerLayers, {})), QStringList{"saved"});
    // The next question sees the saved file, not yet left alone: it is measured.
    EXPECT_EQ(files.learnerLayerBytes("P", {}), PageObject::kRecordSize);
    EXPECT_EQ(texts(files.load("P", learnerLayers, {})), QStringList{"saved"});
}

// A page of many notes is read a run of bytes at a time, each compared with
// the kept layer or parsed as it comes: a change anywhere in the file, in
// place or to its length, shows at the next load, and so does a file that
// ends within a record.
TEST_F(PageFilesTest, ALargePageReadAgainShowsEachPartOfItAsItIsNow) {
    constexpr int kNotes = 500;  // over 600 KB: several runs
    QVector<PageObject> notes;
    QStringList written;
    for (int i = 0; i < kNotes; ++i) {
        notes << make(PFVar, i % 3 ? OTText : OTBox, QStringLiteral("note %1").arg(i));
        written << QStringLiteral("note %1").arg(i);
    }
    const QByteArray base = serializePageObjects(notes);
    const struct {
        const char* what;
        std::function<void(QByteArray&, QStringList&)> change;
    } cases[] = {
        {"unchanged", [](QByteArray&, QStringList&) {}},
        {"first note", [](QByteArray& b, QStringList& t) { b[18] = 'N', t[0][0] = QLatin1Char('N'); }},
        {"a note in the middle",
         [](QByteArray& b, QStringList& t) { b[250 * PageObject::kRecordSize + 18] = 'N', t[250][0] = 'N'; }},
        {"last note",
         [](QByteArray& b, QStringList& t) {
             b[(kNotes - 1) * PageObject::kRecordSize + 18] = 'N', t.last()[0] = 'N';
         }},
        {"the last note's text at its end",
         [](QByteArray& b, QStringList& t) {
             b[b.size() - PageObject::kRecordSize + 18 + PageObject::kTextSize - 1] = 'x';
             t.last() +=
                 QString(PageObject::kTextSize - 1 - t.last().size(), QLatin1Char(' ')) + QLatin1Char('x');
         }},
        {"cut within the last note", [](QByteArray& b, QStringList& t) { b.chop(100), t.removeLast(); }},
        {"cut to half",
         [](QByteArray& b, QStringList& t) { b.truncate(250 * PageObject::kRecordSize), t = t.mid(0, 250); }},
        {"one more note",
         [](QByteArray& b, QStringList& t) { b += make(PFVar, OTText, "more").toBytes(), t << "more"; }},
        {"another kind's record first",
         [](QByteArray& b, QStringList& t) { b[0] = char(PFCon), t.removeFirst(); }},
    };
    for (const auto& c : cases) {
        const QString path = dir.write("user/P.var", base);
        ASSERT_EQ(texts(files.load("P", {PFVar}, {})), written) << c.what;  // kept as read
        QByteArray bytes = base;
        QStringList expected = written;
        c.change(bytes, expected);
        // Written over in place, its time stamp put back.
        const QDateTime stamp = QFileInfo(path).lastModified();
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
            f.write(bytes);
            f.setFileTime(stamp, QFileDevice::FileModificationTime);
        }
        const PageLoadResult now = files.load("P", {PFVar}, {});
        EXPECT_EQ(texts(now), expected) << c.what;
        EXPECT_EQ(texts(files.load("P", {PFVar}, {})), expected) << c.what << ", read again";
    }
}

// Every field that names a file, for every type, by the same rule; fields
// that hold other data (a script line's times, a check box's size) are free.
TEST_F(PageFilesTest, NamesThatClimbOutOfTheirFolderAreDropped) {
    auto with = [](uint8_t type, const char* text, std::function<void(PageObject&)> more = {}) {
        PageObject o = make(PFVar, type, QString::fromLatin1(text));
        if (more) more(o);
        return o;
    };
    auto scriptLine = [](PageObject& o) { o.Associate = OTScript; };
    const struct {
        const char* what;
        PageObject object;
        bool kept;
    } cases[] = {
        {"recording", with(OTRecord, "me_100.wav"), true},
        {"recording up", with(OTRecord, "..\\..\\x.wav"), false},
        {"sound absolute", with(OTSound, "/etc/passwd"), false},
        {"message drive", with(OTMessage, "C:\\pic.jpg"), false},
        {"link to a page", with(OTHyperlink, "J5U01L02"), true},
        {"web link", with(OTHyperlink, "http://example.org/a"), true},
        {"link up", with(OTHyperlink, "../../secret.htm"), false},
        {"text is no name", with(OTText, "../just text"), true},
        {"sound link", with(OTSoundHyperlink, "x.wav"), true},
        {"sound link up", with(OTSoundHyperlink, "..\\x.wav"), false},
        {"script line",
         with(OTSoundHyperlink, "line//meaning",
              [&](PageObject& o) { scriptLine(o), o.PicID = "a.wav", o.PicDown = "1500"; }),
         true},
        {"script line up",
         with(OTSoundHyperlink, "line", [&](PageObject& o) { scriptLine(o), o.PicID = "..\\up.wav"; }),
         false},
        {"script line second sound up",
         with(OTSoundHyperlink, "line", [&](PageObject& o) { scriptLine(o), o.Font.FontName = "../b.wav"; }),
         false},
        {"movie subtitles up", with(OTMovie, "m.wmv", [](PageObject& o) { o.Picmask = "..\\m.srt"; }), false},
        {"role play", with(OTRolePlay, "d.wav:Ann,Bob,"), true},
        {"role play up", with(OTRolePlay, "..\\d.wav:Ann,"), false},
        {"icon up", with(OTSound, "a.wav", [](PageObject& o) { o.PicMove = "..\\icon"; }), false},
        {"check box size", with(OTCheckBox, "ex1", [](PageObject& o) { o.PicMove = "12"; }), true},
    };
    for (const auto& c : cases) {
        dir.write("user/N.var", file({c.object}));
        EXPECT_EQ(files.load("N", {PFVar}, {}).objects.size(), c.kept ? 1 : 0) << c.what;
    }
}

TEST_F(PageFilesTest, RoundTripIsByteExact) {
    PageObject a = make(PFVar, OTMemo, "memo");
    a.Reserved = QByteArray(28, '\x7f');
    const QByteArray var = file({a, make(PFVar, OTCheckMark)});
    const QByteArray cav = file({make(PFCav, OTCheckBox, "ex1")});
    dir.write("user/R.var", var);
    dir.write("user/R.Cav", cav);
    const PageLoadResult r = files.load("R", learnerLayers, {});
    ASSERT_TRUE(files.save("R", learnerLayers, r.objects, false));
    EXPECT_EQ(test::readAll(dir.file("user/R.var")), var);
    EXPECT_EQ(test::readAll(dir.file("user/R.Cav")), cav);
}

TEST_F(PageFilesTest, SaveWritesLayerKindsOnlyAndSkipsDeleted) {
    QVector<PageObject> list{make(PFCon, OTSound, "s.wav"), make(PFVar, OTMemo, "m"),
                             make(PFVar, OTText, "gone"), make(PFCan, OTTextbox, "key")};
    list[2].Lock = -1;
    ASSERT_TRUE(files.save("S", {PFCon, PFCan, PFCav}, list, false));
    EXPECT_FALSE(QFile::exists(dir.file("user/S.var")));         // not a layer while answers are shown
    EXPECT_EQ(test::readAll(dir.file("user/S.Cav")).size(), 0);  // written, empty
    EXPECT_FALSE(QFile::exists(dir.file("author/S.Con")));       // content only in author mode

    ASSERT_TRUE(files.save("S", learnerLayers, list, false));
    EXPECT_EQ(parsePageObjects(test::readAll(dir.file("user/S.var"))).size(), 1);

    ASSERT_TRUE(files.save("S", learnerLayers, list, true));
    EXPECT_EQ(parsePageObjects(test::readAll(dir.file("author/S.Con"))).size(), 1);
}

TEST_F(PageFilesTest, ReadOnlyLearnerFileIsKeptAndWarnedOnce) {
    const QByteArray before = file({make(PFVar, OTMemo, "old")});
    const QString path = dir.write("user/RO.var", before);
    QFile::setPermissions(path, QFile::ReadOwner);
    int warnings = 0;
    files.setReadOnlyWarning([&](const QString&, bool) { ++warnings; });
    const QVector<PageObject> list{make(PFVar, OTMemo, "new")};
    EXPECT_FALSE(files.save("RO", {PFVar}, list, false));
    EXPECT_FALSE(files.save("RO", {PFVar}, list, false));
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(test::readAll(path), before);
}

TEST_F(PageFilesTest, DefaultsAreThirtyRecords) {
    QVector<PageObject> defaults;
    EXPECT_FALSE(files.readDefaults(defaults));  // missing: all zero
    ASSERT_EQ(defaults.size(), 31);
    defaults[18].Font.FontSize = 12;
    defaults[30].Type = 9;  // never stored
    ASSERT_TRUE(files.writeDefaults(defaults));
    EXPECT_EQ(test::readAll(dir.file("user/param1.def")).size(), 37320);
    QVector<PageObject> back;
    ASSERT_TRUE(files.readDefaults(back));
    EXPECT_EQ(back[18].Font.FontSize, 12);
    EXPECT_EQ(back[30].Type, 0);
}

TEST(PageListCompaction, DeleteAnObjectKeepsOrder) {
    QVector<PageObject> list(5);
    for (int i = 0; i < 5; ++i) list[i].Left = i;
    list[1].Lock = -1;
    list[3].Lock = -1;
    DeleteAnObject(list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].Left, 0);
    EXPECT_EQ(list[1].Left, 2);
    EXPECT_EQ(list[2].Left, 4);
    for (auto& o : list) o.Lock = -1;
    DeleteAnObject(list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(TabOrder, ByTopThenLeft) {
    QVector<PageObject> list(5);
    const int pos[5][2] = {{50, 10}, {10, 10}, {0, 5}, {0, 0}, {7, 10}};
    for (int i = 0; i < 5; ++i) {
        list[i].Type = i == 2 ? OTMemo : OTTextbox;
        list[i].Left = pos[i][0];
        list[i].Top = pos[i][1];
    }
    EXPECT_EQ(textBoxTabOrder(list, false), (QVector<int>{3, 4, 1, 0}));
    EXPECT_EQ(textBoxTabOrder(list, true), (QVector<int>{3, 0, 1, 4}));
}

}  // namespace
}  // namespace tamsel
