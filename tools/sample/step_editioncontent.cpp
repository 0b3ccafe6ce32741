// Sample course: the content of every stand-in edition and pack the program
// selector can start, taken from the program's own tables (launcherVariants(),
// the edition rows, the book tables), never from a list kept here:
//  - the program properties that run it from the hard-disk copy of CD 1, or
//    from the CD copy presented as its disc ("volumes.txt");
//  - the first pages of its books' start units, in each book's media
//    archive (the edition's code, names and inversion), each page a short
//    lesson of its own (standinlessons.h), the first one with a sentence
//    spoken by espeak-ng beside its loudspeaker; the first book's HTML
//    parts a long grammar reference (documentationpage.h);
//  - a content folder of its own for an edition whose book codes another
//    edition holds already.
// Edition 21's own pages are the other steps'; the stand-in libraries are
// step_editions.cpp's.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSet>

#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "core/editionstart.h"
#include "core/editiontable.h"
#include "core/editiontraits.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/medialocation.h"
#include "documentationpage.h"
#include "editionlook.h"
#include "launcher/bookactions.h"
#include "launcher/editionvariants.h"
#include "platform/registry.h"
#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepalette.h"
#include "samplespeech.h"
#include "samplestep.h"
#include "sampleunits.h"
#include "standinlessons.h"
#include "viewer/pagenavigation.h"
#include "viewer/pageskin.h"
#include "wavewriter.h"

