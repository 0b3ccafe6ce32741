#include "media/pocketsphinxrecognizer.h"

// The recognizer's word check: which rivals a phrase's check holds, the
// check's decode of an utterance and what it did not hear, and the weighing of
// the decodes that hear it again in loud noise.
#include <algorithm>
#include <memory>

#include "media/checkcommittee.h"
#include "media/recognizerdecoders.h"
#include "media/recognizerengine.h"
#include "media/rivalhiss.h"
#include "media/rivalreach.h"
#include "media/rivalsibilant.h"
#include "media/rivalsyllables.h"
#include "media/wordending.h"

namespace tamsel {

namespace {

// The most decodes in loud noise that may have heard a word ending in its
// nasal as a rival ending in a vowel for the murmur to give it back; where
// more agree, the word keeps its rival, as for the rival-syllables rule.
constexpr int kFewDecodesForNasalEnd = 2;

}  // namespace

RivalSources PocketSphinxRecognizer::rivalSources() const {
    RivalSources sources;
    if (!m_settings.wordCheck || !m_settings.costs.withRivals) return sources;
    if (m_settings.nearRivals) sources.dictionary = m_engine->dictionary;
    sources.phrases = m_rivalPhrases;
    sources.common = m_settings.commonRivals;
    sources.numbers = m_settings.numberRivals;
    sources.own = m_settings.ownWordRivals;
    sources.samePlace = m_settings.samePlaceRivals;
    return sources;
}

PhraseCheck PocketSphinxRecognizer::phraseCheck(int phrase, const Heard& heard) const {
    const bool loud = heard.loud;
    if (!m_settings.wordCheck || phrase < 0 || phrase >= m_phraseChecks.size()) return {};
    if (m_phraseChecks.size() > 1 && !m_settings.checkEveryGrammar) return {};
    // Nothing competes with the words: no decode.
    const bool anyRival =
        std::any_of(m_phraseChecks[phrase].rivals.cbegin(), m_phraseChecks[phrase].rivals.cend(),
                    [](const QList<QByteArray>& r) { return !r.isEmpty(); });
    if (!m_settings.costs.withPhones && !(m_settings.costs.withRivals && anyRival)) return {};
    return {phrase, m_phraseChecks[phrase],
            loud && m_settings.loudCosts ? *m_settings.loudCosts : m_settings.costs, loud, heard.quiet};
}

QStringList PocketSphinxRecognizer::unheardWords(int phrase, const Heard& input) {
    const PhraseCheck check = phraseCheck(phrase, input);
    if (check.phrase < 0) return {};
    m_engine->waitLoop();
    const std::vector<int16_t>& heard = input.check.empty() ? input.decoders : input.check;
    // The committee decodes beside the check when the check did not decode beside the loop.
    if (check.inNoise && m_engine->committeeReady(m_settings.loudCheckPhases) &&
        m_engine->committee.phrase() != phrase)
        m_engine->startCommittee(check, std::make_shared<const std::vector<int16_t>>(heard));
    if (check.inNoise && m_engine->strengthsReady(int(input.checkAt.size())) &&
        m_engine->strengths.phrase() != phrase)
        m_engine->startStrengths(check, input.checkAt);
    if (m_engine->checkedPhrase != phrase) m_engine->checkWords(check, heard);
    if (m_engine->checkedPhrase != phrase || !m_engine->checkedFound) return {};
    return tamsel::unheardWords(m_engine->checkedPath, m_phraseWords[phrase], m_phraseSpelling.value(phrase));
}

QStringList PocketSphinxRecognizer::endingInTheirNasal(int phrase, const QString& checkPath,
                                                      const std::vector<DecodedSegment>& segments,
                                                      const std::vector<int16_t>& signal) const {
    if (m_settings.minNasalMurmurFrames <= 0 || phrase < 0 || phrase >= m_phraseChecks.size()) return {};
    return wordsEndingInTheirNasal(heardInPlace(checkPath, m_phraseWords[phrase]), m_phraseChecks[phrase],
                                   m_phraseSpelling.value(phrase), segments, signal, m_settings.minNasalMurmurFrames);
}

void PocketSphinxRecognizer::weighCommittee(RecognitionResult& result, const std::vector<DecodedSegment>& segments,
                                            const std::vector<bool>& loud, bool ownFound,
                                            const std::vector<int16_t>& signal) {
    const int phrase = result.phraseIndex;
    // Each decode with its name in the trace: the phases' bare, the strengths' by their dB.
    std::vector<std::pair<QString, const CheckDecode*>> decodes;
    const int members = m_settings.loudCheckPhases;
    if (members > 0 && m_engine->committee.size() == members && m_engine->committee.phrase() == phrase)
        for (const CheckDecode& d : m_engine->committee.results()) decodes.emplace_back(QString(), &d);
    const std::vector<int>& dbs = m_settings.loudCheckStrengths;
    if (!dbs.empty() && m_engine->strengths.size() == int(dbs.size()) && m_engine->strengths.phrase() == phrase)
        for (size_t i = 0; i < dbs.size(); ++i)
            decodes.emplace_back(QString::number(dbs[i]) + u':', &m_engine->strengths.results()[i]);
    if (decodes.empty()) return;
    const QStringList& spelling = m_phraseSpelling.value(phrase);
    const QString lastWord = spelling.value(m_phraseWords.value(phrase).size() - 1);
    result.wordCheckVotes = {!ownFound                         ? QStringLiteral("-")
                             : !result.unheardWords.isEmpty() ? result.unheardWords.join(u',')
                                                              : QStringLiteral("+")};
    // Each decode that found a path, the check's own first.
    std::vector<CheckVote> votes;
    if (ownFound) votes.push_back({result.unheardWords, m_engine->checkedPath, m_engine->checkedSegments});
    for (const auto& [name, d] : decodes) {
        if (d->phrase != phrase || !d->found) {
            result.wordCheckVotes << name + u'-';
            continue;
        }
        QStringList words = tamsel::unheardWords(d->path, m_phraseWords[phrase], spelling);
        // The last word's rival stopped while the word's voice ran on, as for the check's own path.
        if (!words.isEmpty() && voiceLeftByLastRival(segments, d->segments, loud) >= kMinVoiceAfterRivalFrames)
            words.removeOne(lastWord);
        result.wordCheckVotes << name + (words.isEmpty() ? QStringLiteral("+") : words.join(u','));
        votes.push_back({words, d->path, d->segments});
    }
    // A rival few decodes heard, laid over fewer syllables than it has.
    QStringList given;
    if (m_settings.maxDecodesForUnheldRival > 0 && phrase < m_phraseChecks.size() &&
        std::any_of(votes.begin(), votes.end(), [](const CheckVote& v) { return !v.unheard.isEmpty(); }))
        given = wordsWhoseRivalsTheSignalDoesNotHold(votes, segments, m_phraseChecks[phrase], m_phraseWords[phrase],
                                                     spelling, signal, m_settings.maxDecodesForUnheldRival);
    for (const QString& word : given) {
        result.unheardWords.removeAll(word);
        for (CheckVote& vote : votes) vote.unheard.removeAll(word);
    }
    // A word few decodes heard as a rival ending in a vowel, where the signal ends in its nasal.
    if (phrase < m_phraseChecks.size())
        for (const QString& word : wordsFewDecodesHeardEndingInAVowel(
                 votes, m_phraseChecks[phrase], m_phraseWords[phrase], spelling, segments, signal,
                 m_settings.minNasalMurmurFramesInLoudNoise, kFewDecodesForNasalEnd)) {
            result.unheardWords.removeAll(word);
            for (CheckVote& vote : votes) vote.unheard.removeAll(word);
        }
    // A word whose S hisses on where every decode refusing it heard a rival that cannot hiss.
    if (phrase < m_phraseChecks.size())
        for (const QString& word :
             wordsHissingUnlikeTheirRivals(votes, m_phraseChecks[phrase], m_phraseWords[phrase], spelling,
                                           segments, signal, m_settings.minHissRunAgainstRival)) {
            result.unheardWords.removeAll(word);
            for (CheckVote& vote : votes) vote.unheard.removeAll(word);
            result.wordCheckVotes << QStringLiteral("hiss:") + word;
        }
    // A word heard as rivals with an S laid where the signal never hisses.
    if (m_settings.maxHissUnderSibilantRivalDb && phrase < m_phraseChecks.size()) {
        QList<SibilantRivalHiss> weighed;
        for (const QString& word : wordsWhoseSibilantRivalsNeverHiss(
                 votes, m_phraseChecks[phrase], m_phraseWords[phrase], spelling, segments, signal,
                 *m_settings.maxHissUnderSibilantRivalDb, &weighed)) {
            result.unheardWords.removeAll(word);
            for (CheckVote& vote : votes) vote.unheard.removeAll(word);
        }
        for (const SibilantRivalHiss& w : weighed) {
            QStringList measured;
            for (qsizetype i = 0; i < w.peaksDb.size(); ++i)
                measured << QString::number(w.peaksDb[i], 'f', 1) + u'/' + QString::number(w.runs[i]);
            result.wordCheckVotes << (w.given ? QStringLiteral("quiet:") : QStringLiteral("sib:")) + w.word + u'=' +
                                         measured.join(u',');
        }
    }
    int refusing = ownFound && !result.unheardWords.isEmpty();
    QStringList refused;
    for (size_t v = ownFound ? 1 : 0; v < votes.size(); ++v) {
        if (votes[v].unheard.isEmpty()) continue;
        ++refusing;
        if (refused.isEmpty()) refused = votes[v].unheard;
    }
    if (refusing < m_settings.loudCheckRefusals)
        result.unheardWords.clear();
    else if (result.unheardWords.isEmpty())
        result.unheardWords = refused;
}

}  // namespace tamsel
