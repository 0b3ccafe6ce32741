#include "ravelinskin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/productnames.h"
#include "launcherfaces.h"
#include "samplepalette.h"

namespace tamsel::sample {

namespace {

enum class State { Up, Down, Move, Disable };

// A face of the skin: a rounded button in the skin's tone on the header's
// navy, its caption in whichever of cream and ink reads better on it.
QImage face(QSize size, const QString& caption, const QString& shortForm, QColor tone, State state) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QColor base = tone;
    if (state == State::Move) base = base.lighter(130);
    if (state == State::Down) base = base.darker(135);
    if (state == State::Disable) base = QColor(78, 84, 92);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(115));
    g.setColorAt(1, base.darker(115));
    p.setBrush(g);
    p.setPen(QPen(state == State::Move ? kGoldLight : QColor(0, 0, 0, 160), 1));
    p.drawRoundedRect(r, 4, 4);
    const QColor light = state == State::Disable ? QColor(214, 218, 222) : kCream;
    const QColor ink = captionColourOn(base.darker(115), light, kInk);
    p.setPen(contrastRatio(base.lighter(115), ink) < 3.0 ? captionColourOn(base.lighter(115), light, kInk) : ink);
    const QRectF text = r.adjusted(2, 1, -2, -1).translated(0, state == State::Down ? 1 : 0);
    drawFittedCaption(p, text, caption, shortForm, 12, true, false);
    return img;
}

// One button of the skin: its picture names by state, its size and caption.
struct SkinButton {
    const char* up;
    const char* down;
    const char* move;
    const char* disable;
    QSize size;
    const char* caption;
    const char* shortForm;
    bool command;  // a command of the header's right (the skin's tools colour)
};

// The room each place leaves (1024 x 768, the wide layout the skin always uses):
//  help toggle (997, 33): 27 to the window's edge, above the navigator's top 72;
//  unit navigator 893 / 938 / 980 at tops 72 / 63 / 72: 45, 42, 44 wide, above the tools at 137,
//  the middle one above the unit-number box at (940, 97);
//  show answer at the editions' (765..800, 55..63), left of the translate toggle at 827 and the navigator at 893;
//  send info 654 and progress report 710 at the show answer's top, left of it;
//  erase (947, 618) under print (557 + 36), above the history row at 717;
//  history back 849 / home 911 / forward 964 at 717: 62, 53, 60 wide, 51 tall;
//  audio row at 715 from 543 (rewind, play 573, pause 605, stop 634, forward 664)
//  above the position bar at 741, forward left of the volume bar at 687;
//  dictionary (255, 713) beside the word-search box at 50.
const SkinButton kButtons[] = {
    {"MainForm_applicationButton_Help_up", "MainForm_applicationButton_Help_Down",
     "MainForm_applicationButton_Help_Move", nullptr, {26, 30}, "?", "?", true},
    {"Mainform_OtherButton_Units_Prev_Up", "Mainform_OtherButton_Units_Prev_Down", nullptr, nullptr, {36, 30},
     "\u25c0", "<", false},
    {"Mainform_OtherButton_Units_up", "Mainform_OtherButton_Units_Down", "Mainform_OtherButton_Units_Move", nullptr,
     {40, 32}, "Units", "U", false},
    {"Mainform_OtherButton_Units_Next_up", "Mainform_OtherButton_Units_Next_Down", nullptr, nullptr, {36, 30},
     "\u25b6", ">", false},
    {"MainForm_OtherButton_showanswer_Up", "MainForm_OtherButton_showanswer_down",
     "MainForm_OtherButton_showanswer_Move", nullptr, {56, 30}, "Answer", "A", false},
    {"Translate_up", "Translate_Down", "Translate_Move", nullptr, {60, 30}, "Translate", "T", false},
    {"MainForm_applicationButton_Send_up", "MainForm_applicationButton_Send_Down",
     "MainForm_applicationButton_Send_Move", nullptr, {50, 40}, "Send Info", "S", true},
    {"MainForm_applicationButton_Chart_up", "MainForm_applicationButton_Chart_Down",
     "MainForm_applicationButton_Chart_Move", nullptr, {50, 40}, "Report", "R", true},
    {"MainForm_applicationButton_Erase_up", "MainForm_applicationButton_Erase_Down",
     "MainForm_applicationButton_Erase_Move", nullptr, {60, 40}, "Erase", "E", true},
    {"MainFormBackup", "MainFormBackDown", "MainFormBackMove", "MainFormBackDisable", {58, 28}, "Back", "<", false},
    {"MainFormHomeup", "MainFormHomeDown", "MainFormHomeMove", "MainFormHomeDisable", {50, 28}, "Home", "H", false},
    {"MainFormNextup", "MainFormNextDown", "MainFormNextMove", "MainFormNextDisable", {56, 28}, "Forward", ">",
     false},
    {"Mainform_Aduio_Backward_Up", "Mainform_Aduio_Backward_Down", nullptr, nullptr, {28, 24}, "\u25c0\u25c0", "<",
     false},
    {"Mainform_Aduio_forward_Up", "Mainform_Aduio_forward_Down", nullptr, nullptr, {22, 24}, "\u25b6\u25b6", ">",
     false},
    {"MainForm_Header_Dictionary_Up", "MainForm_Header_Dictionary_Down", "MainForm_Header_Dictionary_Move", nullptr,
     {96, 26}, "Dictionary", "D", true},
};

