#pragma once
// A scripted recognizer for tests of the windows that listen: the test says
// what the learner "said" and the fake raises the events the real one would,
// only while listening, one per utterance.
#include "platform/recognizer.h"

namespace tamsel::test {

class FakeRecognizer : public Recognizer {
public:
    using Recognizer::Recognizer;

    GrammarReport setPhrases(const QStringList& phrases) override;
    void setListening(bool on) override { m_listening = on; }
    bool isListening() const override { return m_listening; }

    QStringList phrases() const { return m_report.phrases; }
    int grammarLoads() const { return m_grammarLoads; }
    // What the next setPhrases reports besides the phrases (guessed words, dropped phrases).
    void setNextReport(const GrammarReport& extra) { m_extra = extra; }

    // One utterance: a phrase of the grammar (compared without regard to case
    // and outer blanks) is recognised as that phrase, anything else is a false
    // recognition with the nearest text empty. False when not listening.
    bool say(const QString& text, const MonoClip& audio = {});
    // Forces a verdict whatever the grammar holds.
    bool sayRecognized(const QString& text, const MonoClip& audio = {});
    bool sayFalse(const QString& text, const MonoClip& audio = {});
    bool sayHypothesis(const QString& text);

    // A clip of the given length at 16 kHz: a quiet tone, so saved files are not empty.
    static MonoClip toneClip(double seconds);

private:
    bool m_listening = true;
    int m_grammarLoads = 0;
    GrammarReport m_report;
    GrammarReport m_extra;
};

}  // namespace tamsel::test
