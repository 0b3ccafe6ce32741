// The content checks and rewrites: exercise totals into the progress
// document, the rescale, sound links to script lines, the script report and
// the export of archive members.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/joinedarchivewriter.h"
#include "packing/contentchecks.h"
#include "packing/fileprep.h"
#include "packing/scriptreport.h"
#include "platform/xmldocument.h"
#include "progress/progressstore.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::readAll;
using tamsel::test::TempDir;

namespace {

// Builds a record with the fields these tests vary; the others stay at PageObject's own defaults.
// An associate of 0 makes a sound hyperlink a plain link, while OTScript marks it as a script
// line.
PageObject object(uint8_t type, const QString& text, const QString& picId, int16_t associate = 0) {
    PageObject o;
    o.Type = type;
    o.Text = text;
    o.PicID = picId;
    o.Associate = associate;
    return o;
}

}  // namespace

// Follows the counts from page records to the progress document: countExerciseQuestions groups the
// answers by their PicID key, then writeExerciseTotals turns each key into an element path and
// writes there.
TEST(ExerciseTotals, BoxesAndCheckBoxGroupsCountPerKeyAndReachTheDocument) {
    const QString key = "<L2><Exercise2>";
    // For the first key the two text boxes count one each and the three check boxes sharing the
    // text "group1" count once together, so 2 + 1 = 3. The OTText record carries the same key but
    // is no answer, so it adds nothing.
    QVector<PageObject> page = {
        object(OTTextbox, "answer", key),    object(OTTextbox, "other", key),
        object(OTCheckBox, "group1", key),   object(OTCheckBox, "group1", key),
        object(OTCheckBox, "group1", key),   object(OTTextbox, "x", "<L2><Exercise3>"),
        object(OTText, "not an answer", key)};
    const auto counts = countExerciseQuestions(page);
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0].key, key);
    EXPECT_EQ(counts[0].count, 3);
    EXPECT_EQ(counts[1].count, 1);

    XmlDocument doc;
    // The existing figures 5,1,0 and 9 differ from the new ones, so a write that left old values
    // in place would show up below.
    ASSERT_TRUE(
        doc.loadBytes("<Root><UnitAA><L2><Exercise2>5,1,0</Exercise2><ExerciseTotal2>9</ExerciseTotal2>"
                      "<Exercise3>1,0,0</Exercise3><ExerciseTotal3></ExerciseTotal3></L2></UnitAA></Root>"));
    TotalsResult result;
    QStringList asked;
    // "UAA" is looked up as the element UnitAA. The callback runs for a path that is not found,
    // and returning true lets the remaining keys go on.
    writeExerciseTotals(doc, "<Root>", "UAA", counts, result, [&](const QString& path, int) {
        asked << path;
        return true;
    });
    // The total holds just the count that found its element: 3 for Exercise2, without the 1 for
    // Exercise3.
    EXPECT_EQ(result.total, 3);
    // An empty total element is not found by the path walk: the developer is asked.
    EXPECT_EQ(asked, QStringList({"<Root><UnitAA><L2><ExerciseTotal3>"}));
    QString value;
    ASSERT_TRUE(MSXmlAction(doc.childNodes(), "<Root><UnitAA><L2><ExerciseTotal2>", value, kXmlRead));
    EXPECT_EQ(value, "3");
    ASSERT_TRUE(MSXmlAction(doc.childNodes(), "<Root><UnitAA><L2><Exercise2>", value, kXmlRead));
    // The count goes into the third field and the first two go back to 0, so 5,1,0 becomes 0,0,3.
    EXPECT_EQ(value, "0,0,3");

    TotalsResult stopped;
    // The document has no Unit01, so both keys would miss. Returning false ends the run at the
    // first one, which is why a single path is listed as missing.
    writeExerciseTotals(doc, "<Root>", "U01", counts, stopped, [](const QString&, int) { return false; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.missing.size(), 1);
}

// A text or key of blanks counts as empty, and an empty result string means the object is valid.
// The page group ignores letter case and the page number (L02 and L07 agree) but keeps the page's
// letter, so L and W pages stay apart.
TEST(ExerciseTotals, InvalidAnswerObjectsAndPageGroups) {
    EXPECT_EQ(invalidAnswerObject(object(OTTextbox, "  ", "<L1><Exercise1>")), "invalid text box error: ");
    EXPECT_EQ(invalidAnswerObject(object(OTTextbox, "a", "")), "invalid text box error: ");
    EXPECT_EQ(invalidAnswerObject(object(OTCheckBox, "g", " ")), "invalid Check box error: ");
    EXPECT_EQ(invalidAnswerObject(object(OTCheckBox, "g", "<L1><Exercise1>")), "");
    EXPECT_EQ(pageGroupOf("J5U01L02.Can"), pageGroupOf("j5u01l07.can"));
    EXPECT_NE(pageGroupOf("J5U01L02.Can"), pageGroupOf("J5U01W02.Can"));
}

