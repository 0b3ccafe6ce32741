// Sample step 150: first members of the course media archives of books J5, J6
// and J8 (pack 300): a start page for each book at the page size the page
// window shows (908 x 562), its contents from the unit table, and a few
// sounds spoken by espeak-ng (a tone instead with --quick); the start part's
// second page tells how the pages work, with the spoken welcome on it. The later steps
// add the unit pages to the same archives.
#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QFontMetrics>
#include <QPainter>

#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepage.h"
#include "samplepalette.h"
#include "samplespeech.h"
#include "sampleunits.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

// A book's start page at the page size the page window shows: the book's
// title on a band of its colour, a welcome and the contents (every unit's
// topic from the unit table) in two columns.
// Where the start page prints unit `index` (0-based) of `count` in its
// contents: its number box and topic, the hot area of its link.
QRect contentsEntry(int index, int count) {
    const int perColumn = (count + 1) / 2;
    return {330 + (index / perColumn) * 280, 92 + (index % perColumn) * 52, 270, 36};
}

// The book's unit topics, in unit order, from the unit table.
QVector<const UnitContent*> bookUnits(const QString& code) {
    QVector<const UnitContent*> units;
    for (const UnitContent& u : sampleUnits())
        if (code == QLatin1String(u.book)) units << &u;
    return units;
}

// Invisible links over the contents entries: a click on a unit's number or
// topic opens the unit's first part.
QByteArray contentsLinks(const QString& code) {
    const QVector<const UnitContent*> units = bookUnits(code);
    QVector<PageObject> links;
    for (int i = 0; i < units.size(); ++i)
        links << samplePageObject(PFCon, OTHyperlink, contentsEntry(i, int(units.size())),
                                  QStringLiteral("%1U%2L1").arg(code).arg(units[i]->unit, 2, 10, QChar('0')));
    return serializePageObjects(links);
}

QByteArray startPage(const SampleBook& book) {
    const QColor accent = QColor::fromRgb(book.accent);
    const QString code = QString::fromLatin1(book.code);
    QImage page(kBookPage, QImage::Format_RGB32);
    page.fill(kPaper);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect band(0, 0, 300, page.height());
    QLinearGradient g(0, 0, 0, band.height());
    g.setColorAt(0, accent.lighter(130));
    g.setColorAt(1, accent.darker(120));
    p.fillRect(band, g);
    p.setPen(Qt::white);
    p.setFont(sampleFont(34, true));
    p.drawText(QRect(28, 40, 260, 50), Qt::AlignLeft | Qt::AlignVCenter, "Fenwhistle");
    p.setFont(sampleFont(21));
    p.drawText(QRect(28, 100, 250, 120), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromLatin1(book.title));
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.drawLine(28, 240, 270, 240);
    p.setPen(Qt::white);
    p.setFont(sampleFont(14, false, true));
    p.drawText(QRect(28, 256, 250, 260), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               "Each unit has a reading text, a conversation and exercises. Listen first, then read "
               "along: click a line to hear it again. Press Show Answer to see the key.");

    p.setPen(accent.darker(130));
    p.setFont(sampleFont(24, true, true));
    p.drawText(QRect(330, 26, 540, 40), Qt::AlignLeft | Qt::AlignVCenter, "Contents");
    p.setPen(QPen(accent, 2));
    p.drawLine(330, 70, 880, 70);
    QStringList topics;
    for (const UnitContent* u : bookUnits(code)) topics << QString::fromUtf8(u->topic);
    for (int i = 0; i < topics.size(); ++i) {
        const QRect entry = contentsEntry(i, int(topics.size()));
        const int x = entry.x(), y = entry.y();
        p.setPen(Qt::NoPen);
        p.setBrush(tint(accent, 0.18));
        p.drawRoundedRect(QRect(x, y, 44, 36), 6, 6);
        p.setPen(accent.darker(150));
        p.setFont(sampleFont(18, true));
        p.drawText(QRect(x, y, 44, 36), Qt::AlignCenter, QString::number(i + 1));
        p.setPen(kInk);
        p.setFont(sampleFont(16, false, true));
        p.drawText(QRect(x + 56, y, 214, 36), Qt::AlignLeft | Qt::AlignVCenter, topics[i]);
    }
    p.setPen(QColor(150, 150, 150));
    p.setFont(sampleFont(12, false, true));
    p.drawText(QRect(300, page.height() - 24, page.width() - 300, 20), Qt::AlignCenter, "1");
    p.end();
    return pageJpeg(page);
}

