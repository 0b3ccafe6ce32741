// The sample course's books as the program opens them: edition 21 started on
// the sample's program folder and properties, each book opened by the
// launcher's own book steps, and every unit, part and page the page session
// lists read as the page window reads it. Each page has its picture; each
// script line's sound is in the book's archive and its span inside that sound
// (a dictionary word line: the dictionary has the word's sound); every unit
// is a lesson (pages, a script line, a key); each book's start picture is in
// both the learner's archive and the author's loose tree and fills the page
// window's page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QImage>
#include <QtEndian>

#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/medialocation.h"
#include "core/messagebox.h"
#include "core/programproperties.h"
#include "core/startup.h"
#include "dictionary/dictionaryservice.h"
#include "launcher/bookactions.h"
#include "launcher/editionvariants.h"
#include "platform/registry.h"
#include "platform/winpath.h"
#include "testsupport.h"
#include "viewer/objectpainter.h"
#include "viewer/pagenavigation.h"
#include "viewer/pageobject.h"
#include "viewer/pagesession.h"

using namespace tamsel;

namespace {

int waveMs(const QByteArray& wav) {
    const int fmt = wav.indexOf("fmt ", 12), data = wav.indexOf("data", 12);
    if (!wav.startsWith("RIFF") || fmt < 0 || data < 0) return -1;
    const auto byteRate = qFromLittleEndian<quint32>(wav.constData() + fmt + 16);
    const auto size = qFromLittleEndian<quint32>(wav.constData() + data + 4);
    return byteRate ? int(qint64(size) * 1000 / byteRate) : -1;
}

QString member(const QString& field) {
    QString name = fieldText(field);
    if (name.endsWith(".wav", Qt::CaseInsensitive)) name.chop(4);
    return name;
}

}  // namespace

