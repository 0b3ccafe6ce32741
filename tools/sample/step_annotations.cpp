// The learner's annotations: on page J5U01L02 a rectangle, a line, a yellow
// marker and a note in the default user's "J5U01L02.var"; the default records
// of the drawn types in "param1.def" (a thin black box and line, a yellow
// highlighting marker); the pictures of the box dialog (colour buttons,
// Cancel, the line samples' strip and the disabled fill button).
#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include "sampleobjects.h"
#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {

namespace {

// A colour picker's RGB digits have to be turned round for these: kWinBlue, 0xA05010, is red 16,
// green 80, blue 160.
constexpr int kWinRed = 0x0000FF;  // Windows colours: red in the low byte
constexpr int kWinYellow = 0x00FFFF;
constexpr int kWinBlue = 0xA05010;

// Paints one state of a button: 0 at rest, 1 pressed (darker, caption moved), 2 under the mouse
// (lighter). Disabled replaces the face and caption colours whatever the state. The image has no
// transparency, so the area outside the rounded corners is filled with the tool windows' body
// colour to blend in there.
QImage captionButton(const QString& caption, QSize size, const QColor& base, int state,
                     bool disabled = false) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kToolBody);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = disabled     ? QColor(170, 176, 170)
                        : state == 1 ? base.darker(125)
                        : state == 2 ? base.lighter(130)
                                     : base;
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, face.lighter(125));
    g.setColorAt(1, face);
    QPainterPath path;
    // The inset of 1.5 puts the one-pixel outline on pixel centres, so its straight sides stay
    // sharp under antialiasing.
    path.addRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 6, 6);
    p.fillPath(path, g);
    p.setPen(QPen(face.darker(160), 1));
    p.drawPath(path);
    p.setFont(sampleFont(11, true));
    p.setPen(disabled ? QColor(120, 124, 120) : QColor(Qt::white));
    // A pressed button's caption moves one pixel right and down.
    const int d = state == 1 ? 1 : 0;
    p.drawText(QRect(d, d, size.width(), size.height()), Qt::AlignCenter, caption);
    return image;
}

QImage lineStrip() {
    QImage image(274, 21, QImage::Format_RGB32);
    image.fill(kCream);
    QPainter p(&image);
    p.setPen(QPen(kToolFrame.lighter(150), 1));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is reduced
    // by one to keep the right and bottom edges inside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// The editor dialogs' body: the tool windows' green with a title line.
QImage dialogBackground(const QString& title) {
    QImage image(304, 200, QImage::Format_RGB32);
    // The frame is not drawn as a line: it is the two pixels of this fill that the body, painted
    // from 2 to 302, leaves uncovered.
    image.fill(kToolFrame);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, 200);
    body.setColorAt(0, kToolBody.lighter(108));
    body.setColorAt(1, kToolBody.darker(106));
    p.fillRect(QRect(2, 2, 300, 196), body);
    p.fillRect(QRect(2, 2, 300, 20), kToolHeader);
    p.setPen(Qt::white);
    p.setFont(sampleFont(11, true));
    p.drawText(QRect(10, 2, 200, 20), Qt::AlignVCenter | Qt::AlignLeft, title);
    return image;
}

// Files the box and text dialogs' button pictures under their names in the picture library. The
// map's keys are compared with case, so the unusual spellings and capitals are part of each name
// and must not be tidied.
void addDialogPictures(SampleContext& ctx) {
    auto& pics = ctx.libraryPictures;
    const char* states[] = {"Up", "Down", "Move"};
    const QColor colours(70, 110, 150), cancel(150, 70, 60);
    // The position in states is also the state number captionButton expects, so the order Up,
    // Down, Move must stay.
    for (int s = 0; s < 3; ++s) {
        pics.insert(QString("MainForm_Tools_Text_ForeColoe_") + states[s],
                    captionButton("Colour", {86, 30}, colours, s));
        pics.insert(QString("MainForm_Tools_Text_Cancel_") + states[s],
                    captionButton("Cancel", {66, 28}, cancel, s));
    }
    // Written out rather than looped, because the Move name is spelled differently from the others
    // and there is a disabled picture as well.
    pics.insert("MainForm_Tools_Text_BackColor_Up", captionButton("Fill", {86, 30}, colours, 0));
    pics.insert("MainForm_Tools_Text_BackColor_Down", captionButton("Fill", {86, 30}, colours, 1));
    pics.insert("MainForm_Tools_Text_backColoe_Move", captionButton("Fill", {86, 30}, colours, 2));
    pics.insert("MainForm_Tools_Text_BackColor_Disable", captionButton("Fill", {86, 30}, colours, 0, true));
    pics.insert("MainForm_Tools_Text_Line_BackGround", lineStrip());
    for (int s = 0; s < 3; ++s)
        pics.insert(QString("MainForm_Tools_Text_Font_") + states[s],
                    captionButton("Font", {86, 30}, colours, s));
    pics.insert("MainForm_Tools_Text_Background", dialogBackground("Text"));
}

