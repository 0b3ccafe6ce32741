#pragma once
// The program's speech recognizer layer: listens for one of a list of
// phrases (the command grammar) and reports each utterance exactly once,
// either as recognised (it is one of the phrases) or as a false recognition
// (speech that is none of them), with hypotheses while the learner speaks.
// Every result carries the utterance's audio as the engine heard it, so the
// owner can save it. Listening can be switched off and on (muting while a
// sound plays); audio that arrives meanwhile is dropped.
// PocketSphinxRecognizer is the real engine; tests of the windows that use
// a recognizer script one with test::FakeRecognizer.
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/audioconverter.h"

namespace tamsel {

// One phone of the phrase's path against the free phone loop over its
// frames: how much better the loop fits them (log score, all its frames).
struct PhoneMargin {
    QString word;   // the phrase's word it belongs to
    QString phone;  // as the model names it
    QString heard;  // the loop's phone over most of its frames
    int frames = 0;
    double margin = 0;
};

// What lies between two adjacent syllable nuclei of a word: a consonant
// between two vowels, or a glide, a release or frication inside one.
struct NucleusGap {
    double bandDip = 0;           // the voiced band's fall from the lower peak to the lowest point between (dB)
    double lowDip = 0;            // the low band's (80 to 400 Hz: voicing, a nasal's murmur) fall there
    double voicing = 0;           // how periodic the lowest point is (0 to 1)
    double peakVoicing = 0;       // and the less periodic of the two peaks
    double peakHighShare = 0;     // the most either peak has above 3 kHz against its voiced band (dB)
    double spectralDistance = 0;  // the two peaks' band shapes apart, level set aside (dB, root mean square)
    int afterStart = 0;           // frames from the word's first frame to the first peak
    int beforeEnd = 0;            // and from the second peak to the word's last frame
};

// The stretch without voice between two voiced frames of a word whose every
// pronunciation puts a P or a K between two vowels (stopclosure.h): the
// stop's closure and burst where it was said.
struct StopClosure {
    static constexpr int kNotMeasured = -1;
    // Its frames where the voice stops: no voice at all, or the voiced band
    // fallen far below the word's loudest frames on either side; 0 when the
    // voice goes on through the whole word.
    int closed = kNotMeasured;
    int unvoiced = 0;         // of them, those with no voice at all
    int frames = 0;           // its frames less than voiced
    double dip = 0;           // the voiced band's fall to it from the lower of the word's peaks on either side (dB)
};

// One word of the phrase's path against the signal itself: the syllables its
// pronunciations promise and the syllable nuclei the signal shows over its
// frames (peaks of the voiced band's energy, syllablenuclei.h).
struct WordSyllables {
    QString word;
    int fewest = 0;   // its pronunciations' fewest vowels apart by a consonant ("zero": Z IH R OW, 1)
    int most = 0;     // and most vowels
    int nuclei = 0;   // with a dip of 1.5 dB between them
    int nuclei3 = 0;  // and of 3 dB
    int frames = 0;
    // Between each two adjacent nuclei inside the word's frames (syllablegaps.h).
    QList<NucleusGap> gaps;
    // In loud noise, for a word with no hissing sound: the most its frames
    // hiss (the 4 to 8 kHz band over the voiced band, dB; wordhiss.h).
    static constexpr double kNotMeasured = -1000;
    double hiss = kNotMeasured;
    StopClosure closure;  // measured in loud noise
};

struct RecognitionResult {
    // The phrase as given to the grammar (blanks simplified). For a false
    // recognition: the phrase the engine was nearest to, or empty when
    // nothing in the grammar fit at all.
    QString text;
    int phraseIndex = -1;  // into the grammar's phrases, -1 for none
    // Why a false recognition was refused (empty for a recognition).
    QString rejection;
    // Measures behind the verdict: the share of the utterance's loud frames
    // that the grammar could only explain as silence, and how much better a free phone loop fit the
    // frames from the first word to the last than the grammar's path did, its pauses included (per frame).
    // The loop's margin over the frames the phrase's path leaves to silence
    // (per frame of the words) is speech outside the phrase however faint.
    // A word's margin is scaled to a word of 40 frames (by the root of its
    // length) before the worst is taken; the phrase's margin of a phrase
    // shorter than 150 frames is scaled to one of 150 frames.
    double absorbedSpeech = 0;
    double phoneLoopMargin = 0;
    double outsideMargin = 0;
    double worstWordMargin = -1000;  // the same for the word that fits worst
    // The most an inner word's margin stands above the median of the
    // phrase's other words' (wordmargins.h); -1000 with fewer than three
    // words judged.
    double worstWordAboveOthers = -1000;
    // The most a phone's margin (over all its frames) stands above the median
    // of the phrase's other phones' (phonemargins.h); -1000 when not measured.
    double worstPhoneAboveOthers = -1000;
    // The phrase's words (as the phrase writes them) that a search where each
    // word competes with free phones heard as other sounds.
    QStringList unheardWords;
    // That search's path as decoded (a rival named by its phones, "rival_p_aa_r_t_iy"); empty when none ran.
    QString wordCheckPath;
    // In loud noise, what that search heard and then each further decode of
    // it on the utterance a part of a frame later (checkcommittee.h): the
    // words heard as rivals, "+" for none, "-" for no path (empty when none ran).
    QStringList wordCheckVotes;
    // Each word of the path long enough to judge, with its margin scaled as worstWordMargin's.
    QList<QPair<QString, double>> wordMargins;
    // Each word of the path with what the word check heard over most of its
    // frames ("report>rival_l_eh_t_s"; the word alone where it heard that
    // word) and how much better the check's path fits them, per frame.
    QList<QPair<QString, double>> wordCheckGains;
    // Each phone of the phrase as aligned (empty when not measured).
    QList<PhoneMargin> phoneMargins;
    // Each word of the phrase's path against the signal (syllablenuclei.h).
    QList<WordSyllables> wordSyllables;
    double startSeconds = 0;  // in the input stream
    MonoClip audio;           // the utterance, lead-in and trailing quiet included
};

// What loading a phrase list did.
struct GrammarReport {
    QStringList phrases;         // the phrases the grammar holds; a result's phraseIndex points here
    QStringList guessedWords;    // missing from the dictionary; pronounced by spelling rules
    QStringList droppedPhrases;  // left out: no word of them could be pronounced
    bool ok() const { return !phrases.isEmpty(); }
    // One line for the learner or the log; empty when there is nothing to say.
    QString message() const;
};

// An installed acoustic model with its pronunciation dictionary.
struct AcousticModel {
    QString name;         // the model folder's name, e.g. "en-us"
    QString modelFolder;  // holds mdef, feat.params, means, ...
    QString dictionary;   // the pronunciation dictionary file
};

class Recognizer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the grammar; phrases that cannot be used are reported, the
    // others load. Listening state is kept.
    virtual GrammarReport setPhrases(const QStringList& phrases) = 0;
    // Phrases the learner meets beside those of the grammar (the other lines
    // of a dialogue): a recognizer that checks each word of a phrase lets
    // their words compete with it. Read by the next setPhrases.
    virtual void setRivalPhrases(const QStringList& phrases) { Q_UNUSED(phrases); }
    virtual void setListening(bool on) = 0;
    virtual bool isListening() const = 0;

    // The acoustic models installed on this machine (see models()).
    static QList<AcousticModel> installedModels(const QString& modelRoot = {});

    // Saves an utterance as a 44,100 Hz 16-bit mono WAV (44-byte header),
    // with silenceMs of silence before and after it; written atomically.
    static bool saveAudio(const MonoClip& audio, const QString& path, int silenceMs = 0,
                          QString* error = nullptr);

signals:
    void hypothesis(const QString& text);
    void recognized(const tamsel::RecognitionResult& result);
    void falseRecognition(const tamsel::RecognitionResult& result);
};

}  // namespace tamsel

Q_DECLARE_METATYPE(tamsel::RecognitionResult)
