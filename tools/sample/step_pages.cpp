// Sample course: the page window of edition 21 (its skin pictures in the
// standard and wide layouts, the help switch pictures of "Help.dll", the title
// frames) and book J5's pages: unit 01 with several parts (a tall and a wide
// page among them; the start pages are step 150's, the small word-focus page
// J5U01L03 step 306's, units 03 to 14 step 305's), units 02 and 15; books
// J6 (units 01, 02, 15) and J8 (units 01, 02, 06) alike; their content and
// answer-key object files; "param1.def" in the default user's folder.
// Button faces are painted over the piece of background they stand on.
#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "samplearchives.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "sampleobjects.h"
#include "unitonepages.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {

namespace {

QFont font(int px, bool bold = false, bool serif = false) {
    return sampleFont(px, bold, serif);
}

// The window background of one layout, with the page canvas's frame cut out.
QImage background(QSize size, QRect canvas, bool wide) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillNavyGradient(p, img.rect());
    // title bar
    QLinearGradient bar(0, 0, 0, 24);
    bar.setColorAt(0, kTealLight);
    bar.setColorAt(1, kTeal);
    p.fillRect(0, 0, size.width(), 24, bar);
    p.setPen(Qt::white);
    p.setFont(font(13, true));
    // the page window writes the open book's name here (180, 0)
    // the page's frame and shadow
    p.fillRect(canvas.adjusted(3, 3, 5, 5), QColor(0, 0, 0, 90));
    p.setPen(QPen(kGold, 2));
    p.drawRect(canvas.adjusted(-2, -2, 1, 1));
    p.fillRect(canvas, kPaper);
    // bottom panel
    const int panelTop = wide ? 690 : 534;
    QLinearGradient panel(0, panelTop, 0, size.height());
    panel.setColorAt(0, QColor(30, 70, 108));
    panel.setColorAt(1, kNavyDark);
    p.setPen(Qt::NoPen);
    p.setBrush(panel);
    p.drawRoundedRect(QRect(20, panelTop, size.width() - 40, size.height() - panelTop - 6), 10, 10);
    return img;
}

void drawBevel(QPainter& p, QRect r, const QColor& face, bool down, bool hover) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor top = hover ? face.lighter(135) : face.lighter(115);
    QColor bottom = face.darker(down ? 140 : 115);
    if (down) std::swap(top, bottom);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(face.darker(170), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

// A face over its background piece: a bevelled button with a glyph drawn by fn.
QImage face(const QImage& bg, QRect place, const QColor& colour, int state,
            const std::function<void(QPainter&, QRect)>& glyph) {
    QImage img = bg.copy(place);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = img.rect().adjusted(1, 1, -1, -1);
    drawBevel(p, r, colour, state == 1, state == 2);
    p.translate(state == 1 ? 1 : 0, state == 1 ? 1 : 0);
    glyph(p, r);
    return img;
}

std::function<void(QPainter&, QRect)> label(const QString& text, int px = 11) {
    return [text, px](QPainter& p, QRect r) {
        p.setPen(Qt::white);
        p.setFont(font(px, true));
        p.drawText(r, Qt::AlignCenter, text);
    };
}

std::function<void(QPainter&, QRect)> shape(const QPainterPath& path) {
    return [path](QPainter& p, QRect r) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.translate(r.center() - path.boundingRect().center());
        p.drawPath(path);
    };
}

QPainterPath triangle(bool right, int s = 10) {
    QPainterPath path;
    if (right) {
        path.moveTo(0, 0), path.lineTo(s, s / 2.0), path.lineTo(0, s);
    } else {
        path.moveTo(s, 0), path.lineTo(0, s / 2.0), path.lineTo(s, s);
    }
    path.closeSubpath();
    return path;
}

QPainterPath triangleV(bool down, int s = 8) {
    QPainterPath path;
    if (down) {
        path.moveTo(0, 0), path.lineTo(s, 0), path.lineTo(s / 2.0, s);
    } else {
        path.moveTo(0, s), path.lineTo(s, s), path.lineTo(s / 2.0, 0);
    }
    path.closeSubpath();
    return path;
}