TEST(Rescale, TheFactorRoundsHalvesToEven) {
    PageObject o;
    o.Left = 40, o.Top = 80, o.Right = 120, o.bottom = 200;
    // A font size of 0 has to come through the scaling as 0.
    o.Font.FontSize = 0;
    rescaleObject(o);
    EXPECT_EQ(o.Left, 53);
    EXPECT_EQ(o.Top, 107);
    EXPECT_EQ(o.Right, 160);
    EXPECT_EQ(o.bottom, 267);
    EXPECT_EQ(o.Font.FontSize, 0);
    // The factor is 1.335: 300 gives 400.5, which goes down to the even 400, and 100 gives 133.5,
    // which goes up to the even 134. Computing with 908/680 instead would turn 300 into 401.
    EXPECT_EQ(rescale680To908(300), 400);
    EXPECT_EQ(rescale680To908(100), 134);
    EXPECT_EQ(rescale680To908(12), 16);
}

TEST(SoundLinks, BecomeScriptLinesWithTheMeaningOfTheirWord) {
    // The word is the file name without its extension and trailing digit, in upper case, with "*"
    // read as a space. A name made of digits alone keeps them, as "12" shows.
    EXPECT_EQ(soundLinkWord("apple2.wav"), "APPLE");
    EXPECT_EQ(soundLinkWord("pizza.wav"), "PIZZA");
    EXPECT_EQ(soundLinkWord("ice*cream.wav"), "ICE CREAM");
    EXPECT_EQ(soundLinkWord("12.wav"), "12");
    EXPECT_EQ(soundLinkWord("x"), "");

    // The second record is already a script line, so it must be neither looked up nor changed; the
    // conversion count of 1 and the single looked-up word both depend on that.
    QVector<PageObject> records = {object(OTSoundHyperlink, "apple2.wav", ""),
                                   object(OTSoundHyperlink, "kept", "line.wav", OTScript)};
    // These two values tell apart what the conversion keeps and what it resets: PicMove stays 900,
    // BackColor goes from 255 to 0.
    records[0].PicMove = "900";
    records[0].BackColor = 255;
    QStringList looked;
    EXPECT_EQ(convertSoundLinks(records,
                                [&](const QString& w) {
                                    looked << w;
                                    return "meaning of " + w;
                                }),
              1);
    EXPECT_EQ(looked, QStringList({"APPLE"}));
    // The sound name moves from Text to PicID before the meaning takes its place in Text;
    // otherwise the link to the sound would be lost.
    EXPECT_EQ(trimmed(records[0].PicID), "apple2.wav");
    EXPECT_EQ(trimmed(records[0].PicDown), "1");
    EXPECT_EQ(trimmed(records[0].PicMove), "900");
    EXPECT_EQ(trimmed(records[0].Text), "meaning of APPLE");
    EXPECT_EQ(records[0].Associate, OTScript);
    EXPECT_EQ(records[0].BackColor, 0);
    EXPECT_EQ(trimmed(records[1].Text), "kept");
}

TEST(ObjectFileRewrite, OnlyWholeRecordFilesAndTheLengthStays) {
    TempDir dir;
    QVector<PageObject> page = {object(OTBox, "a", ""), object(OTBox, "b", "")};
    page[0].Left = 40;
    const QString con = dir.write("J5U01L01.Con", serializePageObjects(page));
    // This picture is exactly one record long, 1244 bytes, so its size alone would let it pass;
    // the name has to rule it out. The next file fails the other way: right extension, but 1000
    // bytes is no whole number of records.
    const QString pic = dir.write("J5U01L01.jpg", QByteArray(1244, 'j'));
    const QString odd = dir.write("J5U01L02.Con", QByteArray(1000, 'x'));
    // Holds whole records under a .con name, yet is refused because of its zzz name.
    const QString closing = dir.write("zzz.con", serializePageObjects(page));
    EXPECT_TRUE(isRewritableObjectFile(con));
    EXPECT_FALSE(isRewritableObjectFile(pic));
    EXPECT_FALSE(isRewritableObjectFile(odd));
    EXPECT_FALSE(isRewritableObjectFile(closing));

    QString error;
    // The callback edits the parsed records in place, and the file is then written back from them.
    // Two records in must give 2 * 1244 bytes out.
    ASSERT_TRUE(rewriteObjectFile(
        con,
        [](QVector<PageObject>& r) {
            for (auto& o : r) rescaleObject(o);
        },
        &error));
    const QByteArray after = readAll(con);
    EXPECT_EQ(after.size(), 2 * 1244);
    EXPECT_EQ(parsePageObjects(after)[0].Left, 53);
    EXPECT_FALSE(rewriteObjectFile(
        dir.file("missing.Con"), [](QVector<PageObject>&) {}, &error));
}

