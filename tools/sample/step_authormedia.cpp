// Sample steps for the author's media and link dialogs:
//  - 321: page J5U01L07 gets the one kind of object it lacked, a plain sound
//    link: an invisible hot area over the page's "Lesson 1" heading that plays
//    the lesson's first sound;
//  - 895 (before the libraries are written): the icon sets the dialogs offer
//    (sounds, links, movies, role plays, edition 22's contents icons), each
//    with its pressed ("Down") and hover ("Move") picture, drawn here;
//  - 810 (after the archives are packed): loose copies of book J5's sounds
//    and page pictures in the CD copy's J5 folder, which the author-mode
//    content tree links, so the dialogs' file lists have files to show.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include "samplearchives.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "editing/mediadialogmodels.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

constexpr int kIcon = 30;

// What an icon set shows: a glyph by the set's family.
QString glyphFor(const QString& name) {
    const QString n = name.toLower();
    if (n.startsWith("fehrest")) return n.mid(7);
    if (n.contains("movie") || n.contains("video")) return QStringLiteral("\u25B6");
    if (n.contains("testroleplay")) return QStringLiteral("?");
    if (n.contains("roleplay")) return QStringLiteral("\u263A");
    if (n.contains("tape")) return QStringLiteral("\u25CE");
    if (n.contains("book")) return QStringLiteral("\u25A4");
    if (n.contains("true")) return QStringLiteral("\u2713");
    if (n.contains("answer")) return QStringLiteral("A");
    if (n.contains("goback") || n.contains("backto")) return QStringLiteral("\u2190");
    if (n.contains("gototeacher")) return QStringLiteral("\u2192");
    if (n.contains("info")) return QStringLiteral("i");
    if (n.contains("writing")) return QStringLiteral("\u270E");
    if (n.contains("grammar")) return QStringLiteral("G");
    return QStringLiteral("\u266A");
}

QColor colourFor(const QString& name, int index) {
    const QString n = name.toLower();
    if (n.contains("green")) return QColor(60, 140, 80);
    if (n.contains("red")) return kRed;
    if (n.contains("blue")) return kNavyLight;
    const QColor cycle[] = {kTeal, kNavyLight, kGold.darker(125), kTealDark, QColor(110, 80, 150), kRed};
    return cycle[index % 6];
}

// A bevelled rounded square; state 0 up, 1 pressed, 2 hover.
QImage face(const QColor& colour, const QString& glyph, int state) {
    QImage img(kIcon, kIcon, QImage::Format_RGB32);
    img.fill(kCream);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r =
        QRectF(1.5, 1.5, kIcon - 3, kIcon - 3).translated(state == 1 ? 1 : 0, state == 1 ? 1 : 0);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const QColor base = state == 2 ? colour.lighter(125) : state == 1 ? colour.darker(125) : colour;
    g.setColorAt(0, base.lighter(120));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(state == 2 ? kGold : base.darker(150), state == 2 ? 2 : 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(Qt::white);
    QFont f = sampleFont(glyph.size() > 1 ? 10 : 14, true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, glyph);
    return img;
}

bool addIconSets(SampleContext& ctx) {
    QStringList names = soundIconSets() + linkIconSets(22) + movieIconSets() + rolePlayIconSets();
    names.removeDuplicates();
    names.removeAll(QString());
    for (int i = 0; i < names.size(); ++i) {
        const QString& n = names[i];
        if (ctx.libraryPictures.contains(n)) continue;  // another step drew this set
        const QColor c = colourFor(n, i);
        const QString glyph = glyphFor(n);
        ctx.libraryPictures.insert(n, face(c, glyph, 0));
        ctx.libraryPictures.insert(n + "Down", face(c, glyph, 1));
        ctx.libraryPictures.insert(n + "Move", face(c, glyph, 2));
    }
    return true;
}

bool addSoundLink(SampleContext& ctx) {
    auto& members = ctx.archives[objectArchiveKey(ctx)].members;
    if (!members.contains("J5U01L07.Con")) return true;  // the showcase page is not built
    QVector<PageObject> con = parsePageObjects(members.value("J5U01L07.Con"));
    for (const PageObject& o : con)
        if (o.Type == OTSoundHyperlink && !o.isScriptLine()) return true;
    PageObject link;
    link.FileType = PFCon;
    link.Type = OTSoundHyperlink;
    link.Associate = -1;
    link.Left = 800, link.Top = 14, link.Right = 890, link.bottom = 42;  // over "Lesson 1"
    link.Text = "J5U01A01.wav";
    con.append(link);
    members.insert("J5U01L07.Con", serializePageObjects(con));
    return true;
}

bool addLooseFiles(SampleContext& ctx) {
    const QDir sources(ctx.outFolder + "/sources/cd1/123.tzh/J5");
    const QString target = ctx.cd1Folder + "123.tzh/J5/";
    if (!sources.exists()) return true;
    bool ok = true;
    for (const QFileInfo& f : sources.entryInfoList({"*.wav", "*.jpg"}, QDir::Files)) {
        const QString to = target + f.fileName();
        if (QFileInfo::exists(to)) continue;
        ok &= QFile::copy(f.absoluteFilePath(), to);
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(authorMediaLink, 321, "a sound link on J5U01L07", addSoundLink)
TAMSEL_SAMPLE_STEP(authorMediaLoose, 810, "loose sounds and pages of book J5 for the author's file lists",
                   addLooseFiles)
TAMSEL_SAMPLE_STEP(authorMediaIcons, 895, "the icon sets of the author's media and link dialogs", addIconSets)

}  // namespace tamsel::sample
