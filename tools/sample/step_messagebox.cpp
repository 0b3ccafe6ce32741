// The skinned message box of the sample edition: its background, OK and
// Cancel buttons and the small Delete and close buttons, drawn in the
// edition's green palette; and the Persian message texts "msg.bin" in the
// "123.tzh\bin\" folder of both course discs (Windows-1256, CR LF lines).
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/codec1256.h"
#include "productpictures.h"
#include "samplepalette.h"
#include "samplestep.h"

namespace tamsel::sample {

namespace {

const QColor& kBody = kToolBody;  // the tick box's colour
const QColor& kFrame = kToolFrame;
const QColor& kHeader = kToolHeader;

}  // namespace

// Draws the box without its buttons and message text, with product in the caption bar. It stands
// outside the unnamed namespaces so that other source files can call it; addMessageBox below
// stores only the buttons.
QImage messageBoxBackground(const QString& product) {
    QImage image(400, 150, QImage::Format_RGB32);
    // The frame colour is laid down first and the later fills start 2 pixels in, so what stays
    // uncovered is the border: 2 + 396 = 398 across, 24 + 124 = 148 down.
    image.fill(kFrame);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient header(0, 0, 0, 24);
    header.setColorAt(0, kHeader.lighter(125));
    header.setColorAt(1, kHeader);
    p.fillRect(QRect(2, 2, 396, 22), header);
    p.setPen(Qt::white);
    QFont title("DejaVu Sans", 8);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(10, 2, 300, 22), Qt::AlignVCenter | Qt::AlignLeft, product);
    // Gradient points are in image coordinates, not relative to the filled rectangle, so 24 and
    // 148 have to move with the body's top and bottom.
    QLinearGradient body(0, 24, 0, 148);
    body.setColorAt(0, kBody.lighter(108));
    body.setColorAt(1, kBody.darker(104));
    p.fillRect(QRect(2, 24, 396, 124), body);
    // A soft panel behind the text.
    QPainterPath panel;
    // The half-pixel offset centres the 1-pixel outline on whole pixels, which keeps its straight
    // edges sharp under antialiasing. The lower edge, 28.5 + 78 = 106.5, meets the footer rule.
    panel.addRoundedRect(QRectF(24.5, 28.5, 351, 78), 6, 6);
    p.fillPath(panel, QColor(255, 255, 255, 110));
    p.setPen(QPen(kBody.darker(118), 1));
    p.drawPath(panel);
    // Footer rule above the buttons.
    p.setPen(QPen(kBody.darker(115), 1));
    p.drawLine(12, 106, 388, 106);
    return image;
}

namespace {

QImage captionButton(const QString& caption, const QColor& base, bool down) {
    QImage image(76, 28, QImage::Format_RGB32);
    image.fill(kBody.darker(104));  // matches the background behind the button
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 28);
    // Pressed, the gradient turns over: the dark end is at the top, as if the face were sunk, and
    // the caption moves one pixel right and down.
    g.setColorAt(0, down ? base.darker(125) : base.lighter(140));
    g.setColorAt(1, down ? base.darker(105) : base);
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 1.5, 73, 25), 7, 7);
    p.fillPath(path, g);
    p.setPen(QPen(base.darker(170), 1));
    p.drawPath(path);
    QFont f("DejaVu Sans", 9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(down ? 1 : 0, down ? 1 : 0, 76, 28), Qt::AlignCenter, caption);
    return image;
}

enum class Glyph { Cross, Bin };

QImage smallButton(Glyph glyph, const QColor& base, int state) {  // 0 up, 1 down, 2 hover
    QImage image(22, 22, QImage::Format_RGB32);
    // RGB32 has no transparency, so the corners outside the rounded face need the colour of the
    // surface behind: the header for the cross, the body for the bin.
    image.fill(glyph == Glyph::Cross ? kHeader : kBody);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = state == 1 ? base.darker(130) : state == 2 ? base.lighter(125) : base;
    p.setBrush(face);
    p.setPen(QPen(base.darker(160), 1));
    p.drawRoundedRect(QRectF(2.5, 2.5, 17, 17), 4, 4);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    const int d = state == 1 ? 1 : 0;
    if (glyph == Glyph::Cross) {
        p.drawLine(QPointF(7 + d, 7 + d), QPointF(15 + d, 15 + d));
        p.drawLine(QPointF(15 + d, 7 + d), QPointF(7 + d, 15 + d));
    } else {
        // A finer pen keeps the small bin open. The brush still holds the face colour, so the
        // bin's body is filled with it.
        p.setPen(QPen(Qt::white, 1.6));
        p.drawLine(QPointF(7 + d, 7.5 + d), QPointF(15 + d, 7.5 + d));
        p.drawRect(QRectF(8 + d, 9 + d, 6, 7));
        p.drawLine(QPointF(10 + d, 6 + d), QPointF(12 + d, 6 + d));
    }
    return image;
}

// Message texts in Persian (numbers are three digits).
const char* const kMessages[] = {
    "147آیا می‌خواهید از برنامه خارج شوید؟",
    "148روی اشیاء نمی‌توانید چیزی اضافه کنید، جای دیگری را "
    "امتحان "
    "کنید!",
    "150کاربر پیش‌فرض را نمی‌توانید حذف کنید!",
    "151لطفاً یک کاربر را انتخاب کنید",
    "152این کاربر حذف شود؟",
    "153این نام کاربری وجود دارد!",
    "154لطفاً برای افزودن، نام کاربر را وارد کنید",
};

bool addMessageBox(SampleContext& ctx) {
    auto& pics = ctx.libraryPictures;
    const QColor ok(58, 128, 72), cancel(150, 70, 60);
    pics.insert("Messagebox_Ok_Up", captionButton("OK", ok, false));
    pics.insert("Messagebox_Ok_Down", captionButton("OK", ok, true));
    pics.insert("Messagebox_Cancel_Up", captionButton("Cancel", cancel, false));
    pics.insert("Messagebox_Cancel_Down", captionButton("Cancel", cancel, true));
    const QColor del(170, 60, 50), exit(120, 50, 45);
    // The order must match smallButton's state numbers, as s picks both the name's ending and the
    // face: s = 2 stores the hover face as Move.
    const char* states[] = {"Up", "Down", "Move"};
    for (int s = 0; s < 3; ++s) {
        pics.insert(QString("MainForm_Tools_Text_Delete_") + states[s], smallButton(Glyph::Bin, del, s));
        pics.insert(QString("MainForm_Tools_Text_Exit_") + states[s], smallButton(Glyph::Cross, exit, s));
    }
    QByteArray msg;
    for (const char* line : kMessages) msg += encode1256(QString::fromUtf8(line)) + "\r\n";
    // Both files are written before the results are joined, so a failure on the first disc does
    // not keep the second from its copy.
    bool ok1 = writeSampleFile(ctx.cd1Folder + "123.tzh/bin/msg.bin", msg);
    bool ok2 = writeSampleFile(ctx.cd2Folder + "123.tzh/bin/msg.bin", msg);
    return ok1 && ok2;
}

}  // namespace

// The number has to stay below 900, where the picture library is written from ctx.libraryPictures.
TAMSEL_SAMPLE_STEP(messagebox, 250, "message box skin and message texts", addMessageBox);

}  // namespace tamsel::sample
