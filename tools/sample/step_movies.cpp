// Sample step 330: the movies of book J8 and the pictures of the movie windows.
// The movies are drawn frame by frame with QPainter (a clock of the play
// position on every frame, so a screenshot tells the moment) and encoded by
// ffmpeg with a quiet tone:
//   cd1/123.tzh/MPG/J8/J8U01.wmv   320 x 240, 8 s (the unit movie)
//   cd1/123.tzh/MPG/J8/J8U01B.wmv  720 x 576, 3 s (opens enlarged; no cues)
//   cd1/123.tzh/MPG/J8/J8MP.mpg    352 x 240, 4 s (MPEG-1 video and Layer II sound, its clock
//                                  starting 0.53 s in; a cue for each second that names it)
//   cd1/123.tzh/AVI/Help21300.avi  640 x 480, 10 s (the launcher's help movie)
// The cue file J8U01.tit goes into the object archive (scrambled there) and,
// for author mode, as a plain "J8U01.TiT" into program/Res/UNI; book J5's
// showcase page plays a copy of the unit movie as J5U01.wmv with the same cues. Page J8U01L01
// gets three Movie objects. The pictures keep the skins' exact names.
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

#include "moviewriter.h"
#include "platform/codec1256.h"
#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

// Title line, a start-0 line, cues on a 1,000 ms grid (3000-4500 overlaps
// 4000-5000), a line with five "/" and Persian texts.
const char* const kCueLines[] = {
    "MovieTitle: Unit 1 - On camera",
    "0/0/(before the movie)/",
    "1000/2000/Hello, and welcome to the studio./\u0633\u0644\u0627\u0645\u060C \u0628\u0647 "
    "\u0627\u0633\u062A\u0648\u062F\u06CC\u0648 \u062E\u0648\u0634 \u0622\u0645\u062F\u06CC\u062F.",
    "2000/3000/This is our camera./\u0627\u06CC\u0646 \u062F\u0648\u0631\u0628\u06CC\u0646 "
    "\u0645\u0627\u0633\u062A.",
    "3000/4500/Lights on, please./\u0644\u0637\u0641\u0627 \u0686\u0631\u0627\u063A \u0647\u0627 "
    "\u0631\u0627 \u0631\u0648\u0634\u0646 \u06A9\u0646\u06CC\u062F.",
    "4000/5000/The actors arrive./\u0628\u0627\u0632\u06CC\u06AF\u0631\u0627\u0646 \u0645\u06CC "
    "\u0631\u0633\u0646\u062F.",
    "5000/6000/Ready? Action!/\u0622\u0645\u0627\u062F\u0647\u061F \u062D\u0631\u06A9\u062A!/cut/here/",
    "6000/7000/Cut! That was perfect./\u06A9\u0627\u062A! \u0639\u0627\u0644\u06CC \u0628\u0648\u062F.",
    "7000/8000/See you in the next unit./\u062F\u0631 \u062F\u0631\u0633 \u0628\u0639\u062F "
    "\u0645\u06CC \u0628\u06CC\u0646\u06CC\u0645.",
};

// Joins the cue lines into one Windows-1256 text, each line closed by CR LF, the last one too. run
// stores the same bytes in the object archive and as loose files, so both ways of reading get
// equal cues.
QByteArray cueFile() {
    QByteArray out;
    for (const char* line : kCueLines) out += encode1256(QString::fromUtf8(line)) + "\r\n";
    return out;
}

// The MPEG-1 movie's cues: one for each second of its clock face, naming
// that second, so that a subtitle ahead of its picture shows at once.
QByteArray mpegCueFile() {
    // Title and cue texts are plain ASCII here, so Latin-1 bytes serve and the Windows-1256 codec
    // is not needed.
    QByteArray out = "MovieTitle: An MPEG-1 movie\r\n";
    // Each cue keeps 100 ms away from both ends of its second: s = 2 gives 2100/2900/The clock
    // reads 2 s./ while the drawn clock goes from 00:02.1 to 00:02.9. The four rounds match the 4
    // seconds that run asks for J8MP.mpg; a longer movie needs more.
    for (int s = 0; s < 4; ++s)
        out += QStringLiteral("%1/%2/The clock reads %3 s./")
                   .arg(s * 1000 + 100)
                   .arg(s * 1000 + 900)
                   .arg(s)
                   .toLatin1() +
               "\r\n";
    return out;
}

