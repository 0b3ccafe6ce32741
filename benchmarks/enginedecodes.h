#pragma once
// The speech benchmarks' floor of one utterance's verdict, and the load on
// the machine they report beside their figures.
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <future>
#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "media/pocketsphinxrecognizer.h"
#include "media/recognizerdecoders.h"

namespace tamsel::bench {

// The floor of one utterance's recognition: the three decodes its verdict
// needs, by the engine's own decoders set up as the recognizer sets them up
// (RecognizerDecoders, loadPhrases: the same model, dictionary, settings and
// searches), and run as the recognizer runs them: the phone loop's on a
// thread of its own while the grammar's runs on this one, and the word check
// of the phrase found on its own decoder (beside both when the grammar holds
// one phrase, after the grammar's otherwise).
// They decode the utterance as the recognizer decoded it (the samples the
// endpointer cut, dithered), held in memory; no endpointing, hypotheses,
// judging or signals.
struct EngineDecodes {
    RecognizerDecoders decoders;
    LoadedPhrases phrases;
    int checkedPhrase = -1;                     // the phrase the check's search holds
    PocketSphinxRecognizer::Settings settings;  // the word check's
    // rivals: as the recognizer's setRivalPhrases() (the word check's rivals).
    bool init(const AcousticModel& model, bool scoreEverySenone, const QStringList& list,
              const QStringList& rivals = {}) {
        if (!decoders.create(model, scoreEverySenone, nullptr)) return false;
        // The rivals the recognizer's settings give its word checks.
        const RivalSources sources{settings.nearRivals ? model.dictionary : QString(), rivals,
                                   settings.commonRivals, settings.numberRivals, settings.ownWordRivals};
        phrases = loadPhrases(*decoders.grammar, list, sources);
        checkedPhrase = -1;
        return phrases.loaded;
    }
    // The grammar's words ("" when no path fits); *loopFound: the loop found a path.
    QString decode(const std::vector<int16_t>& input, bool* loopFound) {
        std::vector<DecodedSegment> loopSegments;
        const bool onePhrase = phrases.words.size() == 1;
        std::future<void> checked;
        if (onePhrase) checked = std::async(std::launch::async, [&] { check(0, input); });
        auto loop = std::async(std::launch::async, [&] {
            return decoders.loop->decode(kPhoneSearch, input, nullptr, &loopSegments);
        });
        QString words;
        std::vector<DecodedSegment> segments;
        decoders.grammar->decode(kCommandSearch, input, &words, &segments);
        *loopFound = loop.get();
        if (checked.valid()) checked.wait();
        if (!onePhrase) check(int(phrases.words.indexOf(words.split(u' ', Qt::SkipEmptyParts))), input);
        return words;
    }
    void check(int phrase, const std::vector<int16_t>& input) {
        if (phrase < 0) return;
        if (checkedPhrase != phrase && !setWordCheck(*decoders.check, phrases.checks[phrase], settings.costs))
            return;
        checkedPhrase = phrase;
        QString path;
        decoders.check->decode(kWordCheckSearch, input, &path, nullptr);
    }
};

inline double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

}  // namespace tamsel::bench
