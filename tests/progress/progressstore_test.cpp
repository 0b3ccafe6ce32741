// The progress store on the generated template: where exercise results,
// clicks and listening time land and in what form, the walkers' rules, the
// backup copy and its recovery, and the ".apc" export and import.
#include <QFile>
#include <QThreadPool>

#include <functional>

#include "platform/winpath.h"
#include "platform/xmldocument.h"
#include "progress/progressstore.h"
#include "progressfixture.h"

using namespace tamsel;

namespace {

class ProgressStore : public test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        useEdition(10, 7);  // the pack series: "Book1.xml", clicks and listening recorded
        m_file = userFolder("default") + "/Book1.xml";
        m_template = sample::progressTemplate("MorrowgateBook1XmlFileVer1.0");
        m_program.write("Res/default/Book1.xml", m_template);
    }
    // The text of the element at an XPath in the working file.
    QString at(const QString& xpath) const {
        XmlDocument doc;
        if (!doc.load(m_file)) return "<no document>";
        const QList<XmlNode> nodes = doc.selectNodes(xpath);
        return nodes.isEmpty() ? "<none>" : nodes.first().text();
    }
    QString m_unit = "U03";  // the unit the learner is in
    QString m_file;
    QByteArray m_template;
};

const char* const kRoot = "/MorrowgateBook1XmlFileVer1.0";

TEST_F(ProgressStore, ExerciseResultsReplaceTheRecordsOfTheCurrentUnit) {
    SaveExerciseResults(m_unit, {{"<L2><Exercise2>", 3, 1, 0}, {" <l2><exercise1> ", 1, 1, 1}});
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/L2/Exercise2"), "3,1,0");
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/L2/Exercise1"), "1,1,1");
    EXPECT_EQ(at(QString(kRoot) + "/Unit01/L2/Exercise1"), "0,0,5");  // another unit untouched
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/L2/ExerciseTotal2"), "7");

    // A key the template lacks records nothing and says so only while debugging.
    const QByteArray before = test::readAll(m_file);
    SaveExerciseResults(m_unit, {{"<L9><Exercise1>", 1, 0, 0}});
    EXPECT_EQ(test::readAll(m_file), before);
    EXPECT_TRUE(m_plain.isEmpty());
    edition().gDebugMode = true;
    SaveExerciseResults(m_unit, {{"<L9><Exercise1>", 1, 0, 0}});
    EXPECT_EQ(m_plain, QStringList{"Error writing XML File"});
}

TEST_F(ProgressStore, StartUnitIsUnitAAAndTheResetWritesZeros) {
    m_unit = "UAA";
    SaveExerciseResults(m_unit, {{"<L1><Exercise1>", 2, 0, 1}});
    EXPECT_EQ(at(QString(kRoot) + "/UnitAA/L1/Exercise1"), "2,0,1");
    ResetExerciseResults(m_unit, {"<L1><Exercise1>"});
    EXPECT_EQ(at(QString(kRoot) + "/UnitAA/L1/Exercise1"), "0,0,0");

    m_unit = "U03";
    ResetExerciseResults(m_unit, {"<L2><Exercise2>"});  // was 0,0,7 from the content tools
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/L2/Exercise2"), "0,0,0");

    QFile::remove(m_file);
    ResetExerciseResults(m_unit, {"<L2><Exercise2>"});
    EXPECT_FALSE(QFile::exists(m_file));  // no document: nothing created
}

TEST_F(ProgressStore, ClicksAndListeningTimeGoToTheSoundsOwnRecord) {
    SaveSoundClicked(m_unit, " J5U03A02.wav ");
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/Z10/Audio2"), "J5U03A02.wav,True,0,3000");

    AddListenedTime(m_unit, "a.wav", 1500);
    AddListenedTime(m_unit, "a.wav", 2000);
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/Z10/Audio1"), "a.wav,True, 3500,4000");
    // "ba.wav" stands earlier in the document and contains "a.wav": untouched.
    EXPECT_EQ(at(QString(kRoot) + "/Unit01/L1/Audio1"), "ba.wav,False,0,1000");

    // From another unit the sound is still found by its exact name.
    m_unit = "U01";
    AddListenedTime(m_unit, "a.wav", 500);
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/Z10/Audio1"), "a.wav,True, 4000,4000");
    EXPECT_EQ(at(QString(kRoot) + "/Unit01/L1/Audio1"), "ba.wav,False,0,1000");
    EXPECT_TRUE(m_plain.isEmpty());
}

