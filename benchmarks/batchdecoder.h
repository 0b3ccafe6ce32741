#pragma once
// The speech benchmarks' floor and reference: the engine's own decoder on the
// installed model with the program's grammar of the same phrases, run on a
// whole clip as its batch tool runs a file (a fresh stream, one start, one
// pass over every sample, one end).
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/audioconverter.h"
#include "platform/commandgrammar.h"
#include "media/pocketsphinxdecoder.h"
#include "media/pocketsphinxlibrary.h"
#include "platform/recognizer.h"
#include "media/speechendpointer.h"

namespace tamsel::bench {

struct BatchDecoder {
    ps_decoder_t* ps = nullptr;
    BatchDecoder() = default;
    BatchDecoder(const BatchDecoder&) = delete;
    BatchDecoder& operator=(const BatchDecoder&) = delete;
    ~BatchDecoder() {
        if (ps) pocketSphinx()->free(ps);
    }
    bool init(const AcousticModel& model) {
        const PocketSphinxApi* api = pocketSphinx();
        if (!api || ps) return api && ps;
        const QByteArray hmm = QFile::encodeName(model.modelFolder);
        const QByteArray dict = QFile::encodeName(model.dictionary);
        cmd_ln_t* config = api->cmdLnInit(nullptr, api->args(), TRUE, "-hmm", hmm.constData(), "-dict",
                                          dict.constData(), nullptr);
        if (!config) return false;
        api->errSetLogfp(nullptr);
        ps = api->init(config);
        api->cmdLnFree(config);
        return ps != nullptr;
    }
    bool setPhrases(const QStringList& phrases) {
        const PocketSphinxApi* api = pocketSphinx();
        QList<QStringList> words;
        for (const QString& phrase : phrases) words << CommandGrammar::wordsOf(phrase);
        return api->setJsgfString(ps, "command", CommandGrammar::jsgf(words).constData()) >= 0 &&
               api->setSearch(ps, "command") >= 0;
    }
    // The words decoded from a 16 kHz clip ("" when no phrase fits).
    QString decode(const std::vector<int16_t>& samples) {
        const PocketSphinxApi* api = pocketSphinx();
        api->startStream(ps);
        api->startUtt(ps);
        api->processRaw(ps, samples.data(), samples.size(), FALSE, TRUE);
        api->endUtt(ps);
        int32 score = 0;
        const char* hyp = api->getHyp(ps, &score);
        return hyp ? QString::fromUtf8(hyp).simplified() : QString();
    }
    // The words decoded from a sound file as they are said (CommandGrammar::spokenForm).
    // The engine hears the faint dither the program adds (it finds nothing in
    // digital silence).
    QString decodeFile(const QString& path) {
        const MonoClip clip = AudioConverter::resample(AudioConverter::readMono(path).value_or(MonoClip{}),
                                                       SpeechEndpointer::kSampleRate);
        return CommandGrammar::spokenForm(
            decode(SphinxDecoder::dithered(clip.samples.data(), clip.samples.size())));
    }
};

}  // namespace tamsel::bench