// The caption a frame shows for its moment (the first cue covering it).
QString captionAt(int ms) {
    // Lines are tried in file order and the first match wins, so at 4200 ms, inside both 3000/4500
    // and 4000/5000, the frame shows "Lights on, please."
    for (const char* raw : kCueLines) {
        const QStringList f = QString::fromUtf8(raw).split('/');
        // The title line has no slash and splits into one field; without this test f[1] and f[2]
        // would be out of range.
        if (f.size() < 3) continue;
        const int s = f[0].toInt(), e = f[1].toInt();
        // Both ends are excluded. The 0/0 line can therefore never match, and a frame at exactly
        // 2000 ms gets no caption, though one cue ends and the next begins there.
        if (ms > s && ms < e) return f[2];
    }
    return {};
}

// Draws the frame for the play position ms and keeps nothing between calls, so frames can be drawn
// in any order. The layout is mostly in shares of the width and height, which lets it serve 320 x
// 240 as well as 720 x 576. captions shows the unit movie's cue texts and is turned off for the
// other movies. lengthMs must be the movie's full length, or the progress line ends short of the
// right edge or runs past it.
QImage movieFrame(QSize size, int ms, const QString& title, const QColor& tint, bool captions = true,
                  int lengthMs = 8000) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, tint.lighter(150));
    sky.setColorAt(1, tint.darker(160));
    p.fillRect(img.rect(), sky);
    const double w = size.width(), h = size.height();
    // A stage with a spotlight sweeping with time.
    p.setBrush(QColor(40, 30, 24));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(0, h * 0.72, w, h * 0.28));
    // The spot crosses the stage once in 4 s and then jumps back to the left: at 1000 ms sweep is
    // 0.25 and the centre lies at 0.35 of the width.
    const double sweep = (ms % 4000) / 4000.0;
    // The gradient's radius equals the ellipse's horizontal one and its alpha falls to zero there,
    // so the left and right ends melt into the stage; above and below, the flatter ellipse cuts it
    // off.
    QRadialGradient spot(QPointF(w * (0.2 + 0.6 * sweep), h * 0.75), w * 0.22);
    spot.setColorAt(0, QColor(255, 240, 190, 200));
    spot.setColorAt(1, QColor(255, 240, 190, 0));
    p.setBrush(spot);
    p.drawEllipse(QPointF(w * (0.2 + 0.6 * sweep), h * 0.75), w * 0.22, h * 0.12);
    // The clock of the play position.
    const QString clock = QString("%1:%2.%3")
                              .arg(ms / 60000, 2, 10, QChar('0'))
                              .arg((ms / 1000) % 60, 2, 10, QChar('0'))
                              .arg((ms / 100) % 10);
    // The fixed-width face keeps the clock from shifting as its digits change, and its size
    // follows the frame: a height of 240 gives 34 points, 576 gives 82. The time is cut to tenths,
    // not rounded, so 1990 ms reads 00:01.9.
    QFont big("DejaVu Sans Mono", int(h / 7), QFont::Bold);
    p.setFont(big);
    p.setPen(QColor(0, 0, 0, 120));
    // The dark copy, 3 pixels lower and further right, goes first so that the white digits lie
    // over it and stand out from the sky.
    p.drawText(QRectF(3, h * 0.18 + 3, w, h * 0.3), Qt::AlignHCenter | Qt::AlignVCenter, clock);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, h * 0.18, w, h * 0.3), Qt::AlignHCenter | Qt::AlignVCenter, clock);
    // A 240-pixel frame gets 10 points; the lower limit of 8 takes over only below a height of
    // 176.
    p.setFont(QFont("DejaVu Sans", std::max(8, int(h / 22)), QFont::Bold));
    p.setPen(kGoldLight);
    p.drawText(QRectF(8, 6, w - 16, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter, title);
    const QString caption = captions ? captionAt(ms) : QString();
    if (!caption.isEmpty()) {
        p.setFont(QFont("DejaVu Sans", std::max(7, int(h / 26))));
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(QRectF(8, h * 0.52, w - 16, h * 0.16),
                   Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, "\u201C" + caption + "\u201D");
    }
    // A progress line under everything.
    p.setPen(QPen(kGold, std::max(2.0, h / 80)));
    // The line ends at the played share of the width: 2000 of 8000 ms in a 320-pixel frame reaches
    // x = 80.
    p.drawLine(QPointF(0, h - 2), QPointF(w * ms / double(lengthMs), h - 2));
    p.end();
    return img;
}