TEST_F(ProgressStore, SoundsOutsideThePackSeriesOrUnknownRecordNothing) {
    const QByteArray before = test::readAll(m_file);
    AddListenedTime(m_unit, "zz.wav", 100);
    SaveSoundClicked(m_unit, "zz.wav");
    SaveSoundClicked(m_unit, "   ");
    EXPECT_EQ(test::readAll(m_file), before);
    EXPECT_TRUE(m_plain.isEmpty());
    edition().gDebugMode = true;
    AddListenedTime(m_unit, "zz.wav", 100);
    EXPECT_EQ(m_plain, QStringList{"Error Reading XML File"});

    edition().gPack10 = 5;  // not a pack with progress
    SaveSoundClicked(m_unit, "a.wav");
    AddListenedTime(m_unit, "a.wav", 100);
    EXPECT_EQ(test::readAll(m_file), before);
}

TEST(ProgressWalkers, PathsNamesAndEmptyElements) {
    XmlDocument doc;
    ASSERT_TRUE(
        doc.loadBytes("<Root><Unit03><L2><Exercise1>1,2,3</Exercise1><Empty/></L2><L2>"
                      "<Exercise9>9,9,9</Exercise9></L2></Unit03></Root>"));
    QString v;
    EXPECT_TRUE(MSXmlAction(doc.childNodes(), "<root><unit03><l2><exercise1>", v, kXmlRead));
    EXPECT_EQ(v, "1,2,3");
    // Only the first sibling of a name is entered.
    EXPECT_FALSE(MSXmlAction(doc.childNodes(), "<Root><Unit03><L2><Exercise9>", v, kXmlRead));
    // An empty element: the plain walker misses it, the profile walker finds it.
    v = "4,0,0";
    EXPECT_FALSE(MSXmlAction(doc.childNodes(), "<Root><Unit03><L2><Empty>", v, kXmlWriteTrimmed));
    v = "  4,0,0 ";
    EXPECT_TRUE(MSXmlActionNew(doc.childNodes(), "<Root><Unit03><L2><Empty>", v, kXmlWriteTrimmed));
    v.clear();
    EXPECT_TRUE(MSXmlAction(doc.childNodes(), "<Root><Unit03><L2><Empty>", v, kXmlRead));
    EXPECT_EQ(v, "4,0,0");
    EXPECT_EQ(SplitXmlPath("<A><B>tail"), (QStringList{"<A>", "<B>"}));
}

TEST(ProgressWalkers, RecordFields) {
    struct Case {
        const char* record;
        int field;
        const char* value;
        const char* written;
        const char* before;  // the field's old value
    } cases[] = {
        {"x,False,0,900", 2, "True", "x,True,0,900", "False"},
        {"x,True,0,900", 4, "1200", "x,True,0,1200", "900"},
        {"a.wav,True,0,4000", 3, " 1500", "a.wav,True, 1500,4000", "0"},
        {"x,False", 2, "True", "x,True", "False"},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(WriteRecordField(c.record, c.field, c.value, &ok), c.written) << c.record;
        EXPECT_TRUE(ok);
        EXPECT_EQ(ReadRecordField(c.record, c.field), c.before) << c.record;
    }
    bool ok = true;
    WriteRecordField("x", 3, "1", &ok);
    EXPECT_FALSE(ok);  // too few fields: the write is refused
    EXPECT_EQ(LeadingNumber("  3500abc"), 3500);
    EXPECT_EQ(LeadingNumber("none"), 0);
    EXPECT_EQ(SignedNumberText(3500), " 3500");
    EXPECT_EQ(SignedNumberText(-2), "-2");
}

TEST_F(ProgressStore, DamagedWorkingFileComesBackFromItsBackup) {
    // Every good load copies the working file as it was loaded.
    SaveExerciseResults(m_unit, {{"<L2><Exercise1>", 2, 1, 0}});
    const QString backup = userFolder("default") + "/Book1_Back.xml";
    EXPECT_EQ(test::readAll(backup), m_template);
    const QByteArray good = test::readAll(m_file);
    SaveSoundClicked(m_unit, "a.wav");
    EXPECT_EQ(test::readAll(backup), good);

    const QByteArray damaged = good.left(good.size() / 2);
    m_program.write("Res/default/Book1.xml", damaged);
    SaveExerciseResults(m_unit, {{"<L2><Exercise2>", 5, 0, 0}});
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/L2/Exercise1"), "2,1,0");  // from the backup
    EXPECT_EQ(at(QString(kRoot) + "/Unit03/L2/Exercise2"), "5,0,0");
    EXPECT_EQ(test::readAll(userFolder("default") + "/Book1_Damaged.xml"), damaged);
}