void addButton(SampleContext& ctx, const QImage& bg, const QString& up, const QString& down,
               const QString& move, QRect place, const QColor& colour,
               const std::function<void(QPainter&, QRect)>& glyph) {
    ctx.libraryPictures.insert(up, face(bg, place, colour, 0, glyph));
    if (!down.isEmpty()) ctx.libraryPictures.insert(down, face(bg, place, colour, 1, glyph));
    if (!move.isEmpty()) ctx.libraryPictures.insert(move, face(bg, place, colour, 2, glyph));
}

// Scroll bar pictures: a sunken track, two arrow buttons and a thumb.
void addScrollBar(SampleContext& ctx, const QString& track, QSize trackSize, const QString& thumb,
                  QSize thumbSize, const QStringList& buttons, bool vertical, const QString& suffix = {}) {
    QImage t(trackSize, QImage::Format_RGB32);
    t.fill(QColor(214, 222, 230));
    {
        QPainter p(&t);
        p.setPen(QColor(160, 172, 186));
        p.drawRect(t.rect().adjusted(0, 0, -1, -1));
    }
    ctx.libraryPictures.insert(track, t);
    QImage th(thumbSize, QImage::Format_RGB32);
    th.fill(QColor(214, 222, 230));
    {
        QPainter p(&th);
        p.setRenderHint(QPainter::Antialiasing);
        drawBevel(p, th.rect().adjusted(1, 1, -1, -1), kTeal, false, false);
    }
    ctx.libraryPictures.insert(thumb, th);
    const QSize b = vertical ? QSize(trackSize.width(), trackSize.width())
                             : QSize(trackSize.height(), trackSize.height());
    QImage blank(b, QImage::Format_RGB32);
    blank.fill(kNavy);
    for (int i = 0; i < buttons.size(); ++i) {
        const bool next = i >= 2;
        const bool down = i % 2 == 1;
        QPainterPath arrow = vertical ? triangleV(next, 7) : triangle(next, 7);
        ctx.libraryPictures.insert(buttons[i] + suffix,
                                   face(blank, blank.rect(), kTeal, down ? 1 : 0, shape(arrow)));
    }
}

