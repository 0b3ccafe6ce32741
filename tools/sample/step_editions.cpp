// Sample course: a stand-in installation of every edition and pack the
// program selector can start, taken from the program's own tables
// (launcherVariants(), the edition rows, the skin and book tables), never
// from a list kept here:
//  - the edition's picture library (program/Res/dll/ and, for the layout
//    dumps, program/Res/dll/editions/): its launcher drawn from its skin
//    table (every name and place the launcher asks for, each face sized
//    from its place and its neighbours and captioned with what the button
//    does, over the piece of background it stands on, the colour and title
//    from the edition's name), its users windows from their skins, its about
//    box, and every picture of edition 21's library (page window, Help,
//    About, products, splash, settings, message boxes) under the names every
//    edition shares;
//  - the program properties that run it from the hard-disk copy of CD 1;
//  - the first pages of its first book's start unit, in the book's media
//    archive (the edition's code, names and inversion), each page saying
//    which edition, book, unit and page it is.
// Edition 21's own library and pages are the other steps'.
//   tamsel-dev launcher-layout --edition 22 --library OUT/program/Res/dll/editions/Bellhollow1.dll --png
//   x.png
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QRadialGradient>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "core/appcontext.h"
#include "core/editionconstants.h"
#include "core/editionstart.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/medialocation.h"
#include "launcher/bookactions.h"
#include "launcher/editionvariants.h"
#include "launcher/launcherlayout.h"
#include "packing/formselectprogram.h"
#include "pewriter.h"
#include "platform/registry.h"
#include "progress/userskins.h"
#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "compactpicture.h"
#include "launcherfaces.h"
#include "viewer/pagenavigation.h"
#include "viewer/pageskin.h"
#include "wavewriter.h"
#include "core/editiontraits.h"

