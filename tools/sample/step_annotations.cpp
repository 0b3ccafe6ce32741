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

constexpr int kRed = 0x0000FF;     // Windows colours: red in the low byte
constexpr int kYellow = 0x00FFFF;
constexpr int kBlue = 0xA05010;

QImage captionButton(const QString& caption, QSize size, const QColor& base, int state, bool disabled = false) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kToolBody);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = disabled ? QColor(170, 176, 170)
                        : state == 1 ? base.darker(125)
                        : state == 2 ? base.lighter(130)
                                     : base;
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, face.lighter(125));
    g.setColorAt(1, face);
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 6, 6);
    p.fillPath(path, g);
    p.setPen(QPen(face.darker(160), 1));
    p.drawPath(path);
    p.setFont(sampleFont(11, true));
    p.setPen(disabled ? QColor(120, 124, 120) : QColor(Qt::white));
    const int d = state == 1 ? 1 : 0;
    p.drawText(QRect(d, d, size.width(), size.height()), Qt::AlignCenter, caption);
    return image;
}

QImage lineStrip() {
    QImage image(274, 21, QImage::Format_RGB32);
    image.fill(kCream);
    QPainter p(&image);
    p.setPen(QPen(kToolFrame.lighter(150), 1));
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// The editor dialogs' body: the tool windows' green with a title line.
QImage dialogBackground(const QString& title) {
    QImage image(304, 200, QImage::Format_RGB32);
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

void addDialogPictures(SampleContext& ctx) {
    auto& pics = ctx.libraryPictures;
    const char* states[] = {"Up", "Down", "Move"};
    const QColor colours(70, 110, 150), cancel(150, 70, 60);
    for (int s = 0; s < 3; ++s) {
        pics.insert(QString("MainForm_Tools_Text_ForeColoe_") + states[s],
                    captionButton("Line", {86, 30}, colours, s));
        pics.insert(QString("MainForm_Tools_Text_Cancel_") + states[s],
                    captionButton("Cancel", {66, 28}, cancel, s));
    }
    pics.insert("MainForm_Tools_Text_BackColor_Up", captionButton("Fill", {86, 30}, colours, 0));
    pics.insert("MainForm_Tools_Text_BackColor_Down", captionButton("Fill", {86, 30}, colours, 1));
    pics.insert("MainForm_Tools_Text_backColoe_Move", captionButton("Fill", {86, 30}, colours, 2));
    pics.insert("MainForm_Tools_Text_BackColor_Disable", captionButton("Fill", {86, 30}, colours, 0, true));
    pics.insert("MainForm_Tools_Text_Line_BackGround", lineStrip());
    for (int s = 0; s < 3; ++s)
        pics.insert(QString("MainForm_Tools_Text_Font_") + states[s], captionButton("Font", {86, 30}, colours, s));
    pics.insert("MainForm_Tools_Text_Background", dialogBackground("Text"));
}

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
    PageObject line = drawn(otline, {}, 16, kRed);
    line.Left = 520, line.Top = 250, line.Right = 700, line.bottom = 205;  // from its start to its end
    PageObject note = samplePageObject(PFVar, OTText, {720, 190, 170, 20}, "My note: learn these jobs!", 10);
    note.Color = kBlue;
    note.BackColor = 0xC0FFFF;
    return {
        drawn(OTBox, {300, 140, 200, 70}, 29, kRed),
        line,
        drawn(otshape, {300, 260, 220, 26}, 8, kYellow, kYellow),
        note,
    };
}

// The records of the drawn types in the defaults the pages step wrote.
bool updateDefaults(SampleContext& ctx) {
    const QString path = ctx.programFolder + "Res/default/param1.def";
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QVector<PageObject> defaults = parsePageObjects(f.readAll());
    f.close();
    if (defaults.size() < 30) defaults.resize(30);
    for (int type : {int(otshape), int(otline), int(OTBox)}) {
        PageObject& d = defaults[type];
        d.Type = uint8_t(type);
        d.Font.FontSize = 8;
        d.Color = 0;
    }
    defaults[otshape].Color = kYellow;
    defaults[otshape].BackColor = kYellow;
    defaults[otshape].Solid = 0;
    return writeSampleFile(path, serializePageObjects(defaults));
}

bool run(SampleContext& ctx) {
    addDialogPictures(ctx);
    return writeSampleFile(ctx.programFolder + "Res/default/J5U01L02.var", serializePageObjects(annotations())) &&
           updateDefaults(ctx);
}

}  // namespace

TAMSEL_SAMPLE_STEP(annotations, 330, "the learner's annotations and the box dialog's pictures", run)

}  // namespace tamsel::sample