// Reports a failure on stderr with the writer's reason and returns false, so the caller can go on
// with the next movie. The callers give the frame size twice, here and inside draw; keep the two
// equal.
bool encodeMovie(const QString& out, QSize size, int seconds, const QStringList& codecs,
                 const std::function<QImage(int)>& draw) {
    QString why;
    if (tools::writeMovie(out, size, seconds, codecs, draw, &why)) return true;
    std::fprintf(stderr, "tamsel-sample: cannot write %s: %s\n", qPrintable(out), qPrintable(why));
    return false;
}

// Puts the help steps over a frame without captions, since the cue texts belong to the unit movie.
// The length of 10000 ms fits the 10 seconds that run asks for Help21300.avi.
QImage helpFrame(int ms) {
    QImage img = movieFrame({640, 480}, ms, "Tutorial: how to use your course", kTealDark, false, 10000);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const char* steps[] = {"1. Choose a book", "2. Turn the pages", "3. Click a sound or a movie",
                           "4. Watch with subtitles"};
    p.setFont(QFont("DejaVu Sans", 16, QFont::Bold));
    for (int i = 0; i < 4; ++i) {
        // Four steps share the 10 seconds, 2500 ms each, so ms = 6000 gives 2 and lights the third
        // line. Another length or number of steps needs another divisor.
        p.setPen(ms / 2500 == i ? kGoldLight : QColor(255, 255, 255, 150));
        p.drawText(40, 300 + i * 36, steps[i]);
    }
    return img;
}

// --- Pictures ------------------------------------------------------------------------------

QImage panel(QSize size, const QColor& top, const QColor& bottom) {
    // The gradient spans the full height, so top and bottom are the colours at the edges whatever
    // the size.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    return img;
}

// The switch in buttonFace has no default branch, so a new value needs its own case there or its
// button comes out without a glyph.
enum class Glyph { Play, Pause, Stop, First, Zoom, Last, Exit, Mute };

