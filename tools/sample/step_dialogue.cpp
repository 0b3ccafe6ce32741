// Sample step 310: a spoken dialogue on page J5U01L04 ("Unit 1  A
// conversation"): each line spoken by espeak-ng in its speaker's voice,
// trimmed of its silence and joined with short pauses into one sound
// (J5U01A04 in book J5's media archive); a script line over each printed line
// whose span is exactly where that line is heard, and a sound icon that plays
// the whole dialogue. Also the volume level pictures of the audio bar
// ("MainForm_Volume_Colorize_01" to "_10"). --quick uses tones in place of speech.
#include <QPainter>

#include "samplearchives.h"
#include "samplepage.h"
#include "samplepalette.h"
#include "samplestep.h"
#include "sampleobjects.h"
#include "samplespeech.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

constexpr int kPauseMs = 300;

struct Line {
    const char* speaker;
    const char* voice;
    const char* text;
};

const Line kDialogue[] = {
    {"Anna", "en-us+f3", "Good morning, Ben. Are you ready for the meeting?"},
    {"Ben", "en-gb", "Almost. I still have to print the report."},
    {"Anna", "en-us+f3", "Don't worry. It starts at ten, so we have time."},
    {"Ben", "en-gb", "Great. Shall we get a coffee first?"},
    {"Clara", "en-us+f2", "Hello, you two! Can I join you?"},
    {"Anna", "en-us+f3", "Of course, Clara. Let's go."},
};

PageObject placed(uint8_t type, QRect r, const QString& text) {
    return samplePageObject(PFCon, type, r, text);
}

QImage volumeLevel(int level) {
    QImage img(14, 60, QImage::Format_RGB32);
    img.fill(kNavyDark);
    QPainter p(&img);
    for (int i = 0; i < 10; ++i) {
        const QRect bar(2, 54 - i * 6, 10, 4);
        p.fillRect(bar, i < level ? QColor::fromHsv(120 - i * 12, 200, 230) : QColor(50, 70, 90));
    }
    return img;
}

bool run(SampleContext& ctx) {
    // The sound: every line in its voice, with a pause after each.
    QVector<SpeechLine> speech;
    for (const Line& line : kDialogue)
        speech.append({QString::fromLatin1(line.text), QString::fromLatin1(line.voice)});
    QVector<QPair<int, int>> spans;
    const QByteArray sound = joinedWave(speakLines(speech, ctx.quick), kPauseMs, &spans);
    ctx.archives[mediaArchiveKey(ctx, "J5")].members.insert("J5U01A04", sound);

    // The page: the printed dialogue, one line per row.
    QImage page(908, 700, QImage::Format_RGB32);
    page.fill(kPaper);
    QPainter p(&page);
    drawTitleBand(p, page.width(), "Unit 1  A conversation");
    p.setPen(kInk);
    p.setFont(sampleFont(15, false, true));
    p.drawText(104, 92, "Listen to the conversation. Click a line to hear it again.");
    QVector<PageObject> objects;
    PageObject icon = placed(OTSound, {28, 74, 24, 24}, "J5U01A04.wav");
    useSampleSoundIcon(icon);
    objects.append(icon);
    for (int i = 0; i < int(std::size(kDialogue)); ++i) {
        const Line& line = kDialogue[i];
        const QRect row(60, 130 + i * 48, 780, 34);
        p.setPen(kTealDark);
        p.setFont(sampleFont(17, true));
        p.drawText(QRect(row.left() + 8, row.top(), 90, row.height()), Qt::AlignVCenter,
                   QString::fromLatin1(line.speaker) + ":");
        p.setPen(kInk);
        p.setFont(sampleFont(17, false, true));
        p.drawText(QRect(row.left() + 100, row.top(), row.width() - 100, row.height()), Qt::AlignVCenter,
                   QString::fromLatin1(line.text));
        PageObject script = placed(OTSoundHyperlink, row, "//" + QString::fromLatin1(line.text));
        makeScriptLine(script);
        script.PicID = "J5U01A04.wav";
        script.PicDown = QString::number(spans[i].first);
        script.PicMove = QString::number(spans[i].second);
        objects.append(script);
    }
    p.end();
    ctx.archives[mediaArchiveKey(ctx, "J5")].members.insert("J5U01L04", pageJpeg(page, 90));
    ctx.archives[objectArchiveKey(ctx)].members.insert("J5U01L04.Con", serializePageObjects(objects));

    for (int level = 1; level <= 10; ++level)
        ctx.libraryPictures.insert(
            QStringLiteral("MainForm_Volume_Colorize_%1").arg(level, 2, 10, QLatin1Char('0')),
            volumeLevel(level));
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(dialogue, 310, "a spoken dialogue with script lines (page J5U01L04)", run)

}  // namespace tamsel::sample
