// Sample step 940: a loose, unpacked copy of books J5, J6 and J8 for the author
// (author mode lists and reads page pictures, sounds and object files as plain
// files, so a book without them opens on no page):
//  - program/123.tzh/<book>/: every page picture and sound of the book, its
//    start picture among them, beside links to the CD copy's archive files, so
//    the folder serves both modes;
//  - program/Res/UNI/: the pages' ".Con" and ".Can" files; the dialogue page
//    J5U01L04 also carries a select box around its script lines, for the
//    properties window.
// It runs before the content step links the rest of the CD folders in.
// Step 340 draws the icons a new object of the palette takes when the type
// has no default yet ("Sound", "Movie", "Message", "Answer1" with their
// "Down" and "Move" faces) into the picture library.
#include <QDir>
#include <QPainter>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "samplearchives.h"
#include "samplestep.h"
#include "sampleunits.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

QString extensionOf(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8")) return QStringLiteral(".jpg");
    if (bytes.startsWith("RIFF")) return QStringLiteral(".wav");
    if (bytes.startsWith("\x89PNG")) return QStringLiteral(".png");
    return QStringLiteral(".htm");
}

// A select box (drawn with the thinnest pen) around the page's script lines.
QByteArray withSelectBox(const QByteArray& records) {
    QVector<PageObject> objects = parsePageObjects(records);
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const PageObject& o : objects) {
        if (!o.isScriptLine()) continue;
        l = std::min(l, o.Left), t = std::min(t, o.Top), r = std::max(r, o.Right), b = std::max(b, o.bottom);
    }
    if (l == INT_MAX) return records;
    PageObject box;
    box.FileType = PFCon;
    box.Type = OTSelectMode;
    box.Left = l - 8, box.Top = t - 8, box.Right = r + 8, box.bottom = b + 8;
    box.Font.FontSize = 8;
    box.Color = 0xFF0000;  // blue
    objects.append(box);
    return serializePageObjects(objects);
}

// One book's loose copy; files another step already placed there (the
// message page's own, links into the CD copy) are kept, never written through.
bool writeAuthorBook(SampleContext& ctx, const QString& book) {
    bool ok = true;
    const QString folder = ctx.programFolder + "123.tzh/" + book + "/";
    const QFileInfo existing(folder.chopped(1));
    if (existing.isSymLink()) QFile::remove(existing.filePath());
    QDir().mkpath(folder);
    // The archive files of the CD copy stay reachable beside the loose pages.
    const QDir cd(cdFolderFor(ctx, book) + "123.tzh/" + book);
    for (const QFileInfo& f : cd.entryInfoList(QDir::Files)) {
        const QString target = folder + f.fileName();
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        ok &= QFile::link(f.absoluteFilePath(), target);
    }
    // Absent in any spelling: the copy must go onto a medium that tells no
    // case apart (a subtitle file another step wrote as "J5U01.TiT" is not
    // written again as the archive's "J5U01.tit").
    auto absent = [](const QString& path) {
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return false;
        const QFileInfo info(path);
        const QStringList same = info.dir().entryList({info.fileName()}, QDir::Files | QDir::System);
        return same.isEmpty();
    };
    const auto& media = ctx.archives[mediaArchiveKey(ctx, book)].members;
    for (auto it = media.begin(); it != media.end(); ++it) {
        const QString file = folder + it.key() + extensionOf(it.value());
        if (it.key().startsWith(book, Qt::CaseInsensitive) && absent(file))
            ok &= writeSampleFile(file, it.value());
    }
    const auto& objects = ctx.archives[objectArchiveKey(ctx)].members;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const QString file = ctx.programFolder + "Res/UNI/" + it.key();
        if (!it.key().startsWith(book, Qt::CaseInsensitive) || !absent(file)) continue;
        const bool dialogue = it.key().compare(QLatin1String("J5U01L04.Con"), Qt::CaseInsensitive) == 0;
        ok &= writeSampleFile(file, dialogue ? withSelectBox(it.value()) : it.value());
    }
    if (!ok)
        std::fprintf(stderr, "tamsel-sample: the author's copy of book %s is incomplete\n", qPrintable(book));
    return ok;
}

bool writeAuthorPages(SampleContext& ctx) {
    bool ok = true;
    for (const SampleBook& book : sampleBooks()) ok &= writeAuthorBook(ctx, QString::fromLatin1(book.code));
    return ok;
}

// A 28-pixel bevelled square with a glyph; state 0 up, 1 pressed, 2 hover.
QImage paletteIcon(const QColor& colour, const QString& glyph, int state) {
    constexpr int kSize = 28;
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(QColor(0xFA, 0xF8, 0xF2));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = state == 2 ? colour.lighter(125) : state == 1 ? colour.darker(125) : colour;
    QLinearGradient g(0, 0, 0, kSize);
    g.setColorAt(0, face.lighter(120));
    g.setColorAt(1, face.darker(120));
    p.setPen(QPen(face.darker(170), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 5, 5);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(glyph.size() > 1 ? 11 : 16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(img.rect().translated(state == 1 ? 1 : 0, state == 1 ? 1 : 0), Qt::AlignCenter, glyph);
    return img;
}

bool drawPaletteIcons(SampleContext& ctx) {
    const struct {
        const char *up, *down, *move;
        QColor colour;
        const char16_t* glyph;
    } icons[] = {
        {"Sound", "SoundDown", "soundMove", QColor(0x1F, 0x7A, 0x8C), u"\u266A"},
        {"Movie", "MovieDown", "MovieMove", QColor(0x6A, 0x3D, 0x9A), u"\u25B6"},
        {"Message", "MessageDown", "MessageMove", QColor(0xC0, 0x7A, 0x12), u"\u2709"},
        {"Answer1", "Answer1Down", "Answer1Move", QColor(0x2E, 0x8B, 0x57), u"A1"},
    };
    for (const auto& icon : icons) {
        const QString glyph = QString::fromUtf16(icon.glyph);
        const char* names[] = {icon.up, icon.down, icon.move};
        for (int state = 0; state < 3; ++state)
            if (!ctx.libraryPictures.contains(names[state]))
                ctx.libraryPictures.insert(names[state], paletteIcon(icon.colour, glyph, state));
    }
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(paletteicons, 340, "the author's palette icons", drawPaletteIcons);
TAMSEL_SAMPLE_STEP(authorpages, 940, "the author's loose copy of books J5, J6 and J8", writeAuthorPages);

}  // namespace tamsel::sample