void addSkin(SampleContext& ctx, bool wide) {
    const QSize size = wide ? QSize(1024, 768) : QSize(800, 600);
    const QRect canvas = wide ? QRect(37, 104, 908, 562) : QRect(22, 104, 699, 412);
    const QImage bg = background(size, canvas, wide);
    ctx.libraryPictures.insert(wide ? "Mainform_BackGroundBig" : "Mainform_BackGround", bg);
    if (!wide) return;  // the faces below are drawn for the wide layout's places

    const QColor red(170, 50, 56);
    addButton(ctx, bg, "MainForm_Header_exit_up", "MainForm_Header_exit_Down", "MainForm_Header_exit_Move",
              QRect(997, 0, 27, 24), red, label("x", 14));
    addButton(ctx, bg, "MainForm_Header_min_up", "MainForm_Header_min_Down", "MainForm_Header_min_Move",
              QRect(976, 0, 21, 24), kTeal, label("_", 12));
    addButton(ctx, bg, "MainForm_Header_Dictionary_Up", "MainForm_Header_Dictionary_Down",
              "MainForm_Header_Dictionary_Move", QRect(870, 0, 100, 24), kTeal, label("Dictionary"));
    addButton(ctx, bg, "Mainform_GroupButton_Group_up", "Mainform_GroupButton_Group_Down",
              "Mainform_GroupButton_Group_Move", QRect(37, 44, 96, 26), kNavy.lighter(150),
              [](QPainter&, QRect) {});
    addButton(ctx, bg, "Mainform_pagenumber_Up", "Mainform_pagenumber_Down", {}, QRect(37, 76, 26, 22),
              QColor(70, 100, 130), [](QPainter&, QRect) {});
    // pressed faces of tabs and page buttons stand out in a deep gold, under
    // which the program's white caption still reads well
    ctx.libraryPictures["Mainform_GroupButton_Group_Down"] =
        face(bg, QRect(37, 44, 96, 26), kGold.darker(160), 0, [](QPainter&, QRect) {});
    ctx.libraryPictures["Mainform_pagenumber_Down"] =
        face(bg, QRect(37, 76, 26, 22), kGold.darker(160), 0, [](QPainter&, QRect) {});
    addButton(ctx, bg, "MainForm_OtherButton_showanswer_Up", "MainForm_OtherButton_showanswer_down",
              "MainForm_OtherButton_showanswer_Move", QRect(700, 57, 96, 30), QColor(60, 130, 80),
              label("Show Answer"));
    addButton(ctx, bg, "Mainform_OtherButton_Units_Prev_Up", "Mainform_OtherButton_Units_Prev_Down", {},
              QRect(531, 65, 30, 30), kTeal, shape(triangle(false)));
    addButton(ctx, bg, "Mainform_OtherButton_Units_up", "Mainform_OtherButton_Units_Down",
              "Mainform_OtherButton_Units_Move", QRect(561, 65, 70, 30), kTeal, label("Units"));
    addButton(ctx, bg, "Mainform_OtherButton_Units_Next_up", "Mainform_OtherButton_Units_Next_Down", {},
              QRect(631, 65, 30, 30), kTeal, shape(triangle(true)));

    static const char* const kTools[][3] = {
        {"text_up", "text_Down", "text_Move"},    {"memo_up", "memo_Down", "memo_Move"},
        {"check_Up", "check_Down", "check_Move"}, {"boxFill_Up", "boxFill_Down", "boxFill_Move"},
        {"box_Up", "box_Down", "box_Move"},       {"Line_Up", "Line_Down", "Line_Move"},
        {"Mic_Up", "Mic_Down", "Mic_Move"},       {"Def_Up", "Def_Down", "Def_Move"},
        {"Print_Up", "Print_Down", "Print_Move"}};
    static const char* const kGlyphs[] = {"T", "M",      "\u2713", "\u2588", "\u25A1",
                                          "/", "\u25CF", "\u21BA", "P"};
    for (int i = 0; i < 9; ++i) {
        const QString base = "MainForm_applicationButton_";
        addButton(ctx, bg, base + kTools[i][0], base + kTools[i][1], base + kTools[i][2],
                  QRect(78 + i * 41, 700, 36, 36), QColor(50, 90, 130),
                  label(QString::fromUtf8(kGlyphs[i]), 15));
    }
    QPainterPath pauseGlyph;
    pauseGlyph.addRect(0, 0, 3, 10);
    pauseGlyph.addRect(6, 0, 3, 10);
    QPainterPath stopGlyph;
    stopGlyph.addRect(0, 0, 9, 9);
    addButton(ctx, bg, "Mainform_Aduio_play_up", "Mainform_Aduio_play_Down", {}, QRect(580, 693, 30, 25),
              kTeal, shape(triangle(true)));
    addButton(ctx, bg, "Mainform_Aduio_pause_up", "Mainform_Aduio_pause_Down", {}, QRect(634, 693, 30, 25),
              kTeal, shape(pauseGlyph));
    addButton(ctx, bg, "Mainform_Aduio_stop_up", "Mainform_Aduio_stop_Down", {}, QRect(688, 693, 30, 25),
              kTeal, shape(stopGlyph));

    addScrollBar(ctx, "MainForm_HyperText_vscroll_backgroundBig", {17, 562},
                 "MainForm_HyperText_vscroll_tomb", {17, 40},
                 {"MainForm_HyperText_vscroll_Top_UP", "MainForm_HyperText_vscroll_Top_Down",
                  "MainForm_HyperText_vscroll_Bottom_Up", "MainForm_HyperText_vscroll_Bottom_Down"},
                 true);
    addScrollBar(ctx, "MainForm_HyperText_Hscroll_backgroundBig", {904, 17},
                 "MainForm_HyperText_Hscroll_tomb", {40, 17},
                 {"MainForm_HyperText_Hscroll_Left_UP", "MainForm_HyperText_Hscroll_Left_Down",
                  "MainForm_HyperText_Hscroll_Right_Up", "MainForm_HyperText_Hscroll_Right_Down"},
                 false);
    addScrollBar(ctx, "MainForm_Aduio_Hscroll_background", {180, 14}, "MainForm_Aduio_Hscroll_tumb", {14, 14},
                 {}, false);
    addScrollBar(ctx, "MainForm_Volume_backgroundBig", {18, 160}, "MainForm_Volume_Tumb", {18, 12},
                 {"MainForm_Volume_Next_Up", "MainForm_Volume_Next_Down", "MainForm_Volume_Prev_Up",
                  "MainForm_Volume_Prev_Down"},
                 true, "Big");
}

