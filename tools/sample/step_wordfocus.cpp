// Sample step 306: the word-focus page J5U01L03 (a book page): four dictionary words, each printed beside its
// small picture with an example, and a word line over each printed word (a script line marked as a dictionary
// word, Solid -1, its word or words joined by "*" in PicID): the page window speaks it from the dictionary on
// a click and shows its meaning under the pointer while the translate button is down. The sound icon plays
// "Listen and repeat" (J5U01A01). The page replaces the page window step's stand-in and has no key.
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepage.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

constexpr QSize kPage = kBookPage;

struct Word {
    const char* words;  // the dictionary's headwords, joined by "*"
    const char* text;   // as printed
    const char* example;
    std::function<void(QPainter&, const QRect&)> picture;
};

void bowl(QPainter& p, const QRect& r) {
    p.setBrush(QColor(214, 120, 60));
    p.drawChord(QRectF(r.left() + 4, r.top() - 8, r.width() - 8, r.height() + 4), 180 * 16, 180 * 16);
    p.setBrush(QColor(240, 220, 160));
    p.drawEllipse(QRectF(r.left() + 4, r.top() + 10, r.width() - 8, 10));
}

void station(QPainter& p, const QRect& r) {
    p.setBrush(kTeal);
    p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 8, r.width() - 8, r.height() - 18), 6, 6);
    p.setBrush(QColor(200, 230, 250));
    p.drawRect(QRectF(r.left() + 10, r.top() + 14, 14, 12));
    p.drawRect(QRectF(r.left() + 30, r.top() + 14, 14, 12));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(r.left() + 16, r.bottom() - 8), 5, 5);
    p.drawEllipse(QPointF(r.right() - 14, r.bottom() - 8), 5, 5);
}

void window(QPainter& p, const QRect& r) {
    const QRectF frame(r.left() + 10, r.top() + 2, r.width() - 20, r.height() - 4);
    p.setBrush(QColor(170, 210, 240));
    p.setPen(QPen(QColor(120, 80, 50), 4));
    p.drawRect(frame);
    p.drawLine(QPointF(frame.center().x(), frame.top()), QPointF(frame.center().x(), frame.bottom()));
    p.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
    p.setPen(Qt::NoPen);
}

void river(QPainter& p, const QRect& r) {
    p.setBrush(QColor(110, 170, 90));
    p.drawRect(r);
    QPainterPath water;
    water.moveTo(r.left() + 10, r.top());
    water.cubicTo(r.left() + 40, r.top() + 20, r.left() + 10, r.top() + 30, r.left() + 34, r.bottom());
    water.lineTo(r.left() + 52, r.bottom());
    water.cubicTo(r.left() + 30, r.top() + 30, r.left() + 60, r.top() + 20, r.left() + 30, r.top());
    water.closeSubpath();
    p.setBrush(QColor(60, 130, 200));
    p.drawPath(water);
}

const Word kWords[] = {
    {"bowl", "bowl", "a bowl of soup", bowl},
    {"station", "station", "meet at the station", station},
    {"window", "window", "open the window", window},
    {"river*water", "river water", "cold river water", river},
};

bool addWordFocus(SampleContext& ctx) {
    const QString page = QStringLiteral("J5U01L03");
    QImage img(kPage, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor accent = QColor::fromRgb(0x1f5f8b);
    drawPageFrame(p, kPage, "Unit 1  Word focus", "Lesson 1", accent, page);

    PageObject icon = samplePageObject(PFCon, OTSound, {20, 70, 28, 28}, "J5U01A01.wav");
    useSampleSoundIcon(icon);
    icon.BackColor = -1;
    QVector<PageObject> objects{icon};
    p.setPen(kInk);
    p.setFont(sampleFont(14, false, true));
    p.drawText(QRect(58, 66, 530, 40), Qt::AlignVCenter | Qt::TextWordWrap,
               "Click a word to hear it. Look it up in the Dictionary above.");

    const QFont wordFont = sampleFont(22, true, true);
    const QFontMetrics fm(wordFont);
    for (int i = 0; i < int(std::size(kWords)); ++i) {
        const Word& w = kWords[i];
        const int top = 118 + i * 66;
        p.setPen(Qt::NoPen);
        w.picture(p, QRect(30, top, 64, 48));
        const QString text = QString::fromLatin1(w.text);
        const QRect printed(120, top + 6, fm.horizontalAdvance(text), 36);
        p.setPen(accent.darker(130));
        p.setFont(wordFont);
        p.drawText(printed, Qt::AlignVCenter | Qt::AlignLeft, text);
        p.setPen(QColor(90, 90, 100));
        p.setFont(sampleFont(15, false, true));
        p.drawText(QRect(300, top + 6, 280, 36), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromLatin1(w.example));
        p.setPen(QPen(QColor(220, 214, 200), 1));
        p.drawLine(30, top + 58, 570, top + 58);

        PageObject o = samplePageObject(PFCon, OTSoundHyperlink, printed.adjusted(-8, 0, 8, 0), text, 12);
        makeScriptLine(o);
        o.Solid = -1;
        o.PicID = QString::fromLatin1(w.words);
        o.PicDown = QStringLiteral("0");
        o.PicMove = QStringLiteral("0");
        o.BackColor = 0xFFFFFF;
        objects.append(o);
    }
    // beside the list: a picture with the words in it, and what to do with them
    drawScene(p, QRect(610, 118, 270, 200), Scene::Road, accent);
    p.setPen(QPen(accent, 2));
    p.setBrush(tint(accent, 0.12));
    p.drawRoundedRect(QRect(610, 336, 270, 110), 10, 10);
    p.setPen(kInk);
    p.setFont(sampleFont(15, false, true));
    p.drawText(QRect(626, 346, 238, 92), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               "Use each word in a sentence about your way to work or school.");
    p.setFont(sampleFont(14, false, true));
    p.setPen(QColor(90, 90, 100));
    p.drawText(QRect(30, 400, 560, 48), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               "Tip: hold down Translate and point at a word to see what it means.");
    p.end();
    ctx.archives[mediaArchiveKey(ctx, "J5")].members.insert(page, pageJpeg(img));
    auto& archive = ctx.archives[objectArchiveKey(ctx)].members;
    archive.insert(page + ".Con", serializePageObjects(objects));
    archive.remove(page + ".Can");
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(wordfocus, 306, "the word-focus page J5U01L03 and its word lines", addWordFocus)

}  // namespace tamsel::sample
