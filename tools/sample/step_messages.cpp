// Sample step 340: the author's message objects and the spell check on page
// J5U02L01 ("Unit 2  Travel"). The page's content gets a picture message with
// the "LanguageInfo" icon (its picture "J5MSG02"), a message text with the
// "TapeScript" icon, a message link, a page text with three misspelt words
// and an answer box whose text holds one more. The picture library gets the
// message dialogs' eight icon sets (name, name + "Down", name + "Move").
//
// Author mode reads content files and pictures loose, so the page's ".Con" and
// ".Can" are also written as files into the program's "Res\UNI", and its
// picture and the two message pictures into the CD copy's "123.tzh\J5" (the
// program's author-mode tree links to it); learner mode reads the archives.
#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include "samplearchives.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {

namespace {

constexpr int kIcon = 32;
constexpr const char* kPage = "J5U02L01";

struct IconSet {
    const char* name;
    QColor colour;
    const char* glyph;
};

const IconSet kIconSets[] = {
    {"Message", kTeal, "!"},
    {"Message1", kNavyLight, "\u2709"},
    {"LanguageInfo", QColor(70, 130, 60), "Aa"},
    {"Fileinfo", QColor(120, 90, 60), "\u2630"},
    {"Message2", kRed, "?"},
    {"Answer1", QColor(110, 80, 150), "\u2713"},
    {"TapeScript", kTealDark, "\u266B"},
    {"Grammar1", QColor(180, 120, 30), "G"},
};

// A round badge with its glyph; state 0 up, 1 pressed (sunk, darker), 2 hover (lit).
QImage badge(const QColor& colour, const QString& glyph, int state) {
    QImage img(kIcon, kIcon, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    if (state == 1) {
        // Pressed: the badge sits in a sunken, tinted well.
        img.fill(QColor(206, 216, 232));
        p.setPen(QColor(110, 120, 140));
        p.drawLine(0, 0, kIcon - 1, 0);
        p.drawLine(0, 0, 0, kIcon - 1);
        p.setPen(Qt::white);
        p.drawLine(1, kIcon - 1, kIcon - 1, kIcon - 1);
        p.drawLine(kIcon - 1, 1, kIcon - 1, kIcon - 1);
    }
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = state == 1 ? colour.darker(125) : state == 2 ? colour.lighter(125) : colour;
    QRadialGradient g(QPointF(12, 10), 20);
    g.setColorAt(0, face.lighter(state == 1 ? 105 : 140));
    g.setColorAt(1, face);
    p.setPen(QPen(face.darker(150), 1.2));
    p.setBrush(g);
    const qreal d = state == 1 ? 1 : 0;
    p.drawEllipse(QRectF(2 + d, 2 + d, kIcon - 4, kIcon - 4));
    if (state == 2) {
        p.setPen(QPen(kGold, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1, 1, kIcon - 2, kIcon - 2));
    }
    p.setPen(Qt::white);
    p.setFont(sampleFont(glyph.size() > 1 ? 12 : 15, true));
    p.drawText(QRectF(d, d, kIcon, kIcon), Qt::AlignCenter, glyph);
    return img;
}

QByteArray jpeg(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return bytes;
}

// The picture the "LanguageInfo" message pops up: a small phrase card.
QImage phraseCard() {
    QImage img(340, 210, QImage::Format_RGB32);
    img.fill(kCream);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 130, 60), 3));
    p.drawRoundedRect(QRectF(2, 2, 336, 206), 10, 10);
    p.setPen(kInk);
    p.setFont(sampleFont(19, true));
    p.drawText(QRect(0, 18, 340, 30), Qt::AlignCenter, "Useful phrases for travel");
    p.setFont(sampleFont(14));
    const char* lines[] = {"Could I have a return ticket, please?", "Which platform does it leave from?",
                           "How long does the journey take?"};
    int y = 70;
    for (const char* l : lines) {
        p.drawText(QRect(24, y, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(l));
        y += 38;
    }
    return img;
}