// Builds a button in three layers: an opaque ground, the rounded face and a white glyph scaled to
// the shorter side, so that the 52 x 30 and the 20 x 11 buttons share this code.
QImage buttonFace(QSize size, Glyph glyph, int state) {  // 0 up, 1 down, 2 hover
    QImage img(size, QImage::Format_RGB32);
    // This ground shows at the corners outside the rounded face. track and thumb use the same
    // colour, which lets a thumb's corners blend into the bar around the groove.
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = state == 1 ? kGold : state == 2 ? kTealLight : kTeal;
    QLinearGradient g(0, 0, 0, size.height());
    // A factor under 100 makes lighter darken instead, so the pressed face is nearly flat: its top
    // is about as dark as darker(110) makes the bottom.
    g.setColorAt(0, face.lighter(state == 1 ? 90 : 130));
    g.setColorAt(1, face.darker(state == 1 ? 110 : 140));
    p.setBrush(g);
    p.setPen(QPen(kNavyLight.lighter(150), 1));
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 6, 6);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    const double cx = size.width() / 2.0 + (state == 1 ? 1 : 0),
                 cy = size.height() / 2.0 + (state == 1 ? 1 : 0);
    // Glyph coordinates below are multiples of r around the centre, which moves one pixel right
    // and down when pressed. A 52 x 30 button gives r = 30 * 0.28 = 8.4.
    const double r = std::min(size.width(), size.height()) * 0.28;
    // Draws a triangle pointing right for dir = 1 and left for dir = -1. With x = 26 and r = 10
    // the base is at 20 and the tip at 34; mirrored, they are at 32 and 18.
    auto tri = [&](double x, double dir) {
        QPainterPath t;
        t.moveTo(x - dir * r * 0.6, cy - r);
        t.lineTo(x + dir * r * 0.8, cy);
        t.lineTo(x - dir * r * 0.6, cy + r);
        t.closeSubpath();
        p.drawPath(t);
    };
    switch (glyph) {
        case Glyph::Play:
            tri(cx, 1);
            break;
        case Glyph::Pause:
            p.drawRect(QRectF(cx - r * 0.8, cy - r, r * 0.55, 2 * r));
            p.drawRect(QRectF(cx + r * 0.25, cy - r, r * 0.55, 2 * r));
            break;
        case Glyph::Stop:
            p.drawRect(QRectF(cx - r * 0.85, cy - r * 0.85, 1.7 * r, 1.7 * r));
            break;
        case Glyph::First:
            p.drawRect(QRectF(cx - r * 1.3, cy - r, r * 0.35, 2 * r));
            tri(cx - r * 0.1, -1);
            break;
        case Glyph::Last:
            tri(cx + r * 0.1, 1);
            p.drawRect(QRectF(cx + r * 0.95, cy - r, r * 0.35, 2 * r));
            break;
        case Glyph::Zoom:
            // This glyph is an outline, so the white fill set above has to be switched off and a
            // pen switched on.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::white, 2));
            p.drawRect(QRectF(cx - r, cy - r * 0.8, 2 * r, 1.6 * r));
            p.drawLine(QPointF(cx - r * 0.4, cy), QPointF(cx + r * 0.4, cy));
            p.drawLine(QPointF(cx, cy - r * 0.4), QPointF(cx, cy + r * 0.4));
            break;
        case Glyph::Exit:
            p.setPen(QPen(Qt::white, 2.5));
            p.drawLine(QPointF(cx - r * 0.7, cy - r * 0.7), QPointF(cx + r * 0.7, cy + r * 0.7));
            p.drawLine(QPointF(cx + r * 0.7, cy - r * 0.7), QPointF(cx - r * 0.7, cy + r * 0.7));
            break;
        case Glyph::Mute:
            p.drawRect(QRectF(cx - r, cy - r * 0.4, r * 0.6, r * 0.8));
            // The triangle points left into the small box, and the two shapes together read as a
            // loudspeaker.
            tri(cx, -1);
            break;
    }
    return img;
}

// Takes full names rather than a common stem because the endings differ in case (Play_up,
// Pause_Up, First_UP) and the map's keys are case-sensitive. An empty move leaves out the hover
// face, as for the mute button.
void addFaces(SampleContext& ctx, QSize size, Glyph glyph, const QString& up, const QString& down,
              const QString& move) {
    ctx.libraryPictures.insert(up, buttonFace(size, glyph, 0));
    ctx.libraryPictures.insert(down, buttonFace(size, glyph, 1));
    if (!move.isEmpty()) ctx.libraryPictures.insert(move, buttonFace(size, glyph, 2));
}

QImage track(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(8, 18, 30));
    p.setPen(QPen(kNavyLight, 1));
    // The groove is 6 pixels high and centred, so it lines up with a thumb centred on the bar: in
    // the 200 x 16 track it runs from y = 5 to y = 11.
    p.drawRoundedRect(QRectF(1, size.height() / 2.0 - 3, size.width() - 2, 6), 3, 3);
    return img;
}

QImage thumb(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kGold);
    p.setPen(QPen(kGoldLight, 1));
    // One pixel stays free on each side so that the rim is not cut off at the picture's edge.
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return img;
}

