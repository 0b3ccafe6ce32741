/*
 * Connects the speaking windows with the page: it bundles recognizers, playback, graph and options
 * for them, and turns the page's sound links into dialogue lines. setPageWindow supplies the page
 * that showSpeaking and PlayaFile work on; without it, sentences keep the commands they came with
 * and playback does nothing.
 */
#include "app/pagespeech.h"

#include "core/appcontext.h"
#include "core/courseoptions.h"

#include <cmath>

#include "core/globals.h"
#include "platform/logger.h"
#include "platform/mediaservices.h"
#include "platform/recognizer.h"
#include "speech/formsr2.h"
#include "viewer/audiobar.h"
#include "viewer/pageobject.h"
#include "viewer/scriptlines.h"
#include "voice/formsentencepronounce.h"

namespace tamsel {

namespace {

// As the Sound Scripts menu takes a line's start: to the nearest whole ms.
int wholeMs(const QString& text) {
    // Halves round away from zero, so "1234.5" gives 1235; text that is no number gives 0.
    return int(std::lround(text.trimmed().toDouble()));
}

}  // namespace

// The source is kept as a plain pointer, so one that is passed in must outlive this object.
PageSpeech::PageSpeech(RecognizerSource* recognizers)
    : m_recognizers(recognizers ? recognizers : &m_pocketSphinx) {}

// The bundle points back to this object for playback and must not be used after it is gone.
SpeechServices PageSpeech::services() {
    SpeechServices s;
    s.recognizers = m_recognizers;
    s.playback = this;
    s.showGraph = [](QWidget* owner, const SpeakingRequest& sentence) { showPronunciationGraph(owner, sentence); };
    s.options = &appContext().options();
    return s;
}

// The window opens even when no recognizer starts: each failing step leaves listening null, and
// the reason is logged.
void PageSpeech::showPronunciationGraph(QWidget* owner, const SpeakingRequest& sentence) {
    QString error;
    MediaServices* media = mediaServices(&error);
    std::unique_ptr<Recognizer> listening = media ? media->recognizer(nullptr, &error) : nullptr;
    if (listening && !media->listenOnMicrophone(*listening, &error)) listening.reset();
    if (!listening) logWarning(QStringLiteral("pronunciation: no recognition: ") + error);
    PronounceRequest request;
    static_cast<SpeakingRequest&>(request) = sentence;
    request.hardLevel = appContext().options().rolePlayOption().trimmed() == QLatin1String("3");
    FormSentencePronounce::showModal(owner, request, std::move(listening));
}

// The hard level listens for every sentence of the line's dialogue (its
// sound), whoever opens the window.
void PageSpeech::showSpeaking(SpeakingRequest sentence, RolePlayRun* run) {
    if (m_page.document)
        sentence.recognitionCommands =
            dialogueCommands(dialogueLines(m_page.document->objects(), sentence.currentSoundFile));
    FormSR2::showModal(services(), std::move(sentence), run, m_page.window.data());
}

// Without an audio bar or a path it returns at once, even when wait is set.
void PageSpeech::PlayaFile(const QString& nativePath, int fromMs, int toMs, bool wait) {
    if (!m_page.audioBar || nativePath.isEmpty()) return;
    m_page.audioBar->PlayaFile(nativePath, QString::number(fromMs), QString::number(toMs), wait);
}

QString PageSpeech::dialogueSound(const QString& waveName) {
    CourseSoundFiles files;
    if (edition().gDesignMode) return files.authorSound(waveName.trimmed());
    const QString wave = waveName.trimmed();
    // Cuts a four-character extension, "Lesson1.wav" to "Lesson1". The lower bound of 0 matters
    // for names shorter than that, since left() with a negative count returns the whole string.
    return files.extractMediaClip(wave.left(std::max<qsizetype>(0, wave.size() - 4)),
                                  QStringLiteral("Temp134~2.wav"));
}

// Lines keep the order of the page's objects and are not sorted by number or time. A sound link
// holds its line in fields named for other uses: Picmask the number, Color the speaker, PicDown
// and PicMove the start and end.
QVector<DialogueLine> PageSpeech::dialogueLines(const QVector<PageObject>& objects, const QString& wave) {
    QVector<DialogueLine> lines;
    for (const PageObject& o : objects) {
        if (o.Type != OTSoundHyperlink) continue;
        if (trimmed(o.PicID).compare(wave.trimmed(), Qt::CaseInsensitive) != 0) continue;
        DialogueLine l;
        l.lineNumber = trimmed(o.Picmask).toInt();
        l.speaker = o.Color;
        l.wave = trimmed(o.PicID);
        l.startMs = wholeMs(trimmed(o.PicDown));
        l.endMs = wholeMs(trimmed(o.PicMove));
        l.text = trimmed(o.Text);
        l.top = o.Top;
        l.bottom = o.bottom;
        lines.append(l);
    }
    return lines;
}

}  // namespace tamsel