TEST(SampleBooks, EveryPageOfEveryUnitHasItsPictureScriptSoundsAndKey) {
    const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
    if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
    QString error;
    const QString out = test::sharedSample(&error);
    ASSERT_FALSE(out.isEmpty()) << error.toStdString();

    // Edition 21 as its start leaves it on the sample (hard-disk mode).
    appContext().registry().setRoot(out + "/registry");
    appContext().applicationPath = out + "/program/";
    QStringList messages;
    scripted::messageBox().show = [&](const MessageRequest& r) {
        messages << r.text;
        MessageButtonPressed(0, false, r.optionName);
    };
    StartupState& s = startup();
    s.gTempFolder = GetTempFolder();
    s.gJoinedIndexName = "Index.idx";
    s.gJoinedDataName = "joined.dlx";
    s.gEditionId = 21;
    ASSERT_TRUE(applyEditionVariant(21, 300));
    EditionConstants& e = edition();
    e.gProgramFolder = AddBackslash(ApplicationPath());
    const ProgramProperties properties(21);
    ASSERT_TRUE(properties.runFromHard());
    e.gRunFromCd = false;
    e.gContentRoot = properties.hardPath(1);
    const QString authorTree = out + "/program/123.tzh/";

    const BookTable* table = bookTableFor(e, 21);
    ASSERT_TRUE(table);
    BookServices services;
    services.locateMedia = [](int buttonSet) { return int(LocateCourseMedia(int16_t(buttonSet))); };
    CourseDictionaryService dictionary(nullptr);
    int wordLines = 0;
    // The book buttons pack 300's launcher shows: Upper Intermediate, Advanced, Video Book.
    for (const int button : {12, 13, 16}) {
        const BookEntry* book = bookFor(*table, button);
        ASSERT_TRUE(book);
        ASSERT_EQ(openBook(*table, *book, services), BookOutcome::OpenPageWindow) << book->code;
        const QString code = e.gEditionCode;
        SCOPED_TRACE(code.toStdString());
        const QString index = ResolveFilePath(s.gJoinedIndexName, true);
        ASSERT_FALSE(index.isEmpty()) << "no media archive";
        const QString nativeIndex = winpath::toNative(index);
        const JoinedArchive media = JoinedArchive::open(JoinedKind::Clip, s.gJoinedIndexName);
        const JoinedArchive objects = JoinedArchive::open(JoinedKind::CodFile, "index.COX");
        PageSession session;
        session.setPagePictureIndex(PageNavigation::readPagePictureIndex(nativeIndex));

        // The start page: in both trees, at least the page window's page.
        session.goToBookStart();
        const QString start = session.currentPageName();
        QByteArray bytes;
        ASSERT_TRUE(media.read(start, &bytes, 1 << 24)) << start.toStdString();
        const QImage startPicture = QImage::fromData(bytes);
        EXPECT_GE(startPicture.width(), 908) << start.toStdString() << ": a strip of the page stays white";
        EXPECT_GE(startPicture.height(), 562) << start.toStdString();
        EXPECT_TRUE(QFileInfo::exists(authorTree + code + "/" + start + ".jpg"))
            << start.toStdString() << " is missing from the author's tree";
        // The contents: a link over each unit's entry opens that unit's first page.
        QByteArray contents;
        ASSERT_TRUE(objects.read(start + ".Con", &contents, 1 << 24)) << "the contents have no links";
        int linked = 0;
        for (const PageObject& o : parsePageObjects(contents)) {
            if (o.Type != OTHyperlink) continue;
            ++linked;
            session.goTo(fieldText(o.Text));
            EXPECT_EQ(session.unitCode(), QStringLiteral("U%1").arg(linked, 2, 10, QLatin1Char('0')))
                << fieldText(o.Text).toStdString();
            QByteArray first;
            EXPECT_TRUE(media.read(session.currentPageName(), &first, 1 << 24))
                << fieldText(o.Text).toStdString() << " opens no page";
        }
        EXPECT_EQ(linked, course().gUnitCount);

        for (int unit = 1; unit <= course().gUnitCount; ++unit) {
            const QString unitCode = QStringLiteral("U%1").arg(unit, 2, 10, QLatin1Char('0'));
            SCOPED_TRACE(unitCode.toStdString());
            session.goTo(code + unitCode + "L1");
            ASSERT_EQ(session.unitCode(), unitCode);
            int pages = 0, scriptLines = 0, keys = 0;
            for (int part = 0; part < session.openParts().size(); ++part) {
                session.goToPart(part);
                for (int n = 0; n < session.pages().size(); ++n) {
                    const QString page = session.pageName(n);
                    if (session.pageKind() == PageSession::PageKind::Html) continue;
                    ++pages;
                    QByteArray picture;
                    EXPECT_TRUE(media.read(page, &picture, 1 << 24) && !QImage::fromData(picture).isNull())
                        << page.toStdString() << " has no picture";
                    EXPECT_TRUE(QFileInfo::exists(authorTree + code + "/" + page + ".jpg"))
                        << page.toStdString() << " is missing from the author's tree";
                    QByteArray records;
                    if (objects.read(page + ".Can", &records, 1 << 24))
                        keys += parsePageObjects(records).size();
                    if (!objects.read(page + ".Con", &records, 1 << 24)) continue;
                    for (const PageObject& o : parsePageObjects(records)) {
                        if (!o.isScriptLine()) continue;
                        ++scriptLines;
                        const std::string where =
                            page.toStdString() + " \"" + fieldText(o.Text).toStdString() + "\"";
                        if (o.Solid == -1) {
                            ++wordLines;
                            for (const QString& word : fieldText(o.PicID).split('*'))
                                EXPECT_FALSE(dictionary.meaningWordSoundFile(word).isEmpty())
                                    << where << ": the dictionary has no sound of " << word.toStdString();
                            continue;
                        }
                        QByteArray sound;
                        ASSERT_TRUE(media.read(member(o.PicID), &sound, 1 << 26))
                            << where << ": no sound " << fieldText(o.PicID).toStdString();
                        const int from = fieldText(o.PicDown).toInt(), to = fieldText(o.PicMove).toInt();
                        EXPECT_LT(from, to) << where;
                        EXPECT_LE(to, waveMs(sound)) << where << ": the span ends after the sound";
                    }
                }
            }
            EXPECT_GE(pages, 3) << "a unit of placeholder pages";
            EXPECT_GT(scriptLines, 0) << "a unit with nothing to listen to";
            EXPECT_GT(keys, 0) << "a unit without an exercise";
        }
    }
    EXPECT_EQ(wordLines, 4) << "the word lines of J5U01L03";
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

namespace tamsel {
namespace {

// Unit 1 of each book is a course's first unit, not one placeholder over
// and over: each lesson page's exercise has keys of its own, the page-object
// showcase is a page of its own after the lessons, the author's copy of the
// object files fits a medium that tells no case apart and the author's tree
// holds every book.
TEST(SampleBooks, UnitOneIsARealFirstUnitAndTheAuthorsCopyFitsACaseBlindMedium) {
    const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
    if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
    QString error;
    const QString out = test::sharedSample(&error);
    ASSERT_FALSE(out.isEmpty()) << error.toStdString();
    const QString uni = out + "/program/Res/UNI/";

    QMap<QString, QString> seen;  // lower case -> as written
    for (const QString& name : QDir(uni).entryList(QDir::Files)) {
        EXPECT_FALSE(seen.contains(name.toLower()))
            << name.toStdString() << " and " << seen.value(name.toLower()).toStdString();
        seen.insert(name.toLower(), name);
    }

    QSet<QString> firstKeys;
    for (const char* page : {"J5U01L01", "J5U01L02", "J5U01R01", "J5U01W01", "J6U01L01", "J6U01L02",
                             "J8U01L01", "J8U01L02", "J8U01W01"}) {
        SCOPED_TRACE(page);
        const QVector<PageObject> key = parsePageObjects(test::readAll(uni + page + ".Can"));
        ASSERT_EQ(key.size(), 3);
        // The accepted answers are joined by "/" alone: the pointer over a gap
        // shows the key without its "//", so "eight//8" would read "eight8".
        for (const PageObject& o : key)
            EXPECT_FALSE(fieldText(o.Text).contains("//")) << fieldText(o.Text).toStdString();
        const QString first = fieldText(key[0].Text);
        EXPECT_FALSE(firstKeys.contains(first)) << first.toStdString() << " is another page's key too";
        firstKeys.insert(first);
    }
    // The first lesson is a lesson: a loudspeaker and no showcase grid.
    const QVector<PageObject> first = parsePageObjects(test::readAll(uni + "J5U01L01.Con"));
    EXPECT_EQ(first.size(), 1);
    EXPECT_GT(parsePageObjects(test::readAll(uni + "J5U01L07.Con")).size(), 10) << "the showcase";

    // Author mode reads every book from the program folder's tree: the books
    // an edition keeps in a content folder of its own (edition 13's N1 and
    // N2) are there too, so its author opens on its book, not a blank page.
    const QDir tree(out + "/program/123.tzh");
    int books = 0;
    for (const QString& root : QDir(out).entryList({"cd*"}, QDir::Dirs)) {
        for (const QFileInfo& book :
             QDir(out + "/" + root + "/123.tzh").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (book.isSymLink() || !QFileInfo::exists(book.filePath() + "/Index.idx")) continue;
            ++books;
            EXPECT_TRUE(QFileInfo::exists(tree.filePath(book.fileName() + "/Index.idx")))
                << root.toStdString() << "/" << book.fileName().toStdString()
                << " is not in the author's tree";
        }
    }
    EXPECT_GT(books, 20);
}

}  // namespace
}  // namespace tamsel
