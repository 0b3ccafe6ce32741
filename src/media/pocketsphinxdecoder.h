#pragma once
// PocketSphinx decoders for the recognizer, and the thread its hypotheses
// are decoded on.
//
// SphinxDecoder owns one decoder on an installed acoustic model. The
// recognizer keeps two: the command grammar's (the model's whole dictionary,
// so every word of a phrase can be looked up), and the free phone loop's that
// judges it (an empty dictionary and its own words only, so it loads in a
// hundredth of a second). Decoders are independent: each may run on its own
// thread, never one on two threads at once.
//
// Every decode takes the utterance from its first sample, normalises the
// cepstra over all of it (the model's batch mean) and starts a new stream:
// the engine's estimate of the room's noise, which it would otherwise carry
// from one utterance to the next, is learnt again from the utterance's own
// lead-in. An utterance thus gets the same scores whatever the decoder
// decoded before it.
//
// HypothesisWorker owns the grammar's decoder on a thread of its own: it
// decodes the utterance so far in the order the snapshots were posted, the
// owner takes the hypotheses back on its own thread (told by `ready`, which
// runs on the worker thread), and withDecoder() runs the final decode on the
// same decoder once the hypotheses before it are done.
#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/recognizer.h"

struct ps_decoder_s;

namespace tamsel {

class CodebookMeasuredScores;

// Which senones a decoder scores in each frame, and what its scores are
// measured from (pocketsphinxscoring.h).
enum class SenoneScoring {
    Active,         // its search's active ones, from the best of them: for a path alone
    Every,          // every one, from the best of all: comparable between decoders
    FromCodebooks,  // its search's active ones, from the frame's best Gaussian: comparable between
                    // decoders that score so; scores every one where the engine cannot be reached
};

struct DecodedSegment {
    QString word;  // as the dictionary has it, without "(2)" of a second pronunciation
    int firstFrame = 0;
    int lastFrame = 0;
    int acoustic = 0;  // the segment's acoustic log score
    bool filler() const { return word.startsWith(u'<') || word.startsWith(u'[') || word.startsWith(u'+'); }
};

// The path's said words (its fillers left out), in order.
inline std::vector<const DecodedSegment*> saidSegments(const std::vector<DecodedSegment>& path) {
    std::vector<const DecodedSegment*> said;
    for (const DecodedSegment& s : path)
        if (!s.filler()) said.push_back(&s);
    return said;
}

// A decoded path's score over frames first..last, each segment's share by
// the frames it has there.
double scoreOver(const std::vector<DecodedSegment>& path, int first, int last);

class SphinxDecoder {
public:
    ~SphinxDecoder();
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    // wholeDictionary false: no words until addWord(). settings: the
    // engine's own, "-name" and value in turn (at most six pairs). Null when
    // the model does not load (the reason in *error).
    static std::unique_ptr<SphinxDecoder> create(const AcousticModel& model, bool wholeDictionary,
                                                 SenoneScoring scoring,
                                                 const QList<QByteArray>& settings = {},
                                                 QString* error = nullptr);
    // How it scores: FromCodebooks only where the engine could be reached.
    SenoneScoring scoring() const { return m_scoring; }

    ps_decoder_s* handle() const { return m_ps; }
    // The dictionary's phones of a word ("HH AH L OW"), empty when unknown.
    QByteArray pronunciation(const QByteArray& word) const;
    bool addWord(const QByteArray& word, const QByteArray& phones);
    // Changes one of the engine's numeric settings ("-pip", "-silprob"): a
    // search set after it (setGrammar, setWordsOrFillers) searches with it.
    void setSetting(const char* name, double value);
    bool setGrammar(const char* search, const QByteArray& jsgf);
    // A search for any sequence of one or more of the words (known to the
    // dictionary), each as likely as the next, fillers between them.
    bool setWordLoop(const char* search, const QList<QByteArray>& words);
    // A run of fillers that may stand for a word: its first filler has the
    // probability e^firstLogProb, each further one e^loopLogProb.
    struct FillerRun {
        double firstLogProb = 0;
        double loopLogProb = 0;
    };
    // A search for the words in their order (each any of its variants, all
    // known to the dictionary) where each word may instead be one of its
    // rivals, each with the probability e^ of its entry in rivalLogProbs, or,
    // where its entry of runs holds one, a run of one or more of the fillers.
    bool setWordsOrFillers(const char* search, const QList<QList<QByteArray>>& words,
                           const QList<QList<QByteArray>>& rivals, const QList<QList<double>>& rivalLogProbs,
                           const QList<QByteArray>& fillers, const QList<std::optional<FillerRun>>& runs);

    // Digital silence has no defined log energy: the faintest noise is added,
    // drawn the same way for every decode.
    static std::vector<int16_t> dithered(const int16_t* samples, size_t count);

    // The engine scores a decoder's very first utterance a little apart from
    // every later one, whatever came before: a tenth of a second of quiet
    // decoded once makes the first real utterance score as the later ones.
    void warmUp(const char* search);

    // Decodes a whole (dithered) utterance with one search; false when no
    // path fits. partial: the hypothesis of an utterance still going on
    // (its segments are read before the utterance is closed). open: the
    // hypothesis as it stood at the last sample, before the utterance was
    // closed (its path need not reach the end of the grammar).
    bool decode(const char* search, const std::vector<int16_t>& input, QString* hyp,
                std::vector<DecodedSegment>* segments, bool partial = false, QString* open = nullptr);
    // The path score of the last decode's hypothesis (log, higher is better).
    int lastScore() const { return m_lastScore; }

private:
    SphinxDecoder() = default;
    static std::unique_ptr<SphinxDecoder> make(const AcousticModel& model, bool wholeDictionary, bool every,
                                               const QList<QByteArray>& settings, QString* error);
    // The engine calls it until m_ps is freed (in the destructor's body, before the members go).
    std::unique_ptr<CodebookMeasuredScores> m_codebookScores;
    SenoneScoring m_scoring = SenoneScoring::Active;
    ps_decoder_s* m_ps = nullptr;
    bool m_warm = false;
    int m_lastScore = 0;
};

class HypothesisWorker {
public:
    HypothesisWorker(std::unique_ptr<SphinxDecoder> decoder, const char* search, std::function<void()> ready);
    // Waits for the decode in hand; snapshots not yet begun are dropped.
    ~HypothesisWorker();

    // Decodes the utterance so far (a copy of its samples), after those posted before.
    void post(std::vector<int16_t> samples);
    // The hypotheses decoded so far, oldest first (each once).
    std::vector<QString> take();
    // Waits until every posted snapshot is decoded, then returns what take() would.
    std::vector<QString> finish();
    // Runs fn on the decoder once the worker is idle (a grammar change);
    // snapshots posted meanwhile wait.
    void withDecoder(const std::function<void(SphinxDecoder&)>& fn);

private:
    void run();

    std::unique_ptr<SphinxDecoder> m_decoder;
    const char* m_search;
    std::function<void()> m_ready;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::vector<int16_t>> m_jobs;
    std::vector<QString> m_done;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_thread;
};

}  // namespace tamsel