TEST(ScriptReport, CountsScriptLinesOnlyAndReportsEachOncePerFile) {
    TempDir dir;
    PageObject line = object(OTSoundHyperlink, "Hello there.", "J5U01A04.wav", OTScript);
    line.PicDown = "100";
    line.PicMove = "900";
    const PageObject soundLink = object(OTSoundHyperlink, "apple.wav", "", 0);
    // The repeated line counts twice but is listed once for this file. The second file lists it
    // again, so there are 2 + 1 = 3 script lines and two report rows.
    const QString a = dir.write("D1U01L01.Con", serializePageObjects({line, line, soundLink}));
    const QString b = dir.write("D1U01L02.Con", serializePageObjects({line}));
    const ScriptReport report = buildScriptReport({a, b});
    EXPECT_EQ(report.scriptLines, 3);
    ASSERT_EQ(report.lines.size(), 2);
    // The columns are file name, PicID, PicDown, PicMove and Text, parted by tabs.
    EXPECT_EQ(report.lines[0], "D1U01L01.Con\tJ5U01A04.wav\t100\t900\tHello there.");
    EXPECT_TRUE(report.lines[1].startsWith("D1U01L02.Con\t"));
    ASSERT_TRUE(writeScriptReport(report, dir.file("ScriptReport.txt")));
    EXPECT_EQ(readAll(dir.file("ScriptReport.txt")).count("\r\n"), 2);
    // "Hello there." has 12 characters, more than the 9 of "apple.wav".
    EXPECT_EQ(longestObjectText({a, b}), 12);
}

TEST(Export, MembersUnderTheirTypeBareNamesOnlyNothingOverwritten) {
    TempDir dir;
    JoinedWriterOptions options;
    options.inverted = true;
    JoinedArchiveWriter w(options);
    // The length of 11 is given because the header contains zero bytes; without it the array would
    // end at the first one.
    const QByteArray jpg = QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + QByteArray(50, 'p');
    const QByteArray wav = "RIFF" + QByteArray(40, 'w');
    w.addMember("J5U01L01", jpg);
    w.addMember("J5U01A01", wav);
    w.addMember("J5U01H01", "<html>page</html>");
    // Written out as a path, this name would land beside the out folder, which is where the check
    // for "evil" looks.
    w.addMember("..\\evil", "escape attempt");
    ASSERT_TRUE(w.write(dir.file("Index.IDX"), dir.file("Joined.DLX")));
    QDir().mkpath(dir.file("out"));
    dir.write("out/J5U01A01.wav", "already here");

    // The inversion argument must match the option the archive was written with. The extension
    // comes from the member's content: the JPEG and RIFF headers give .jpg and .wav, while the
    // HTML text gets none.
    const MemberExport r =
        exportMembers(dir.file("Index.IDX"), dir.file("Joined.DLX"), true, dir.file("out"));
    EXPECT_EQ(readAll(dir.file("out/J5U01L01.jpg")), jpg);
    EXPECT_EQ(readAll(dir.file("out/J5U01H01")), QByteArray("<html>page</html>"));
    EXPECT_EQ(readAll(dir.file("out/J5U01A01.wav")), QByteArray("already here"));
    EXPECT_FALSE(QFile::exists(dir.file("evil")));
    const QString errors = r.errors.join('\n');
    EXPECT_TRUE(errors.contains("already exists")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("not a plain file name")) << errors.toStdString();
    // Of five members, the existing .wav and the name with a path are refused, which leaves the
    // picture, the HTML page and the closing member.
    EXPECT_EQ(r.exported, 3);  // the closing member is exported as well
}