// A note icon in one of four colours (the memo sets); state 1 pressed, 2 hover.
QImage memoIcon(int set, int state) {
    // The set is used as an index without a check and must be 0 to 3.
    static const QColor kColours[] = {QColor(250, 214, 90), QColor(140, 200, 240), QColor(160, 220, 140),
                                      QColor(240, 160, 170)};
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = state == 1   ? kColours[set].darker(120)
                     : state == 2 ? kColours[set].lighter(110)
                                  : kColours[set];
    // A sheet from 3, 2 to 21, 22 whose upper right corner is cut off between 16, 2 and 21, 7.
    QPainterPath note;
    note.moveTo(3, 2);
    note.lineTo(16, 2);
    note.lineTo(21, 7);
    note.lineTo(21, 22);
    note.lineTo(3, 22);
    note.closeSubpath();
    p.fillPath(note, c);
    p.setPen(QPen(c.darker(170), 1));
    p.drawPath(note);
    for (int y : {9, 13, 17}) p.drawLine(6, y, 18, y);
    return image;
}

// White outside the note, black on it: the icon row's mask.
QImage memoMask() {
    // The black rectangle covers x 3 to 21 and y 2 to 22, the bounds of memoIcon's outline with
    // the cut corner included. If the note's shape moves, this has to move with it.
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(QRect(3, 2, 19, 21), Qt::black);
    return image;
}

// The recording icon: a microphone on black (drawn with OR over the page
// through its mask, white around a black microphone).
QImage micIcon(int state, bool mask) {
    // Icon and mask come from the same drawing code so that their shapes coincide; only the
    // colours differ. For a mask the state has no effect.
    QImage image(22, 26, QImage::Format_RGB32);
    image.fill(mask ? Qt::white : Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = mask         ? QColor(Qt::black)
                     : state == 1 ? kRed.darker(130)
                     : state == 2 ? kRed.lighter(130)
                                  : kRed;
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(7, 2, 8, 14), 4, 4);
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, counted anticlockwise from the right. From 200 over
    // 140 degrees the arc passes the bottom at 270, forming the holder under the capsule, and the
    // stem starts where it is lowest, at y 20.
    p.drawArc(QRectF(4, 6, 14, 14), 200 * 16, 140 * 16);
    p.drawLine(11, 20, 11, 24);
    p.drawLine(7, 24, 15, 24);
    return image;
}

// Enlarges the common background to 410 x 340 and then repaints body, header and title at the new
// size, since scaling would leave them stretched. Only the two-pixel frame at the edge remains
// from the scaled image.
QImage checkBackground() {
    QImage image = dialogBackground("Check Mark");
    image = image.scaled(410, 340);
    QPainter p(&image);
    QLinearGradient body(0, 0, 0, 340);
    body.setColorAt(0, kToolBody.lighter(108));
    body.setColorAt(1, kToolBody.darker(106));
    p.fillRect(QRect(2, 22, 406, 316), body);
    p.fillRect(QRect(2, 2, 406, 20), kToolHeader);
    p.setPen(Qt::white);
    p.setFont(sampleFont(11, true));
    p.drawText(QRect(10, 2, 200, 20), Qt::AlignVCenter | Qt::AlignLeft, "Check Mark");
    p.setPen(QPen(kToolFrame.lighter(140), 1));
    // Partly transparent white, so the body's gradient still shows through both panels.
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawRoundedRect(QRectF(22.5, 152.5, 240, 96), 6, 6);  // the signs
    p.drawRoundedRect(QRectF(305.5, 82.5, 64, 64), 6, 6);   // the sample
    return image;
}

