// Sample course: a stand-in installation of every edition and pack the
// program selector can start, taken from the program's own tables
// (launcherVariants(), the edition rows, the skin and book tables), never
// from a list kept here:
//  - the edition's picture library (program/Res/dll/ and, for the layout
//    dumps, program/Res/dll/editions/): its launcher drawn from its skin
//    table (every name, place and size the launcher asks for, each face with
//    its button's caption over the piece of background it stands on, the
//    colour and title from the edition's name), its users windows from their
//    skins, and the small pictures of edition 21's library (page window,
//    settings, message boxes) under the names every edition shares;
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
#include <QRadialGradient>

#include <cstdio>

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
#include "viewer/pagenavigation.h"
#include "wavewriter.h"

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

// What a button says and how big it is, from its tooltip and place.
struct ButtonLook {
    QSize size;
    QString caption;
    bool small = false;   // a header button
    bool danger = false;  // exit
};

ButtonLook lookOf(const ElementState& e, bool headerBar) {
    const QString tip = e.tooltip;
    ButtonLook b;
    if (tip == "Min") return {headerBar ? QSize(26, 22) : QSize(20, 20), "\u2013", true, false};
    if (tip == "Exit" && e.pos.y() == 0)
        return {headerBar ? QSize(26, 22) : QSize(20, 20), "\u00d7", true, true};
    if (tip == "Select User" || tip == "Calendar")
        return {headerBar ? QSize(78, 26) : QSize(90, 20), tip, true};
    b.caption = tip == QLatin1String(kMakerWebAddress) ? QString("Web Site") : tip;
    b.danger = tip == "Exit";
    const bool leftColumn = e.pos.x() < 300;
    if (headerBar)
        b.size = leftColumn ? QSize(260, 84) : QSize(140, 72);
    else
        b.size = QSize(220, 48);
    return b;
}

