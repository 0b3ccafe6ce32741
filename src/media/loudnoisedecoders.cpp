#include "media/loudnoisedecoders.h"

#include "platform/logger.h"

namespace tamsel {

namespace {

bool hasGrammar(EngineNoiseRemovalOff scope) {
    return scope == EngineNoiseRemovalOff::GrammarAndLoop || scope == EngineNoiseRemovalOff::AllDecoders;
}

bool hasCheck(EngineNoiseRemovalOff scope) {
    return scope == EngineNoiseRemovalOff::WordCheck || scope == EngineNoiseRemovalOff::AllDecoders;
}

}  // namespace

LoudNoiseDecoders::~LoudNoiseDecoders() {
    if (m_making.valid()) m_making.wait();
}

void LoudNoiseDecoders::prepare(const AcousticModel& model, bool scoreEverySenone, EngineNoiseRemovalOff scope) {
    if (scope == EngineNoiseRemovalOff::None || m_failed || m_making.valid() || (m_made && m_scope == scope))
        return;
    m_made = false;
    m_scope = scope;
    m_generation = -1;
    // The grammar's decoder reads the model's whole dictionary: a few tenths
    // of a second, which the utterance's verdict would otherwise wait for.
    m_making = std::async(std::launch::async, [this, model, scoreEverySenone, scope] {
        return m_decoders.create(model, scoreEverySenone, &m_error, false, hasCheck(scope));
    });
}

void LoudNoiseDecoders::settle() {
    if (!m_making.valid()) return;
    m_made = m_making.get();
    if (!m_made) {
        m_failed = true;  // not tried again for every utterance
        logWarning(QStringLiteral("The decoders for speech in loud noise cannot be made: %1").arg(m_error));
    }
}

bool LoudNoiseDecoders::make(const AcousticModel& model, bool scoreEverySenone, EngineNoiseRemovalOff scope) {
    if (scope == EngineNoiseRemovalOff::None) return false;
    settle();
    if (m_failed) return false;
    if (!m_made || m_scope != scope) {
        prepare(model, scoreEverySenone, scope);
        settle();
    }
    return m_made;
}

SphinxDecoder* LoudNoiseDecoders::check() const {
    return m_made && hasCheck(m_scope) ? m_decoders.check.get() : nullptr;
}

SphinxDecoder* LoudNoiseDecoders::loop() const {
    return m_made && hasGrammar(m_scope) ? m_decoders.loop.get() : nullptr;
}

SphinxDecoder* LoudNoiseDecoders::grammar(const QStringList& phrases, int generation) {
    if (!m_made || !hasGrammar(m_scope)) return nullptr;
    if (m_generation != generation) {
        // The words and the grammar only: the word check's rivals are the recognizer's.
        m_generation = -1;
        if (!loadPhrases(*m_decoders.grammar, phrases).loaded) return nullptr;
        // The recognizer's grammar decoder has decoded the utterance's
        // hypotheses before its verdict: this one scores as a warm one too.
        m_decoders.grammar->warmUp(kCommandSearch);
        m_generation = generation;
    }
    return m_decoders.grammar.get();
}

}  // namespace tamsel
