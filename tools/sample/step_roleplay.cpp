// Sample step 315: a role play on page J5U01L06 ("Unit 1  Role play"): a
// dialogue of two voices spoken by espeak-ng (J5U01A06 in book J5's media
// archive), a script line over each printed line whose span is exactly where
// it is heard (line number in Picmask, speaker in Color), eight lines in six
// turns with one pair of lines by the same speaker and one line holding "-"
// and double quotes, which the speaking windows read as blanks (no line holds
// "/": the strict level's grammar would cut the line there into two phrases);
// a Role Play object over the dialogue and a test role play. --quick uses
// tones in place of speech.
#include <QPainter>

#include "samplearchives.h"
#include "sampleobjects.h"
#include "samplepage.h"
#include "samplepalette.h"
#include "samplespeech.h"
#include "samplestep.h"
#include "viewer/pageobject.h"

namespace tamsel::sample {
namespace {

constexpr int kPauseMs = 350;
constexpr const char* kWave = "J5U01A06.wav";

struct Line {
    int speaker;  // 1 Anna, 2 Ben
    const char* text;
};

const char* const kNames[] = {"", "Anna", "Ben"};
const char* const kVoices[] = {"", "en-us+f3", "en-us"};

const Line kDialogue[] = {
    {1, "Good morning, Ben."},
    {2, "Good morning, Anna. How are you?"},
    {1, "I'm fine, thanks."},
    {1, "Are you ready for the meeting?"},
    {2, "Almost - the \"report\" still has to be printed."},
    {1, "Don't worry. It starts at ten."},
    {2, "Great. Shall we get a coffee first?"},
    {1, "Good idea. Let's go."},
};

// What espeak-ng says: the signs of the printed line are not read out.
QString spoken(const char* text) {
    QString t = QString::fromLatin1(text);
    t.replace(QLatin1Char('/'), QLatin1Char(' '))
        .remove(QLatin1Char('"'))
        .replace(QLatin1String(" - "), QLatin1String(", "));
    return t;
}

bool run(SampleContext& ctx) {
    QVector<SpeechLine> speech;
    for (const Line& line : kDialogue)
        speech.append({spoken(line.text), QLatin1String(kVoices[line.speaker])});
    QVector<QPair<int, int>> spans;
    const QByteArray sound = joinedWave(speakLines(speech, ctx.quick), kPauseMs, &spans);
    ctx.archives[mediaArchiveKey(ctx, "J5")].members.insert("J5U01A06", sound);

    QImage page(908, 700, QImage::Format_RGB32);
    page.fill(kPaper);
    QPainter p(&page);
    drawTitleBand(p, page.width(), "Unit 1  Role play");
    p.setPen(kInk);
    p.setFont(sampleFont(15, false, true));
    p.drawText(64, 92,
               "Listen, then take a part: press \"Role play\" below, choose a character, Record or Play.");
    QVector<PageObject> objects;
    PageObject icon = samplePageObject(PFCon, OTSound, {28, 74, 24, 24}, kWave);
    useSampleSoundIcon(icon);
    objects.append(icon);
    for (int i = 0; i < int(std::size(kDialogue)); ++i) {
        const Line& line = kDialogue[i];
        const QRect row(60, 120 + i * 50, 780, 36);
        p.setPen(line.speaker == 1 ? kTealDark : kRed);
        p.setFont(sampleFont(17, true));
        p.drawText(QRect(row.left() + 8, row.top(), 90, row.height()), Qt::AlignVCenter,
                   QString::fromLatin1(kNames[line.speaker]) + ":");
        p.setPen(kInk);
        p.setFont(sampleFont(17, false, true));
        p.drawText(QRect(row.left() + 100, row.top(), row.width() - 100, row.height()), Qt::AlignVCenter,
                   QString::fromLatin1(line.text));
        PageObject script =
            samplePageObject(PFCon, OTSoundHyperlink, row, "//" + QString::fromLatin1(line.text));
        makeScriptLine(script);
        script.PicID = kWave;
        script.PicDown = QString::number(spans[i].first);
        script.PicMove = QString::number(spans[i].second);
        script.Picmask = QString::number(i + 1);
        script.Color = line.speaker;
        script.BackColor = -1;
        objects.append(script);
    }
    p.setPen(kInk);
    p.setFont(sampleFont(15, false, true));
    p.drawText(QRect(60, 530, 780, 24), Qt::AlignVCenter,
               "Play the dialogue with a partner, or test yourself:");
    p.end();
    const QString text = QString::fromLatin1(kWave) + QStringLiteral(":Anna,Ben,");
    for (int variant = 0; variant < 2; ++variant) {
        PageObject rolePlay = samplePageObject(PFCon, OTRolePlay, {60 + variant * 140, 570, 120, 40}, text);
        rolePlay.PicID = variant == 0 ? "RolePlay_Icon" : "RolePlayTest_Icon";
        rolePlay.PicDown = "RolePlay";  // an object without it does not act on a press
        rolePlay.Extra = variant;
        objects.append(rolePlay);
    }
    ctx.archives[mediaArchiveKey(ctx, "J5")].members.insert("J5U01L06", pageJpeg(page, 90));
    ctx.archives[objectArchiveKey(ctx)].members.insert("J5U01L06.Con", serializePageObjects(objects));
    return true;
}

}  // namespace

TAMSEL_SAMPLE_STEP(roleplay, 315, "a role play of two voices (page J5U01L06)", run)

}  // namespace tamsel::sample