namespace tamsel::sample {

namespace {

// The first page's sound: a loudspeaker and the printed line as a script
// line over the same sound, in the shared object archive (read the way this
// edition reads it; the editions that read it the other way show the page
// without objects). The sound goes into every media archive that holds the
// page (packs of one code read archives of their own) and loose beside the
// page's picture (author mode plays the author's file), the objects once.
void addPageSound(SampleContext& ctx, SampleContext::Archive& media, const QString& folder,
                  const QString& code, const QString& page, const StandInLesson& lesson, int pageWidth) {
    const QString sound = code + "SND01";  // no unit code: never taken for a page
    if (!media.members.contains(sound))
        media.members.insert(
            sound,
            waveOf(speakLines({{lesson.spoken, QString::fromLatin1(kNarratorVoice)}}, ctx.quick).value(0)));
    if (!QFileInfo::exists(folder + sound + ".wav"))
        writeSampleFile(folder + sound + ".wav", media.members.value(sound));
    const int spokenMs = int(qint64(pcmOf(media.members.value(sound)).size() / 2) * 1000 / kSpeechRate);
    auto& objects = ctx.archives[objectArchiveKey(ctx)];
    if (objects.inverted != edition().gInvertedClips || objects.members.contains(page + ".Con")) return;
    PageObject icon = samplePageObject(PFCon, OTSound, {60, 297, 28, 28}, sound + ".wav");
    useSampleSoundIcon(icon);
    PageObject line =
        samplePageObject(PFCon, OTSoundHyperlink, {100, 296, pageWidth - 130, 30}, "//" + lesson.spoken);
    makeScriptLine(line);
    line.PicID = sound + ".wav";
    line.PicDown = "0";
    line.PicMove = QString::number(spokenMs);
    line.BackColor = -1;
    objects.members.insert(page + ".Con", serializePageObjects({icon, line}));
}

// Every unit of the open book that has no page yet gets the first two pages
// of its first unit part, so no unit button leads nowhere.
void addUnitPages(SampleContext::Archive& archive, const EditionLook& look, const BookEntry& book) {
    const CourseState& c = course();
    const QVector<LessonPart>& parts = c.gLessonParts;
    if (parts.size() < 2) return;
    const LessonPart& part = parts[1];  // the first part after the book's start part
    const QString letters = c.gStartUnit.left(c.gUnitLetterWidth);
    const QString last = QString::number(c.gUnitCount).rightJustified(c.gUnitNumberWidth, '0');
    QString number = c.gFirstUnit;
    for (int guard = 0; guard < 100; ++guard) {
        const QString unit = letters + number;
        const QString prefix = edition().gEditionCode + unit;
        bool hasPages = false;
        for (auto it = archive.members.cbegin(); it != archive.members.cend() && !hasPages; ++it)
            hasPages = it.key().startsWith(prefix, Qt::CaseInsensitive);
        if (!hasPages) {
            for (int n = 1; n <= 2; ++n) {
                const QString page = PageNavigation::pageName(unit, part.Letter, n);
                archive.members.insert(
                    page,
                    standInLessonPage(look, QString::fromUtf8(book.button), QString::fromLatin1(book.code),
                                      QStringLiteral("Unit %1, %2").arg(number, part.Caption), n));
            }
        }
        if (number == last) break;
        number = PageNavigation::nextUnit(unit);
    }
}

// The first pages of every book with a code, in its media archive and loose
// beside it (author mode reads the loose files): the first book's first two
// parts, the others' first part.
// The editions whose books share a content code with an earlier edition's
// (editions 11 and 25 with 5's "F1" and "P1") read a content folder of their
// own, so each shows its own pages: "cd-e<edition>/", the CD copy's other
// folders linked into it (linkOwnRoots).
// The HTML parts' background ("file.jpg"): paper with faint ruled lines and
// a margin, tiled behind the page's text.
QByteArray paperBackground() {
    QImage paper(920, 580, QImage::Format_RGB32);
    paper.fill(QColor(253, 251, 244));
    QPainter p(&paper);
    p.setPen(QColor(220, 232, 242));
    for (int y = 28; y < paper.height(); y += 24) p.drawLine(0, y, paper.width(), y);
    p.setPen(QColor(244, 200, 200));
    p.drawLine(36, 0, 36, paper.height());
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    paper.save(&buffer, "JPG", 85);
    return bytes;
}

QMap<QString, int>& archiveOwners() {
    static QMap<QString, int> owners;  // archive index path (in cd1) -> edition
    return owners;
}
QSet<int>& ownRootEditions() {
    static QSet<int> editions;
    return editions;
}
QString contentRoot(const SampleContext& ctx, int editionId) {
    return ownRootEditions().contains(editionId) ? ctx.outFolder + QStringLiteral("/cd-e%1/").arg(editionId)
                                                 : ctx.cd1Folder;
}

// Claims the edition's book archives; false when another edition holds one.
bool claimArchives(const SampleContext& ctx, int editionId) {
    const BookTable* table = bookTableFor(edition(), int16_t(editionId));
    if (!table || editionId == 21) return true;
    bool own = true;
    for (const BookEntry& book : table->books) {
        if (!book.code || !*book.code) continue;
        const QString code = QString::fromLatin1(book.code);
        const QString index =
            cdFolderFor(ctx, code) + "123.tzh/" + code + "/" +
            (book.indexName ? QString::fromLatin1(book.indexName) : QStringLiteral("Index.idx"));
        const int owner = archiveOwners().value(index, editionId);
        if (owner != editionId) own = false;
        if (!archiveOwners().contains(index)) archiveOwners().insert(index, editionId);
    }
    return own;
}

void addFirstPages(SampleContext& ctx, const EditionLook& look, bool allUnits) {
    const BookTable* table = bookTableFor(edition(), int16_t(look.editionId));
    if (!table) return;
    bool first = true;
    for (const BookEntry& book : table->books) {
        if (!book.code || !*book.code) continue;
        writeBookState(*table, book);
        const QString code = QString::fromLatin1(book.code);
        const QString root = ownRootEditions().contains(look.editionId) ? contentRoot(ctx, look.editionId)
                                                                        : cdFolderFor(ctx, code);
        const QString folder = root + "123.tzh/" + code + "/";
        const QString indexName =
            book.indexName ? QString::fromLatin1(book.indexName) : QStringLiteral("Index.idx");
        const QString dataName =
            book.dataName ? QString::fromLatin1(book.dataName) : QStringLiteral("joined.dlx");
        auto& archive = ctx.archives[folder + indexName];
        // The program's own rule for which media archives are inverted.
        startup().gEditionId = int16_t(look.editionId);
        const bool inverted = JoinedArchive::open(JoinedKind::Clip, indexName).isInverted();
        if (archive.indexPath.isEmpty()) {
            archive.indexPath = folder + indexName;
            archive.dataPath = folder + dataName;
            archive.inverted = inverted;
        } else if (archive.inverted != inverted) {
            continue;  // another edition's archive of that code, read the other way
        }
        // The sound the launcher prepares as the book opens: the archive's
        // member is named without ".wav"; author mode reads the loose file.
        if (book.introSound) {
            const QString intro = QString::fromLatin1(book.introSound);
            if (!archive.members.contains(intro.chopped(4))) {
                const QString welcome = QStringLiteral("Welcome to %1.").arg(QString::fromUtf8(book.button));
                const QByteArray wave =
                    waveOf(speakLines({{welcome, QString::fromLatin1(kNarratorVoice)}}, ctx.quick).value(0));
                archive.members.insert(intro.chopped(4), wave);
                writeSampleFile(folder + intro, wave);
            }
        }
        const QString unit = course().gStartUnit;
        int parts = 0;
        for (const LessonPart& part : course().gLessonParts) {
            if (part.Letter.trimmed().isEmpty() || part.Html || parts == (first ? 2 : 1)) continue;
            ++parts;
            for (int n = 1; n <= 2; ++n) {
                const QString page = PageNavigation::pageName(unit, part.Letter, n);
                if (archive.members.contains(page)) continue;
                const QString caption = part.Caption.isEmpty() ? part.Name : part.Caption;
                const QByteArray jpeg =
                    standInLessonPage(look, QString::fromUtf8(book.button), code, caption, n);
                archive.members.insert(page, jpeg);
                writeSampleFile(folder + page + ".jpg", jpeg);
                if (first && parts == 1 && n == 1)
                    addPageSound(ctx, archive, folder, code, page, standInLesson(code, n),
                                 standInPageWidth(look));
            }
        }
        // The first book's HTML parts (a Grammar part) open on a long grammar reference.
        if (first)
            for (const LessonPart& part : course().gLessonParts) {
                if (part.Letter.trimmed().isEmpty() || part.Html != 1) continue;
                const QString page = PageNavigation::pageName(unit, part.Letter, 1);
                if (archive.members.contains(page)) continue;
                const QByteArray html = grammarReferencePage();
                archive.members.insert(page, html);
                writeSampleFile(folder + page + ".htm", html);  // the author's page list names it
                // The part's background, which the page window gives the page.
                if (!QFileInfo::exists(folder + "file.jpg"))
                    writeSampleFile(folder + "file.jpg", paperBackground());
            }
        if (allUnits) addUnitPages(archive, look, book);
        first = false;
    }
}

// The labels of the discs an edition that reads its content from its disc
// only looks for: its books' labels from the CD label table that its label
// loop accepts too, else the loop's prefix.
// The edition's row for the running build (a group of builds has a row per pack).
const EditionRow* packRow(int editionId) {
    return editionRow(editionId, editionPack(edition(), editionId));
}

// An edition (or edition 10's pack) whose start reads no hard-disk folder:
// its label loop finds its content on its disc only.
bool readsItsDiscOnly(int editionId) {
    const EditionRow* row = packRow(editionId);
    return EditionNeedsItsDisc(int16_t(editionId), false) ||
           (row && row->location == ContentLocation::LabelLoop && row->hardPathDisc == 0);
}

QStringList discLabels(int editionId) {
    const EditionRow* row = packRow(editionId);
    const BookTable* table = bookTableFor(edition(), int16_t(editionId));
    if (!row || !table) return {};
    const QString prefix = QString::fromLatin1(row->labelPrefix);
    QStringList labels;
    for (const BookEntry& book : table->books) {
        if (!book.code || !*book.code) continue;
        const QString label = GetMediaLabel(QString::fromLatin1(book.code), nullptr, false);
        const QString disc = label.startsWith(prefix, Qt::CaseInsensitive) ? label : prefix;
        if (!labels.contains(disc)) labels << disc;
    }
    return labels;
}

// The program properties of the running build: from the hard-disk copies, or
// for an edition that reads no hard-disk path, from the CD copy presented as
// its disc (see "volumes.txt"), with the selector's "Content on CD" ticked.
bool addProperties(SampleContext& ctx, int editionId, QStringList& discs) {
    const QString cd = contentRoot(ctx, editionId);
    const QString key = "SoftWare\\TamselLanguageProps\\" + QString::number(editionId) +
                        GetPackSuffix(int16_t(editionId)) + "\\";
    Registry& reg = appContext().registry();
    if (!reg.read(Hive::CurrentUser, key, "RunFromHard").isEmpty()) return true;  // edition 21's own
    // A label loop finds its discs among the presented ones (edition 10's
    // first pack reads its first disc from the hard disk, the others from
    // their discs).
    const EditionRow* row = packRow(editionId);
    if (row && row->location == ContentLocation::LabelLoop)
        for (const QString& label : discLabels(editionId)) {
            const QString entry = label + "=" + QDir(cd).absolutePath();
            if (!discs.contains(entry)) discs << entry;
        }
    if (readsItsDiscOnly(editionId))
        return reg.write(Hive::CurrentUser, key, "RunFromHard", "False") &&
               reg.write(Hive::CurrentUser, key, "Compile", "True");
    bool ok = reg.write(Hive::CurrentUser, key, "RunFromHard", "True");
    ok &= reg.write(Hive::CurrentUser, key, "HardPath1", cd);
    ok &= reg.write(Hive::CurrentUser, key, "HardPath2", cd);
    return ok;
}

// Before the archives are written: the properties and first pages of every build.
bool addEditionContent(SampleContext& ctx) {
    bool ok = true;
    QStringList discs;
    for (const EditionVariant& v : launcherVariants()) {
        if (!applyEditionVariant(v.editionId, v.pack)) continue;
        startup().gEditionId = v.editionId;
        if (!claimArchives(ctx, v.editionId)) ownRootEditions().insert(v.editionId);
        ok &= addProperties(ctx, v.editionId, discs);
        // The page window's size: 800 x 600 where the edition keeps to the
        // narrow skin (no width check, not wide, not the Ravelin skin).
        const EditionRow* row = packRow(v.editionId);
        const bool wide = pageSkinWide(choosePageSkin()) || (row && row->widthCheck);
        EditionLook look{v.editionId,
                         wide ? QSize(1024, 768) : QSize(800, 600),
                         editionName(v.editionId),
                         QString::fromLatin1(v.what),
                         {}};
        look.accent = accentFor(look.title);
        // The sample's own edition gets every unit of its books.
        addFirstPages(ctx, look, v.editionId == 21);
    }
    resetGlobalState();
    // The developer discs: the value of TAMSEL_DEV_VOLUMES for this sample.
    ok &= writeSampleFile(ctx.outFolder + "/volumes.txt", discs.join('\n').toUtf8() + '\n');
    return ok;
}

// Every folder and file of the CD copy that an edition's own content folder
// does not hold itself, linked into it (after every step wrote the CD copy).
bool linkOwnRoots(SampleContext& ctx) {
    bool ok = true;
    for (int editionId : ownRootEditions()) {
        const QString root = contentRoot(ctx, editionId);
        for (const QString& sub : {QStringLiteral("123.tzh/"), QString()}) {
            QDir().mkpath(root + sub);
            for (const QFileInfo& entry :
                 QDir(ctx.cd1Folder + sub)
                     .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
                const QString target = root + sub + entry.fileName();
                if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
                ok &= QFile::link(entry.absoluteFilePath(), target);
            }
        }
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(editionroots, 990, "the content folders of editions that share a book code", linkOwnRoots);
TAMSEL_SAMPLE_STEP(editioncontent, 790, "every edition's properties and first pages", addEditionContent);

}  // namespace tamsel::sample