TEST(SoundDurations, LengthsBecomeField4AndMissingSoundsAreListed) {
    TempDir dir;
    PageObject sound = object(OTSound, "J5U01A01.wav", "");
    // Absent from the document and without a length. The next sound is in the document, but its
    // length comes back as -1; both end as an error line with nothing written.
    PageObject unknown = object(OTSound, "J5U01A09.wav", "");
    PageObject silent = object(OTSound, "J5U01A02.wav", "");
    // Carries the name of a sound that has a length, so counting it by name instead of by type
    // would make two writes.
    PageObject picture = object(OTPicture, "J5U01A01.wav", "");
    const QString con = dir.write("J5U01L01.Con", serializePageObjects({sound, unknown, silent, picture}));
    XmlDocument doc;
    ASSERT_TRUE(
        doc.loadBytes("<Root><Unit01><Sounds><S1>J5U01A01.wav,0,0,0</S1><S2>J5U01A02.wav,0,0,0</S2>"
                      "</Sounds></Unit01></Root>"));
    const DurationsResult r = writeSoundDurations(doc, "<Root>", {con}, [](const QString& name) -> qint64 {
        return name == "J5U01A01.wav" ? 3500 : -1;
    });
    EXPECT_EQ(r.written, 1);
    ASSERT_EQ(r.errorLines.size(), 2);
    EXPECT_TRUE(r.errorLines[0].startsWith("J5U01L01.Con File Not Found:J5U01A09.wav"));
    EXPECT_TRUE(r.errorLines[1].contains("J5U01A02.wav"));
    QString value;
    // Field 4 is the last of the comma-separated values, counting the sound's name as the first.
    ASSERT_TRUE(MSXmlActionWave(doc, "<Root><Unit01>", "J5U01A01.wav", value, kXmlReadField4));
    EXPECT_EQ(value.trimmed(), "3500");
}

TEST(FilePreparation, TemplateFieldsAndPageNameCopies) {
    TempDir dir;
    PageObject link = object(OTSoundHyperlink, "K1U01L01 sentence", "K1U01L01.wav");
    const QString tpl = dir.write("K1U01L01.Con", serializePageObjects({link}));
    QDir().mkpath(dir.file("out"));
    dir.write("out/K1U01L03.Con", "keep me");
    // Of three pictures just L02 yields a file: L01 is the template's own name, and L03 already
    // exists and must keep its content.
    const PrepResult r =
        pageFilesFromTemplate(tpl, {"K1U01L01.jpg", "K1U01L02.jpg", "K1U01L03.jpg"}, dir.file("out"));
    ASSERT_EQ(r.written.size(), 1);
    const auto made = parsePageObjects(readAll(dir.file("out/K1U01L02.Con")));
    ASSERT_EQ(made.size(), 1);  // whole records, no text line end appended
    // The template's page name is replaced inside the fields too, leaving the rest of each text as
    // it was.
    EXPECT_EQ(trimmed(made[0].PicID), "K1U01L02.wav");
    EXPECT_EQ(trimmed(made[0].Text), "K1U01L02 sentence");
    EXPECT_EQ(readAll(dir.file("out/K1U01L03.Con")), QByteArray("keep me"));
    EXPECT_FALSE(QFile::exists(dir.file("out/K1U01L01.Con")));

    // Unit and page are padded to two digits, and a .wav gets a leading 1. A page number of three
    // digits does not fit the name, so the result is empty.
    EXPECT_EQ(pageNameCopyTarget("K1", 3, "p5.jpg"), "K1U03L05.jpg");
    EXPECT_EQ(pageNameCopyTarget("K1", 3, "p5.wav"), "1K1U03L05.wav");
    EXPECT_EQ(pageNameCopyTarget("K1", 12, "p10.jpg"), "K1U12L10.jpg");
    EXPECT_EQ(pageNameCopyTarget("K1", 3, "p123.jpg"), "");
    dir.write("src/3/p5.jpg", "picture");
    dir.write("src/3/p5.wav", "sound");
    dir.write("src/3/p123.jpg", "too long");
    // The book code K1 comes from the target folder's name and the unit from the numbered source
    // folder: src/3/p5.wav becomes 1K1U03L05.wav.
    QDir().mkpath(dir.file("src/BookK1"));
    const PrepResult copies = copyUnderPageNames(dir.file("src"), dir.file("src/BookK1"));
    EXPECT_EQ(copies.written.size(), 2);
    // The one error is p123.jpg, which has no page name; the other two files are still copied.
    EXPECT_EQ(copies.errors.size(), 1);
    EXPECT_EQ(readAll(dir.file("src/BookK1/1K1U03L05.wav")), QByteArray("sound"));
}