// The window behind the skin: the title bar the window writes its book in,
// the header with the tabs, page buttons and commands, the page's frame,
// the tool column and the bottom row.
QImage background(const QString& title, const QColor& accent) {
    QImage img(1024, 768, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillNavyGradient(p, img.rect());
    // Title bar (left blank: the window names the open book there).
    QLinearGradient bar(0, 0, 0, 22);
    bar.setColorAt(0, kTeal.lighter(110));
    bar.setColorAt(1, kTealDark);
    p.fillRect(QRect(0, 0, 1024, 22), bar);
    // Header band under the tabs, with the edition's name at its left.
    QLinearGradient header(0, 50, 0, 118);
    header.setColorAt(0, kNavyLight.darker(110));
    header.setColorAt(1, kNavy);
    p.fillRect(QRect(0, 50, 1024, 68), header);
    p.setPen(QPen(accent, 2));
    p.drawLine(0, 119, 1024, 119);
    p.setFont(sampleFont(13, true, true));
    p.setPen(QColor(210, 222, 234));
    p.drawText(QRect(12, 92, 400, 24), Qt::AlignLeft | Qt::AlignVCenter, title);
    // The page's frame: canvas (12, 124) 908 x 552 and its bar beside it.
    p.setPen(QPen(accent.darker(120), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 120, 934, 560), 4, 4);
    // Tool column.
    QPainterPath column;
    column.addRoundedRect(QRectF(945, 128, 76, 540), 8, 8);
    p.fillPath(column, QColor(255, 255, 255, 18));
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.drawPath(column);
    // Bottom row: the audio, volume and history buttons stand on it.
    QLinearGradient bottom(0, 700, 0, 768);
    bottom.setColorAt(0, kNavy);
    bottom.setColorAt(1, kNavyDark.darker(120));
    p.fillRect(QRect(0, 700, 1024, 68), bottom);
    p.setPen(QPen(accent, 1));
    p.drawLine(0, 700, 1024, 700);
    return img;
}

// The second-style message box: its text at (85, 45), OK at (131, 100) and
// Cancel at (274, 100), the edition's name in its title.
QImage messageBox(int editionId, const QColor& accent) {
    QImage img(400, 150, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(2, 2, 396, 24), kTealDark);
    p.setPen(kCream);
    p.setFont(sampleFont(11, true));
    p.drawText(QRect(10, 2, 380, 24), Qt::AlignLeft | Qt::AlignVCenter, editionProductName(editionId));
    QLinearGradient body(0, 26, 0, 148);
    body.setColorAt(0, QColor(236, 240, 244));
    body.setColorAt(1, QColor(206, 216, 226));
    p.fillRect(QRect(2, 26, 396, 122), body);
    // The sign beside the text.
    p.setBrush(accent.darker(110));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(28, 46, 40, 40));
    p.setPen(kCream);
    p.setFont(sampleFont(24, true, true));
    p.drawText(QRectF(28, 46, 40, 40), Qt::AlignCenter, "i");
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent, 2));
    p.drawRect(QRectF(1, 1, 398, 148));
    return img;
}

