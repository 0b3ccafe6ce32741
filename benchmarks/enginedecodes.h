#pragma once
// The speech benchmarks' floor of one utterance's verdict, and the load on
// the machine they report beside their figures.
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <future>
#include <vector>

#include "platform/pocketsphinxdecoder.h"
#include "platform/recognizerdecoders.h"

namespace tamsel::bench {

// The floor of one utterance's recognition: the two decodes its verdict
// needs, by the engine's own decoders set up as the recognizer sets them up
// (RecognizerDecoders, loadPhrases: the same model, dictionary, settings and
// searches), and run as the recognizer runs them: the phone loop's on a
// thread of its own while the grammar's runs on this one. They decode the
// utterance as the recognizer decoded it (the samples the endpointer cut,
// dithered), held in memory; no endpointing, hypotheses, judging or signals.
struct EngineDecodes {
    RecognizerDecoders decoders;
    bool init(const AcousticModel& model, bool scoreEverySenone, const QStringList& phrases) {
        return decoders.create(model, scoreEverySenone, nullptr) &&
               loadPhrases(*decoders.grammar, phrases).loaded;
    }
    // The grammar's words ("" when no path fits); *loopFound: the loop found a path.
    QString decode(const std::vector<int16_t>& input, bool* loopFound) {
        std::vector<DecodedSegment> loopSegments;
        auto loop = std::async(std::launch::async, [&] {
            return decoders.loop->decode(kPhoneSearch, input, nullptr, &loopSegments);
        });
        QString words;
        std::vector<DecodedSegment> segments;
        decoders.grammar->decode(kCommandSearch, input, &words, &segments);
        *loopFound = loop.get();
        return words;
    }
};

inline double loadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

}  // namespace tamsel::bench
