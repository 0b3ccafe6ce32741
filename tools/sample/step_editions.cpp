// Sample course: the picture libraries of three more editions, so their
// launchers can be seen: edition 20 ("Osterling", the classic 800 x 600
// generation), edition 22 ("Bellhollow", the 1024-wide header-bar
// generation) and edition 24 ("Glimmerford", which the developer program
// selector starts in author mode). The buttons are drawn from the editions' own skin tables, so
// every name, place and size the launcher asks for is in the library; each
// face is painted over the piece of background it stands on. Written to
// program\Res\dll\editions\<library of the edition> and program\Res\dll\:
//   tamsel-dev launcher-layout --edition 22 --library OUT/program/Res/dll/editions/Bellhollow1.dll --png
//   x.png
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

#include "core/editiontable.h"
#include "core/globals.h"
#include "launcher/editionvariants.h"
#include "launcher/launcherlayout.h"
#include "pewriter.h"
#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {

namespace {

enum class Face { Up, Move, Down, Disable };

struct EditionLook {
    int editionId;
    QSize window;
    const char* title;
    const char* subtitle;
    QColor accent;
};

const EditionLook kLooks[] = {
    {20, {800, 600}, "Osterling", "Three books of spoken English", QColor(196, 120, 60)},
    {22, {1024, 768}, "Bellhollow", "Persian-English course \u00b7 four levels", QColor(60, 150, 120)},
    {24, {1024, 768}, "Glimmerford", "Speaking and listening \u00b7 author edition", QColor(150, 90, 170)},
};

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
    p.setFont(font(headerBar ? 56 : 52, true, true));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(title.translated(2, 2), Qt::AlignHCenter | Qt::AlignVCenter, look.title);
    p.setPen(kCream);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter, look.title);
    p.setFont(font(18, false, true));
    p.setPen(kGoldLight);
    p.drawText(QRect(title.left(), title.bottom() + 4, title.width(), 28), Qt::AlignHCenter,
               QString::fromUtf8(look.subtitle));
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

bool drawEdition(SampleContext& ctx, const EditionLook& look) {
    applyEditionVariant(look.editionId, 0);
    const LauncherLayout* layout = launcherLayoutFor(edition(), int16_t(look.editionId));
    const EditionRow* row = editionRow(look.editionId);
    if (!layout || !row) return false;
    const bool headerBar = layout->settingsButton != nullptr;
    QMap<QString, QImage> pictures;
    const QImage bg = background(look, headerBar);
    pictures[QString::fromLatin1(layout->background)] = bg;

    // Sizes depend on the look only, so every place is known before drawing.
    const LayoutResult r = computeLayout(*layout, 0, false, true, [&](const QString&) { return QSize(); });
    auto addFaces = [&](const ElementState& e) {
        if (e.up.isEmpty()) return;
        const ButtonLook b = lookOf(e, headerBar);
        const QColor tone = e.pos.x() < 300 ? kTeal : kNavyLight;
        pictures[e.up] = face(bg, e.pos, b, tone, Face::Up);
        if (!e.move.isEmpty()) pictures[e.move] = face(bg, e.pos, b, tone, Face::Move);
        if (!e.down.isEmpty()) pictures[e.down] = face(bg, e.pos, b, tone, Face::Down);
        if (!e.disable.isEmpty()) pictures[e.disable] = face(bg, e.pos, b, tone, Face::Disable);
    };
    for (const ElementState& e : r.elements)
        if (e.visible) addFaces(e);
    if (r.hasSettingsSkin) {
        ElementState s = r.settings;
        s.tooltip = "Select User";  // the header-row size
        const ButtonLook b{headerBar ? QSize(78, 26) : QSize(90, 20), "Settings", true};
        pictures[s.up] = face(bg, s.pos, b, kNavyLight, Face::Up);
        pictures[s.move] = face(bg, s.pos, b, kNavyLight, Face::Move);
        pictures[s.down] = face(bg, s.pos, b, kNavyLight, Face::Down);
    }
    // In editions/ for the layout dumps, and where the program looks for the
    // edition's library, so the developer program selector starts it skinned.
    for (const QString& folder : {QStringLiteral("Res/dll/editions/"), QStringLiteral("Res/dll/")}) {
        const QString path = ctx.programFolder + folder + QString::fromLatin1(row->resourceDll);
        if (!tools::writePictureLibraryFile(path, pictures)) {
            std::fprintf(stderr, "tamsel-sample: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool addEditionLibraries(SampleContext& ctx) {
    bool ok = true;
    for (const EditionLook& look : kLooks) ok = drawEdition(ctx, look) && ok;
    // The sample itself runs edition 21: leave its constants as the builder found them.
    resetGlobalState();
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(editions, 910, "picture libraries of editions 20, 22 and 24", addEditionLibraries);

}  // namespace tamsel::sample