// Files the pictures of the check mark dialog and also the memo and microphone icons. Capitals
// differ from name to name here, which is why some resting states come from the table of states
// and others are written out.
void addCheckDialogPictures(SampleContext& ctx) {
    auto& pics = ctx.libraryPictures;
    const QColor colours(70, 110, 150), ok(58, 128, 72), cancel(150, 70, 60), sizes(90, 120, 90);
    const char* states[] = {"UP", "Down", "Move"};
    pics.insert("MainForm_Tools_Check_background", checkBackground());
    for (int s = 0; s < 3; ++s) {
        pics.insert(QString("MainForm_Tools_Check_ForceColor_") + states[s],
                    captionButton("Sign colour", {120, 30}, colours, s));
        // Only the resting name differs from the table: "Up" replaces "UP" for OK, Delete and
        // Exit, while the sign colour above keeps "UP".
        pics.insert(QString("MainForm_Tools_Check_OK_") + (s ? states[s] : "Up"),
                    captionButton("OK", {76, 28}, ok, s));
        pics.insert(QString("MainForm_Tools_Check_Delete_") + (s ? states[s] : "Up"),
                    captionButton("Delete", {66, 24}, cancel, s));
        pics.insert(QString("MainForm_Tools_Check_Exit_") + (s ? states[s] : "Up"),
                    captionButton("x", {22, 22}, cancel, s));
    }
    // The same picture is filed under both "Up" and "UP", which are two separate keys in the map.
    pics.insert("MainForm_Tools_Check_BackColor_Up", captionButton("Background", {120, 30}, colours, 0));
    pics.insert("MainForm_Tools_Check_BackColor_UP", captionButton("Background", {120, 30}, colours, 0));
    pics.insert("MainForm_Tools_Check_BackColor_Down", captionButton("Background", {120, 30}, colours, 1));
    pics.insert("MainForm_Tools_Check_BackColor_Move", captionButton("Background", {120, 30}, colours, 2));
    pics.insert("MainForm_Tools_Check_BackColor_Disable",
                captionButton("Background", {120, 30}, colours, 0, true));
    pics.insert("MainForm_Tools_Check_Cancel_Up", captionButton("Cancel", {76, 28}, cancel, 0));
    pics.insert("MainForm_Tools_Check_Cancel_Down", captionButton("Cancel", {76, 28}, cancel, 1));
    pics.insert("MainForm_Tools_Check_Cancel_move", captionButton("Cancel", {76, 28}, cancel, 2));
    // Each size carries its own spelling of the resting state: "UP" for Small and Medium, "Up" for
    // Large.
    const struct {
        const char* name;
        const char* up;
        const char* caption;
    } kSizes[] = {{"Small", "UP", "Small"}, {"Medium", "UP", "Medium"}, {"Large", "Up", "Large"}};
    for (const auto& z : kSizes) {
        const QString base = QString("MainForm_Tools_Check_") + z.name + "_";
        pics.insert(base + z.up, captionButton(z.caption, {90, 26}, sizes, 0));
        // The base is darkened here and once more by captionButton for state 1, 1.4 * 1.25 = 1.75
        // times in all, so a pressed size stands out more than other pressed buttons.
        pics.insert(base + "Down", captionButton(z.caption, {90, 26}, sizes.darker(140), 1));
        pics.insert(base + "Move", captionButton(z.caption, {90, 26}, sizes, 2));
    }
    pics.insert("MainForm_Tools_Check_Transparent_UP", captionButton("Transparent", {120, 26}, sizes, 0));
    pics.insert("MainForm_Tools_Check_Transparent_Down",
                captionButton("Transparent", {120, 26}, sizes.darker(140), 1));

    // Builds names from Memo1_Up to Memo4_Move: the first letter of the state is kept and the rest
    // put in lower case, which turns "UP" into "Up". The number in the name is one higher than
    // memoIcon's set.
    for (int set = 0; set < 4; ++set)
        for (int s = 0; s < 3; ++s)
            pics.insert(QString("Memo%1_").arg(set + 1) + QString(states[s]).left(1) +
                            QString(states[s]).mid(1).toLower(),
                        memoIcon(set, s));
    pics.insert("MemoMask2", memoMask());
    // The state numbers follow captionButton's meaning, so Move takes 2 and Down takes 1.
    pics.insert("MIc1_Up", micIcon(0, false));
    pics.insert("MIc1_Move", micIcon(2, false));
    pics.insert("Mic1_Down", micIcon(1, false));
    // One mask picture filed under two names.
    pics.insert("MIc_Trabsparent", micIcon(0, true));
    pics.insert("MAskMIc1_Up", micIcon(0, true));
}