void addPlayerPictures(SampleContext& ctx) {
    // Standard layout: video 10,12 346x284; buttons at y 313 and 348; seek
    // and volume bars at 119,390 and 119,425; the band at 15,340 and 288,340.
    QImage bg = panel({370, 448}, kNavy, kNavyDark);
    {
        // The inner block ends the painter before bg is copied into the map, so the stored picture
        // is finished.
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kTealLight, 2));
        p.setBrush(Qt::black);
        // The black field leaves 3 pixels around the video: its corner is 10 - 3 = 7 and 12 - 3 =
        // 9, its size 346 + 6 = 352 by 284 + 6 = 290. The labels below likewise end at 60 + 56 =
        // 116, 3 pixels before the bars at 119.
        p.drawRoundedRect(QRectF(7, 9, 352, 290), 6, 6);
        p.setPen(QColor(200, 220, 235));
        p.setFont(QFont("DejaVu Sans", 7, QFont::Bold));
        p.drawText(QRect(60, 392, 56, 12), Qt::AlignRight, "Seek");
        p.drawText(QRect(60, 427, 56, 12), Qt::AlignRight, "Volume");
        p.setPen(QPen(kNavyLight, 1));
        p.drawLine(10, 384, 360, 384);
    }
    ctx.libraryPictures.insert("MainForm_Tools_MediaPlayer_Background", bg);
    const QSize b(52, 30);
    addFaces(ctx, b, Glyph::Play, "MainForm_Tools_MediaPlayer_Play_up",
             "MainForm_Tools_MediaPlayer_Play_Down", "MainForm_Tools_MediaPlayer_Play_Move");
    addFaces(ctx, b, Glyph::Pause, "MainForm_Tools_MediaPlayer_Pause_Up",
             "MainForm_Tools_MediaPlayer_Pause_Down", "MainForm_Tools_MediaPlayer_Pause_Move");
    addFaces(ctx, b, Glyph::Stop, "MainForm_Tools_MediaPlayer_Stop_Up",
             "MainForm_Tools_MediaPlayer_Stop_Down", "MainForm_Tools_MediaPlayer_Stop_Move");
    addFaces(ctx, b, Glyph::First, "MainForm_Tools_MediaPlayer_First_UP",
             "MainForm_Tools_MediaPlayer_First_Down", "MainForm_Tools_MediaPlayer_First_Move");
    addFaces(ctx, b, Glyph::Zoom, "MainForm_Tools_MediaPlayer_Zoom_Up",
             "MainForm_Tools_MediaPlayer_Zoom_Down", "MainForm_Tools_MediaPlayer_Zoom_Move");
    addFaces(ctx, b, Glyph::Last, "MainForm_Tools_MediaPlayer_Last_up",
             "MainForm_Tools_MediaPlayer_Last_Down", "MainForm_Tools_MediaPlayer_Last_Move");
    addFaces(ctx, {20, 11}, Glyph::Exit, "MainForm_Tools_MediaPlayer_Exit_Up",
             "MainForm_Tools_MediaPlayer_Exit_Down", "MainForm_Tools_MediaPlayer_Exit_Move");
    addFaces(ctx, {32, 28}, Glyph::Mute, "Mute_Up", "Mute_Down", "");
    ctx.libraryPictures.insert("MainForm_Tools_MediaPlayer_Scroll1_BackGround", track({200, 16}));
    ctx.libraryPictures.insert("MainForm_Tools_MediaPlayer_Scroll1_Thumb", thumb({16, 16}));
    ctx.libraryPictures.insert("MainForm_Tools_MediaPlayer_Scroll2_BackGround", track({120, 14}));
    ctx.libraryPictures.insert("MainForm_Tools_MediaPlayer_Scroll2_Thumb", thumb({14, 14}));
    // The band: a level meter rising and falling over seven frames.
    for (int f = 1; f <= 7; ++f) {
        QImage band(63, 74, QImage::Format_RGB32);
        band.fill(kNavyDark);
        QPainter p(&band);
        for (int bar = 0; bar < 5; ++bar) {
            // The level runs from 1 to 7. A bar moves on by 1, 2 or 3 a frame modulo 7, so it
            // passes through all seven levels once in the seven frames, and going from frame 7
            // back to frame 1 is a step like the others. For f = 3 and bar = 2, (3 * 3 + 4) % 7 =
            // 6 gives level 7.
            const int level = 1 + (f * (bar % 3 + 1) + bar * 2) % 7;
            // Segments are stacked upward from y = 66, 9 pixels apart; the seventh starts at 66 -
            // 54 = 12, still inside the picture. The lowest three are teal, the next two gold and
            // the top two red.
            for (int k = 0; k < level; ++k)
                p.fillRect(4 + bar * 12, 66 - k * 9, 9, 7, k > 4 ? kRed : k > 2 ? kGold : kTealLight);
        }
        ctx.libraryPictures.insert(QString("MainForm_Tools_MediaPlayer_band%1").arg(f), band);
    }
}

