// Sample step 330: what the voice windows need. The course's recording
// templates ("123.tzh\Wav\STU0L0R000.WAV", empty 22,050 Hz 16-bit, and
// "sample22K8.wav", empty 22,050 Hz 8-bit), the learner's record object on
// J5U01L07 with its first recording, a sound link without a script (over the
// page number) whose sentence sits in the sentence archive "123.tzh\A\", OGG
// and MP3 copies of one sentence (ffmpeg; skipped with --quick), and the
// pictures of the recording dialog and the pronunciation graph under their
// exact names.
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplestep.h"
#include "wavewriter.h"

namespace tamsel::sample {
namespace {

// These three colours are the button states: face() takes kFace for up, kFaceDown for pressed and
// kFaceMove for the pointer over the button. kFace also paints the recording dialog's frame and
// title bar, so changing it recolours both.
const QColor kFace(0x2c, 0x4a, 0x6e);
const QColor kFaceDown(0x1a, 0x30, 0x4a);
const QColor kFaceMove(0x3f, 0x6c, 0x9e);

// Builds a mono PCM header of 44 bytes with no samples after it. The rate fields follow from the
// arguments: 22050 and 16 give 44100 bytes a second and a block of 2 bytes, 22050 and 8 give 22050
// and 1. bits has to be a multiple of 8, because the division drops a remainder.
QByteArray emptyWave(int rate, int bits) {
    QByteArray h(44, '\0');
    char* d = h.data();
    memcpy(d, "RIFF", 4);
    // The RIFF size leaves out its own 8-byte head, so an empty file has 44 - 8 = 36 here. It
    // would grow with the samples if some were added.
    qToLittleEndian<quint32>(36, d + 4);
    memcpy(d + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, d + 16);
    qToLittleEndian<quint16>(1, d + 20);
    // One channel, which is why the byte rate and block size below have no channel factor.
    qToLittleEndian<quint16>(1, d + 22);
    qToLittleEndian<quint32>(quint32(rate), d + 24);
    qToLittleEndian<quint32>(quint32(rate * bits / 8), d + 28);
    qToLittleEndian<quint16>(quint16(bits / 8), d + 32);
    qToLittleEndian<quint16>(quint16(bits), d + 34);
    // The four length bytes after this tag keep the zero from the fill, which is what declares the
    // recording empty.
    memcpy(d + 36, "data", 4);
    return h;
}

// Several values share a shape in drawGlyph: the three play values draw one triangle, and Cancel,
// Close and Delete draw one cross, with Delete in its own colour. None leaves a bare face, as the
// scroll thumb needs.
enum class Glyph {
    None,
    Ok,
    Cancel,
    Delete,
    Close,
    Play,
    Pause,
    Stop,
    Record,
    First,
    Chart,
    Mute,
    PlayOrg,
    PlaySrc
};

// Draws the shape around the centre of r, scaled by its shorter side. s is half the glyph's
// extent: an area of 20 by 20 gives 6.4, so a glyph about 13 pixels wide. The pen and brush stay
// changed afterwards, so a caller has to set its own before it draws on.
void drawGlyph(QPainter& p, Glyph g, QRectF r, QColor ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QPointF c = r.center();
    const double s = std::min(r.width(), r.height()) * 0.32;
    QPainterPath path;
    switch (g) {
        case Glyph::Play:
        case Glyph::PlayOrg:
        case Glyph::PlaySrc:
            path.moveTo(c.x() - s * 0.8, c.y() - s);
            path.lineTo(c.x() + s, c.y());
            path.lineTo(c.x() - s * 0.8, c.y() + s);
            path.closeSubpath();
            p.drawPath(path);
            break;
        case Glyph::Pause:
            p.drawRect(QRectF(c.x() - s, c.y() - s, s * 0.7, 2 * s));
            p.drawRect(QRectF(c.x() + s * 0.3, c.y() - s, s * 0.7, 2 * s));
            break;
        case Glyph::Stop:
            p.drawRect(QRectF(c.x() - s * 0.9, c.y() - s * 0.9, 1.8 * s, 1.8 * s));
            break;
        case Glyph::Record:
            // Record replaces the ink that the caller asked for, so the dot is red on whatever
            // face it sits.
            p.setBrush(QColor(0xe0, 0x30, 0x30));
            p.drawEllipse(c, s, s);
            break;
        case Glyph::First:
            p.drawRect(QRectF(c.x() - s, c.y() - s, s * 0.4, 2 * s));
            path.moveTo(c.x() + s, c.y() - s);
            path.lineTo(c.x() - s * 0.5, c.y());
            path.lineTo(c.x() + s, c.y() + s);
            path.closeSubpath();
            p.drawPath(path);
            break;
        case Glyph::Ok:
            // The tick is an open stroke and needs a pen, which was switched off at the top for
            // the filled shapes.
            p.setPen(QPen(QColor(0x60, 0xe0, 0x70), 2.4));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(
                QPolygonF({c + QPointF(-s, 0), c + QPointF(-s * 0.2, s * 0.8), c + QPointF(s, -s)}));
            break;
        case Glyph::Cancel:
        case Glyph::Close:
        case Glyph::Delete:
            // A cross is two strokes, so the colour goes into the pen; the brush set above has no
            // effect on it.
            p.setPen(QPen(g == Glyph::Delete ? QColor(0xff, 0x80, 0x60) : ink, 2.2));
            p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
            p.drawLine(c + QPointF(s, -s), c + QPointF(-s, s));
            break;
        case Glyph::Chart:
            // The three bars have different tops but one foot at c.y + s: 0 + s, -s + 2s and -0.4s
            // + 1.4s. A new height needs a matching top to keep them on that line.
            p.drawRect(QRectF(c.x() - s, c.y(), s * 0.5, s));
            p.drawRect(QRectF(c.x() - s * 0.25, c.y() - s, s * 0.5, 2 * s));
            p.drawRect(QRectF(c.x() + s * 0.5, c.y() - s * 0.4, s * 0.5, s * 1.4));
            break;
        case Glyph::Mute:
            path.moveTo(c.x() - s, c.y() - s * 0.4);
            path.lineTo(c.x() - s * 0.4, c.y() - s * 0.4);
            path.lineTo(c.x() + s * 0.3, c.y() - s);
            path.lineTo(c.x() + s * 0.3, c.y() + s);
            path.lineTo(c.x() - s * 0.4, c.y() + s * 0.4);
            path.lineTo(c.x() - s, c.y() + s * 0.4);
            path.closeSubpath();
            p.drawPath(path);
            break;
        case Glyph::None:
            break;
    }
}

// A rounded button face in one of its three states, with a glyph and an optional word.
QImage face(QSize size, Glyph glyph, int state, const QString& word = {},
            QColor back = QColor(0xd8, 0xdc, 0xe2)) {
    // The format has no alpha, so the corners outside the rounded shape keep the back colour. It
    // should therefore match the surface on which the button will lie.
    QImage img(size, QImage::Format_RGB32);
    img.fill(back);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // State 1 is pressed and 2 is pointer over; any other number gives the normal face.
    const QColor fill = state == 1 ? kFaceDown : state == 2 ? kFaceMove : kFace;
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, fill.lighter(135));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(fill.darker(150), 1));
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing and inside the picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    // With a word, the glyph gets a square at the left as wide as the button is high, and the word
    // the rest. A 90 by 28 button has its glyph in the first 28 pixels and its word from 26 to 88.
    // Without a word the glyph is centred on the whole face.
    QRectF area(0, 0, size.height(), size.height());
    if (word.isEmpty()) area = QRectF(QPointF(0, 0), QSizeF(size));
    // The pressed glyph moves one pixel right and down, which makes the button look pushed in.
    drawGlyph(p, glyph, area.adjusted(2, 2, -2, -2).translated(state == 1 ? 1 : 0, state == 1 ? 1 : 0),
              Qt::white);
    if (!word.isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(QFont("DejaVu Sans", 9, QFont::Bold));
        p.drawText(QRectF(size.height() - 2, 0, size.width() - size.height(), size.height()), Qt::AlignCenter,
                   word);
    }
    return img;
}