void addStandardSkinNames(SampleContext& ctx) {
    // The standard layout shares the faces; its tracks have their own sizes.
    addScrollBar(ctx, "MainForm_HyperText_vscroll_background", {17, 412}, "MainForm_HyperText_vscroll_tomb",
                 {17, 40}, {}, true);
    addScrollBar(ctx, "MainForm_HyperText_Hscroll_background", {700, 17}, "MainForm_HyperText_Hscroll_tomb",
                 {40, 17}, {}, false);
    addScrollBar(ctx, "MainForm_Volume_background", {18, 120}, "MainForm_Volume_Tumb", {18, 12},
                 {"MainForm_Volume_Next_Up", "MainForm_Volume_Next_Down", "MainForm_Volume_Prev_Up",
                  "MainForm_Volume_Prev_Down"},
                 true);
}

void addHelpAndTitle(SampleContext& ctx) {
    QImage strip(1024, 24, QImage::Format_RGB32);
    {
        QPainter p(&strip);
        QLinearGradient bar(0, 0, 0, 24);
        bar.setColorAt(0, kTealLight);
        bar.setColorAt(1, kTeal);
        p.fillRect(strip.rect(), bar);
    }
    auto helpFace = [&](const QString& text, int x, int w, bool down) {
        return face(strip, QRect(x, 0, w, 24), down ? kGold.darker(110) : kTeal, down ? 1 : 0,
                    label(text, 10));
    };
    ctx.helpPictures.insert("ShowHelpNo_up", helpFace("Off", 56, 34, false));
    ctx.helpPictures.insert("ShowHelpNo_Down", helpFace("Off", 56, 34, true));
    ctx.helpPictures.insert("ShowHelpYes_up", helpFace("On", 90, 34, false));
    ctx.helpPictures.insert("ShowHelpYes_Down", helpFace("On", 90, 34, true));
    QImage text = strip.copy(124, 0, 40, 24);
    {
        QPainter p(&text);
        p.setPen(Qt::white);
        p.setFont(font(10, true));
        p.drawText(text.rect(), Qt::AlignCenter, "Help");
    }
    ctx.helpPictures.insert("ShowHelpText", text);
    // the unit navigator's hover help
    QImage units(300, 110, QImage::Format_RGB32);
    {
        QPainter p(&units);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(units.rect(), kCream);
        p.setPen(QPen(kTeal, 2));
        p.drawRect(units.rect().adjusted(1, 1, -2, -2));
        p.setPen(kInk);
        p.setFont(font(15, true));
        p.drawText(QRect(0, 10, 300, 24), Qt::AlignCenter, "Units");
        p.setFont(font(12));
        p.drawText(QRect(14, 40, 272, 64), Qt::AlignCenter | Qt::TextWordWrap,
                   "\u25C0 previous unit    Units: the book's start page    next unit \u25B6");
    }
    ctx.helpPictures.insert("HelpUnits", units);
    ctx.helpPictures.insert("ShowHelpTextPink", text);
    for (int i = 1; i <= 11; ++i) {
        QImage frame = strip.copy(0, 0, 160, 24);
        QPainter p(&frame);
        p.setPen(QColor(255, 255, 255, 40 + i * 19));
        p.setFont(font(12, true, true));
        p.drawText(frame.rect().adjusted(6 - (11 - i), 0, 0, 0), Qt::AlignVCenter, "Tamsel");
        ctx.libraryPictures.insert(QStringLiteral("Mainform_Morrowgate%1").arg(i), frame);
    }
}

