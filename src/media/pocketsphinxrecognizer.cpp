#include "media/pocketsphinxrecognizer.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <future>

#include "media/audioconverter.h"
#include "media/audioinputs.h"
#include "media/checkcommittee.h"
#include "media/likelyphrase.h"
#include "media/microphoneconverter.h"
#include "platform/commandgrammar.h"
#include "platform/logger.h"
#include "media/phonemargins.h"
#include "media/pocketsphinxdecoder.h"
#include "media/pocketsphinxlibrary.h"
#include "media/recognizerdecoders.h"
#include "media/recognizerengine.h"
#include "media/rivalreach.h"
#include "media/wordmargins.h"
#include "media/wordshapes.h"

namespace tamsel {

namespace {

constexpr double kSpeechAboveFloorDb = 15.0;

// How far an utterance's loud frames stand above its quiet ones (dB, the
// 90th and 10th percentiles of its frames' loudness); a short one is taken as
// clean.
double loudnessSpreadDb(const std::vector<int16_t>& input) {
    const int frames = int(input.size() / SpeechEndpointer::kFrameSamples);
    if (frames < 10) return 1000.0;
    std::vector<double> db(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f)
        db[size_t(f)] = SpeechEndpointer::frameDb(input.data() + size_t(f) * SpeechEndpointer::kFrameSamples,
                                                  SpeechEndpointer::kFrameSamples);
    std::sort(db.begin(), db.end());
    return db[size_t(frames * 9 / 10)] - db[size_t(frames / 10)];
}

constexpr int kMinJudgedWordFrames = 8;
// The word length whose margin is judged against maxWordMargin as it stands.
constexpr int kWordMarginFrames = 40;
// The phrase length whose margin is judged against maxPhoneLoopMargin as it
// stands; shorter phrases are scaled to it, longer ones are not.
constexpr int kPhraseMarginFrames = 150;
constexpr size_t kQueueChunk = SpeechEndpointer::kSampleRate / 2;
constexpr int kPaceStepMs = 10;
// The microphone's audio is asked for in steps this long (µs). The sound
// server's default step (50 ms, read on a timer of the same period) would
// add up to a tenth of a second to the quiet that ends a line before the
// recognizer sees it.
constexpr int kCaptureStepUs = 10000;

// The word check's path against the grammar's, word by word: what the check
// heard over most of each word's frames ("report>rival_l_eh_t_s"; the word
// alone where it heard the word itself), and how much better its path fits
// them (log score per frame).
QList<QPair<QString, double>> checkGains(const std::vector<DecodedSegment>& words,
                                         const std::vector<DecodedSegment>& check) {
    QList<QPair<QString, double>> gains;
    if (check.empty()) return gains;
    for (const DecodedSegment& word : words) {
        if (word.filler()) continue;
        const int length = word.lastFrame - word.firstFrame + 1;
        QString heard;
        int most = 0;
        for (const DecodedSegment& c : check) {
            const int overlap =
                std::min(word.lastFrame, c.lastFrame) - std::max(word.firstFrame, c.firstFrame) + 1;
            if (overlap <= most) continue;
            most = overlap;
            // "for__3" is the word's third pronunciation.
            heard = c.word.section(QLatin1String("__"), 0, 0);
        }
        const double gain = (scoreOver(check, word.firstFrame, word.lastFrame) - word.acoustic) / length;
        gains.append({heard == word.word ? word.word : word.word + u'>' + heard, gain});
    }
    return gains;
}

}  // namespace

PocketSphinxRecognizer::PocketSphinxRecognizer(QObject* parent) : Recognizer(parent) {
    m_queueTimer = new QTimer(this);
    m_queueTimer->setSingleShot(true);
    m_queueTimer->setInterval(0);
    connect(m_queueTimer, &QTimer::timeout, this, &PocketSphinxRecognizer::processQueued);
}

PocketSphinxRecognizer::~PocketSphinxRecognizer() {
    stopMicrophone();
}

bool PocketSphinxRecognizer::initDefault() {
    const QList<AcousticModel> models = installedModels();
    if (models.isEmpty()) {
        m_error = QStringLiteral(
            "No speech recognition model is installed; install the package pocketsphinx-en-us.");
        logWarning(m_error);
        return false;
    }
    return init(models.first());
}

void PocketSphinxRecognizer::setSettings(const Settings& settings) {
    m_settings = settings;
    if (m_engine) m_engine->giveWay = settings.loudCheckGiveWay;
}

bool PocketSphinxRecognizer::isReady() const {
    return m_engine && m_engine->grammar && m_engine->loop && m_engine->checker;
}

bool PocketSphinxRecognizer::init(const AcousticModel& model) {
    m_engine.reset();
    m_error.clear();
    if (!QFile::exists(model.modelFolder + QStringLiteral("/mdef")) || !QFile::exists(model.dictionary)) {
        m_error = QStringLiteral("The speech recognition model \"%1\" is not installed completely.")
                      .arg(model.name);
        logWarning(m_error);
        return false;
    }
    if (!pocketSphinx(&m_error)) return false;
    pocketSphinx()->errSetLogfp(nullptr);  // the engine's chatter; failures are reported below
    auto engine = std::make_unique<Engine>();
    RecognizerDecoders decoders;
    if (!decoders.create(model, m_settings.scoreEverySenone, &m_error)) {
        logWarning(m_error);
        return false;
    }
    engine->loop = std::move(decoders.loop);
    engine->checker = std::move(decoders.check);
    engine->dictionary = model.dictionary;
    engine->model = model;
    engine->scoreEverySenone = m_settings.scoreEverySenone;
    engine->giveWay = m_settings.loudCheckGiveWay;
    // Hypotheses come back to this thread between events.
    // (The worker ends before this object does, and Qt drops what is still posted to it.)
    engine->grammar = std::make_unique<HypothesisWorker>(std::move(decoders.grammar), kCommandSearch, [this] {
        QMetaObject::invokeMethod(
            this, [this] { showHypotheses(false); }, Qt::QueuedConnection);
    });
    m_engine = std::move(engine);
    if (!m_grammar.phrases.isEmpty() || !m_grammar.droppedPhrases.isEmpty()) {
        QStringList again = m_grammar.phrases;
        setPhrases(again);
    }
    return true;
}

GrammarReport PocketSphinxRecognizer::setPhrases(const QStringList& phrases) {
    GrammarReport report;
    dropHypotheses();
    m_phraseWords.clear();
    m_phraseSpelling.clear();
    m_phraseChecks.clear();
    m_endpointer.reset();
    m_suppressor->dropPartialFrame();
    if (isReady()) m_engine->forgetChecks();
    if (!isReady()) {
        report.droppedPhrases = phrases;
        m_grammar = report;
        logWarning(QStringLiteral("Speech recognition is not available: no grammar loaded."));
        return report;
    }
    LoadedPhrases loaded;
    // Rivals from the dictionary only for a word check that uses them.
    m_engine->grammar->withDecoder(
        [&](SphinxDecoder& decoder) { loaded = loadPhrases(decoder, phrases, rivalSources()); });
    report = loaded.report;
    m_phraseWords = loaded.words;
    m_phraseChecks = loaded.checks;
    m_phraseSpelling = loaded.spelling;
    if (!report.message().isEmpty()) logWarning(report.message());
    m_grammar = report;
    return report;
}

void PocketSphinxRecognizer::setListening(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    dropHypotheses();
    m_endpointer.reset();
    m_suppressor->dropPartialFrame();
    m_lastHypothesis.clear();
    m_hypothesisAt = 0;
}

bool PocketSphinxRecognizer::useMicrophone(const QAudioDevice& device) {
    stopMicrophone();
    const QAudioDevice input = device.isNull() ? recordingInput() : device;
    if (input.isNull()) {
        m_error = QStringLiteral("No microphone is available.");
        logWarning(m_error);
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(SpeechEndpointer::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!input.isFormatSupported(format)) format = input.preferredFormat();
    std::unique_ptr<MicrophoneConverter> converter = MicrophoneConverter::create(format, &m_error);
    if (!converter) return false;
    // Without a parent: Qt makes the input's own platform object a child of
    // the parent given, which would delete it in its own destructor.
    m_source = new QAudioSource(input, format);
    m_source->setBufferSize(format.bytesForDuration(kCaptureStepUs));
    m_sourceDevice = m_source->start();
    if (!m_sourceDevice || m_source->error() != QAudio::NoError) {
        m_error = QStringLiteral("The microphone \"%1\" cannot be opened.").arg(input.description());
        logWarning(m_error);
        retireAudioSource(m_source);
        m_source = nullptr;
        m_sourceDevice = nullptr;
        return false;
    }
    m_micConverter = std::move(converter);
    connect(m_sourceDevice, &QIODevice::readyRead, this, &PocketSphinxRecognizer::readMicrophone);
    return true;
}

void PocketSphinxRecognizer::stopMicrophone() {
    if (m_sourceDevice) m_sourceDevice->disconnect(this);
    // Also runs in the destructor: the input is never deleted here.
    retireAudioSource(m_source);
    m_source = nullptr;
    m_sourceDevice = nullptr;
    m_micConverter.reset();
}

void PocketSphinxRecognizer::readMicrophone() {
    if (!m_sourceDevice || !m_micConverter) return;
    const QByteArray bytes = m_sourceDevice->readAll();
    const std::vector<int16_t> samples = m_micConverter->convert(bytes);
    acceptSamples(samples.data(), samples.size(), true);
}

bool PocketSphinxRecognizer::feedFile(const QString& path) {
    QString why;
    const std::optional<MonoClip> clip = MediaAudioConverter::readMono(path, &why);
    if (!clip) {
        m_error = QStringLiteral("Cannot read the sound %1: %2").arg(path, why);
        logWarning(m_error);
        return false;
    }
    feedClip(*clip);
    return true;
}

void PocketSphinxRecognizer::feedClip(const MonoClip& clip, bool realPace) {
    const MonoClip at16k = MediaAudioConverter::resample(clip, SpeechEndpointer::kSampleRate);
    if (m_queue.empty()) {
        m_realPace = realPace;
        m_pacedSamples = 0;
        m_paceClock.start();
        m_queueTimer->setInterval(realPace ? kPaceStepMs : 0);
    }
    m_queue.insert(m_queue.end(), at16k.samples.begin(), at16k.samples.end());
    ++m_queuedClips;
    m_queueTimer->start();
}

void PocketSphinxRecognizer::processPending() {
    while (m_queuedClips > 0) processQueued();
}

void PocketSphinxRecognizer::processQueued() {
    if (m_queuedClips == 0) return;
    QPointer<PocketSphinxRecognizer> alive(this);  // an owner may delete us from a result handler
    size_t take = std::min(m_queue.size(), kQueueChunk);
    if (m_realPace) {  // what the microphone would have delivered by now
        const qint64 due = m_paceClock.elapsed() * SpeechEndpointer::kSampleRate / 1000 - m_pacedSamples;
        take = std::min(m_queue.size(), size_t(std::max<qint64>(due, 0)));
        m_pacedSamples += qint64(take);
    }
    std::vector<int16_t> chunk(m_queue.begin(), m_queue.begin() + qsizetype(take));
    m_queue.erase(m_queue.begin(), m_queue.begin() + qsizetype(take));
    acceptSamples(chunk.data(), chunk.size(), m_realPace);
    if (!alive) return;
    if (!m_queue.empty()) {
        m_queueTimer->start();
        return;
    }
    m_queuedClips = 0;
    if (m_listening) {
        // The endpointer's finish takes the last partial frame into the
        // utterance and numbers no frame for it: the suppressor drops its
        // own, or its frames would run ahead of the endpointer's by what
        // every clip left over, and a later utterance be cleaned from the
        // wrong stretch of the stream.
        m_suppressor->dropPartialFrame();
        for (const SpeechEndpointer::Utterance& u : m_endpointer.finish()) {
            handleUtterance(u);
            if (!alive) return;
        }
    }
    emit inputFinished();
}

void PocketSphinxRecognizer::acceptSamples(const int16_t* samples, size_t count, bool live) {
    if (!m_listening || count == 0) return;
    QPointer<PocketSphinxRecognizer> alive(this);
    // Live audio is taken in the 10 ms steps it was captured in, however late
    // this thread got it: a busy machine hands over the short pause and the
    // quiet after it at once, and the line must still end at the pause.
    const size_t step = live ? size_t(SpeechEndpointer::kFrameSamples) : count;
    const NoiseSuppression& suppression = m_settings.noiseSuppression;
    m_suppressor->setSuppressDb(suppression.suppressDb);
    m_suppressor->setOtherStrengths(m_settings.loudCheckStrengths);
    for (size_t at = 0; at < count; at += step) {
        m_suppressor->feed(samples + at, std::min(step, count - at),
                           suppression.scope != NoiseSuppression::Scope::Off);
        for (const SpeechEndpointer::Utterance& u :
             m_endpointer.feed(samples + at, std::min(step, count - at))) {
            handleUtterance(u);
            if (!alive || !m_listening) return;
        }
        decodePause();
        if (!alive || !m_listening) return;
    }
    updateHypothesis();
}

PocketSphinxRecognizer::Heard PocketSphinxRecognizer::heard(const int16_t* samples, size_t count,
                                                            int64_t firstFrame) const {
    Heard heard;
    heard.raw = SphinxDecoder::dithered(samples, count);
    const double spread = loudnessSpreadDb(heard.raw);
    heard.loud = spread < m_settings.loudNoiseDb;
    const NoiseSuppression& suppression = m_settings.noiseSuppression;
    if (suppression.scope == NoiseSuppression::Scope::Off || (suppression.onlyInLoudNoise && !heard.loud)) {
        heard.decoders = heard.raw;
        return heard;
    }
    const std::vector<int16_t> cleaned = m_suppressor->cleaned(firstFrame, samples, count);
    if (spread < m_settings.loudCheckStrengthsDb)
        for (size_t i = 0; i < m_suppressor->otherStrengths().size(); ++i) {
            const std::vector<int16_t> other = m_suppressor->cleanedAt(i, firstFrame, samples, count);
            heard.checkAt.push_back(SphinxDecoder::dithered(other.data(), other.size()));
        }
    std::vector<int16_t> input = SphinxDecoder::dithered(cleaned.data(), cleaned.size());
    if (suppression.scope == NoiseSuppression::Scope::AllDecoders) {
        heard.decoders = std::move(input);
        heard.quiet = heard.loud && isReady() &&
                      m_engine->quiet.make(m_engine->model, m_settings.scoreEverySenone,
                                           m_settings.engineNoiseRemovalOff);
    } else {
        heard.decoders = heard.raw;
        heard.check = std::move(input);
    }
    return heard;
}

void PocketSphinxRecognizer::decodePause() {
    if (!isReady() || !m_settings.endAtPause) return;
    if (m_endpointer.shortPauseAt() == 0) {  // the speaker went on (or is not speaking)
        m_engine->atPause = {};
        m_shortPauseDecoded = false;
    }
    if (m_phraseWords.isEmpty()) return;
    QPointer<PocketSphinxRecognizer> alive(this);
    // The short pause first: a line said whole ends there. Otherwise the
    // (longer) pause is decoded when it comes, the decodes of the utterance
    // that the whole quiet would end.
    if (m_endpointer.shortPauseAt() > 0 && !m_shortPauseDecoded) {
        m_shortPauseDecoded = true;
        if (decodeAtPause(m_endpointer.shortPauseAt())) {
            for (const SpeechEndpointer::Utterance& u : m_endpointer.endAtShortPause()) {
                handleUtterance(u);
                if (!alive) return;
            }
            return;
        }
        if (!alive || !m_endpointer.inSpeech()) return;
    }
    const size_t at = m_endpointer.pauseAt();
    if (at == 0 || at == m_engine->atPause.samples) return;
    if (!decodeAtPause(at) || !alive) return;
    for (const SpeechEndpointer::Utterance& u : m_endpointer.endAtPause()) {
        handleUtterance(u);
        if (!alive) return;
    }
}

bool PocketSphinxRecognizer::decodeAtPause(size_t at) {
    QPointer<PocketSphinxRecognizer> alive(this);
    const int resets = m_resets;
    const std::vector<int16_t>& soFar = m_endpointer.current();
    // The utterance in progress ends at the last whole frame fed.
    const int64_t firstFrame =
        m_suppressor->frames() - int64_t(soFar.size() / SpeechEndpointer::kFrameSamples);
    Heard heard = this->heard(soFar.data(), at, firstFrame);
    const std::vector<int16_t>& input = heard.decoders;
    m_engine->startLoop(input, phraseCheck(likelyPhrase(at), heard), std::move(heard.check),
                        m_settings.maxPhoneAboveOthers.has_value(), m_settings.loudCheckPhases, heard.quiet,
                        heard.checkAt);
    showHypotheses(true);
    if (!alive || resets != m_resets) return false;
    GrammarDecode decoded;
    decoded.samples = at;
    m_engine->withGrammar(heard.quiet, m_grammar.phrases, [&](SphinxDecoder& decoder) {
        decoded.found =
            decoder.decode(kCommandSearch, input, &decoded.words, &decoded.segments, false, &decoded.open);
    });
    const bool covers = decoded.found && coversPhrase(decoded.open, decoded.words);
    const QString said = asWritten(decoded.open);
    m_engine->atPause = std::move(decoded);
    m_hypothesisAt = at;
    // What was said up to the pause, as the hypotheses show it.
    if (!said.isEmpty()) m_lastHypothesisAt = at;
    if (!said.isEmpty() && said != m_lastHypothesis) {
        m_lastHypothesis = said;
        emit hypothesis(said);
        if (!alive || resets != m_resets) return false;
    }
    return covers;
}

bool PocketSphinxRecognizer::coversPhrase(const QString& open, const QString& words) const {
    if (open != words) return false;
    const QStringList said = words.split(u' ', Qt::SkipEmptyParts);
    bool whole = false;
    for (const QStringList& phrase : m_phraseWords) {
        if (phrase == said)
            whole = true;
        else if (phrase.size() > said.size() && phrase.mid(0, said.size()) == said)
            return false;  // the speaker may be saying the longer one
    }
    return whole;
}

void PocketSphinxRecognizer::updateHypothesis() {
    if (m_settings.hypothesisIntervalMs <= 0 || !isReady() || m_phraseWords.isEmpty()) return;
    if (!m_endpointer.inSpeech()) {
        m_hypothesisAt = 0;
        return;
    }
    // Nothing new is said while the speaker is quiet.
    if (m_endpointer.quietFrames() > 0) return;
    const std::vector<int16_t>& soFar = m_endpointer.current();
    // Each hypothesis decodes the utterance so far: wait longer as it grows, so
    // the cost stays a small multiple of decoding it once.
    const size_t step = std::max(
        size_t(m_settings.hypothesisIntervalMs) * SpeechEndpointer::kSampleRate / 1000, m_hypothesisAt / 2);
    if (soFar.size() < m_hypothesisAt + step) return;
    m_hypothesisAt = soFar.size();
    m_engine->grammar->post(soFar);
    m_postedAt.push_back(soFar.size());
    // Speech in loud noise: its verdict's decoders are made meanwhile.
    const bool quietOnes = m_settings.engineNoiseRemovalOff != EngineNoiseRemovalOff::None &&
                           m_settings.noiseSuppression.scope == NoiseSuppression::Scope::AllDecoders;
    const int strengths = int(m_settings.loudCheckStrengths.size());
    if (!quietOnes && m_settings.loudCheckPhases <= 0 && strengths == 0) return;
    const double spread = loudnessSpreadDb(soFar);
    if (spread >= m_settings.loudNoiseDb) return;
    if (quietOnes)
        m_engine->quiet.prepare(m_engine->model, m_settings.scoreEverySenone, m_settings.engineNoiseRemovalOff);
    m_engine->committee.prepare(m_engine->model, m_settings.loudCheckPhases);
    if (spread < m_settings.loudCheckStrengthsDb)
        m_engine->strengths.prepare(m_engine->model, strengths);
}

void PocketSphinxRecognizer::showHypotheses(bool waitForAll) {
    if (!isReady()) return;
    QPointer<PocketSphinxRecognizer> alive(this);
    const std::vector<QString> decoded = waitForAll ? m_engine->grammar->finish() : m_engine->grammar->take();
    const int resets = m_resets;
    for (const QString& words : decoded) {
        const QString hyp = asWritten(words);
        const size_t at = m_postedAt.empty() ? 0 : m_postedAt.front();
        if (!m_postedAt.empty()) m_postedAt.pop_front();
        if (!hyp.isEmpty()) m_lastHypothesisAt = at;
        if (hyp.isEmpty() || hyp == m_lastHypothesis) continue;
        m_lastHypothesis = hyp;
        emit hypothesis(hyp);
        if (!alive || resets != m_resets) return;  // the utterance was dropped meanwhile
    }
}

void PocketSphinxRecognizer::dropHypotheses() {
    ++m_resets;
    m_shortPauseDecoded = false;
    if (!isReady()) return;
    m_engine->grammar->finish();
    m_postedAt.clear();
    m_engine->atPause = {};
}

int PocketSphinxRecognizer::likelyPhrase(size_t heardSamples) const {
    if (m_phraseWords.size() == 1) return 0;
    if (!m_settings.checkEveryGrammar) return -1;
    return likelyPhraseOf(m_phraseSpelling, {m_lastHypothesis, m_lastHypothesisAt}, heardSamples);
}

QString PocketSphinxRecognizer::asWritten(const QString& words) const {
    const QStringList said = words.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < m_phraseWords.size(); ++i) {
        if (m_phraseWords[i].mid(0, said.size()) == said)
            return m_phraseSpelling[i].mid(0, said.size()).join(u' ');
    }
    return words;
}

void PocketSphinxRecognizer::handleUtterance(const SpeechEndpointer::Utterance& utterance) {
    QPointer<PocketSphinxRecognizer> alive(this);
    m_shortPauseDecoded = false;  // the next utterance's short pause is its own
    RecognitionResult result;
    result.startSeconds = utterance.startSeconds;
    result.audio.sampleRate = SpeechEndpointer::kSampleRate;
    result.audio.samples = utterance.samples;
    if (!isReady() || m_phraseWords.isEmpty()) {  // nothing to listen for
        m_hypothesisAt = 0;
        m_lastHypothesis.clear();
        return;
    }

    // The phone loop decodes the utterance on a worker while the hypotheses
    // still being decoded finish and the grammar decodes it here; the
    // hypotheses are shown first, as they came. An utterance that ended at
    // its pause was decoded there.
    Heard heard = this->heard(utterance.samples.data(), utterance.samples.size(),
                              std::llround(utterance.startSeconds * SpeechEndpointer::kSampleRate /
                                           SpeechEndpointer::kFrameSamples));
    const std::vector<int16_t>& input = heard.decoders;
    GrammarDecode decoded = std::move(m_engine->atPause);
    m_engine->atPause = {};
    const bool atPause = decoded.samples == utterance.samples.size();
    if (!atPause)
        m_engine->startLoop(input, phraseCheck(likelyPhrase(utterance.samples.size()), heard), heard.check,
                            m_settings.maxPhoneAboveOthers.has_value(), m_settings.loudCheckPhases, heard.quiet,
                            heard.checkAt);
    const int resets = m_resets;
    showHypotheses(true);
    // A hypothesis' handler that muted the recognizer or changed its grammar
    // dropped this utterance, as a reset always does.
    if (!alive || resets != m_resets) return;
    if (!atPause) {
        decoded = {};
        m_engine->withGrammar(heard.quiet, m_grammar.phrases, [&](SphinxDecoder& decoder) {
            decoded.found = decoder.decode(kCommandSearch, input, &decoded.words, &decoded.segments);
        });
    }
    QString& hyp = decoded.words;
    std::vector<DecodedSegment>& segments = decoded.segments;
    bool found = decoded.found;
    if (!found && m_phraseWords.size() > 1) found = decodeEachPhrase(input, &hyp, &segments, heard.quiet);
    m_hypothesisAt = 0;
    m_lastHypothesis.clear();
    if (found) {
        const QString words = hyp;
        for (int i = 0; i < m_phraseWords.size(); ++i) {
            if (m_phraseWords[i].join(u' ') == words) {
                result.phraseIndex = i;
                result.text = m_grammar.phrases.value(i);
                break;
            }
        }
    }
    if (found && result.phraseIndex >= 0 && !m_settings.maxPhoneAboveOthers)
        m_engine->startCheckAfterGrammar(
            phraseCheck(result.phraseIndex, heard),
            std::make_shared<const std::vector<int16_t>>(heard.check.empty() ? heard.decoders : heard.check),
            m_settings.loudCheckPhases, heard.checkAt);
    if (!found || result.phraseIndex < 0) {
        result.rejection = QStringLiteral("no phrase of the grammar fits");
        withdrawHypothesis(alive);
        if (alive) emit falseRecognition(result);
        return;
    }

    // Loud frames the grammar path spends in silence are speech it could not place.
    const double speechDb =
        std::max(utterance.noiseFloorDb, SpeechEndpointer::kMinFloorDb) + kSpeechAboveFloorDb;
    const int frames = int(utterance.samples.size() / SpeechEndpointer::kFrameSamples);
    std::vector<bool> loud(size_t(std::max(frames, 0)));
    int loudFrames = 0;
    for (int f = 0; f < frames; ++f) {
        loud[size_t(f)] =
            SpeechEndpointer::frameDb(utterance.samples.data() + size_t(f) * SpeechEndpointer::kFrameSamples,
                                      SpeechEndpointer::kFrameSamples) > speechDb;
        loudFrames += loud[size_t(f)];
    }
    int absorbed = 0;
    int firstWordFrame = -1, lastWordFrame = -1;
    for (const DecodedSegment& s : segments) {
        if (s.filler()) {
            for (int f = std::max(s.firstFrame, 0); f <= s.lastFrame && f < frames; ++f)
                absorbed += loud[size_t(f)];
        } else {
            if (firstWordFrame < 0) firstWordFrame = s.firstFrame;
            lastWordFrame = s.lastFrame;
        }
    }
    // The grammar's whole path from its first word to its last, the pauses
    // and fillers between the words included: set against the loop's over
    // the same frames, every frame's scores are in both sums and the point a
    // frame's scores are measured from falls out.
    long spanScore = 0;
    for (const DecodedSegment& s : segments)
        if (s.firstFrame >= firstWordFrame && s.lastFrame <= lastWordFrame) spanScore += s.acoustic;
    result.absorbedSpeech = loudFrames > 0 ? double(absorbed) / loudFrames : 0.0;

    if (firstWordFrame >= 0 && m_engine->loopResult()) {
        const auto loopScore = [this](int first, int last) {
            return scoreOver(m_engine->loopSegments, first, last);
        };
        const int wordFrames = lastWordFrame - firstWordFrame + 1;
        // A mean over the words' frames, which spreads more the fewer they
        // are: a short phrase ("Good morning, Ben." said briskly, 80
        // frames) is judged as one of kPhraseMarginFrames, by the root of
        // its length, as each word is below.
        const double phraseMargin = (loopScore(firstWordFrame, lastWordFrame) - spanScore) / wordFrames;
        result.phoneLoopMargin =
            phraseMargin / std::sqrt(std::max(1.0, double(kPhraseMarginFrames) / wordFrames));
        // Speech the phrase leaves out, however faint against the room: where
        // the path rests in silence, the loop finds phones that fit far better.
        double outside = 0;
        for (const DecodedSegment& s : segments)
            if (s.filler()) outside += loopScore(s.firstFrame, s.lastFrame) - s.acoustic;
        result.outsideMargin = outside / wordFrames;
        // The same for each word long enough to judge: one wrong word in a
        // phrase that otherwise fits shows here, not in the average. A word's
        // margin is a mean over its frames, which spreads more the fewer they
        // are: its limit widens as one over the root of its length.
        for (const DecodedSegment& word : segments) {
            const int length = word.lastFrame - word.firstFrame + 1;
            if (word.filler() || length < kMinJudgedWordFrames) continue;
            const double margin = (loopScore(word.firstFrame, word.lastFrame) - word.acoustic) / length;
            const double scaled = margin / std::sqrt(double(kWordMarginFrames) / length);
            result.worstWordMargin = std::max(result.worstWordMargin, scaled);
            result.wordMargins.append({word.word, scaled});
        }
        result.worstWordAboveOthers = worstWordMarginAboveOthers(result.wordMargins);
        if (m_settings.maxPhoneAboveOthers && result.phraseIndex < m_phraseChecks.size()) {
            const WordCheck& words = m_phraseChecks[result.phraseIndex];
            if (m_engine->checkDecode.valid()) m_engine->checkDecode.wait();
            if (m_engine->alignedPhrase != result.phraseIndex)
                m_engine->align(result.phraseIndex, words, input);
            result.phoneMargins =
                phoneMargins(m_engine->alignedPath, words, m_phraseSpelling.value(result.phraseIndex),
                             m_engine->loopSegments);
            result.worstPhoneAboveOthers = worstPhoneMarginAboveOthers(result.phoneMargins);
        }
    }

    // Each word's syllable nuclei, from the signal itself (the denoised one in loud noise).
    const WordCheck* checkedWords =
        result.phraseIndex < m_phraseChecks.size() ? &m_phraseChecks[result.phraseIndex] : nullptr;
    const WordShapeLimits shapeLimits{m_settings.minSyllableFrames,    m_settings.minVowelGapDipDb,
                                      m_settings.minLastWordSpareFrames, m_settings.vowelGapInLoudNoise,
                                      m_settings.minHissInLoudNoiseDb, m_settings.minHissInCleanSpeechDb,
                                      m_settings.minStopClosureFrames, m_settings.minStopClosureFramesInCleanSpeech};
    if (checkedWords)
        result.wordSyllables = measureWordShapes(segments, *checkedWords, m_phraseSpelling.value(result.phraseIndex),
                                                 heard.check.empty() ? heard.decoders : heard.check,
                                                 shapeLimits.minHissDb(heard.loud) > 0,
                                                 shapeLimits.minClosureFrames(heard.loud) > 0);

    // Every word of the phrase must be heard as itself: where a run of free
    // phones fits a word's frames better than the word does (for what the
    // run costs), another word was said.
    result.unheardWords = unheardWords(result.phraseIndex, heard);
    // The last word's rival stopped while the word's voice ran on (rivalreach.h).
    const bool checked = m_engine->checkedPhrase == result.phraseIndex;
    if (!result.unheardWords.isEmpty() && checked && m_engine->checkedFound &&
        voiceLeftByLastRival(segments, m_engine->checkedSegments, loud) >= kMinVoiceAfterRivalFrames)
        result.unheardWords.removeOne(m_phraseSpelling.value(result.phraseIndex).value(
            m_phraseWords.value(result.phraseIndex).size() - 1));
    // A rival ending in a vowel where the signal ends in the word's own nasal
    // (wordending.h), in clean speech only: in loud noise rivals of every kind
    // win words said in another's place.
    if (!heard.loud && !result.unheardWords.isEmpty() && checked && m_engine->checkedFound)
        for (const QString& word : endingInTheirNasal(result.phraseIndex, m_engine->checkedPath, segments,
                                                      heard.check.empty() ? heard.decoders : heard.check))
            result.unheardWords.removeOne(word);
    if (heard.loud)
        weighCommittee(result, segments, loud, checked && m_engine->checkedFound,
                       heard.check.empty() ? heard.decoders : heard.check);
    if (checked && m_engine->checkedFound) {
        result.wordCheckPath = m_engine->checkedPath;
        result.wordCheckGains = checkGains(segments, m_engine->checkedSegments);
    } else if (checked)  // its words pass unchecked: said in the log
        logWarning(QStringLiteral("The word check found no path for \"%1\".").arg(result.text));
    const bool phoneUnlikeOthers =
        m_settings.maxPhoneAboveOthers && result.worstPhoneAboveOthers > *m_settings.maxPhoneAboveOthers;
    const QString shapeRefusal =
        checkedWords ? wordShapeRefusal(result.wordSyllables, segments, *checkedWords,
                                        m_phraseSpelling.value(result.phraseIndex), heard.loud, shapeLimits)
                     : QString();
    const bool outsidePhrase = result.absorbedSpeech > m_settings.maxAbsorbedSpeech ||
                               result.outsideMargin > m_settings.maxOutsideMargin ||
                               result.phoneLoopMargin > m_settings.unlikePhraseMargin;
    if (result.absorbedSpeech > m_settings.maxAbsorbedSpeech ||
        result.outsideMargin > m_settings.maxOutsideMargin)
        result.rejection = QStringLiteral("much of the speech is not in the phrase");
    else if (result.phoneLoopMargin > m_settings.maxPhoneLoopMargin)
        result.rejection = QStringLiteral("the speech sounds unlike the phrase");
    else if (result.worstWordMargin > m_settings.maxWordMargin)
        result.rejection = QStringLiteral("a word sounds unlike the phrase");
    else if (!result.unheardWords.isEmpty())
        result.rejection =
            QStringLiteral("a word was not heard as itself: %1").arg(result.unheardWords.join(u", "));
    else if (result.worstWordAboveOthers > m_settings.maxWordAboveOthers)
        result.rejection = QStringLiteral("a word sounds unlike the phrase's other words");
    else if (phoneUnlikeOthers)
        result.rejection = QStringLiteral("a sound of the phrase was not heard as itself");
    else if (!shapeRefusal.isEmpty())
        result.rejection = shapeRefusal;
    if (result.rejection.isEmpty()) {
        emit recognized(result);
        return;
    }
    // A word that does not sound like itself makes the utterance another
    // sentence however well the rest fits ("Front right" for "Front left"):
    // the guess the grammar forced is taken back as for speech outside it.
    if (outsidePhrase || result.worstWordMargin > m_settings.maxWordMargin ||
        result.worstWordAboveOthers > m_settings.maxWordAboveOthers || phoneUnlikeOthers ||
        !result.unheardWords.isEmpty() || !shapeRefusal.isEmpty())
        withdrawHypothesis(alive);
    if (alive) emit falseRecognition(result);
}

bool PocketSphinxRecognizer::decodeEachPhrase(const std::vector<int16_t>& input, QString* hyp,
                                              std::vector<DecodedSegment>* segments, bool quiet) {
    bool found = false;
    int best = 0;
    m_engine->withGrammar(quiet, m_grammar.phrases, [&](SphinxDecoder& decoder) {
        for (const QStringList& words : std::as_const(m_phraseWords)) {
            QString text;
            std::vector<DecodedSegment> path;
            if (!decoder.setGrammar(kOnePhraseSearch, CommandGrammar::jsgf({words})) ||
                !decoder.decode(kOnePhraseSearch, input, &text, &path))
                continue;
            if (found && decoder.lastScore() <= best) continue;
            found = true;
            best = decoder.lastScore();
            *hyp = text;
            *segments = std::move(path);
        }
    });
    return found;
}

void PocketSphinxRecognizer::withdrawHypothesis(const QPointer<PocketSphinxRecognizer>& alive) {
    // The hypotheses only ever name phrases of the grammar, which forces its
    // nearest phrase onto any speech. When the whole utterance shows that the
    // speech was not a phrase at all (no phrase fits it, or much of it lies
    // outside the phrase), the guess is taken back before the refusal: an
    // empty hypothesis, so that no owner counts the refusal by its last guess.
    if (alive) emit hypothesis(QString());
}

}  // namespace tamsel