// A microphone icon in one of four colours.
QImage microphone(QColor colour, int state) {
    QImage img(36, 36, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The state numbers are those of face(): 1 darkens the colour, 2 lightens it, and anything
    // else leaves it as given.
    QColor c = state == 1 ? colour.darker(140) : state == 2 ? colour.lighter(125) : colour;
    p.setBrush(c);
    p.setPen(QPen(c.darker(160), 1.2));
    p.drawEllipse(QRectF(1, 1, 34, 34));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(14, 7, 8, 14), 4, 4);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 200 and running 140 degrees passes through the lowest point, which makes the cradle under
    // the capsule.
    p.drawArc(QRectF(10, 10, 16, 15), 200 * 16, 140 * 16);
    p.drawLine(QPointF(18, 25), QPointF(18, 29));
    p.drawLine(QPointF(13, 29), QPointF(23, 29));
    return img;
}

// Adds the dialog's background, buttons, scroll bar, microphone icons and their mask to the map.
// Existing entries with the same keys are replaced.
void addRecordDialogPictures(QMap<QString, QImage>& pics) {
    const QString base = "MainForm_Tools_SoundRecord_";
    QImage back(410, 152, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the finished picture goes into the map.
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, back.height());
        g.setColorAt(0, QColor(0xe9, 0xee, 0xf4));
        g.setColorAt(1, QColor(0xc4, 0xcd, 0xd8));
        p.fillRect(back.rect(), g);
        p.setPen(QPen(kFace, 2));
        // The inset keeps the whole two-pixel frame inside the picture. The title bar is filled
        // afterwards and covers the frame's top edge.
        p.drawRect(back.rect().adjusted(1, 1, -2, -2));
        p.fillRect(QRect(0, 0, back.width(), 24), kFace);
        p.setPen(Qt::white);
        p.setFont(QFont("DejaVu Sans", 10, QFont::Bold));
        p.drawText(QRect(10, 0, 200, 24), Qt::AlignVCenter, "Record Voice");
        // The time display's panel and the icon tray.
        p.setPen(QPen(QColor(0x70, 0x80, 0x90), 1));
        p.setBrush(QColor(0xb8, 0xd0, 0xa8));
        p.drawRoundedRect(QRectF(2, 28, 143, 30), 4, 4);
        p.setBrush(QColor(0xf4, 0xf6, 0xf8));
        p.drawRoundedRect(QRectF(147, 33, 167, 46), 6, 6);
        p.setPen(QColor(0x40, 0x50, 0x60));
        p.setFont(QFont("DejaVu Sans", 8));
        p.drawText(QRect(10, 64, 126, 40), Qt::AlignLeft | Qt::TextWordWrap,
                   "Choose the icon\nyour recording shows:");
    }
    pics.insert(base + "BackGround", back);
    // Each row spells out its own suffixes because their case differs between buttons: "_UP"
    // beside "_Up", "_Move" beside "_move". Building them from one pattern would change the keys,
    // which QMap compares with regard to case.
    struct Button {
        const char* name;
        const char* up;
        const char* down;
        const char* move;
        Glyph glyph;
        QSize size;
    };
    const Button buttons[] = {
        {"OK", "_UP", "_Down", "_Move", Glyph::Ok, {24, 24}},
        {"Cancel", "_UP", "_Down", "_Move", Glyph::Cancel, {24, 24}},
        {"Delete", "_Up", "_Down", "_Move", Glyph::Delete, {24, 24}},
        {"Exit", "_Up", "_Down", "_Move", Glyph::Close, {24, 22}},
        {"Play", "_Up", "_Down", "_move", Glyph::Play, {24, 22}},
        {"Pause", "_Up", "_Down", "_move", Glyph::Pause, {24, 22}},
        {"Stop", "_Up", "_Down", "_move", Glyph::Stop, {24, 22}},
        {"Record", "_Up", "_Down", "_move", Glyph::Record, {24, 22}},
        {"First", "_Up", "_Down", "_move", Glyph::First, {24, 22}},
    };
    // Nine buttons in three states give 27 pictures. The first row, for example, yields
    // "MainForm_Tools_SoundRecord_OK_UP" with state 0.
    for (const Button& b : buttons) {
        const QString name = base + b.name;
        pics.insert(name + b.up, face(b.size, b.glyph, 0));
        pics.insert(name + b.down, face(b.size, b.glyph, 1));
        pics.insert(name + b.move, face(b.size, b.glyph, 2));
    }
    // The track is as high as the thumb, 14 pixels, and its four-pixel groove lies in the middle,
    // from 5 to 9.
    QImage track(116, 14, QImage::Format_RGB32);
    track.fill(QColor(0xc4, 0xcd, 0xd8));
    {
        QPainter p(&track);
        p.setPen(QColor(0x70, 0x80, 0x90));
        p.setBrush(QColor(0x90, 0xa0, 0xb0));
        p.drawRoundedRect(QRectF(1, 5, 114, 4), 2, 2);
    }
    pics.insert(base + "Scroll_BackGround", track);
    pics.insert(base + "Scroll_Thumb", face({10, 14}, Glyph::None, 0));
    // The prefix is used exactly as written, including the small c of "MIc3_", so the spelling is
    // part of the key.
    const struct {
        const char* prefix;
        QColor colour;
    } mics[] = {{"MIC1_", QColor(0xc0, 0x30, 0x30)},
                {"MIC2_", QColor(0x2c, 0x6e, 0xb0)},
                {"MIc3_", QColor(0x2e, 0x8b, 0x3a)},
                {"MIC4_", QColor(0xb0, 0x70, 0x10)}};
    for (const auto& m : mics) {
        pics.insert(QString(m.prefix) + "Up", microphone(m.colour, 0));
        pics.insert(QString(m.prefix) + "Down", microphone(m.colour, 1));
        pics.insert(QString(m.prefix) + "Move", microphone(m.colour, 2));
    }
    // The icons' mask: white is transparent, the round icon shows.
    QImage mask(36, 36, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter p(&mask);
        // Smoothing would put greys along the rim. With it off the mask holds just black and
        // white, and its circle uses the same rectangle as the one in microphone(), so the two
        // edges agree.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::black);
        p.setPen(Qt::black);
        p.drawEllipse(QRectF(1, 1, 34, 34));
    }
    pics.insert("MIC_trabsparent", mask);
}