// --- book pages ----------------------------------------------------------------

QByteArray jpeg(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 88);
    return bytes;
}

struct PageSpec {
    const char* name;
    int w, h;
};

const PageSpec kPages[] = {
    {"J5U01L01", 908, 1300},
    {"J5U01L02", 1400, 562},
    {"J5U01R01", 908, 800},
    {"J5U01W01", 908, 900},
    {"J5U01W02", 908, 700},
    {"J5U02L01", 908, 900},
    // book J6 (Advanced): units 01, 02 and 15 like J5's
    {"J6U01L01", 908, 1200},
    {"J6U01L02", 908, 562},
    {"J6U01R01", 908, 800},
    {"J6U01W01", 908, 900},
    // book J8 (Video Book): units 01, 02 and its last unit 06
    {"J8U01L01", 908, 1000},
    {"J8U01L02", 908, 562},
    {"J8U01W01", 908, 800},
};

PageObject object(uint8_t kind, uint8_t type, QRect r, const QString& text) {
    PageObject o = samplePageObject(kind, type, r, text);
    o.BackColor = -1;
    return o;
}

void addObjectFiles(SampleContext& ctx, const PageSpec& s) {
    // One sound (the book's own unit-1 sound, in its archive; the page leaves
    // room for it beside the instruction) and the exercise's answer boxes
    // with their key.
    const QString book = QString::fromLatin1(s.name).left(2);
    QVector<PageObject> content{object(PFCon, OTSound, {28, 60, 24, 24}, book + "U01A01.wav")};
    useSampleSoundIcon(content[0]);
    QVector<PageObject> key;
    for (int i = 0; i < 3; ++i)
        key.append(object(PFCan, OTTextbox, unitOneGap(i), unitOneKey(QString::fromLatin1(s.name), i)));
    ctx.archives[objectArchiveKey(ctx)].members.insert(QString::fromLatin1(s.name) + ".Con",
                                                       serializePageObjects(content));
    ctx.archives[objectArchiveKey(ctx)].members.insert(QString::fromLatin1(s.name) + ".Can",
                                                       serializePageObjects(key));
}

QByteArray defaults() {
    QVector<PageObject> list(30);
    for (int k = 0; k < 30; ++k) {
        PageObject& o = list[k];
        o.FileType = PFVar;
        o.Type = uint8_t(k);
        o.Right = 120;
        o.bottom = 24;
        o.Font.FontName = "Arial";
        o.Font.FontSize = 10;
        o.Color = 255;  // red ink for the learner's notes
        o.BackColor = k == OTMemo ? 0x80FFFF : -1;
    }
    list[OTCheckMark].Text = QString(QChar(0xFC));  // the tick of the symbol font
    list[OTCheckMark].Font.FontSize = 20;
    list[otshape].Font.FontSize = 16;
    list[otshape].Color = 65535;
    list[otline].Font.FontSize = 8;
    list[OTBox].Font.FontSize = 8;
    return serializePageObjects(list);
}

bool run(SampleContext& ctx) {
    addSkin(ctx, true);
    addSkin(ctx, false);
    addStandardSkinNames(ctx);
    addHelpAndTitle(ctx);
    for (int i = 0; i < int(std::size(kPages)); ++i) {
        const PageSpec& s = kPages[i];
        QImage img(s.w, s.h, QImage::Format_RGB32);
        drawUnitOnePage(img, QString::fromLatin1(s.name), i);
        const QString media = mediaArchiveKey(ctx, QString::fromLatin1(s.name).left(2));
        ctx.archives[media].members.insert(QString::fromLatin1(s.name), jpeg(img));
        addObjectFiles(ctx, s);
    }
    return writeSampleFile(ctx.programFolder + "Res/default/param1.def", defaults());
}

}  // namespace

TAMSEL_SAMPLE_STEP(pages, 300, "page window skin and book J5 pages", run)

}  // namespace tamsel::sample