void addQuizPictures(SampleContext& ctx) {
    QImage bg = panel({627, 611}, kNavyLight, kNavyDark);
    QPainter p(&bg);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(142, 79, 382, 244), 8, 8);
    p.setFont(QFont("DejaVu Sans", 13, QFont::Bold));
    p.setPen(kGoldLight);
    p.drawText(QRect(0, 12, 627, 30), Qt::AlignCenter, "Movie Quiz - which line do you hear?");
    for (int i = 0; i < 4; ++i) {
        // The rows are 63, 62 and 64 pixels apart, so their tops are listed instead of computed.
        // The badge is 30 pixels high in a row of 38, hence the offset of 4 that centres it.
        const int y[] = {370, 433, 495, 559};
        p.setPen(QPen(kTealLight, 1));
        p.setBrush(QColor(255, 255, 255, 24));
        p.drawRoundedRect(QRectF(54, y[i], 530, 38), 6, 6);
        p.setBrush(kTeal);
        p.drawEllipse(QRectF(12, y[i] + 4, 30, 30));
        p.setPen(Qt::white);
        p.drawText(QRectF(12, y[i] + 4, 30, 30), Qt::AlignCenter, QString(QChar('A' + i)));
    }
    // The painter would otherwise live to the end of the function and still be active on bg while
    // it is copied into the map.
    p.end();
    ctx.libraryPictures.insert("FilmGame_BackGround", bg);
    ctx.libraryPictures.insert("FilmGame_Exit_up", buttonFace({26, 22}, Glyph::Exit, 0));
    ctx.libraryPictures.insert("FilmGame_Exit_Down", buttonFace({26, 22}, Glyph::Exit, 1));
}

void addHelpPictures(SampleContext& ctx) {
    QImage back = panel({800, 52}, QColor(120, 146, 182), QColor(80, 106, 142));
    ctx.libraryPictures.insert("HelpMovie_Back", back);
    ctx.libraryPictures.insert("HelpMovie_HscrollBack", track({733, 19}));
    ctx.libraryPictures.insert("HelpMovie_HscrollThumb", thumb({19, 19}));
    // The keys count letter for letter as they stand; a respelt one would store the picture under
    // a different name.
    ctx.libraryPictures.insert("HelpMovie_Aduio_Hscroll_background", track({113, 24}));
    ctx.libraryPictures.insert("HelpMovie_Aduio_Hscroll_tumb", thumb({16, 16}));
    addFaces(ctx, {36, 30}, Glyph::Play, "HelpMovie_Play_up", "HelpMovie_Play_down", "HelpMovie_Play_move");
    addFaces(ctx, {32, 24}, Glyph::Pause, "HelpMovie_Pause_up", "HelpMovie_Pause_down",
             "HelpMovie_Pause_move");
    addFaces(ctx, {32, 24}, Glyph::Stop, "HelpMovie_Stop_Up", "HelpMovie_Stop_Down", "HelpMovie_Stop_Move");
    addFaces(ctx, {90, 28}, Glyph::Exit, "HelpMovie_Exit_up", "HelpMovie_Exit_down", "HelpMovie_Exit_move");
}

void addMovieObjects(SampleContext& ctx) {
    const QString member = "J8U01L01.Con";
    auto& members = ctx.archives[objectArchiveKey(ctx)].members;
    // insert replaces the whole member, so the page's present objects are read first and written
    // back with the movies behind them. A second run on the same context would add the movies
    // again.
    QVector<PageObject> objects = parsePageObjects(members.value(member));
    // The cue file's name travels in Picmask. The other three Pic fields name pictures by key;
    // this step does not store those pictures itself.
    auto movie = [](QRect r, const QString& file, const QString& cues) {
        PageObject o = samplePageObject(PFCon, OTMovie, r, file);
        o.PicID = "Obj_Movie";
        o.PicMove = "Obj_Movie_Move";
        o.PicDown = "Obj_Movie_Down";
        o.Picmask = cues;
        o.BackColor = -1;
        return o;
    };
    // The icons form a column with 12 pixels between them: the first ends at 200 + 48 = 248 and
    // the next starts at 260.
    objects.append(movie({836, 200, 48, 48}, "J8U01.wmv", "J8U01.tit"));
    // The object names a cue file although this step stores none under that name, in keeping with
    // a clip that has no cues.
    objects.append(movie({836, 260, 48, 48}, "J8U01B.wmv", "J8U01B.tit"));
    objects.append(movie({836, 320, 48, 48}, "J8MP.mpg", "J8MP.tit"));
    members.insert(member, serializePageObjects(objects));
}