// The help window's background (800 x 600: the page's viewport at (44, 28),
// its bar at (720, 26)) with the edition's name in its title bar.
QImage helpBackground(int editionId) {
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillNavyGradient(p, img.rect());
    QLinearGradient bar(0, 0, 0, 22);
    bar.setColorAt(0, kTeal.lighter(110));
    bar.setColorAt(1, kTealDark);
    p.fillRect(QRect(0, 0, 800, 22), bar);
    p.setFont(sampleFont(12, true));
    p.setPen(kCream);
    p.drawText(QRect(12, 0, 500, 22), Qt::AlignVCenter | Qt::AlignLeft, editionProductName(editionId) + " \u00b7 Help");
    p.setPen(QPen(kGold.darker(120), 1));
    p.drawRect(QRectF(42.5, 26.5, 676, 569));
    return img;
}

}  // namespace

void addRavelinSkinPictures(QMap<QString, QImage>& pictures, int editionId, const QString& title,
                            const QColor& accent) {
    pictures["Mainform_BackGroundBig"] = background(title, accent);
    pictures["MessageBox_Background"] = messageBox(editionId, accent);
    pictures["Help_BackGround"] = helpBackground(editionId);
    for (const SkinButton& b : kButtons) {
        const QColor tone = b.command ? kNavyLight : kTeal;
        const QString caption = QString::fromUtf8(b.caption), brief = QString::fromUtf8(b.shortForm);
        const struct {
            const char* name;
            State state;
        } states[] = {{b.up, State::Up}, {b.down, State::Down}, {b.move, State::Move}, {b.disable, State::Disable}};
        for (const auto& s : states)
            if (s.name) pictures[QString::fromLatin1(s.name)] = face(b.size, caption, brief, tone, s.state);
    }
    // The position bar ends left of the volume bar (542 + 140 < 687).
    QImage track(140, 14, QImage::Format_RGB32);
    track.fill(kNavyDark);
    {
        QPainter p(&track);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(60, 80, 104));
        p.setPen(QPen(QColor(0, 0, 0, 140), 1));
        p.drawRoundedRect(QRectF(0.5, 3.5, 139, 7), 3, 3);
    }
    pictures["MainForm_Aduio_Hscroll_background"] = track;
    // The volume bar lies: the bar takes its track's width.
    QImage volume(150, 18, QImage::Format_RGB32);
    volume.fill(kNavyDark);
    {
        QPainter p(&volume);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath wedge;  // louder to the right
        wedge.moveTo(4, 13);
        wedge.lineTo(146, 3);
        wedge.lineTo(146, 13);
        wedge.closeSubpath();
        p.fillPath(wedge, kTeal.darker(110));
        p.setPen(QPen(QColor(0, 0, 0, 140), 1));
        p.drawPath(wedge);
    }
    pictures["MainForm_Volume_backgroundBig"] = volume;
    QImage thumb(10, 18, QImage::Format_RGB32);
    thumb.fill(kNavyDark);
    {
        QPainter p(&thumb);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(kGoldLight);
        p.setPen(QPen(kInk, 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 9, 17), 3, 3);
    }
    pictures["MainForm_Volume_Tumb"] = thumb;
}

}  // namespace tamsel::sample