// Adds the pictures of the pronunciation graph window: its background, two plotting areas, two
// lamps and five buttons.
void addGraphPictures(QMap<QString, QImage>& pics) {
    QImage back(600, 460, QImage::Format_RGB32);
    {
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, back.height());
        g.setColorAt(0, QColor(0x24, 0x3b, 0x58));
        g.setColorAt(1, QColor(0x16, 0x26, 0x3a));
        p.fillRect(back.rect(), g);
        p.setPen(Qt::white);
        p.setFont(QFont("DejaVu Sans", 16, QFont::Bold));
        p.drawText(QRect(0, 20, 600, 40), Qt::AlignCenter, "Pronounce Check");
        p.setFont(QFont("DejaVu Sans", 9));
        p.setPen(QColor(0xc0, 0xd0, 0xe0));
        p.drawText(QRect(0, 58, 600, 20), Qt::AlignCenter,
                   "Say the sentence; compare your wave with the model's.");
        p.setBrush(QColor(0xff, 0xff, 0xc0));
        p.setPen(QPen(QColor(0x90, 0x90, 0x60), 1));
        p.drawRoundedRect(QRectF(55, 97, 531, 33), 5, 5);
        p.setPen(QColor(0xa0, 0xe0, 0xa0));
        p.drawText(QRect(57, 126, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, "Model");
        p.setPen(QColor(0xa0, 0xc0, 0xff));
        p.drawText(QRect(57, 271, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, "You");
        p.setPen(QPen(QColor(0x50, 0x70, 0x90), 2));
        p.setBrush(Qt::NoBrush);
        // These frames are four pixels wider and higher than the plotting areas made below: 525 by
        // 125 around 521 by 121, and 525 by 121 around 521 by 117. Change a frame and its area
        // together.
        p.drawRect(QRect(55, 140, 525, 125));
        p.drawRect(QRect(55, 287, 525, 121));
    }
    pics.insert("GraphBackground", back);
    // Makes a plotting area with dotted uprights every 52 pixels and a solid line at half height.
    // A width of 521 puts the last upright at 520, the final column; the odd heights give a true
    // middle row, 60 of 121 and 58 of 117.
    const auto graphBack = [](QSize size) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(QColor(0xE1, 0xE1, 0xE1));
        QPainter p(&img);
        p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), 1, Qt::DotLine));
        for (int x = 0; x < size.width(); x += 52) p.drawLine(x, 0, x, size.height());
        p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1));
        p.drawLine(0, size.height() / 2, size.width(), size.height() / 2);
        return img;
    };
    pics.insert("Graph1BG", graphBack({521, 121}));
    pics.insert("Graph2BG", graphBack({521, 117}));
    for (const auto& [name, colour] : {std::pair{"GraphGreenRec", QColor(0x30, 0xd0, 0x40)},
                                       std::pair{"GraphRedRec", QColor(0xe0, 0x30, 0x30)}}) {
        QImage img(15, 19, QImage::Format_RGB32);
        // The lamp's square corners take the colour at the top of the window's gradient, so they
        // blend in best near the upper edge.
        img.fill(QColor(0x24, 0x3b, 0x58));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colour);
        p.setPen(QPen(colour.darker(150), 1));
        p.drawEllipse(QRectF(1, 3, 13, 13));
        pics.insert(name, img);
    }
    // Full names are listed for each state because the ending is "Down" in one row and "down" in
    // the others.
    const struct {
        const char* up;
        const char* down;
        const char* move;
        Glyph glyph;
        const char* word;
        QSize size;
    } buttons[] = {
        {"GraphGraphUp", "GraphGraphDown", "GraphGraphMove", Glyph::Chart, "Graph", {90, 28}},
        {"play_orgUp", "play_orgdown", "play_orgMove", Glyph::PlayOrg, "", {44, 44}},
        {"play_SrcUp", "play_Srcdown", "play_SrcMove", Glyph::PlaySrc, "", {44, 44}},
        {"GraphexitUp", "Graphexitdown", "GraphexitMove", Glyph::Close, "Exit", {90, 28}},
        {"GraphMuteUp", "GraphMutedown", "GraphMuteMove", Glyph::Mute, "Mute", {90, 28}},
    };
    // This lies between the two ends of the window's gradient, so the corners of the buttons do
    // not stand out as light squares.
    const QColor dark(0x1c, 0x30, 0x48);
    for (const auto& b : buttons) {
        pics.insert(b.up, face(b.size, b.glyph, 0, b.word, dark));
        pics.insert(b.down, face(b.size, b.glyph, 1, b.word, dark));
        pics.insert(b.move, face(b.size, b.glyph, 2, b.word, dark));
    }
}