// Makes an annotation without writing. Text and font name are put back to those of a fresh
// PageObject, whatever samplePageObject filled in, and the font size field carries the width code
// instead of a text size. Colours have red in the low byte.
PageObject drawn(int type, QRect r, int widthCode, int color, int back = 0) {
    PageObject o = samplePageObject(PFVar, uint8_t(type), r, {});
    o.Text = PageObject().Text;
    o.Font.FontName = PageObject().Font.FontName;
    o.Font.FontSize = int16_t(widthCode);
    o.Color = color;
    o.BackColor = back;
    return o;
}

QVector<PageObject> annotations() {
    PageObject line = drawn(otline, {}, 16, kWinRed);
    // These are two end points, not a normal rectangle: the line rises from 520, 250 to 700, 205,
    // so bottom is smaller than Top. That is why they are set field by field and the rectangle
    // passed above is empty.
    line.Left = 520, line.Top = 250, line.Right = 700, line.bottom = 205;  // from its start to its end
    PageObject note = samplePageObject(PFVar, OTText, {720, 190, 170, 20}, "My note: learn these jobs!", 10);
    note.Color = kWinBlue;
    // Red 255, green 255, blue 192: a pale yellow.
    note.BackColor = 0xC0FFFF;
    // Code 0xFC is a tick in the WingDings font but the letter ü in an ordinary one, so the font
    // name set below belongs to the text.
    PageObject check = samplePageObject(PFVar, OTCheckMark, {870, 240, 24, 24}, QString(QChar(0xFC)), 24);
    check.Font.FontName = "WingDings";
    check.Color = 0x00A000;
    check.BackColor = -1;
    PageObject memo = samplePageObject(PFVar, OTMemo, {880, 140, 24, 24}, "Ask Maria about her shop.", 8);
    memo.PicID = "Memo2_UP";
    memo.PicDown = "Memo2_Down";
    memo.PicMove = "Memo2_Move";
    return {
        drawn(OTBox, {300, 140, 200, 70}, 29, kWinRed),
        line,
        drawn(otshape, {300, 260, 220, 26}, 8, kWinYellow, kWinYellow),
        note,
        check,
        memo,
    };
}

// The records of the drawn types in the defaults the pages step wrote.
bool updateDefaults(SampleContext& ctx) {
    // The file must already exist, as this only changes records in it; without it the step fails.
    const QString path = ctx.programFolder + "Res/default/param1.def";
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QVector<PageObject> defaults = parsePageObjects(f.readAll());
    f.close();
    // Records are found by using the object type as index. A shorter list is filled up with fresh
    // records so that the types below have a place.
    if (defaults.size() < 30) defaults.resize(30);
    for (int type : {int(otshape), int(otline), int(OTBox)}) {
        PageObject& d = defaults[type];
        // A record added by the resize does not know its type yet, so it is set here.
        d.Type = uint8_t(type);
        d.Font.FontSize = 8;
        d.Color = 0;
    }
    // Has to follow the loop, which has just made all three types black.
    defaults[otshape].Color = kWinYellow;
    defaults[otshape].BackColor = kWinYellow;
    defaults[otshape].Solid = 0;
    // A check mark is a sign of the symbol font.
    defaults[OTCheckMark].Type = OTCheckMark;
    defaults[OTCheckMark].Font.FontName = "WingDings";
    defaults[OTCheckMark].Color = 0x00A000;
    defaults[OTCheckMark].BackColor = -1;
    // The whole list is written back, so the records of types not touched here are kept as they
    // were parsed.
    return writeSampleFile(path, serializePageObjects(defaults));
}

// The pictures are only collected in the context; the two files are written at once. If the
// annotations cannot be written, the defaults are left alone and the step reports failure.
bool run(SampleContext& ctx) {
    addDialogPictures(ctx);
    addCheckDialogPictures(ctx);
    return writeSampleFile(ctx.programFolder + "Res/default/J5U01L02.var",
                           serializePageObjects(annotations())) &&
           updateDefaults(ctx);
}

}  // namespace

// Order 330 has to stay above that of the step that writes param1.def, which updateDefaults reads,
// and below the 900 band, where the collected pictures go into their libraries.
TAMSEL_SAMPLE_STEP(annotations, 330, "the learner's annotations and the box dialog's pictures", run)

}  // namespace tamsel::sample
