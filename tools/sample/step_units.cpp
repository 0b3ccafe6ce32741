// Sample step 305: the units of books J5, J6 and J8, built from the unit
// table (sampleunits.h): every unit but J5's unit 01 (the page window's
// showcase) gets three printed pages, at the first page numbers its earlier
// pages leave free (L01, L02 and W01 in a unit that had none):
//   L01  the reading text beside the unit's illustration, one script line over
//        each sentence, a sound icon that plays the whole text (sound A01);
//   L02  the dialogue, one script line over each speaker's line, a sound icon
//        that plays it all (sound A02);
//   W01  the exercises: gaps with answer boxes and statements to tick, whose
//        key is the page's ".Can" (exercises "<W1><Exercise1>", "<W1><Exercise2>"),
//        and a sound icon that plays the dialogue again.
// Every line is spoken by espeak-ng in its speaker's voice (several at once),
// trimmed and joined with pauses, so each script line's span is where its
// line is heard. The pages are drawn in parallel.
#include <QMap>
#include <QPainter>

#include <algorithm>
#include <future>
#include <vector>

#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepage.h"
#include "samplepalette.h"
#include "samplespeech.h"
#include "samplestep.h"
#include "sampleunits.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

constexpr int kPauseMs = 350;
constexpr int kLineHeight = 26;

QString unitCode(const UnitContent& u) {
    return QString::fromLatin1(u.book) + QStringLiteral("U%1").arg(u.unit, 2, 10, QLatin1Char('0'));
}

QColor accentOf(const UnitContent& u) {
    for (const SampleBook& b : sampleBooks())
        if (qstrcmp(b.code, u.book) == 0) return QColor::fromRgb(b.accent).lighter(100 + (u.unit % 3) * 12);
    return kTeal;
}

bool built(const UnitContent& u) {
    return u.reading[0] != nullptr;
}

QStringList readingOf(const UnitContent& u) {
    QStringList lines;
    for (const char* s : u.reading)
        if (s) lines << QString::fromUtf8(s);
    return lines;
}

QVector<UnitLine> dialogueOf(const UnitContent& u) {
    QVector<UnitLine> lines;
    for (const UnitLine& l : u.dialogue)
        if (l.speaker) lines << l;
    return lines;
}

struct Spans {
    QVector<QPair<int, int>> reading, dialogue;
};

// The unit's page names: the first free numbers of its Lesson and Work Book
// parts (unit 02 of J5 keeps its message page as L01, unit 01 of J6 and J8
// their own pages).
struct PageNames {
    QString reading, dialogue, exercise;
};

struct UnitPages {
    QString code;
    QMap<QString, QByteArray> media;    // member name -> bytes
    QMap<QString, QByteArray> objects;  // "J5U03L01.Con" -> records
};

PageObject soundIcon(QPoint at, const QString& sound) {
    PageObject icon = samplePageObject(PFCon, OTSound, {at, QSize(28, 28)}, sound);
    useSampleSoundIcon(icon);
    icon.BackColor = -1;
    return icon;
}

PageObject scriptLine(const QRect& r, const QString& text, const QString& sound, QPair<int, int> span) {
    PageObject o = samplePageObject(PFCon, OTSoundHyperlink, r, "//" + text);
    makeScriptLine(o);
    o.PicID = sound;
    o.PicDown = QString::number(span.first);
    o.PicMove = QString::number(span.second);
    return o;
}

void instruction(QPainter& p, int x, int y, const QString& text) {
    p.setPen(kInk);
    p.setFont(sampleFont(15, false, true));
    p.drawText(x, y, text);
}

