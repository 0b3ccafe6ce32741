#pragma once
// The speaking windows' ties to the page window: the program's recognizer
// source (PocketSphinx on the default microphone, or the one the wiring is
// handed), model lines and dialogue turns played on the page window's
// model-line device (both back-ends), and the dialogue's lines read from the
// page's script lines. The window directory owns one and hands it the page
// window when it opens one.
#include <QPointer>
#include <QVector>

#include "speech/dialogueturns.h"
#include "speech/pocketsphinxsource.h"
#include "speech/speechservices.h"
#include "viewer/pageobject.h"
#include "viewer/pagewindowlink.h"

class QWidget;

namespace tamsel {

class RolePlayRun;

class PageSpeech : public SpeechPlayback {
public:
    // recognizers: where the listening windows' recognizers come from (null: PocketSphinx).
    explicit PageSpeech(RecognizerSource* recognizers = nullptr);
    void setPageWindow(const PageWindowLink& page) { m_page = page; }

    SpeechServices services();
    // The say-the-sentence window on the sentence; it listens for the
    // sentences of its sound's dialogue on the page (the hard level). run:
    // the role play it belongs to (null: none), which its Exit stops.
    void showSpeaking(SpeakingRequest sentence, RolePlayRun* run = nullptr);

    // SpeechPlayback
    void PlayaFile(const QString& nativePath, int fromMs, int toMs, bool wait) override;
    QString dialogueSound(const QString& waveName) override;

    // The pronunciation graph of the sentence, modal over owner, listening on
    // the default microphone when a recognizer can start.
    static void showPronunciationGraph(QWidget* owner, const SpeakingRequest& sentence);

    // The page's script lines of a dialogue (type 12, their sound named wave),
    // with their places on the page.
    static QVector<DialogueLine> dialogueLines(const QVector<PageObject>& objects, const QString& wave);

private:
    PageWindowLink m_page;
    PocketSphinxSource m_pocketSphinx;
    RecognizerSource* m_recognizers;
};

}  // namespace tamsel