QImage face(const QImage& bg, QPoint at, const ButtonLook& look, QColor tone, Face f) {
    QImage img = bg.copy(QRect(at, look.size));
    if (img.size() != look.size) img = img.copy(QRect(QPoint(0, 0), look.size));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QColor base = look.danger ? kRed : tone;
    if (f == Face::Move) base = base.lighter(130);
    if (f == Face::Down) base = base.darker(130);
    if (f == Face::Disable) base = QColor(90, 96, 104);
    const QRectF r(1.5, 1.5, look.size.width() - 3, look.size.height() - 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(1, base.darker(118));
    p.setBrush(g);
    p.setPen(QPen(f == Face::Move ? kGoldLight : QColor(0, 0, 0, 150), f == Face::Move ? 2 : 1));
    p.drawRoundedRect(r, look.small ? 3 : 8, look.small ? 3 : 8);
    p.setFont(font(look.small ? (look.caption.size() > 2 ? 10 : 14) : (look.size.height() > 60 ? 20 : 15),
                   true, !look.small));
    p.setPen(f == Face::Disable ? QColor(170, 176, 184) : kCream);
    p.drawText(r.translated(0, f == Face::Down ? 1 : 0), Qt::AlignCenter, look.caption);
    return img;
}

// The launcher faces of one skin run (author mode shows more buttons).
void addLauncherFaces(QMap<QString, QImage>& pictures, const QImage& bg, const LayoutResult& r,
                      bool headerBar) {
    const BookTable* table = bookTableFor(edition(), startup().gEditionId);
    auto addFaces = [&](ElementState e) {
        if (e.up.isEmpty() || pictures.contains(e.up)) return;
        // A book button says its book's name from the book table.
        if (const BookEntry* book = table ? bookFor(*table, e.index) : nullptr; book && book->button)
            e.tooltip = QString::fromUtf8(book->button);
        const ButtonLook b = lookOf(e, headerBar);
        const QColor tone = e.pos.x() < 300 ? kTeal : kNavyLight;
        pictures[e.up] = face(bg, e.pos, b, tone, Face::Up);
        if (!e.move.isEmpty()) pictures[e.move] = face(bg, e.pos, b, tone, Face::Move);
        if (!e.down.isEmpty()) pictures[e.down] = face(bg, e.pos, b, tone, Face::Down);
        if (!e.disable.isEmpty()) pictures[e.disable] = face(bg, e.pos, b, tone, Face::Disable);
    };
    for (const ElementState& e : r.elements)
        if (e.visible) addFaces(e);
    if (r.hasSettingsSkin && !r.settings.up.isEmpty() && !pictures.contains(r.settings.up)) {
        const ButtonLook b{headerBar ? QSize(78, 26) : QSize(90, 20), "Settings", true};
        pictures[r.settings.up] = face(bg, r.settings.pos, b, kNavyLight, Face::Up);
        pictures[r.settings.move] = face(bg, r.settings.pos, b, kNavyLight, Face::Move);
        pictures[r.settings.down] = face(bg, r.settings.pos, b, kNavyLight, Face::Down);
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

// The pictures of a users window's skin, in the edition's colours.
void addUserWindow(QMap<QString, QImage>& pictures, const UserWindowSkin& skin, const EditionLook& look) {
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
        p.setFont(font(13, true));
        p.setPen(kCream);
        p.drawText(QRect(10, 4, bg.width() - 40, 26), Qt::AlignVCenter,
                   look.title + QStringLiteral(" \u00b7 Users"));
        p.setFont(font(12));
        p.setPen(kGoldLight);
        p.drawText(QRect(10, 40, 110, 26), Qt::AlignVCenter, "User");
        p.drawText(QRect(10, 82, 110, 28), Qt::AlignVCenter, "Password");
    }
    pictures[bgName] = bg;
    for (int i = 0; i < skin.buttonCount; ++i) {
        const ButtonFace& b = skin.buttons[i];
        const QString up = QString::fromLatin1(b.up);
        if (up.isEmpty() || pictures.contains(up)) continue;
        const QString caption = userCaption(up);
        const bool small = caption.size() == 1;
        // Wide enough for its caption, inside the window.
        const int wide = std::max(110, QFontMetrics(font(15, true, true)).horizontalAdvance(caption) + 16);
        const int width = std::min(wide, bg.width() - b.left - 2);
        ButtonLook look2{small ? QSize(24, 22) : QSize(width, 30), caption, small, small};
        const QPoint at(b.left, b.top);
        pictures[up] = face(bg, at, look2, kTeal, Face::Up);
        if (b.down) pictures[QString::fromLatin1(b.down)] = face(bg, at, look2, kTeal, Face::Down);
        if (b.move) pictures[QString::fromLatin1(b.move)] = face(bg, at, look2, kTeal, Face::Move);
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
    p.drawText(QRect(60, 170, 800, 200), Qt::AlignLeft | Qt::TextWordWrap,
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
    const QString letters = c.gUnitCode.left(c.gUnitLetterWidth);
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
void addFirstPages(SampleContext& ctx, const EditionLook& look, bool allUnits) {
    const BookTable* table = bookTableFor(edition(), int16_t(look.editionId));
    if (!table) return;
    bool first = true;
    for (const BookEntry& book : table->books) {
        if (!book.code || !*book.code) continue;
        writeBookState(*table, book);
        const QString code = QString::fromLatin1(book.code);
        const QString folder = cdFolderFor(ctx, code) + "123.tzh/" + code + "/";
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
        const QString unit = course().gUnitCode;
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
QStringList discLabels(int editionId) {
    const EditionRow* row = editionRow(int16_t(editionId), 0);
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
    const QString key = "SoftWare\\TamselLanguageProps\\" + QString::number(editionId) +
                        GetPackSuffix(int16_t(editionId)) + "\\";
    Registry& reg = appContext().registry();
    if (!reg.read(Hive::CurrentUser, key, "RunFromHard").isEmpty()) return true;  // edition 21's own
    if (EditionNeedsItsDisc(int16_t(editionId), false)) {
        for (const QString& label : discLabels(editionId)) {
            const QString entry = label + "=" + QDir(ctx.cd1Folder).absolutePath();
            if (!discs.contains(entry)) discs << entry;
        }
        return reg.write(Hive::CurrentUser, key, "RunFromHard", "False") &&
               reg.write(Hive::CurrentUser, key, "Compile", "True");
    }
    bool ok = reg.write(Hive::CurrentUser, key, "RunFromHard", "True");
    ok &= reg.write(Hive::CurrentUser, key, "HardPath1", ctx.cd1Folder);
    ok &= reg.write(Hive::CurrentUser, key, "HardPath2", ctx.cd1Folder);
    return ok;
}

// Before the archives are written: the properties and first pages of every build.
bool addEditionContent(SampleContext& ctx) {
    bool ok = true;
    QStringList discs;
    for (const EditionVariant& v : launcherVariants()) {
        if (!applyEditionVariant(v.editionId, v.pack)) continue;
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

bool addEditions(SampleContext& ctx) {
    // Edition 21's small pictures (page window, settings, message boxes,
    // icons) and its page backgrounds, shared by every stand-in library:
    // reduced to 256 colours once, so each library stays small.
    QMap<QString, QImage> shared;
    for (auto it = ctx.libraryPictures.cbegin(); it != ctx.libraryPictures.cend(); ++it) {
        const QSize s = it.value().size();
        if (s.width() * s.height() <= 120000 ||
            it.key().startsWith("MainForm_Background", Qt::CaseInsensitive))
            shared.insert(it.key(), it.value().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither));
    }
    QMap<QString, QMap<QString, QImage>> libraries;  // by library name
    QMap<QString, QImage> backgrounds;
    bool ok = true;
    for (const EditionVariant& v : launcherVariants()) {
        if (!applyEditionVariant(v.editionId, v.pack)) continue;
        const QString dll = edition().gResourceDll;
        const LauncherLayout* layout = launcherLayoutFor(edition(), int16_t(v.editionId));
        const bool headerBar = layout && layout->settingsButton != nullptr;
        EditionLook look{v.editionId,
                         headerBar ? QSize(1024, 768) : QSize(800, 600),
                         editionName(v.editionId),
                         QString::fromLatin1(v.what),
                         {}};
        look.accent = accentFor(look.title);
        if (v.editionId == 21) continue;  // its library is the other steps'
        startup().gEditionId = int16_t(v.editionId);

        // The edition's own pictures; the shared ones join them as the library is written.
        QMap<QString, QImage>& pictures = libraries[dll];
        if (layout) {
            const QString bgName = QString::fromLatin1(layout->background);
            if (!backgrounds.contains(dll)) backgrounds[dll] = background(look, headerBar);
            const QImage& bg = backgrounds[dll];
            pictures[bgName] = bg;
            const int pack = layout->packNumber ? layout->packNumber(edition()) : 0;
            for (bool design : {false, true})
                addLauncherFaces(
                    pictures, bg,
                    computeLayout(*layout, pack, design, true, [](const QString&) { return QSize(); }),
                    headerBar);
        }
        addUserWindow(pictures, classicUserSkin(), look);
        addUserWindow(pictures, newSkinUserSkin(v.editionId), look);
        addUserWindow(pictures, userAddSkin(v.editionId), look);
    }
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it) {
        // The edition's own first: of two names equal without regard to case the first is kept.
        QList<tools::LibraryBitmap> bitmaps;
        for (auto p = it.value().cbegin(); p != it.value().cend(); ++p)
            bitmaps.append({p.key(), p.value(), 24});
        for (auto p = shared.cbegin(); p != shared.cend(); ++p)
            if (!it.value().contains(p.key())) bitmaps.append({p.key(), p.value(), 8});
        const QString path = ctx.programFolder + "Res/dll/" + it.key();
        const QString dump = ctx.programFolder + "Res/dll/editions/" + it.key();
        QDir().mkpath(ctx.programFolder + "Res/dll/editions");
        QFile::remove(dump);
        if (!writeSampleFile(path, tools::writePictureLibrary(bitmaps)) || !QFile::link(path, dump)) {
            std::fprintf(stderr, "tamsel-sample: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    // The sample itself runs edition 21: leave its constants as the builder found them.
    resetGlobalState();
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(editioncontent, 790, "every edition's properties and first pages", addEditionContent);
TAMSEL_SAMPLE_STEP(editions, 910, "every edition's picture library", addEditions);

}  // namespace tamsel::sample
