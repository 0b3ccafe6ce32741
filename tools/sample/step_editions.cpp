// Sample course: a stand-in picture library for every edition and pack the
// program selector can start, taken from the program's own tables
// (launcherVariants(), the edition rows, the skin and book tables), never
// from a list kept here (program/Res/dll/ and, for the layout dumps,
// program/Res/dll/editions/): its launcher drawn from its skin table (every
// name and place the launcher asks for, each face sized from its place and
// its neighbours and captioned with what the button does, over the piece of
// background it stands on, the colour and title from the edition's name),
// its users windows from their skins, its about box, and every picture of
// edition 21's library (page window, Help, About, products, splash,
// settings, message boxes) under the names every edition shares.
// Edition 21's own library is the other steps'; the editions' pages are
// step_editioncontent.cpp's. A stand-in launcher as the program lays it out:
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
#include "editionlook.h"
#include "launcherfaces.h"
#include "productpictures.h"
#include "ravelinskin.h"
#include "viewer/pagenavigation.h"
#include "viewer/pageskin.h"
#include "wavewriter.h"
#include "core/editiontraits.h"

namespace tamsel::sample {

namespace {

enum class Face { Up, Move, Down, Disable };

QFont font(int px, bool bold = false, bool serif = false) {
    return editionFont(px, bold, serif);
}

// Where the classic skin's title goes: the band nearest the top (from 60
// down, then up) with a stretch of at least 360 pixels that no face covers,
// the title and its subtitle taking that stretch.
QRect titlePlace(QSize window, const QVector<QRect>& faces) {
    constexpr int kHeight = 80, kBand = 112, kWanted = 360, kMargin = 16;
    auto widestFree = [&](int top) {
        const QRect band(0, top, window.width(), kBand);
        QVector<QPair<int, int>> covered;
        for (const QRect& f : faces)
            if (f.intersects(band)) covered.append({f.left() - 8, f.right() + 8});
        std::sort(covered.begin(), covered.end());
        QRect best;
        int x = kMargin;
        auto consider = [&](int end) {
            if (end - x > best.width()) best = QRect(x, top, end - x, kHeight);
        };
        for (const auto& [from, to] : covered) {
            consider(std::min(from, window.width() - kMargin));
            x = std::max(x, to + 1);
        }
        consider(window.width() - kMargin);
        return best;
    };
    QRect widest;
    for (int step = 0; step < 2 * window.height() / 10; ++step) {
        const int top = 60 + (step % 2 ? -1 : 1) * (step + 1) / 2 * 10;
        if (top < 24 || top + kBand > window.height() - 24) continue;
        const QRect r = widestFree(top);
        if (r.width() >= kWanted) return r;
        if (r.width() > widest.width()) widest = r;
    }
    return widest.isValid() ? widest : QRect(0, 60, window.width(), kHeight);
}

QImage background(const EditionLook& look, bool headerBar, const QVector<QRect>& faces = {}) {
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
    // The launcher's own art names the series ("Fenwhistle"), as edition 21's does.
    const QString series = seriesOf(look.title);
    p.drawText(QRect(img.width() - 560, 0, 420, barHeight), Qt::AlignVCenter | Qt::AlignRight,
               QString("%1  -  Edition %2").arg(series).arg(look.editionId));
    // Title: above the columns in the classic skin, between them under the
    // header row in the 1024-wide one.
    const QRect title = headerBar ? QRect(340, 300, 523, 80) : titlePlace(img.size(), faces);
    int titlePx = headerBar ? 56 : 52;  // smaller for a long name, so it fits its place
    while (titlePx > 20 &&
           QFontMetrics(font(titlePx, true, true)).horizontalAdvance(series) > title.width() - 16)
        titlePx -= 2;
    p.setFont(font(titlePx, true, true));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(title.translated(2, 2), Qt::AlignHCenter | Qt::AlignVCenter, series);
    p.setPen(kCream);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter, series);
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
               QString("\u00a9 %1 Language Press").arg(series));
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
FacePlanInput faceInput(const LauncherLayout& layout, const QVector<int>& packs, QSize window, bool headerBar) {
    FacePlanInput in;
    in.layout = &layout;
    in.books = bookTableFor(edition(), startup().gEditionId);
    in.packs = packs;
    in.window = window;
    in.headerBar = headerBar;
    in.bodySize = bodySizeAt;
    return in;
}

void addLauncherFaces(QMap<QString, QImage>& pictures, const QImage& bg, const LauncherLayout& layout,
                      const QVector<int>& packs, bool headerBar) {
    const QMap<QString, PlannedFace> plan = planLauncherFaces(faceInput(layout, packs, bg.size(), headerBar));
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
    const PageSkin skin = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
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
    const PageSkin skin = buildPageSkin(choosePageSkin(), pageSkinWide(choosePageSkin()));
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

// A row the skin lays out right of its first element (the unit navigator:
// previous, units, next) that runs, with edition 21's faces, past the skin's
// right edge (the 800-wide layout places it at 680) or into the next button
// on its line (Show Answer 110 pixels on in editions 7 and 16): the row's
// widest face gets narrower faces of its own in this library, so the row
// ends inside and clear of it.
void fitPageRowsInWindow(QMap<QString, QImage>& pictures, const QMap<QString, QImage>& shared) {
    const PageSkinKind kind = choosePageSkin();
    const bool wide = pageSkinWide(kind);
    const PageSkin skin = buildPageSkin(kind, wide);
    const int skinWidth = wide ? 1024 : 800;
    auto pictureOf = [&](const QString& name) {
        return pictures.contains(name) ? pictures.value(name) : shared.value(name);
    };
    auto faced = [&](const PageSkinElement& e) {
        return !e.up.isEmpty() && !e.fromHelpLibrary && !pictureOf(e.up).isNull();
    };
    auto fitRow = [&](const QVector<const PageSkinElement*>& row, int left) {
        if (row.size() < 2) return;
        int right = left, height = 0;
        const PageSkinElement* widest = nullptr;
        for (const PageSkinElement* e : row) {
            const QSize size = pictureOf(e->up).size();
            right += size.width() + e->gap;
            height = std::max(height, size.height());
            if (!widest || size.width() > pictureOf(widest->up).width()) widest = e;
        }
        // The row's end: the skin's edge, or the first button placed on its line after its start.
        const int top = row.first()->place.y();
        int end = skinWidth - 4;
        for (const PageSkinElement& e : skin.elements) {
            if (row.contains(&e) || e.place.x() <= left || e.place.y() < 0 || !faced(e)) continue;
            const QRect r(e.place, pictureOf(e.up).size());
            if (r.top() < top + height && r.bottom() >= top) end = std::min(end, r.left() - 2);
        }
        const int over = right - end;
        if (over <= 0 || !widest) return;
        const int width = pictureOf(widest->up).width() - over;
        if (width < 16) return;
        for (const QString* name : {&widest->up, &widest->down, &widest->move, &widest->disable}) {
            const QImage face = pictureOf(*name);
            if (name->isEmpty() || face.isNull() || face.width() <= width) continue;
            pictures[*name] = face.scaled(width, face.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    };
    QVector<const PageSkinElement*> row;
    int left = 0;
    for (const PageSkinElement& e : skin.elements) {
        if (e.placeRightOfPrevious && !e.stepByOwnWidth && faced(e) && !row.isEmpty()) {
            row << &e;
            continue;
        }
        fitRow(row, left);
        row.clear();
        if (faced(e) && e.visible && e.place.x() >= 0) {
            row << &e;
            left = e.place.x();
        }
    }
    fitRow(row, left);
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
    // The pictures with the edition's product name, encoded as compactly as the shared ones.
    QMap<QString, QMap<QString, QImage>> productPictures;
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
    // Libraries that a build with another page skin shares keep edition 21's page pictures.
    QSet<QString> otherSkinLibraries;
    for (const EditionVariant& v : launcherVariants())
        if (v.editionId != 21 && applyEditionVariant(v.editionId, v.pack) && choosePageSkin() != PageSkinKind::Ravelin)
            otherSkinLibraries << edition().gResourceDll.toLower();
    bool ok = true;
    for (const EditionVariant& v : launcherVariants()) {
        if (v.editionId == 21 || !applyEditionVariant(v.editionId, v.pack)) continue;
        const QString dll = edition().gResourceDll;
        const LauncherLayout* layout = launcherLayoutFor(edition(), int16_t(v.editionId));
        const bool headerBar = layout && layout->settingsButton != nullptr;
        // The product's name on every window; the colour from the selector's
        // name, which tells apart the editions of one series.
        EditionLook look{v.editionId,
                         headerBar ? QSize(1024, 768) : QSize(800, 600),
                         productName(v.editionId),
                         QStringLiteral("English Language Course"),
                         accentFor(editionName(v.editionId))};
        startup().gEditionId = int16_t(v.editionId);

        // The edition's own pictures; the shared ones join them as the library is written.
        QMap<QString, QImage>& pictures = libraries[dll];
        if (layout) {
            const QString bgName = QString::fromLatin1(layout->background);
            if (!backgrounds.contains(dll)) {
                // The title keeps clear of the faces of every run of this skin.
                QVector<QRect> faces;
                for (const SkinRun& s : skins)
                    if (s.editionId == v.editionId && s.pack == v.pack && s.layout == layout)
                        for (const PlannedFace& f : planLauncherFaces(faceInput(*layout, s.packs, look.window, headerBar)))
                            if (!f.header) faces << QRect(f.pos, f.size);
                backgrounds[dll] = background(look, headerBar, faces);
            }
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
        if (choosePageSkin() == PageSkinKind::Ravelin && !otherSkinLibraries.contains(dll.toLower()))
            addRavelinSkinPictures(pictures, v.editionId, look.title, look.accent);
        addPageSkinPictures(pictures, ctx.libraryPictures);
        fitPageHeaderButtons(pictures, ctx.libraryPictures);
        fitPageRowsInWindow(pictures, ctx.libraryPictures);
        if (layout && layout->logo.animated) addLogoFrames(pictures, look);
        // The pictures with the product's name, where the skin drew none of its own.
        QMap<QString, QImage>& named = productPictures[dll];
        if (named.isEmpty()) {
            const QMap<QString, QImage> drawn = productNamePictures(v.editionId);
            for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
                if (!pictures.contains(it.key())) named.insert(it.key(), it.value());
        }
    }
    // Edition 21's pictures are encoded once for every library, each in
    // its own 256 colours (compactpicture.h), on every core.
    // Each library's product pictures are encoded on the same cores.
    struct Job {
        QString library;  // empty: a shared picture
        QString name;
        const QImage* image;
    };
    QVector<Job> jobs;
    for (auto it = ctx.libraryPictures.cbegin(); it != ctx.libraryPictures.cend(); ++it)
        jobs.append({QString(), it.key(), &it.value()});
    const int sharedCount = int(jobs.size());
    for (auto lib = productPictures.cbegin(); lib != productPictures.cend(); ++lib)
        for (auto it = lib.value().cbegin(); it != lib.value().cend(); ++it)
            jobs.append({lib.key(), it.key(), &it.value()});
    QVector<tools::EncodedBitmap> encoded(jobs.size());
    {
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < std::max(1, QThread::idealThreadCount()); ++t)
            workers.emplace_back([&] {
                for (int i = next++; i < jobs.size(); i = next++)
                    encoded[i] = {jobs[i].name, compactDib(*jobs[i].image)};
            });
        for (std::thread& t : workers) t.join();
    }
    const QList<tools::EncodedBitmap> shared(encoded.begin(), encoded.begin() + sharedCount);
    for (auto it = libraries.cbegin(); it != libraries.cend(); ++it) {
        // The edition's own first: of two names equal without regard to case the first is kept.
        QList<tools::LibraryBitmap> bitmaps;
        for (auto p = it.value().cbegin(); p != it.value().cend(); ++p)
            bitmaps.append({p.key(), p.value(), 24});
        // Its product pictures before the shared ones: of two equal names the first is kept.
        QList<tools::EncodedBitmap> ownEncoded;
        for (int i = sharedCount; i < jobs.size(); ++i)
            if (jobs[i].library == it.key()) ownEncoded.append(encoded[i]);
        const QString path = ctx.programFolder + "Res/dll/" + it.key();
        const QString dump = ctx.programFolder + "Res/dll/editions/" + it.key();
        QDir().mkpath(ctx.programFolder + "Res/dll/editions");
        QFile::remove(dump);
        if (!writeSampleFile(path, tools::writePictureLibrary(bitmaps, ownEncoded + shared)) || !QFile::link(path, dump)) {
            std::fprintf(stderr, "tamsel-sample: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    // The sample itself runs edition 21: leave its constants as the builder found them.
    resetGlobalState();
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(editions, 910, "every edition's picture library", addEditions);

}  // namespace tamsel::sample