// L01: the reading text, a sentence a line group, the illustration on the right.
void readingPage(UnitPages& out, const UnitContent& u, const QString& page,
                 const QVector<QPair<int, int>>& spans) {
    const QString code = unitCode(u), sound = code + "A01.wav";
    const QColor accent = accentOf(u);
    QImage img(kBookPage, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPageFrame(p, img.size(), QStringLiteral("Unit %1  %2").arg(u.unit).arg(QString::fromUtf8(u.topic)),
                  "Lesson 1", accent, page);
    QVector<PageObject> objects{soundIcon({40, 76}, sound)};
    instruction(p, 80, 96, "Read and listen. Click a sentence to hear it again.");
    p.setPen(accent.darker(140));
    p.setFont(sampleFont(22, true, true));
    p.drawText(40, 146, QString::fromUtf8(u.textTitle));
    const QFont text = sampleFont(17, false, true);
    p.setFont(text);
    p.setPen(kInk);
    int y = 164;
    const QStringList sentences = readingOf(u);
    for (int i = 0; i < sentences.size(); ++i) {
        const QStringList lines = wrapText(sentences[i], text, 492);
        const QRect row(34, y, 512, int(lines.size()) * kLineHeight + 6);
        for (int k = 0; k < lines.size(); ++k) p.drawText(40, y + 21 + k * kLineHeight, lines[k]);
        objects.append(scriptLine(row, sentences[i], sound, spans.value(i)));
        y = row.bottom() + 8;
    }
    drawScene(p, QRect(580, 84, 300, 240), u.scene, accent);
    // The unit's words, the ones its exercises ask for.
    const QRect box(40, std::min(y + 24, 446), 828, 74);
    p.setPen(QPen(accent, 2));
    p.setBrush(tint(accent, 0.12));
    p.drawRoundedRect(box, 10, 10);
    p.setPen(accent.darker(150));
    p.setFont(sampleFont(15, true));
    p.drawText(box.adjusted(18, 8, -18, 0), Qt::AlignTop | Qt::AlignLeft, "Words to learn");
    QStringList words;
    for (const UnitGap& g : u.gaps)
        if (g.key) words << QString::fromUtf8(g.key).section('/', 0, 0);
    p.setPen(kInk);
    p.setFont(sampleFont(17, false, true));
    p.drawText(box.adjusted(18, 34, -18, 0), Qt::AlignTop | Qt::AlignLeft,
               words.join(QStringLiteral("   \u00b7   ")));
    p.end();
    out.media.insert(page, pageJpeg(img));
    out.objects.insert(page + ".Con", serializePageObjects(objects));
}

// L02: the dialogue, speakers in the accent colour, the illustration on the right.
void dialoguePage(UnitPages& out, const UnitContent& u, const QString& page,
                  const QVector<QPair<int, int>>& spans) {
    const QString code = unitCode(u), sound = code + "A02.wav";
    const QColor accent = accentOf(u);
    QImage img(kBookPage, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPageFrame(p, img.size(),
                  QStringLiteral("Unit %1  %2").arg(u.unit).arg(QString::fromUtf8(u.dialogueTitle)),
                  "Lesson 1", accent, page);
    QVector<PageObject> objects{soundIcon({40, 76}, sound)};
    instruction(p, 80, 96, "Listen to the conversation. Click a line to hear it again.");
    const QFont name = sampleFont(17, true), text = sampleFont(17, false, true);
    int y = 130;
    const QVector<UnitLine> lines = dialogueOf(u);
    for (int i = 0; i < lines.size(); ++i) {
        const QString said = QString::fromUtf8(lines[i].text);
        const QStringList rows = wrapText(said, text, 470);
        const QRect row(36, y, 584, int(rows.size()) * kLineHeight + 14);
        if (i % 2 == 0) p.fillRect(row, tint(accent, 0.1));
        p.setPen(accent.darker(150));
        p.setFont(name);
        p.drawText(QRect(row.left() + 8, y + 7, 96, kLineHeight), Qt::AlignVCenter,
                   QString::fromLatin1(lines[i].speaker) + ":");
        p.setPen(kInk);
        p.setFont(text);
        for (int k = 0; k < rows.size(); ++k)
            p.drawText(QRect(row.left() + 110, y + 7 + k * kLineHeight, 470, kLineHeight), Qt::AlignVCenter,
                       rows[k]);
        objects.append(scriptLine(row, said, sound, spans.value(i)));
        y = row.bottom() + 10;
    }
    drawScene(p, QRect(648, 100, 230, 184), u.scene, accent);
    p.setPen(kInk);
    p.setFont(sampleFont(14, false, true));
    p.drawText(QRect(648, 296, 230, 60), Qt::AlignHCenter | Qt::TextWordWrap,
               "Listen again and read the lines aloud with the speakers.");
    p.end();
    out.media.insert(page, pageJpeg(img));
    out.objects.insert(page + ".Con", serializePageObjects(objects));
}

PageObject answerKey(uint8_t type, QRect r, const QString& text, const QString& exercise) {
    PageObject o = samplePageObject(PFCan, type, r, text, 11);
    o.PicID = exercise;
    o.BackColor = 0xFFFFFF;
    o.Color = kKeyAnswerColour;  // the answer Show Answer writes into a gap
    return o;
}

// W01: gaps to fill and statements to tick, the key in the page's ".Can".
void exercisePage(UnitPages& out, const UnitContent& u, const QString& page) {
    const QColor accent = accentOf(u);
    QImage img(kBookPage, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPageFrame(p, img.size(), QStringLiteral("Unit %1  Exercises").arg(u.unit), "Work Book", accent, page);
    QVector<PageObject> key;
    p.setPen(accent.darker(140));
    p.setFont(sampleFont(18, true));
    p.drawText(40, 100, "Exercise 1  Read the text again. Complete the sentences.");
    const QFont text = sampleFont(17, false, true);
    const QFontMetrics fm(text);
    for (int i = 0; i < 4; ++i) {
        const UnitGap& g = u.gaps[i];
        if (!g.before) break;
        const int y = 124 + i * 46;
        const QString before = QString::fromUtf8(g.before), after = QString::fromUtf8(g.after);
        p.setPen(kInk);
        p.setFont(text);
        p.drawText(60, y + 20, before);
        const int left = 60 + fm.horizontalAdvance(before) + 34;  // room for the mark
        const int width = std::min(170, 880 - left - 12 - fm.horizontalAdvance(after));
        const QRect box(left, y, width, 26);
        p.setPen(QPen(QColor(150, 150, 160), 1, Qt::DotLine));
        p.drawLine(box.bottomLeft() + QPoint(0, 2), box.bottomRight() + QPoint(0, 2));
        p.setPen(kInk);
        p.drawText(box.right() + 12, y + 20, after);
        key.append(answerKey(OTTextbox, box, QString::fromUtf8(g.key), "<W1><Exercise1>"));
    }
    QVector<PageObject> objects{soundIcon({40, 322}, unitCode(u) + "A02.wav")};
    p.setPen(accent.darker(140));
    p.setFont(sampleFont(18, true));
    p.drawText(80, 344, "Exercise 2  Listen to the conversation again.");
    p.setFont(sampleFont(15, false, true));
    p.setPen(kInk);
    p.drawText(80, 368, "Tick the sentences that are true.");
    int y = 390;
    for (const UnitStatement& s : u.statements) {
        if (!s.text) break;
        const QString statement = QString::fromUtf8(s.text);
        const QRect box(80, y, 22, 22);
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.setFont(text);
        p.drawText(116, y + 18, statement);
        PageObject k = answerKey(OTCheckBox, box, statement, "<W1><Exercise2>");
        k.Solid = s.right ? -1 : 0;
        k.Color = 0x202020;
        key.append(k);
        y += 40;
    }
    drawScene(p, QRect(668, 330, 200, 160), u.scene, accent);
    p.end();
    out.media.insert(page, pageJpeg(img));
    out.objects.insert(page + ".Con", serializePageObjects(objects));
    out.objects.insert(page + ".Can", serializePageObjects(key));
}

UnitPages drawUnit(const UnitContent& u, const PageNames& names, const Spans& spans) {
    UnitPages out;
    out.code = unitCode(u);
    readingPage(out, u, names.reading, spans.reading);
    dialoguePage(out, u, names.dialogue, spans.dialogue);
    exercisePage(out, u, names.exercise);
    return out;
}

PageNames freeNames(const QMap<QString, QByteArray>& media, const QString& code) {
    auto next = [&](const QString& letter, int from) {
        int n = from;
        while (media.contains(code + letter + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')))) ++n;
        return n;
    };
    const int reading = next("L", 1), dialogue = next("L", reading + 1), exercise = next("W", 1);
    auto name = [&](const QString& letter, int n) {
        return code + letter + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    return {name("L", reading), name("L", dialogue), name("W", exercise)};
}

bool addUnits(SampleContext& ctx) {
    std::vector<const UnitContent*> units;
    for (const UnitContent& u : sampleUnits())
        if (built(u)) units.push_back(&u);
    // Every line of every unit in one batch, so espeak-ng runs at full width.
    QVector<SpeechLine> speech;
    for (const UnitContent* u : units) {
        for (const QString& s : readingOf(*u)) speech.append({s, QString::fromLatin1(kNarratorVoice)});
        for (const UnitLine& l : dialogueOf(*u))
            speech.append({QString::fromUtf8(l.text), voiceOf(QString::fromLatin1(l.speaker))});
    }
    const QVector<QByteArray> spoken = speakLines(speech, ctx.quick);
    std::vector<Spans> spans(units.size());
    std::vector<PageNames> names(units.size());
    int next = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const UnitContent& u = *units[i];
        auto& media = ctx.archives[mediaArchiveKey(ctx, QString::fromLatin1(u.book))].members;
        const QVector<QByteArray> reading = spoken.mid(next, readingOf(u).size());
        next += int(reading.size());
        const QVector<QByteArray> dialogue = spoken.mid(next, dialogueOf(u).size());
        next += int(dialogue.size());
        names[i] = freeNames(media, unitCode(u));
        media.insert(unitCode(u) + "A01", joinedWave(reading, kPauseMs, &spans[i].reading));
        media.insert(unitCode(u) + "A02", joinedWave(dialogue, kPauseMs, &spans[i].dialogue));
    }
    std::vector<std::future<UnitPages>> pages;
    for (size_t i = 0; i < units.size(); ++i)
        pages.push_back(std::async(std::launch::async, drawUnit, std::cref(*units[i]), std::cref(names[i]),
                                   std::cref(spans[i])));
    auto& objects = ctx.archives[objectArchiveKey(ctx)].members;
    for (size_t i = 0; i < units.size(); ++i) {
        const UnitPages done = pages[i].get();
        auto& media = ctx.archives[mediaArchiveKey(ctx, QString::fromLatin1(units[i]->book))].members;
        for (auto it = done.media.begin(); it != done.media.end(); ++it) media.insert(it.key(), it.value());
        for (auto it = done.objects.begin(); it != done.objects.end(); ++it)
            objects.insert(it.key(), it.value());
    }
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(units, 305, "every unit of the books: reading, dialogue and exercises", addUnits)

}  // namespace tamsel::sample
