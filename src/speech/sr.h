#pragma once
// SR: a listening window's one link to speech recognition. The owner sets the
// public fields, calls Init, and hears the verdict on each utterance through
// three signals. Init writes the command grammar file "temp1.xml" into the
// temporary folder (one <RULE> a phrase, "+" before each word, an empty line
// after each line, XML-escaped, Windows-1256) and the recognizer's grammar is
// built from that file; words the dictionary lacks are pronounced by their
// spelling or their phrase is dropped, and the learner is told once.
//
// Judging: with VoiceCommand every recognition counts; otherwise the
// recognised text must occur in the target sentence (TargetSentence). With
// JustRolePlay (or in edition 22) a refused utterance still counts when the
// last hypothesis was the target itself. Every comparison takes both sides
// as they are said (CommandGrammar::spokenForm): case, signs and blanks apart.
// Each recognition is saved first, whatever its verdict, into
// RecordedWaveFileName (44,100 Hz 16-bit mono, 44-byte header), padded with
// 500 ms of silence at both ends when AddSilentToRecognizedSpeech is set.
#include <QObject>
#include <QString>

#include <memory>

#include "platform/recognizer.h"

class QWidget;

namespace tamsel {

class RecognizerSource;

class SR : public QObject {
    Q_OBJECT
public:
    static constexpr int kPaddingMs = 500;

    explicit SR(RecognizerSource* source, QObject* parent = nullptr);
    ~SR() override;

    bool SaveAudioFile = false;
    QString RecordedWaveFileName;  // native path
    bool AddSilentToRecognizedSpeech = false;
    bool VoiceCommand = false;
    bool JustRolePlay = false;  // read when a false recognition arrives
    QString SRWordCommands;     // "/"-separated; empty: the target sentence
    // "/"-separated lines the learner meets beside the grammar's (the
    // dialogue's other lines): their words compete with the target's words.
    QString SRRivalCommands;
    // The sentence the learner is to say; Init leaves it trimmed and ending with "/".
    QString TargetSentence;
    QString Phrasereco;  // the last recognised text

    // Inserts silence after the header and after the samples of a PCM WAV
    // file, in place, and puts both sizes right. The amount follows the
    // file's own byte rate; false (file untouched) for a file that is not a
    // PCM WAV, or whose byte rate is not its sample rate times its block size.
    static bool AddSilentSoundFile(const QString& nativePath, int silentTimeMs);

    bool DisableMic() const { return m_micDisabled; }
    void setDisableMic(bool disabled);

    // The engine's own set-up dialogs do not exist here: shows the input
    // level of the default microphone and says what is not available.
    // uiType "MicTraining" or "UserTraining".
    void DisplayMicWizard(QWidget* owner, const QString& uiType);

    // Blanks plus one; every blank counts.
    static int getWordCount(const QString& text);
    // The grammar file's bytes for a phrase list (the list is left trimmed and
    // ending with "/").
    static QByteArray grammarFileBytes(QString& phraseList, int16_t editionId);
    // Writes gTempFolder "temp1.xml"; false when it cannot be written.
    bool makeGrammarFile(QString& phraseList);

    void StartSR();
    void StopSR();
    // Builds the recognizer (once), loads the grammar and starts listening.
    // False when no recognizer can be had (the source has said why).
    bool Init();

    Recognizer* recognizer() const { return m_recognizer.get(); }
    const GrammarReport& grammarReport() const { return m_report; }

signals:
    void PhraseRecognized(const QString& phrase);
    void PhraseFalseRecognized(const QString& phrase);
    void Hypothesis(const QString& phrase);

private:
    void recognition(const RecognitionResult& result);
    void falseRecognition(const RecognitionResult& result);
    void hypothesis(const QString& text);
    void judge(const QString& text, const MonoClip& audio);

    RecognizerSource* m_source;
    std::unique_ptr<Recognizer> m_recognizer;
    GrammarReport m_report;
    QByteArray m_grammarBytes;
    QString m_lastHypothesis;
    bool m_micDisabled = false;
    bool m_toldGrammar = false;
};

}  // namespace tamsel