// A window reads its document ahead while it builds itself; the load takes
// that read only while the file is still the one read. A save after the
// read (a new file in its place) or a damaged write is what the load finds,
// with the backup and its recovery as ever.
TEST_F(ProgressStore, AReadAheadIsTakenOnlyWhileTheFileIsTheOneItRead) {
    const QString backup = userFolder("default") + "/Book1_Back.xml";
    const QString exercise = QString(kRoot) + "/Unit03/L2/Exercise1";
    auto loadAfter = [&](const std::function<void()>& change) {
        ProgressReadAhead ahead("Book1.xml");
        QThreadPool::globalInstance()->waitForDone();  // the read has ended
        change();
        XmlDocument doc;
        PendingBackup later;
        if (!LoadXMLFile(doc, "Book1.xml", &later, &ahead)) return QString("<no document>");
        later.write();
        const QList<XmlNode> nodes = doc.selectNodes(exercise);
        return nodes.isEmpty() ? QString("<none>") : nodes.first().text();
    };
    const QString unworked = at(exercise);
    EXPECT_EQ(loadAfter([] {}), unworked);
    EXPECT_EQ(test::readAll(backup), m_template);

    EXPECT_EQ(loadAfter([&] { SaveExerciseResults(m_unit, {{"<L2><Exercise1>", 2, 1, 0}}); }), "2,1,0");
    const QByteArray saved = test::readAll(m_file);
    EXPECT_EQ(test::readAll(backup), saved);

    const QByteArray damaged = saved.left(saved.size() / 2);
    EXPECT_EQ(loadAfter([&] { m_program.write("Res/default/Book1.xml", damaged); }), "2,1,0");
    EXPECT_EQ(test::readAll(userFolder("default") + "/Book1_Damaged.xml"), damaged);
    EXPECT_EQ(test::readAll(m_file), saved);
}

TEST_F(ProgressStore, DamagedFileWithoutBackupIsNeverOverwritten) {
    const QByteArray damaged = m_template.left(80);
    m_program.write("Res/default/Book1.xml", damaged);
    SaveExerciseResults(m_unit, {{"<L2><Exercise1>", 2, 1, 0}});
    ResetExerciseResults(m_unit, {"<L2><Exercise1>"});
    AddListenedTime(m_unit, "a.wav", 10);
    XmlDocument empty;
    EXPECT_FALSE(SaveXMLFile(empty, "Book1.xml"));
    EXPECT_EQ(test::readAll(m_file), damaged);
    EXPECT_FALSE(QFile::exists(userFolder("default") + "/Book1_Back.xml"));
}

TEST_F(ProgressStore, ExportThenImportRoundTripsByteForByte) {
    SaveExerciseResults(m_unit, {{"<L2><Exercise1>", 2, 1, 0}});
    const QByteArray working = test::readAll(m_file);
    const QString apc = m_appData.file("mine.apc");
    ASSERT_EQ(ExportProgressFile(apc), ExportResult::Written);
    const QByteArray exported = test::readAll(apc);
    ASSERT_EQ(exported.size(), working.size());
    EXPECT_EQ(ComplementBytes(exported), working);
    EXPECT_NE(exported, working);

    XmlDocument imported;
    ASSERT_TRUE(ImportProgressFile(imported, apc));
    EXPECT_EQ(test::readAll(winpath::toNative(GetTempFolder() + "importedxmlFile.xml")), working);
    EXPECT_EQ(imported.toBytes(), working);  // saved and reloaded the same way
    EXPECT_EQ(ImportedRootTag(imported), "<MorrowgateBook1XmlFileVer1.0>");

    // A shorter second export replaces the first whole.
    m_program.write("Res/default/Book1.xml", "<R/>");
    ASSERT_EQ(ExportProgressFile(apc), ExportResult::Written);
    EXPECT_EQ(test::readAll(apc).size(), 4);
}

TEST_F(ProgressStore, ImportTakesTheRootFromTheDocumentElement) {
    const QString apc = m_appData.write(
        "decl.apc",
        ComplementBytes("<?xml version=\"1.0\"?><!-- made elsewhere --><Other><Unit01/></Other>"));
    XmlDocument doc;
    ASSERT_TRUE(ImportProgressFile(doc, apc));
    EXPECT_EQ(ImportedRootTag(doc), "<Other>");

    XmlDocument none;
    EXPECT_FALSE(ImportProgressFile(none, m_appData.write("empty.apc", QByteArray())));
    EXPECT_TRUE(ImportedRootTag(none).isEmpty());
}

TEST_F(ProgressStore, ExportOfAMissingDocumentWritesNothing) {
    QFile::remove(m_file);
    const QString apc = m_appData.file("none.apc");
    EXPECT_EQ(ExportProgressFile(apc), ExportResult::NoDocument);
    EXPECT_FALSE(QFile::exists(apc));
}

}  // namespace