PageObject iconObject(uint8_t type, QPoint at, const QString& set, const QString& text) {
    PageObject o;
    o.FileType = PFCon;
    o.Type = type;
    o.Left = at.x(), o.Top = at.y();
    o.Right = at.x() + kIcon, o.bottom = at.y() + kIcon;
    o.Text = text;
    o.PicID = set;
    o.PicDown = set + "Down";
    o.PicMove = set + "Move";
    return o;
}

PageObject textObject(uint8_t type, QRect r, const QString& text) {
    PageObject o;
    o.FileType = PFCon;
    o.Type = type;
    o.Left = r.left(), o.Top = r.top(), o.Right = r.right() + 1, o.bottom = r.bottom() + 1;
    o.Text = text;
    o.Font.FontName = "Arial";
    o.Font.FontSize = 12;
    o.Color = 0x503010;  // Windows RGB: a dark blue
    o.BackColor = 0xFFFFFF;
    return o;
}

bool run(SampleContext& ctx) {
    for (const IconSet& s : kIconSets) {
        const QString name = QString::fromLatin1(s.name);
        const QString glyph = QString::fromUtf8(s.glyph);
        ctx.libraryPictures.insert(name, badge(s.colour, glyph, 0));
        ctx.libraryPictures.insert(name + "Down", badge(s.colour, glyph, 1));
        ctx.libraryPictures.insert(name + "Move", badge(s.colour, glyph, 2));
    }

    const QString member = QString::fromLatin1(kPage) + ".Con";
    auto& objectArchive = ctx.archives[objectArchiveKey(ctx)];
    QVector<PageObject> objects = parsePageObjects(objectArchive.members.value(member));
    objects.append(iconObject(OTMessage, {600, 92}, "LanguageInfo", "J5MSG02.jpg"));
    objects.append(iconObject(OTMessageText, {648, 92}, "TapeScript",
                              "Tape script\r\nAnna: Where are you going this summer?\r\n"
                              "Ben: To Lisbon, by train. It takes two days!"));
    PageObject link =
        textObject(OTMessageText, {QPoint(600, 140), QSize(230, 26)}, "A return ticket costs 40 euros.");
    link.Solid = -1;
    link.Font.FontSize = 8;  // the thinnest outline
    link.PicID = "Message";
    objects.append(link);
    objects.append(textObject(OTText, {QPoint(460, 425), QSize(420, 22)},
                              "Plese look at the mapp and answer the questons."));
    PageObject box = textObject(OTTextbox, {QPoint(460, 470), QSize(260, 24)}, "I travelled by trian");
    box.BackColor = -1;
    objects.append(box);
    const QByteArray content = serializePageObjects(objects);
    objectArchive.members.insert(member, content);

    const QString media = mediaArchiveKey(ctx, "J5");
    const QByteArray card = jpeg(phraseCard());
    ctx.archives[media].members.insert("J5MSG02", card);

    // The loose copies author mode reads: the page files in the program's
    // "Res\UNI", the pictures in the content tree.
    const QString key = QString::fromLatin1(kPage) + ".Can";
    bool ok = writeSampleFile(ctx.programFolder + "Res/UNI/" + member, content);
    if (objectArchive.members.contains(key))
        ok &= writeSampleFile(ctx.programFolder + "Res/UNI/" + key, objectArchive.members.value(key));
    const QString tree = cdFolderFor(ctx, "J5") + "123.tzh/";
    ok &= writeSampleFile(tree + "J5/J5MSG02.jpg", card);
    const QByteArray first = ctx.archives[media].members.value("J5MSG01");
    if (!first.isEmpty()) ok &= writeSampleFile(tree + "J5/J5MSG01.jpg", first);
    const QByteArray picture = ctx.archives[media].members.value(QString::fromLatin1(kPage));
    if (!picture.isEmpty())
        ok &= writeSampleFile(tree + "J5/" + QString::fromLatin1(kPage) + ".jpg", picture);
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(messages, 340, "message objects, their dialogs' icons and a misspelt page (J5U02L01)", run)

}  // namespace tamsel::sample