// The first four calls only fill the context; the files follow. The order among the movies matters
// once: book J5's copy needs the finished J8U01.wmv. Failures are gathered in ok and the work goes
// on, so one run reports as many of them as it can.
bool run(SampleContext& ctx) {
    addPlayerPictures(ctx);
    addQuizPictures(ctx);
    addHelpPictures(ctx);
    addMovieObjects(ctx);
    const QByteArray cues = cueFile();
    ctx.archives[objectArchiveKey(ctx)].members.insert("J8U01.tit", cues);
    bool ok = writeSampleFile(ctx.programFolder + "Res/UNI/J8U01.TiT", cues);
    const QString cd = cdFolderFor(ctx, "J8");
    const QStringList wmv = tools::wmvCodecs();
    // encodeMovie stands before the && so that it runs even when ok is already false; the other
    // way round, one failure would skip the movies after it.
    ok = encodeMovie(cd + "123.tzh/MPG/J8/J8U01.wmv", {320, 240}, 8, wmv,
                     [](int ms) {
                         // No length is passed because the default of 8000 ms fits the 8 seconds
                         // asked for above; the last cue ends there too.
                         return movieFrame({320, 240}, ms, "Unit 1 - On camera", kNavyLight);
                     }) &&
         ok;
    // Book J5's showcase page plays the same movie with the same cues.
    ctx.archives[objectArchiveKey(ctx)].members.insert("J5U01.tit", cues);
    ok = writeSampleFile(ctx.programFolder + "Res/UNI/J5U01.TiT", cues) && ok;
    {
        const QString j5 = cdFolderFor(ctx, "J5") + "123.tzh/MPG/J5/J5U01.wmv";
        // QFile::copy neither creates folders nor overwrites, so the folder is made and a file
        // left by an earlier run is removed first. If the encoding above left no source file, the
        // copy fails as well and ok turns false.
        QDir().mkpath(QFileInfo(j5).absolutePath());
        QFile::remove(j5);
        ok = QFile::copy(cd + "123.tzh/MPG/J8/J8U01.wmv", j5) && ok;
    }
    ok = encodeMovie(cd + "123.tzh/MPG/J8/J8U01B.wmv", {720, 576}, 3, wmv,
                     [](int ms) {
                         return movieFrame({720, 576}, ms, "A 720 x 576 clip", kRed, false, 3000);
                     }) &&
         ok;
    // An MPEG-1 movie, as the course's older units ship them: its clock starts
    // 0.53 s in, as a multiplexer leaves it.
    ctx.archives[objectArchiveKey(ctx)].members.insert("J8MP.tit", mpegCueFile());
    ok = writeSampleFile(ctx.programFolder + "Res/UNI/J8MP.TiT", mpegCueFile()) && ok;
    // The two extra arguments delay the stream's clock by 0.53 s while the drawn clock still
    // counts from the first frame. A player that took the raw stream time as its position would
    // show the cue at 2100 ms over a frame drawn for 1570 ms, whose clock reads 00:01.5, and the
    // text would contradict the picture.
    ok = encodeMovie(cd + "123.tzh/MPG/J8/J8MP.mpg", {352, 240}, 4,
                     tools::mpegCodecs() << "-muxdelay"
                                         << "0.53",
                     [](int ms) {
                         return movieFrame({352, 240}, ms, "An MPEG-1 movie", kNavyLight, false, 4000);
                     }) &&
         ok;
    // The AVI brings its own encoder list, MPEG-4 video at a fixed quality and MP2 sound, instead
    // of the lists used above. helpFrame already has the callback's signature and needs no lambda.
    ok = encodeMovie(cd + "123.tzh/AVI/Help21300.avi", {640, 480}, 10,
                     {"-c:v", "mpeg4", "-q:v", "4", "-c:a", "mp2", "-b:a", "64k"}, helpFrame) &&
         ok;
    return ok;
}

}  // namespace

// The number must stay below 900, where the collected pictures are written, and above that of the
// step that creates page J8U01L01: content stored afresh after this step would drop the movie
// objects.
TAMSEL_SAMPLE_STEP(movies, 330, "movies of book J8, their cues and the movie windows' pictures", run)

}  // namespace tamsel::sample