// The start part's second page: how the pages work, with the book's welcome
// as a script line over its printed sentence (the whole sound A01 of the
// start unit) and a sound icon beside it.
QByteArray guidePage(const SampleBook& book, int welcomeMs, SampleContext& ctx) {
    const QColor accent = QColor::fromRgb(book.accent);
    const QString code = QString::fromLatin1(book.code), page = code + "UAAq02", sound = code + "UAAA01.wav";
    QImage img(kBookPage, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPageFrame(p, img.size(), "How to use this book", "Start", accent, page);
    const QString welcome = QStringLiteral("Welcome to Fenwhistle, %1.").arg(QLatin1String(book.title));
    p.setPen(accent.darker(130));
    p.setFont(sampleFont(20, true, true));
    p.drawText(QRect(80, 76, 800, 36), Qt::AlignVCenter | Qt::AlignLeft, welcome);
    PageObject icon = samplePageObject(PFCon, OTSound, {40, 80, 28, 28}, sound);
    useSampleSoundIcon(icon);
    icon.BackColor = -1;
    PageObject line = samplePageObject(
        PFCon, OTSoundHyperlink,
        {74, 76, QFontMetrics(sampleFont(20, true, true)).horizontalAdvance(welcome) + 14, 36},
        "//" + welcome);
    makeScriptLine(line);
    line.PicID = sound;
    line.PicDown = "0";
    line.PicMove = QString::number(welcomeMs);
    ctx.archives[objectArchiveKey(ctx)].members.insert(page + ".Con", serializePageObjects({icon, line}));
    const struct {
        const char* glyph;
        const char* title;
        const char* text;
    } steps[] = {
        {"\u266A", "Listen", "The note plays a page's text or conversation from the start."},
        {"\u261B", "Click a line",
         "Each printed line plays again on its own, and is marked while you hear it."},
        {"\u2710", "Practise",
         "The Work Book part of every unit has exercises: type in the gaps, tick the boxes."},
        {"\u2713", "Check", "Show Answer shows the key. Rest on a box to read every accepted answer."},
        {"\u25B6", "Move on",
         "The arrows beside Units go to the next or previous unit; the tabs to its parts."},
    };
    int y = 140;
    for (const auto& step : steps) {
        p.setPen(Qt::NoPen);
        p.setBrush(tint(accent, 0.2));
        p.drawEllipse(QRect(44, y, 44, 44));
        p.setPen(accent.darker(140));
        p.setFont(sampleFont(22, true));
        p.drawText(QRect(44, y, 44, 44), Qt::AlignCenter, QString::fromUtf8(step.glyph));
        p.setFont(sampleFont(17, true));
        p.drawText(QRect(108, y - 2, 740, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(step.title));
        p.setPen(kInk);
        p.setFont(sampleFont(16, false, true));
        p.drawText(QRect(108, y + 22, 760, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(step.text));
        y += 74;
    }
    p.end();
    return pageJpeg(img);
}

bool addMedia(SampleContext& ctx) {
    bool ok = true;
    QStringList names;
    QVector<SpeechLine> speech;
    for (const SampleBook& book : sampleBooks()) {
        const QString code = QString::fromLatin1(book.code);
        const QByteArray page = startPage(book);
        ok &= !page.isEmpty();
        ctx.archives[mediaArchiveKey(ctx, code)].members.insert(code + "UAAq01", page);
        ctx.archives[objectArchiveKey(ctx)].members.insert(code + "UAAq01.Con", contentsLinks(code));
        names << code + "UAAA01" << code + "U01A01" << code + "U01A02";
        speech.append({QStringLiteral("Welcome to Fenwhistle, %1.").arg(QLatin1String(book.title)), "en-us"});
        speech.append({QStringLiteral("Unit one. Listen and repeat."), "en-us"});
        speech.append({QStringLiteral("Good morning. How are you today? I'm fine, thank you."), "en-us"});
    }
    // Spoken all at once (tones with --quick).
    const QVector<QByteArray> spoken = speakLines(speech, ctx.quick);
    for (int i = 0; i < names.size(); ++i)
        ctx.archives[mediaArchiveKey(ctx, names[i].left(2))].members.insert(names[i], waveOf(spoken[i]));
    int welcome = 0;
    for (const SampleBook& book : sampleBooks()) {
        const QString code = QString::fromLatin1(book.code);
        const int ms = int(qint64(spoken[welcome].size() / 2) * 1000 / kSpeechRate);
        ctx.archives[mediaArchiveKey(ctx, code)].members.insert(code + "UAAq02", guidePage(book, ms, ctx));
        welcome += 3;
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(media, 150, "course media archives (start pages, sounds)", addMedia);

}  // namespace tamsel::sample
