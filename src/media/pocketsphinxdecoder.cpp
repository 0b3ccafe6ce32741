#include "media/pocketsphinxdecoder.h"

#include <QFile>

#include <algorithm>
#include <random>

#include "media/pocketsphinxlibrary.h"
#include "media/pocketsphinxscoring.h"
#include "platform/logger.h"

namespace tamsel {

namespace {

// Only used once a decoder exists, that is once the engine's libraries loaded.
const PocketSphinxApi& sphinx() {
    return *pocketSphinx();
}

// "read(2)" is the dictionary's second pronunciation of "read".
QString baseWord(const char* word) {
    QString w = QString::fromUtf8(word);
    if (w.endsWith(u')')) {
        const qsizetype open = w.lastIndexOf(u'(');
        if (open > 0) w.truncate(open);
    }
    return w;
}

}  // namespace

double scoreOver(const std::vector<DecodedSegment>& path, int first, int last) {
    double score = 0;
    for (const DecodedSegment& s : path) {
        const int overlap = std::min(last, s.lastFrame) - std::max(first, s.firstFrame) + 1;
        if (overlap > 0) score += double(s.acoustic) * overlap / (s.lastFrame - s.firstFrame + 1);
    }
    return score;
}

SphinxDecoder::~SphinxDecoder() {
    if (m_ps) sphinx().free(m_ps);
}

std::unique_ptr<SphinxDecoder> SphinxDecoder::create(const AcousticModel& model, bool wholeDictionary,
                                                     SenoneScoring scoring, const QList<QByteArray>& settings,
                                                     QString* error) {
    if (scoring != SenoneScoring::FromCodebooks) {
        std::unique_ptr<SphinxDecoder> decoder =
            make(model, wholeDictionary, scoring == SenoneScoring::Every, settings, error);
        if (decoder) decoder->m_scoring = scoring;
        return decoder;
    }
    std::unique_ptr<SphinxDecoder> decoder = make(model, wholeDictionary, false, settings, error);
    if (!decoder) return nullptr;
    decoder->m_codebookScores = CodebookMeasuredScores::install(decoder->m_ps);
    if (decoder->m_codebookScores) {
        decoder->m_scoring = SenoneScoring::FromCodebooks;
        return decoder;
    }
    // Where the scorer cannot be installed, every senone is scored: scores
    // that other decoders' can still be set against, the engine's own way.
    static const bool logged =
        (logWarning(QStringLiteral("speech engine: its scorer cannot be reached; every senone is scored")),
         true);
    (void)logged;
    decoder = make(model, wholeDictionary, true, settings, error);
    if (decoder) decoder->m_scoring = SenoneScoring::Every;
    return decoder;
}

std::unique_ptr<SphinxDecoder> SphinxDecoder::make(const AcousticModel& model, bool wholeDictionary,
                                                   bool every, const QList<QByteArray>& settings,
                                                   QString* error) {
    QString why;
    if (!pocketSphinx(&why)) {
        if (error) *error = why;
        return nullptr;
    }
    const QByteArray hmm = QFile::encodeName(model.modelFolder);
    // An empty dictionary: the model's fillers only.
    const QByteArray dict = wholeDictionary ? QFile::encodeName(model.dictionary) : QByteArray("/dev/null");
    // Up to six more settings, as "-name", "value" pairs; the first null ends the list.
    const char* e[12] = {};
    for (int i = 0; i < settings.size() && i < 12; ++i) e[i] = settings[i].constData();
    cmd_ln_t* config =
        sphinx().cmdLnInit(nullptr, sphinx().args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(),
                           "-compallsen", every ? "yes" : "no", e[0], e[1], e[2], e[3], e[4], e[5], e[6],
                           e[7], e[8], e[9], e[10], e[11], nullptr);
    if (!config) {
        if (error) *error = QStringLiteral("The speech recognizer rejected its settings.");
        return nullptr;
    }
    std::unique_ptr<SphinxDecoder> decoder(new SphinxDecoder);
    decoder->m_ps = sphinx().init(config);
    sphinx().cmdLnFree(config);  // the decoder keeps its own reference
    if (!decoder->m_ps) {
        if (error)
            *error = QStringLiteral("The speech recognition model \"%1\" cannot be loaded.").arg(model.name);
        return nullptr;
    }
    return decoder;
}

QByteArray SphinxDecoder::pronunciation(const QByteArray& word) const {
    char* phones = sphinx().lookupWord(m_ps, word.constData());
    if (!phones) return {};
    const QByteArray out(phones);
    sphinx().ckdFree(phones);
    return out;
}

void SphinxDecoder::setSetting(const char* name, double value) {
    sphinx().cmdLnSetFloat(sphinx().getConfig(m_ps), name, value);
}

bool SphinxDecoder::addWord(const QByteArray& word, const QByteArray& phones) {
    return sphinx().addWord(m_ps, word.constData(), phones.constData(), FALSE) >= 0;
}

bool SphinxDecoder::setGrammar(const char* search, const QByteArray& jsgf) {
    return sphinx().setJsgfString(m_ps, search, jsgf.constData()) >= 0;
}

bool SphinxDecoder::setWordLoop(const char* search, const QList<QByteArray>& words) {
    // Two states: every word leads from the start to the end, and the end
    // leads back to the start. The grammar compiler makes "( a | b | ... )+"
    // into the same language with every word on two arcs, which doubles the
    // word models searched in every frame for the same best path.
    const double languageWeight = sphinx().cmdLnFloat(sphinx().getConfig(m_ps), "-lw");
    fsg_model_t* fsg = sphinx().fsgModelInit(search, sphinx().getLogmath(m_ps), float32(languageWeight), 2);
    if (!fsg) return false;
    fsg->start_state = 0;
    fsg->final_state = 1;
    for (const QByteArray& word : words)
        sphinx().fsgModelTransAdd(fsg, 0, 1, 0, sphinx().fsgModelWordAdd(fsg, word.constData()));
    sphinx().fsgModelNullTransAdd(fsg, 1, 0, 0);
    sphinx().glistFree(sphinx().fsgModelNullTransClosure(fsg, nullptr));
    const bool set = sphinx().setFsg(m_ps, search, fsg) >= 0;
    sphinx().fsgModelFree(fsg);  // the search keeps its own reference
    return set;
}

bool SphinxDecoder::setWordsOrFillers(const char* search, const QList<QList<QByteArray>>& words,
                                      const QList<QList<QByteArray>>& rivals,
                                      const QList<QList<double>>& rivalLogProbs,
                                      const QList<QByteArray>& fillers,
                                      const QList<std::optional<FillerRun>>& runs) {
    // States 0..n between the words in turn; state n + i is the run of
    // fillers that stands for word i (1..n) instead.
    const int n = int(words.size());
    if (n == 0) return false;
    const double languageWeight = sphinx().cmdLnFloat(sphinx().getConfig(m_ps), "-lw");
    fsg_model_t* fsg =
        sphinx().fsgModelInit(search, sphinx().getLogmath(m_ps), float32(languageWeight), 2 * n + 1);
    if (!fsg) return false;
    // A transition's log probability is weighed as the grammar file reader weighs it.
    const auto weighed = [&](double logProb) {
        return int(sphinx().lnToLog(sphinx().getLogmath(m_ps), logProb) * languageWeight);
    };
    fsg->start_state = 0;
    fsg->final_state = n;
    QList<int> fillerIds;
    for (const QByteArray& filler : fillers) fillerIds << sphinx().fsgModelWordAdd(fsg, filler.constData());
    for (int i = 1; i <= n; ++i) {
        const int run = n + i;
        for (const QByteArray& variant : words[i - 1])
            sphinx().fsgModelTransAdd(fsg, i - 1, i, 0, sphinx().fsgModelWordAdd(fsg, variant.constData()));
        const QList<QByteArray> wordRivals = rivals.value(i - 1);
        for (qsizetype r = 0; r < wordRivals.size(); ++r)
            sphinx().fsgModelTransAdd(fsg, i - 1, i, weighed(rivalLogProbs.value(i - 1).value(r)),
                                      sphinx().fsgModelWordAdd(fsg, wordRivals[r].constData()));
        const std::optional<FillerRun> costs = runs.value(i - 1);
        if (!costs || fillerIds.isEmpty()) continue;
        const int firstLogp = weighed(costs->firstLogProb);
        const int loopLogp = weighed(costs->loopLogProb);
        for (int id : fillerIds) {
            sphinx().fsgModelTransAdd(fsg, i - 1, run, firstLogp, id);
            sphinx().fsgModelTransAdd(fsg, run, run, loopLogp, id);
        }
        sphinx().fsgModelNullTransAdd(fsg, run, i, 0);
    }
    sphinx().glistFree(sphinx().fsgModelNullTransClosure(fsg, nullptr));
    const bool set = sphinx().setFsg(m_ps, search, fsg) >= 0;
    sphinx().fsgModelFree(fsg);
    return set;
}

std::vector<int16_t> SphinxDecoder::dithered(const int16_t* samples, size_t count) {
    std::vector<int16_t> out(samples, samples + count);
    std::minstd_rand noise(1);
    for (int16_t& s : out) {
        const int d = int(noise() % 3) - 1;
        s = int16_t(std::clamp(int(s) + d, -32768, 32767));
    }
    return out;
}

void SphinxDecoder::warmUp(const char* search) {
    if (m_warm) return;
    const std::vector<int16_t> quiet(1600, 0);
    m_warm = decode(search, dithered(quiet.data(), quiet.size()), nullptr, nullptr) || true;
}

bool SphinxDecoder::decode(const char* search, const std::vector<int16_t>& input, QString* hyp,
                           std::vector<DecodedSegment>* segments, bool partial, QString* open) {
    if (sphinx().setSearch(m_ps, search) < 0) return false;
    // A new stream for every decode. The engine keeps what it learnt of the
    // room for the whole stream: its estimate of the noise spectrum (which it
    // subtracts from every frame) and of the noise level (which decides the
    // frames it drops as silence). Carried from one utterance to the next,
    // that made a sentence pass or fail by what was said before it (refused
    // after a run of others, accepted alone); each utterance brings a quarter
    // second of its own lead-in to learn the room from instead.
    if (sphinx().startStream(m_ps) < 0) return false;
    if (sphinx().startUtt(m_ps) < 0) return false;
    sphinx().processRaw(m_ps, input.data(), input.size(), FALSE, TRUE);
    int32 score = 0;
    if (open) {
        const char* text = sphinx().getHyp(m_ps, &score);
        *open = text ? QString::fromUtf8(text).simplified() : QString();
    }
    if (!partial) sphinx().endUtt(m_ps);
    const char* text = sphinx().getHyp(m_ps, &score);
    m_lastScore = text ? int(score) : 0;
    if (hyp) *hyp = text ? QString::fromUtf8(text).simplified() : QString();
    if (segments && text) {
        for (ps_seg_t* s = sphinx().segIter(m_ps); s; s = sphinx().segNext(s)) {
            DecodedSegment seg;
            seg.word = baseWord(sphinx().segWord(s));
            sphinx().segFrames(s, &seg.firstFrame, &seg.lastFrame);
            int32 lscr = 0, lback = 0, ascr = 0;
            sphinx().segProb(s, &ascr, &lscr, &lback);
            seg.acoustic = ascr;
            segments->push_back(seg);
        }
    }
    const bool found = text && *text;
    if (partial) sphinx().endUtt(m_ps);
    return found;
}

// --- Hypotheses on a thread of their own --------------------------------------------------------

HypothesisWorker::HypothesisWorker(std::unique_ptr<SphinxDecoder> decoder, const char* search,
                                   std::function<void()> ready)
    : m_decoder(std::move(decoder)), m_search(search), m_ready(std::move(ready)) {
    m_thread = std::thread([this] { run(); });
}

HypothesisWorker::~HypothesisWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void HypothesisWorker::post(std::vector<int16_t> samples) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(samples));
    }
    m_wake.notify_one();
}

std::vector<QString> HypothesisWorker::take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<QString> out;
    out.swap(m_done);
    return out;
}

std::vector<QString> HypothesisWorker::finish() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    std::vector<QString> out;
    out.swap(m_done);
    return out;
}

void HypothesisWorker::withDecoder(const std::function<void(SphinxDecoder&)>& fn) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    fn(*m_decoder);  // the worker cannot start a job while the lock is held
}

void HypothesisWorker::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
        if (m_quit) return;
        std::vector<int16_t> samples = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        const std::vector<int16_t> input = SphinxDecoder::dithered(samples.data(), samples.size());
        QString hyp;
        m_decoder->decode(m_search, input, &hyp, nullptr, true);
        lock.lock();
        m_busy = false;
        m_done.push_back(hyp);
        const bool idle = m_jobs.empty();
        lock.unlock();
        if (idle) m_idle.notify_all();
        if (m_ready) m_ready();
        lock.lock();
    }
}

}  // namespace tamsel
