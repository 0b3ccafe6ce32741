// The HTML the windows show and the texts the tools and the recognizer read:
// HTML pages in the page window's view, the full dictionary's entry pages,
// the packer's inputs and the recognizer's grammar sentences.
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "core/globals.h"
#include "core/joinedarchive.h"
#include "dictionary/entrybrowser.h"
#include "dictionary/entrypage.h"
#include "fuzztarget.h"
#include "layouts.h"
#include "packing/contentchecks.h"
#include "packing/packer.h"
#include "platform/browserview.h"
#include "platform/commandgrammar.h"
#include "platform/xmldocument.h"
#include "rewrites.h"
#include "viewer/pageobject.h"

namespace tamsel::fuzz {
namespace {

// Every pattern at the first few depths of the sample course.
QStringList atAnyDepth(const QString& name) {
    QStringList patterns;
    QString prefix;
    for (int depth = 0; depth < 6; ++depth, prefix += QStringLiteral("*/")) patterns << prefix + name;
    return patterns;
}

// A small picture beside the pages, for the references they make.
QByteArray tinyBitmap() {
    QByteArray b("BM");
    const auto le = [&](quint32 v, int width) {
        for (int i = 0; i < width; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    };
    le(58, 4), le(0, 4), le(54, 4), le(40, 4), le(1, 4), le(1, 4), le(1, 2), le(24, 2), le(0, 4), le(4, 4);
    le(2835, 4), le(2835, 4), le(0, 4), le(0, 4), le(0x00FF00, 4);
    return b;
}

void pagesSetUp(const QString& scratch) {
    useScratchInstallation(scratch);
    writeFile(scratch + QStringLiteral("/page/pic.bmp"), tinyBitmap());
    writeFile(scratch + QStringLiteral("/page/style.css"), "p { color: red }");
    // What a page's links and pictures may meet beside it: a picture that is
    // no picture, a folder, a link out of the folder, another page, and a
    // picture outside that the program itself allows.
    writeFile(scratch + QStringLiteral("/page/bad.bmp"), "BMnot a picture");
    QDir().mkpath(scratch + QStringLiteral("/page/sub"));
    writeFile(scratch + QStringLiteral("/outside.bmp"), tinyBitmap());
    QFile::link(scratch + QStringLiteral("/outside.bmp"), scratch + QStringLiteral("/page/out.bmp"));
    writeFile(scratch + QStringLiteral("/page/other.htm"), "<html><body><a name=\"x\"></a>other</body></html>");
}

// Lays the document out at a window's width, as painting it would.
void layOut(QTextEdit& view) {
    view.resize(600, 400);
    view.document()->setTextWidth(580);
    (void)view.document()->size();
    (void)view.document()->toPlainText().size();
}

QList<QByteArray> htmlSeeds() {
    return {"<html><head><meta charset=\"windows-1256\"><style>p{color:#123}</style></head><body dir=\"rtl\">"
            "<p><a href=\"#top\">top</a> <a href=\"other.htm\">next</a> <a href=\"_GO\">go</a></p>"
            "<table border=1><tr><td><img src=\"pic.bmp\" width=\"20\"></td><td>\xC7\xE1\xD3\xE1\xC7\xE3</td>"
            "</tr></table><ul><li>one<li>two</ul><font face=\"Tahoma\" size=\"4\">text</font>"
            "<link rel=\"stylesheet\" href=\"style.css\"></body></html>",
            "\xEF\xBB\xBF<html><body><h1>Title</h1><p>caf\xC3\xA9 <img src=\"../outside.bmp\"> "
            "<img src=\"file:///etc/passwd\"><a name=\"top\"></a><pre>\tx</pre></p></body></html>"};
}

// The links of the shown page, clicked one after another as the learner
// would (each goes through the view's own handling of a followed link).
void clickLinks(BrowserView& view, int most) {
    QStringList links;
    for (QTextBlock b = view.document()->begin(); b.isValid() && links.size() < most; b = b.next())
        for (auto it = b.begin(); !it.atEnd() && links.size() < most; ++it)
            if (it.fragment().charFormat().isAnchor() && !it.fragment().charFormat().anchorHref().isEmpty())
                links << it.fragment().charFormat().anchorHref();
    for (const QString& link : links) emit view.anchorClicked(QUrl(link));
}

// Names a page's links and pictures may give, of what lies beside it.
QList<QByteArray> pageNameTokens() {
    return {"<a href=\"other.htm#x\">o</a>", "<a href=\"#x\">x</a>", "<a href=\"sub\">s</a>",
            "<a href=\"missing.htm\">m</a>", "<a href=\"../outside.bmp\">u</a>", "<a href=\"mailto:a@b\">a</a>",
            "<a href=\"file:other.htm\">f</a>", "<img src=\"bad.bmp\">", "<img src=\"out.bmp\">",
            "<img src=\"sub\">", "<img src=\"sub\\..\\pic.bmp\">", "<img src=\"%2E%2E/outside.bmp\">",
            "<img src=\"//host/x.bmp\">", "<img src=\"\">", "<img src=\"/dev/zero\">",
            "<meta charset=\"utf-8\">", "<meta charset=\"bogus-9\">", "\xC3\x28"};
}

void htmlRun(const QByteArray& input, const QString& scratch) {
    const QString page = scratch + QStringLiteral("/page/page.htm");
    writeFile(page, input);
    (void)BrowserView::decodeHtml(input).size();
    BrowserView view;
    view.navigate(page, {scratch + QStringLiteral("/outside.bmp"), scratch + QStringLiteral("/none.bmp")});
    layOut(view);
    clickLinks(view, 6);
    // A link followed inside the page (an anchor) and one to a file beside it.
    view.setSource(QUrl(QStringLiteral("page.htm#top")));
    view.showHtml(BrowserView::decodeHtml(input));
    layOut(view);
}

const RegisterFuzzTarget htmlView({"html-view", "HTML pages in the page window's view",
                                   atAnyDepth(QStringLiteral("*.htm")) + atAnyDepth(QStringLiteral("*.html")),
                                   pagesSetUp, htmlRun, htmlSeeds, 64 * 1024, textLinesLayout,
                                   htmlTokens() + pageNameTokens(),
                                   {"platform/browserview.cpp"}});

// Every page member is the fuzzed input.
class InputPages : public EntryPageSource {
public:
    explicit InputPages(const QByteArray& input) : m_input(input) {}
    QByteArray pageMember(const QString&) override { return m_input; }

private:
    const QByteArray& m_input;
};

QList<QByteArray> entrySeeds() {
    return {"<html><head><title>AHD</title></head><body><!--end-->"
            "<A NAME=\"TAK00001\"></A><b>take</b> <i>v.</i> <a href=\"D002.htm#BOW00001\">bow</a> "
            "<a href=\"TAKE.wav\">sound</a><img src=\"pic.bmp\"><!--end-->"
            "<A NAME=\"TAK00002\"></A><b>take off</b> <a href=\"D001.HTM#TAK00001\">take</a><!--end-->"
            "</body></html>",
            "<html><body><!--end--><A NAME=\"BOW00001\"></A>bow <img src=\"../x.bmp\"><!--end-->"};
}

void entryRun(const QByteArray& input, const QString& scratch) {
    InputPages pages(input);
    // The anchors the page names, and a few it may not.
    QList<EntryReference> references;
    static const QRegularExpression anchor(QStringLiteral("NAME=\"([^\"]{1,9})"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(input);
    auto it = anchor.globalMatch(text);
    for (int n = 0; it.hasNext() && n < 8; ++n) {
        const QString name = it.next().captured(1);
        references << EntryReference::fromRecord(QStringLiteral("TAKED001") + name.leftJustified(9, ' '));
        references << EntryReference::fromLink(QStringLiteral("D001.htm@") + name);
    }
    references << EntryReference::fromRecord(QStringLiteral("TAKED001TAK00001 "))
               << EntryReference::fromRecord(QStringLiteral("ZZZZD009NOPE     "));
    std::sort(references.begin(), references.end(),
              [](const EntryReference& a, const EntryReference& b) { return a.text < b.text; });
    const QByteArray assembled = AssembleEntryPage(uniqueReferences(references), pages);
    (void)CutEntry(input, QStringLiteral("TAK00001"), false);
    (void)DropUnsafePaths(input);
    const QString temp = scratch + QStringLiteral("/page/Temp.htm");
    writeFile(temp, assembled);
    EntryBrowser browser;
    browser.navigate(temp);
    layOut(browser);
}

const RegisterFuzzTarget entryPages({"dictionary-entry-page", "the full dictionary's entry pages",
                                     atAnyDepth(QStringLiteral("D0*.htm")), pagesSetUp, entryRun, entrySeeds,
                                     64 * 1024, textLinesLayout, htmlTokens(), {"dictionary/entrypage.cpp"}});

// The packer's inputs: a folder of files (packerFolderEntries: the names
// and bytes an input lays out, or one file of each kind the packer treats
// apart holding the input), packed as every kind of join and read back.
void packerRun(const QByteArray& input, const QString& scratch) {
    const QString in = scratch + QStringLiteral("/pack-in");
    const QString out = scratch + QStringLiteral("/pack-out");
    QDir(in).removeRecursively();
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    const QList<PackerFile> entries = packerFolderEntries(input);
    QByteArray objectBytes;
    for (const PackerFile& f : entries) {
        // The folder is the driver's own: a name that leaves it is no input.
        const QString name = QString::fromLatin1(f.name);
        if (name.isEmpty() || name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('/')) ||
            name.endsWith(QLatin1Char('/')))
            continue;
        writeFile(in + QLatin1Char('/') + name, f.data);
        if (objectBytes.isEmpty() && f.data.size() >= PageObject::kRecordSize) objectBytes = f.data;
    }
    QDir().mkpath(in);
    for (JoinKind kind :
         {JoinKind::ObjectFiles, JoinKind::Media, JoinKind::MediaLarge, JoinKind::Ravelin, JoinKind::Grammar}) {
        PackRequest request;
        request.kind = kind;
        request.folder = in;
        request.outputFolder = out;
        request.seed = 45;
        // The pictures' check decodes every picture: once an input is enough
        // (the same check on the same bytes for every media join took most
        // of the target's time).
        request.checkPictures = kind == JoinKind::Media;
        request.closingMember = kind != JoinKind::Media;
        // Each step's caption, as the packing window shows it.
        const PackResult result = Packer::run(request, [kind](int index, int total, int) {
            return !Packer::progressCaption(kind, index, total).isEmpty();
        });
        for (const QString& written : result.outputs)
            if (written.endsWith(QStringLiteral(".COX"), Qt::CaseInsensitive) ||
                written.endsWith(QStringLiteral(".IDX"), Qt::CaseInsensitive))
                (void)ReadJoinedIndex(written, kind == JoinKind::MediaLarge ? JoinedRecordForm::Long
                                                                            : JoinedRecordForm::Short)
                    .size();
    }
    // The object files' checks and rewrites, and the totals and durations the
    // packing tool writes into the progress document from them.
    if (objectBytes.isEmpty()) objectBytes = input;
    QVector<PageObject> records = parsePageObjects(objectBytes);
    const QList<ExerciseCount> counts = countExerciseQuestions(records);
    for (const PageObject& o : records) (void)invalidAnswerObject(o);
    const QString root = QString(edition().gProgressRootTag).remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    XmlDocument doc;
    doc.loadBytes(QStringLiteral("<%1><Unit01><L1><Exercise1>0,0,0</Exercise1><ExerciseTotal1>0</ExerciseTotal1>"
                                 "</L1><J5U01A01.wav>1,2,3,4</J5U01A01.wav></Unit01></%1>")
                      .arg(root.isEmpty() ? QStringLiteral("Book") : root)
                      .toUtf8());
    TotalsResult totals;
    writeExerciseTotals(doc, edition().gProgressRootTag, QStringLiteral("J5U01"), counts, totals,
                        [](const QString&, int count) { return count % 2 == 0; });
    const QString objectFile = in + QStringLiteral("/J5U01L09.Con");
    writeFile(objectFile, objectBytes);
    (void)writeSoundDurations(doc, edition().gProgressRootTag, {objectFile},
                              [](const QString& sound) -> qint64 { return sound.size() % 3 == 0 ? -1 : 1500; });
    (void)convertSoundLinks(records, [](const QString& word) { return word + QStringLiteral("-meaning"); });
    (void)isRewritableObjectFile(objectFile);
    QString error;
    rewriteObjectFile(objectFile, [](QVector<PageObject>& r) {
        for (PageObject& o : r) rescaleObject(o);
    }, &error);
}

const RegisterFuzzTarget packerInputs({"packer-inputs", "the packer's inputs (subtitles, objects, pictures)",
                                       {"program/Res/UNI/*.tit", "program/Res/UNI/*.Con",
                                        "sources/program/Res/UNI/*.Con", "sources/cd*/123.tzh/*/*.jpg"},
                                       useScratchInstallation, packerRun, nullptr, 32 * 1024,
                                       packerFolderLayout, cueTokens(),
                                       {"packing/packer.cpp", "packing/contentchecks.cpp"},
                                       rewritePackerFolder});

QList<QByteArray> grammarSeeds() {
    return {"<GRAMMAR LANGID=\"409\"><RULE NAME=\"r1\" TOPLEVEL=\"ACTIVE\"><P>+Good +morning</P></RULE>"
            "<RULE><P>+I +don't +know &amp; +2 +cats</P></RULE><RULE><L><P>+yes</P><P>+no</P></L></RULE>"
            "</GRAMMAR>",
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1256\"?>\r\n<GRAMMAR>\r\n<RULE><P>+What's "
            "+your +name?</P></RULE>\r\n<RULE><P></P></RULE>\r\n</GRAMMAR>\r\n"};
}

void grammarRun(const QByteArray& input, const QString&) {
    QString error;
    QList<QStringList> words;
    for (const QString& phrase : CommandGrammar::phrasesFromXml(input, &error)) {
        words << CommandGrammar::wordsOf(phrase);
        (void)CommandGrammar::spokenForm(phrase);
    }
    (void)CommandGrammar::jsgf(words);
    // The same bytes as sentences typed one a line.
    words.clear();
    for (const QByteArray& line : input.split('\n')) words << CommandGrammar::wordsOf(QString::fromUtf8(line));
    (void)CommandGrammar::jsgf(words);
}

const RegisterFuzzTarget grammarSentences({"grammar-sentences", "recognizer grammar sentences (XML, lines)",
                                           atAnyDepth(QStringLiteral("temp1.xml")), useScratchInstallation,
                                           grammarRun, grammarSeeds, 0, textLinesLayout, xmlTokens(),
                                           {"platform/commandgrammar.cpp"}});

}  // namespace
}  // namespace tamsel::fuzz