namespace tamsel::sample {

namespace {

enum class Face { Up, Move, Down, Disable };

struct EditionLook {
    int editionId;
    QSize window;
    QString title;
    QString subtitle;
    QColor accent;
};

// The edition's name as the program selector shows it.
QString editionName(int editionId) {
    for (const SelectorRow& row : selectorRows())
        if (row.edition == editionId) return QString::fromLatin1(row.caption);
    return QStringLiteral("Edition %1").arg(editionId);
}

// A colour of the edition's own, from its name.
QColor accentFor(const QString& name) {
    const uint h = qHash(name);
    return QColor::fromHsv(int(h % 360), 120 + int(h / 360 % 80), 170 + int(h / 28800 % 60));
}

QFont font(int px, bool bold = false, bool serif = false) {
    return sampleFont(px, bold, serif, true);
}

QImage background(const EditionLook& look, bool headerBar) {
    QImage img(look.window, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillNavyGradient(p, img.rect());
    QRadialGradient glow(QPointF(img.width() * 0.5, img.height() * 0.35), img.width() * 0.55);
    QColor light = look.accent;
    light.setAlpha(90);
    glow.setColorAt(0, light);
    light.setAlpha(0);
    glow.setColorAt(1, light);
    p.fillRect(img.rect(), glow);
    // Soft arcs behind the title.
    for (int i = 0; i < 4; ++i) {
        QPainterPath arc;
        arc.moveTo(0, img.height() * 0.30 + i * 16);
        arc.cubicTo(img.width() * 0.35, img.height() * 0.18 + i * 20, img.width() * 0.65, img.height() * 0.42,
                    img.width(), img.height() * 0.25 + i * 14);
        p.setPen(QPen(QColor(255, 255, 255, 20 + i * 6), 2));
        p.drawPath(arc);
    }
    const int barHeight = headerBar ? 22 : 20;
    QLinearGradient bar(0, 0, 0, barHeight);
    bar.setColorAt(0, QColor(30, 48, 70));
    bar.setColorAt(1, QColor(10, 20, 34));
    p.fillRect(QRect(0, 0, img.width(), barHeight), bar);
    p.setPen(look.accent);
    p.drawLine(0, barHeight, img.width(), barHeight);
    p.setFont(font(11, true));
    p.setPen(QColor(200, 212, 226));
    p.drawText(QRect(img.width() - 560, 0, 420, barHeight), Qt::AlignVCenter | Qt::AlignRight,
               QString("%1  -  Edition %2").arg(look.title).arg(look.editionId));
    // Title: above the columns in the classic skin, between them under the
    // header row in the 1024-wide one.
    const QRect title = headerBar ? QRect(340, 300, 523, 80) : QRect(0, 60, img.width(), 80);
    int titlePx = headerBar ? 56 : 52;  // smaller for a long name, so it fits its place
    while (titlePx > 20 &&
           QFontMetrics(font(titlePx, true, true)).horizontalAdvance(look.title) > title.width() - 16)
        titlePx -= 2;
    p.setFont(font(titlePx, true, true));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(title.translated(2, 2), Qt::AlignHCenter | Qt::AlignVCenter, look.title);
    p.setPen(kCream);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter, look.title);
    p.setFont(font(18, false, true));
    p.setPen(kGoldLight);
    p.drawText(QRect(title.left(), title.bottom() + 4, title.width(), 28), Qt::AlignHCenter, look.subtitle);
    // Footer.
    p.fillRect(QRect(0, img.height() - 22, img.width(), 22), QColor(8, 18, 30));
    p.setPen(QColor(look.accent.red(), look.accent.green(), look.accent.blue(), 160));
    p.drawLine(0, img.height() - 22, img.width(), img.height() - 22);
    p.setFont(font(10));
    p.setPen(QColor(150, 166, 184));
    p.drawText(QRect(12, img.height() - 22, img.width() - 24, 22), Qt::AlignVCenter | Qt::AlignLeft,
               QString("\u00a9 %1 Language Press").arg(look.title));
    return img;
}

// The default size of a body face at its place: the 1024-wide skins' books
// in the left column are larger.
QSize bodySizeAt(QPoint pos, bool headerBar) {
    if (headerBar) return pos.x() < 300 ? QSize(260, 84) : QSize(140, 72);
    return QSize(220, 48);
}

// One face of a planned button over the piece of background it stands on;
// its caption in the colour that stands out on it.
QImage face(const QImage& bg, const PlannedFace& plan, QColor tone, Face f) {
    const QSize size = plan.size;
    QImage img = bg.copy(QRect(plan.pos, size));
    if (img.size() != size) img = img.copy(QRect(QPoint(0, 0), size));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QColor base = plan.danger ? kRed : tone;
    if (f == Face::Move) base = base.lighter(130);
    if (f == Face::Down) base = base.darker(130);
    if (f == Face::Disable) base = QColor(90, 96, 104);
    const QRectF r(1.5, 1.5, size.width() - 3, size.height() - 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(1, base.darker(118));
    p.setBrush(g);
    p.setPen(QPen(f == Face::Move ? kGoldLight : QColor(0, 0, 0, 150), f == Face::Move ? 2 : 1));
    const int corner = std::min({plan.header ? 3 : 8, size.width() / 4, size.height() / 4});
    p.drawRoundedRect(r, corner, corner);
    // The caption stands out from the face's darkest part as well as its lightest.
    const QColor light = f == Face::Disable ? QColor(236, 238, 240) : kCream;
    const QColor ink = captionColourOn(base.darker(118), light, kInk);
    p.setPen(contrastRatio(base.lighter(118), ink) < 3.0 ? captionColourOn(base.lighter(118), light, kInk) : ink);
    const int maxPx = plan.header ? (plan.caption.size() > 2 ? 11 : 14) : (size.height() > 60 ? 20 : 15);
    const QRectF text = r.adjusted(3, 1, -3, -1).translated(0, f == Face::Down ? 1 : 0);
    drawFittedCaption(p, text, plan.caption, plan.shortForm, maxPx, true, !plan.header);
    return img;
}

// The launcher faces of one skin in every pack it runs with, learner and
// author mode (author mode shows more buttons).
void addLauncherFaces(QMap<QString, QImage>& pictures, const QImage& bg, const LauncherLayout& layout,
                      const QVector<int>& packs, bool headerBar) {
    FacePlanInput in;
    in.layout = &layout;
    in.books = bookTableFor(edition(), startup().gEditionId);
    in.packs = packs;
    in.window = bg.size();
    in.headerBar = headerBar;
    in.bodySize = bodySizeAt;
    const QMap<QString, PlannedFace> plan = planLauncherFaces(in);
    for (const PlannedFace& f : plan) {
        if (pictures.contains(f.up)) continue;
        const QColor tone = f.header ? kNavyLight : f.pos.x() < 300 ? kTeal : kNavyLight;
        pictures[f.up] = face(bg, f, tone, Face::Up);
        if (!f.move.isEmpty()) pictures[f.move] = face(bg, f, tone, Face::Move);
        if (!f.down.isEmpty() && f.down != f.move) pictures[f.down] = face(bg, f, tone, Face::Down);
        if (!f.disable.isEmpty()) pictures[f.disable] = face(bg, f, tone, Face::Disable);
    }
}

// What a users-window button says, from its picture name
// ("mainForm_reguser_NewAccount_Up" -> "New Account").
QString userCaption(const QString& name) {
    QStringList parts = name.split('_', Qt::SkipEmptyParts);
    if (parts.size() > 1) parts.removeLast();  // Up, Down, Move
    QString word = parts.value(parts.size() - 1);
    if (word.compare("exit", Qt::CaseInsensitive) == 0) return QStringLiteral("\u00d7");
    QString spaced;
    for (int i = 0; i < word.size(); ++i) {
        if (i > 0 && word[i].isUpper() && word[i - 1].isLower()) spaced += ' ';
        spaced += i == 0 ? word[i].toUpper() : word[i];
    }
    return spaced;
}

// A label of a users window: its text left of the control it names.
struct UserLabel {
    const char* text;
    QRect control;
};

// The pictures of a users window's skin, in the edition's colours: the
// title where no control stands (the classic window's add button takes the
// top left, so its title goes to the foot), each label left of its box.
void addUserWindow(QMap<QString, QImage>& pictures, const QMap<QString, QImage>& shared,
                   const UserWindowSkin& skin, const EditionLook& look, bool titleAtFoot,
                   std::initializer_list<UserLabel> labels) {
    const QString bgName = QString::fromLatin1(skin.background);
    if (bgName.isEmpty() || pictures.contains(bgName)) return;
    QImage bg(skin.fallbackSize.isValid() ? skin.fallbackSize : QSize(420, 300), QImage::Format_RGB32);
    {
        QPainter p(&bg);
        p.setRenderHint(QPainter::TextAntialiasing);
        QLinearGradient g(0, 0, 0, bg.height());
        g.setColorAt(0, look.accent.darker(160));
        g.setColorAt(1, QColor(12, 22, 36));
        p.fillRect(bg.rect(), g);
        p.setPen(look.accent);
        p.drawRect(bg.rect().adjusted(0, 0, -1, -1));
        p.setPen(kCream);
        const QRect title = titleAtFoot ? QRect(30, bg.height() - 24, bg.width() - 36, 22)
                                        : QRect(10, 4, bg.width() - 40, 24);
        drawFittedCaption(p, title, look.title + QStringLiteral(" \u00b7 Users"), QStringLiteral("Users"), 13,
                          true, false);
        p.setPen(kGoldLight);
        for (const UserLabel& label : labels) {
            const QRect place(8, label.control.top(), label.control.left() - 14, label.control.height());
            p.setFont(font(12));
            p.drawText(place, Qt::AlignVCenter | Qt::AlignRight, QString::fromLatin1(label.text));
        }
    }
    pictures[bgName] = bg;
    for (int i = 0; i < skin.buttonCount; ++i) {
        const ButtonFace& b = skin.buttons[i];
        const QString up = QString::fromLatin1(b.up);
        if (up.isEmpty() || pictures.contains(up) || shared.contains(up)) continue;
        PlannedFace plan;
        plan.caption = userCaption(up);
        plan.shortForm = plan.caption.left(1);
        plan.header = plan.caption.size() == 1;
        plan.danger = plan.header;
        // Wide enough for its caption, inside the window.
        const int wide = std::max(110, QFontMetrics(font(15, true, true)).horizontalAdvance(plan.caption) + 16);
        plan.size = plan.header ? QSize(24, 22) : QSize(std::min(wide, bg.width() - b.left - 2), 30);
        plan.pos = QPoint(b.left, b.top);
        pictures[up] = face(bg, plan, kTeal, Face::Up);
        if (b.down) pictures[QString::fromLatin1(b.down)] = face(bg, plan, kTeal, Face::Down);
        if (b.move) pictures[QString::fromLatin1(b.move)] = face(bg, plan, kTeal, Face::Move);
    }
}

// A first page of a stand-in book: which edition, book, unit, part and page.
QByteArray standInPage(const EditionLook& look, const QString& book, const QString& page, const QString& part,
                       int number) {
    QImage img(908, 560, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(0, 0, img.width(), 56, look.accent.darker(130));
    p.setPen(Qt::white);
    p.setFont(font(24, true, true));
    p.drawText(QRect(28, 0, 860, 56), Qt::AlignVCenter, look.title + "  \u00b7  " + book);
    p.setPen(kInk);
    p.setFont(font(20, false, true));
    p.drawText(QRect(60, 110, 800, 40), Qt::AlignLeft, QStringLiteral("%1, page %2").arg(part).arg(number));
    p.setFont(font(15));
    p.drawText(QRect(60, 170, 600, 200), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("This is page %1 of the sample course for edition %2 (%3). Its unit, part and "
                              "page come from the edition's own book table.")
                   .arg(page)
                   .arg(look.editionId)
                   .arg(look.title));
    p.setPen(kInk);
    p.setFont(font(17, false, true));
    p.drawText(QRect(100, 296, 700, 30), Qt::AlignVCenter, QStringLiteral("Hello from %1!").arg(look.title));
    p.setPen(look.accent.darker(150));
    p.setFont(font(64, true, true));
    p.drawText(QRect(0, 360, img.width(), 120), Qt::AlignCenter, page);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG", 80);
    return bytes;
}

// The first page's sound: a loudspeaker and the printed line as a script
// line over the same sound, in the shared object archive (read the way this
// edition reads it; the editions that read it the other way show the page
// without objects).
void addPageSound(SampleContext& ctx, SampleContext::Archive& media, const QString& code, const QString& page,
                  const EditionLook& look) {
    auto& objects = ctx.archives[objectArchiveKey(ctx)];
    if (objects.inverted != edition().gInvertedClips || objects.members.contains(page + ".Con")) return;
    const QString sound = code + "SND01";  // no unit code: never taken for a page
    if (!media.members.contains(sound))
        media.members.insert(sound, sineWave(440 + 20 * look.editionId, 1500));
    PageObject icon = samplePageObject(PFCon, OTSound, {60, 297, 28, 28}, sound + ".wav");
    useSampleSoundIcon(icon);
    PageObject line = samplePageObject(PFCon, OTSoundHyperlink, {100, 296, 700, 30},
                                       QStringLiteral("//Hello from %1!").arg(look.title));
    makeScriptLine(line);
    line.PicID = sound + ".wav";
    line.PicDown = "0";
    line.PicMove = "1500";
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
                    page, standInPage(look, QString::fromUtf8(book.button), page,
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
        const QString index = cdFolderFor(ctx, code) + "123.tzh/" + code + "/" +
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
        const QString root =
            ownRootEditions().contains(look.editionId) ? contentRoot(ctx, look.editionId) : cdFolderFor(ctx, code);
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
        // The sound the book plays as it opens.
        if (book.introSound && !archive.members.contains(QString::fromLatin1(book.introSound)))
            archive.members.insert(QString::fromLatin1(book.introSound), sineWave(523, 400));
        const QString unit = course().gStartUnit;
        int parts = 0;
        for (const LessonPart& part : course().gLessonParts) {
            if (part.Letter.trimmed().isEmpty() || part.Html || parts == (first ? 2 : 1)) continue;
            ++parts;
            for (int n = 1; n <= 2; ++n) {
                const QString page = PageNavigation::pageName(unit, part.Letter, n);
                if (archive.members.contains(page)) continue;
                const QByteArray jpeg = standInPage(look, QString::fromUtf8(book.button), page,
                                                    part.Caption.isEmpty() ? part.Name : part.Caption, n);
                archive.members.insert(page, jpeg);
                writeSampleFile(folder + page + ".jpg", jpeg);
                if (first && parts == 1 && n == 1) addPageSound(ctx, archive, code, page, look);
            }
        }
        if (allUnits) addUnitPages(archive, look, book);
        first = false;
    }
}

// The labels of the discs an edition that reads its content from its disc
// only looks for: its books' labels from the CD label table that its label
// loop accepts too, else the loop's prefix.
// The edition's row for the running pack (edition 10 has one per pack).
const EditionRow* packRow(int editionId) {
    return editionRow(editionId, editionId == 10 ? edition().gPack10 : 0);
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
        EditionLook look{v.editionId, {}, editionName(v.editionId), QString::fromLatin1(v.what), {}};
        look.accent = accentFor(look.title);
        // The sample's own edition gets every unit of its books.
        addFirstPages(ctx, look, v.editionId == 21);
    }
    resetGlobalState();
    // The developer discs: the value of TAMSEL_DEV_VOLUMES for this sample.
    ok &= writeSampleFile(ctx.outFolder + "/volumes.txt", discs.join('\n').toUtf8() + '\n');
    return ok;
}

// The about box of a stand-in edition: its name and build in its colours.
QImage aboutBox(const EditionLook& look) {
    QImage img(520, 360, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillNavyGradient(p, img.rect());
    p.setPen(QPen(look.accent, 2));
    p.drawRect(QRectF(8, 8, 504, 344));
    p.setPen(kCream);
    drawFittedCaption(p, QRectF(20, 36, 480, 56), look.title, look.title, 34, true, true);
    p.setPen(kGoldLight);
    drawFittedCaption(p, QRectF(20, 92, 480, 26), look.subtitle, look.subtitle, 15, false, true);
    p.setFont(font(12));
    p.setPen(QColor(210, 222, 234));
    const QString lines[] = {QStringLiteral("Multimedia edition %1").arg(look.editionId),
                             QStringLiteral("Sample course of the Tamsel course player"),
                             QStringLiteral("Pictures, pages and sounds made by its builder")};
    int y = 150;
    for (const QString& line : lines) {
        p.drawText(QRect(0, y, 520, 20), Qt::AlignCenter, line);
        y += 24;
    }
    p.setFont(font(10));
    p.setPen(QColor(170, 186, 204));
    p.drawText(QRect(0, 320, 520, 20), Qt::AlignCenter, "Click anywhere or press Esc to close");
    return img;
}

// The page window's pictures the edition's skin names and edition 21's
// library lacks (the Ravelin skin's help button, the translate button, a
// second tab set): a copy of the picture its name numbers ("..._Group2_up"
// from "..._Group_up"), else a face captioned from the element's tooltip at
// the size of its family's pictures.
void addPageSkinPictures(QMap<QString, QImage>& pictures, const QMap<QString, QImage>& shared) {
    const PageSkin skin = buildPageSkin(choosePageSkin(), edition().gWideScreen == 1);
    auto has = [&](const QString& name) {
        for (const QMap<QString, QImage>* m : {static_cast<const QMap<QString, QImage>*>(&pictures), &shared})
            for (auto it = m->cbegin(); it != m->cend(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    auto findShared = [&](const QString& name) -> QImage {
        for (auto it = shared.cbegin(); it != shared.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
        return {};
    };
    for (const PageSkinElement& e : skin.elements) {
        if (e.fromHelpLibrary) continue;
        const QString* states[] = {&e.up, &e.down, &e.move, &e.disable};
        for (int state = 0; state < 4; ++state) {
            const QString& name = *states[state];
            if (name.isEmpty() || has(name)) continue;
            QStringList parts = name.split('_');
            const QString last = parts.takeLast();
            QString word = parts.value(parts.size() - 1);
            QString unnumbered = word;
            while (!unnumbered.isEmpty() && unnumbered.back().isDigit()) unnumbered.chop(1);
            if (unnumbered != word) {
                QStringList copy = parts;
                copy.last() = unnumbered;
                const QImage sibling = findShared(copy.join('_') + "_" + last);
                if (!sibling.isNull()) {
                    pictures[name] = sibling;
                    continue;
                }
            }
            // The size of the family's pictures ("MainForm_applicationButton_...").
            QSize size(84, 24);
            const QString family = parts.mid(0, parts.size() - 1).join('_') + "_";
            if (parts.size() > 1)
                for (auto it = shared.cbegin(); it != shared.cend(); ++it)
                    if (it.key().startsWith(family, Qt::CaseInsensitive)) {
                        size = it.value().size();
                        break;
                    }
            PlannedFace plan;
            plan.caption = e.tooltip.isEmpty() ? word : e.tooltip;
            plan.shortForm = plan.caption.left(1);
            plan.header = true;
            plan.size = size;
            QImage back(size, QImage::Format_RGB32);
            back.fill(kNavyDark);
            const Face f = state == 1 ? Face::Down : state == 2 ? Face::Move : state == 3 ? Face::Disable : Face::Up;
            pictures[name] = face(back, plan, kNavyLight, f);
        }
    }
}

// The page window's header buttons that the skin places closer than edition
// 21's faces are wide (the Dictionary button beside Minimize in the 800-wide
// skin) get narrower faces of their own, so neither covers the other.
void fitPageHeaderButtons(QMap<QString, QImage>& pictures, const QMap<QString, QImage>& shared) {
    const PageSkin skin = buildPageSkin(choosePageSkin(), edition().gWideScreen == 1);
    auto pictureOf = [&](const QString& name) {
        return pictures.contains(name) ? pictures.value(name) : shared.value(name);
    };
    // A control's last entry is where the skin leaves it.
    QMap<QString, const PageSkinElement*> last;
    for (const PageSkinElement& e : skin.elements) last[e.control + QString::number(e.index)] = &e;
    QVector<const PageSkinElement*> placed;
    for (const PageSkinElement* e : last)
        if (e->visible && e->place.x() >= 0 && !e->up.isEmpty() && !e->fromHelpLibrary && !pictureOf(e->up).isNull())
            placed << e;
    for (const PageSkinElement* a : placed)
        for (const PageSkinElement* b : placed) {
            if (a == b || a->up == b->up || b->place.x() <= a->place.x()) continue;
            const QSize sa = pictureOf(a->up).size(), sb = pictureOf(b->up).size();
            const QRect ra(a->place, sa), rb(b->place, sb);
            if (!ra.intersects(rb)) continue;
            const int width = b->place.x() - a->place.x() - 1;
            if (width < 8) continue;
            for (const QString* name : {&a->up, &a->down, &a->move, &a->disable}) {
                const QImage face = pictureOf(*name);
                if (name->isEmpty() || face.isNull() || face.width() <= width) continue;
                pictures[*name] = face.scaled(width, face.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
        }
}

// The about box of the editions that show their team (the Ravelin packs and
// edition 25): a wider box with a button per member in a row at the top and
// one below, and a card for each.
void addTeamAbout(QMap<QString, QImage>& pictures, const EditionLook& look) {
    static const struct {
        const char* up;
        const char* down;
        const char* info;
        const char* name;
        int left, top;
    } kTeam[] = {
        {"jorvel_Up", "Jorvel_Down", "Jorvel_About", "Jorvel", 576, 38},
        {"Varnick_Up", "Varnick_Down", "Varnick_About", "Varnick", 687, 38},
        {"Oddlen_Up", "Oddlen_Down", "oddlen_About", "Oddlen", 238, 38},
        {"Ennisdrum_Up", "Ennisdrum_Down", "ennisdrum_About", "Ennisdrum", 10, 38},
        {"keldrane_Up", "keldrane_Down", "keldrane_About", "Keldrane", 350, 38},
        {"tolliven_Up", "tolliven_Down", "tolliven_About", "Tolliven", 124, 38},
        {"lorimane_Up", "lorimane_Down", "lorimane_About", "Lorimane", 464, 38},
        {"dunhelve_Up", "dunhelve_Down", "dunhelve_About", "Dunhelve", 10, 378},
    };
    QImage bg(800, 420, QImage::Format_RGB32);
    {
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        fillNavyGradient(p, bg.rect());
        p.setPen(QPen(look.accent, 2));
        p.drawRect(QRectF(2, 2, 796, 416));
        p.setPen(kCream);
        drawFittedCaption(p, QRectF(180, 96, 440, 60), look.title, look.title.left(1), 34, true, true);
        p.setPen(kGoldLight);
        drawFittedCaption(p, QRectF(180, 150, 440, 30), "The team behind the course", "Team", 15, false, true);
        p.setFont(font(10));
        p.setPen(QColor(170, 186, 204));
        p.drawText(QRect(0, 396, 800, 20), Qt::AlignCenter, "Point at a name to read about them \u00b7 Esc closes");
    }
    pictures["about_background"] = bg;
    for (const auto& m : kTeam) {
        PlannedFace plan;
        plan.caption = QString::fromLatin1(m.name);
        plan.shortForm = plan.caption.left(1);
        plan.size = QSize(104, 30);
        plan.pos = QPoint(m.left, m.top);
        pictures[QString::fromLatin1(m.up)] = face(bg, plan, kTeal, Face::Up);
        pictures[QString::fromLatin1(m.down)] = face(bg, plan, kTeal, Face::Down);
        QImage card(549, 215, QImage::Format_RGB32);
        card.fill(kPaper);
        QPainter p(&card);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(kInk);
        p.setFont(font(20, true, true));
        p.drawText(QRect(20, 16, 509, 30), Qt::AlignLeft | Qt::AlignVCenter, plan.caption);
        p.setFont(font(13));
        p.drawText(QRect(20, 60, 509, 140), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("%1 worked on %2: pages, recordings and exercises of the sample course, "
                                  "drawn and spoken by its builder.")
                       .arg(plan.caption, look.title));
        p.end();
        pictures[QString::fromLatin1(m.info)] = card;
    }
}

// The frames of the launcher's animated logo box: the edition's name with a
// light that moves across it.
void addLogoFrames(QMap<QString, QImage>& pictures, const EditionLook& look) {
    for (int frame = 1; frame <= 3; ++frame) {
        QImage img(160, 44, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        fillNavyGradient(p, img.rect());
        QRadialGradient light(QPointF(40.0 * frame, 22), 50);
        QColor glow = look.accent;
        glow.setAlpha(150);
        light.setColorAt(0, glow);
        glow.setAlpha(0);
        light.setColorAt(1, glow);
        p.fillRect(img.rect(), light);
        p.setPen(kCream);
        drawFittedCaption(p, QRectF(4, 2, 152, 40), look.title, look.title.left(1), 20, true, true);
        p.end();
        pictures[QStringLiteral("FirstPage_Workbook%1").arg(frame, 2, 10, QLatin1Char('0'))] = img;
    }
}

bool addEditions(SampleContext& ctx) {
    // Edition 21's pictures (page window, settings, message boxes, Help,
    // About, products, splash, icons), shared by every stand-in library
    // under the names every edition's windows ask for; an edition's own
    // pictures (launcher, users windows, about box) take their place.
    QMap<QString, QMap<QString, QImage>> libraries;  // by library name
    QMap<QString, QImage> backgrounds;
    // The packs each launcher skin runs with, per library (a face is one
    // picture for every pack that shows it).
    struct SkinRun {
        int editionId;
        int pack;  // the variant's
        QString dll;
        const LauncherLayout* layout;
        QVector<int> packs;
    };
    QVector<SkinRun> skins;
    for (const EditionVariant& v : launcherVariants()) {
        if (v.editionId == 21 || !applyEditionVariant(v.editionId, v.pack)) continue;
        const LauncherLayout* layout = launcherLayoutFor(edition(), int16_t(v.editionId));
        if (!layout) continue;
        const int pack = layout->packNumber ? layout->packNumber(edition()) : 0;
        const QString dll = edition().gResourceDll;
        auto same = std::find_if(skins.begin(), skins.end(),
                                 [&](const SkinRun& s) { return s.dll == dll && s.layout == layout; });
        if (same == skins.end())
            skins.append({v.editionId, v.pack, dll, layout, {pack}});
        else if (!same->packs.contains(pack))
            same->packs << pack;
    }
    bool ok = true;
    for (const EditionVariant& v : launcherVariants()) {
        if (v.editionId == 21 || !applyEditionVariant(v.editionId, v.pack)) continue;
        const QString dll = edition().gResourceDll;
        const LauncherLayout* layout = launcherLayoutFor(edition(), int16_t(v.editionId));
        const bool headerBar = layout && layout->settingsButton != nullptr;
        EditionLook look{v.editionId,
                         headerBar ? QSize(1024, 768) : QSize(800, 600),
                         editionName(v.editionId),
                         QStringLiteral("English Language Course"),
                         {}};
        look.accent = accentFor(look.title);
        startup().gEditionId = int16_t(v.editionId);

        // The edition's own pictures; the shared ones join them as the library is written.
        QMap<QString, QImage>& pictures = libraries[dll];
        if (layout) {
            const QString bgName = QString::fromLatin1(layout->background);
            if (!backgrounds.contains(dll)) backgrounds[dll] = background(look, headerBar);
            const QImage& bg = backgrounds[dll];
            pictures[bgName] = bg;
            for (const SkinRun& s : skins)
                if (s.editionId == v.editionId && s.pack == v.pack && s.layout == layout)
                    addLauncherFaces(pictures, bg, *layout, s.packs, headerBar);
        }
        // The classic users window is edition 21's, whose buttons the message box shares.
        addUserWindow(pictures, ctx.libraryPictures, newSkinUserSkin(v.editionId), look, false,
                      {{"User", kNewSkinCombo}, {"Password", kNewSkinPassword}});
        addUserWindow(pictures, ctx.libraryPictures, userAddSkin(v.editionId), look, false,
                      {{"Name", kAddName}, {"Password", kAddPass1}, {"Again", kAddPass2}});
        if (editionTraits().aboutTeam)
            addTeamAbout(pictures, look);
        else if (!pictures.contains("about_background"))
            pictures["about_background"] = aboutBox(look);
        addPageSkinPictures(pictures, ctx.libraryPictures);
        fitPageHeaderButtons(pictures, ctx.libraryPictures);
        if (layout && layout->logo.animated) addLogoFrames(pictures, look);
    }
    // Edition 21's pictures are encoded once for every library, each in
    // its own 256 colours (compactpicture.h), on every core.
    const QList<QString> names = ctx.libraryPictures.keys();
    QList<tools::EncodedBitmap> shared(names.size());
    {
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < std::max(1, QThread::idealThreadCount()); ++t)
            workers.emplace_back([&] {
                for (int i = next++; i < names.size(); i = next++)
                    shared[i] = {names[i], compactDib(ctx.libraryPictures.value(names[i]))};
            });
        for (std::thread& t : workers) t.join();
    }
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it) {
        // The edition's own first: of two names equal without regard to case the first is kept.
        QList<tools::LibraryBitmap> bitmaps;
        for (auto p = it.value().cbegin(); p != it.value().cend(); ++p)
            bitmaps.append({p.key(), p.value(), 24});
        const QString path = ctx.programFolder + "Res/dll/" + it.key();
        const QString dump = ctx.programFolder + "Res/dll/editions/" + it.key();
        QDir().mkpath(ctx.programFolder + "Res/dll/editions");
        QFile::remove(dump);
        if (!writeSampleFile(path, tools::writePictureLibrary(bitmaps, shared)) || !QFile::link(path, dump)) {
            std::fprintf(stderr, "tamsel-sample: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    // The sample itself runs edition 21: leave its constants as the builder found them.
    resetGlobalState();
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
                 QDir(ctx.cd1Folder + sub).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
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
TAMSEL_SAMPLE_STEP(editions, 910, "every edition's picture library", addEditions);

}  // namespace tamsel::sample