// The sentence in other formats, made by ffmpeg from the spoken WAV.
bool writeCopies(const QByteArray& wav, const QString& folder) {
    // A missing ffmpeg counts as success: the step prints a note and goes on without the two
    // copies.
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "tamsel-sample: ffmpeg is missing; no OGG and MP3 copies\n");
        return true;
    }
    // ffmpeg reads its input from a file, so the WAV is put in a folder that is deleted when the
    // function returns.
    QTemporaryDir tmp;
    const QString in = tmp.filePath("in.wav");
    if (!writeSampleFile(in, wav)) return false;
    bool ok = true;
    for (const char* ext : {"ogg", "mp3"}) {
        const QString out = folder + "GoodMorning." + ext;
        QProcess p;
        // "-y" overwrites the copies of an earlier run instead of asking, and the extension of the
        // output name selects the format.
        p.start(ffmpeg, {"-y", "-loglevel", "error", "-i", in, out});
        // The result is false if ffmpeg does not start, takes over 60 seconds or ends with a code
        // other than 0. Keeping ok last means that MP3 is still tried after OGG fails, and the
        // first failure is not forgotten.
        ok = p.waitForFinished(60000) && p.exitCode() == 0 && ok;
    }
    return ok;
}

// Pictures and archive members are only collected in ctx, while the WAV and var files are written
// at once. A failed write does not stop the step; it carries on and returns false at the end.
bool run(SampleContext& ctx) {
    addRecordDialogPictures(ctx.libraryPictures);
    addGraphPictures(ctx.libraryPictures);
    bool ok = true;
    for (const QString& cd : {ctx.cd1Folder, ctx.cd2Folder}) {
        // The write stands before "&& ok" on purpose: the other way round, one failure would skip
        // the files that follow.
        ok = writeSampleFile(cd + "123.tzh/Wav/STU0L0R000.WAV", emptyWave(22050, 16)) && ok;
        ok = writeSampleFile(cd + "123.tzh/Wav/sample22K8.wav", emptyWave(22050, 8)) && ok;
    }

    // The sentence of the sound link, in the sentence archive under its key.
    QByteArray sentence = ctx.quick ? QByteArray() : spokenWave("Good morning, everyone.");
    // A quick run, or speech that could not be made, leaves the sentence empty; a tone then takes
    // its place, so the archive gets a sound either way.
    if (sentence.isEmpty()) sentence = sineWave(330, 1600);
    // The archive is filed under the path of its index, so the key and indexPath must stay the
    // same string.
    SampleContext::Archive& sentences = ctx.archives[ctx.cd1Folder + "123.tzh/A/Index.idx"];
    sentences.indexPath = ctx.cd1Folder + "123.tzh/A/Index.idx";
    sentences.dataPath = ctx.cd1Folder + "123.tzh/A/joined.dlx";
    sentences.longNames = true;
    // The key is the spoken sentence without its blanks and punctuation. The link made further
    // down names "Good-morning everyone.wav", which comes to the same letters once the hyphen,
    // blank and extension are dropped.
    sentences.members.insert("Goodmorningeveryone", sentence);
    if (!ctx.quick) ok = writeCopies(sentence, ctx.cd1Folder + "123.tzh/Wav/") && ok;

    // The learner's record object shows the second microphone; its first recording.
    const QString varPath = ctx.programFolder + "Res/default/J5U01L07.var";
    QFile var(varPath);
    QVector<PageObject> objects;
    if (var.open(QIODevice::ReadOnly)) objects = parsePageObjects(var.readAll());
    // The file is closed here because the same path is written again below.
    var.close();
    for (PageObject& o : objects) {
        // Only record objects are changed and none is added, so the var file must already hold one
        // for the learner's recording to show.
        if (o.Type != OTRecord) continue;
        // This is the base name of the WAV written below; rename the two together.
        o.Text = "J5U01L07R001";
        o.PicID = "MIC2_Up";
        o.PicDown = "MIC2_Down";
        o.PicMove = "MIC2_Move";
        o.Picmask = "MIC_TRABSPARENT";
    }
    ok = writeSampleFile(varPath, serializePageObjects(objects)) && ok;
    QByteArray first = ctx.quick ? QByteArray() : spokenWave("This is my voice.");
    if (first.isEmpty()) first = sineWave(440, 800);
    ok = writeSampleFile(ctx.programFolder + "Res/default/J5U01L07R001.wav", first) && ok;

    // A sound link without a script over the words printed at the foot of J5U01L07.
    auto& archive = ctx.archives[objectArchiveKey(ctx)].members;
    // The page's objects are read, extended by one and stored again under the same key, so the
    // links already on the page are kept.
    QVector<PageObject> con = parsePageObjects(archive.value("J5U01L07.Con"));
    PageObject link =
        samplePageObject(1, OTSoundHyperlink, QRect(404, 1274, 100, 20), "Good morning, everyone.");
    link.PicID = "Good-morning everyone.wav";
    con.append(link);
    archive.insert("J5U01L07.Con", serializePageObjects(con));
    return ok;
}

}  // namespace

// run has no linkage outside this file, so this registration is what makes it reachable.
TAMSEL_SAMPLE_STEP(voice, 330, "voice recording, comparison and pronunciation graph", run)

}  // namespace tamsel::sample
