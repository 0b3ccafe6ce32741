// The recognizer's decoders and the decodes it has in flight: the grammar's
// (on the hypotheses' worker), the phone loop's and the word check's (each on
// a thread of its own), the word check's committee in loud noise, and the
// decoders that hear loud noise without the engine's own noise removal.
// Private to the recognizer (pocketsphinxrecognizer.cpp, pocketsphinxwordcheck.cpp).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "media/checkcommittee.h"
#include "media/loudnoisedecoders.h"
#include "media/phonemargins.h"
#include "media/pocketsphinxdecoder.h"
#include "media/pocketsphinxrecognizer.h"
#include "media/recognizerdecoders.h"
#include "media/wordcheckcosts.h"
#include "platform/logger.h"

namespace tamsel {

// The word check's phone bonus and silence between words, clean and in loud
// noise (why they differ: Settings::loudNoiseDb).
inline constexpr double kNoisyCheckPhoneBonus = 2.0;
inline constexpr double kNoisyCheckSilenceProb = 0.0001;
inline constexpr double kCheckPhoneBonus = 1.0;
inline constexpr double kCheckSilenceProb = 0.005;

// A phrase's word check as the loop's worker decodes it.
struct PhraseCheck {
    int phrase = -1;  // into the grammar's phrases; -1: none
    WordCheck check;
    WordCheckCosts costs;
    bool inNoise = false;  // the utterance is loud noise with speech in it
    bool quiet = false;    // decoded without the engine's noise removal (loudnoisedecoders.h)
    bool sameSearch(const PhraseCheck& o) const {
        return phrase == o.phrase && costs == o.costs && inNoise == o.inNoise && quiet == o.quiet;
    }
};

// The grammar's decode of an utterance (or of the utterance so far, at a pause).
struct GrammarDecode {
    size_t samples = 0;  // the utterance's length; 0: none
    bool found = false;
    QString words;  // its path's words
    QString open;   // the path as it stood before the search was closed (at a pause)
    std::vector<DecodedSegment> segments;
};

struct PocketSphinxRecognizer::Engine {
    // The command grammar's decoder, kept by the hypotheses' worker: an
    // utterance's hypotheses (on the worker's thread) and then its final
    // decode (on the owner's) run on it in turn, as they always did.
    std::unique_ptr<HypothesisWorker> grammar;
    std::unique_ptr<SphinxDecoder> loop;     // the free phone loop, on a worker of its own
    std::unique_ptr<SphinxDecoder> checker;  // the word check, on a worker of its own
    QString dictionary;                      // the model's, where the word check finds rivals
    // Those that hear an utterance in loud noise without the engine's noise
    // removal, made at the first one; the grammar's is loaded with the
    // phrases numbered grammarGeneration.
    LoudNoiseDecoders quiet;
    int grammarGeneration = 0;
    // The phone loop's decode of the last utterance and its segments, and
    // its word check's; a decode that was not needed in the end is waited
    // for before the next.
    std::vector<DecodedSegment> loopSegments;
    std::future<bool> loopDecode;
    std::future<void> checkDecode;
    // The decodes at the present pause of the utterance in progress (the
    // loop's is loopDecode); they are the utterance's own when it ends there.
    GrammarDecode atPause;
    // The phrase whose check startLoop() began beside the loop (-1: none).
    int besidePhrase = -1;
    // The word check's decoder: the phrase its search holds (-1: none), and
    // the last check decoded (its phrase, -1 for none, and path).
    PhraseCheck checkSearch;
    int checkedPhrase = -1;
    QString checkedPath;
    std::vector<DecodedSegment> checkedSegments;
    bool checkedFound = false;
    // The phone alignment (phonemargins.h) of the last phrase aligned (-1:
    // none), on the word check's decoder, whose wide beams keep a path for a
    // word that fits badly: after the check beside the loop, or after the
    // grammar's decode when the check was not beside it. Two searches in
    // turn: the one replaced is never the decoder's current one.
    int alignedPhrase = -1;
    std::vector<DecodedSegment> alignedPath;
    bool alignTurn = false;
    // The committee's decoders, each with the search it holds.
    AcousticModel model;
    bool scoreEverySenone = true;
    std::vector<PhraseCheck> memberSearches;
    CheckCommittee committee;
    // The check decoded on the utterance cleaned at other strengths
    // (Settings::loudCheckStrengths), each member with the search it holds.
    std::vector<PhraseCheck> strengthSearches;
    CheckCommittee strengths;
    int giveWay = 0;  // Settings::loudCheckGiveWay

    ~Engine() { waitLoop(); }
    void waitLoop() {
        if (loopDecode.valid()) loopDecode.wait();
        if (checkDecode.valid()) checkDecode.wait();
    }
    // check: a phrase whose word check decodes beside the loop (none for
    // phrase -1): with a grammar of one phrase, the verdict needs it.
    // checkInput: what the check hears, when not the loop's input.
    // alignToo: the phrase's phones are aligned after its check.
    // committee: members whose check of the phrase decodes beside it too (0: none).
    // quietLoop: the loop's decoder without the engine's noise removal.
    void startLoop(std::vector<int16_t> input, const PhraseCheck& check = {},
                   std::vector<int16_t> checkInput = {}, bool alignToo = false, int committeeMembers = 0,
                   bool quietLoop = false, const std::vector<std::vector<int16_t>>& strengthInputs = {}) {
        waitLoop();
        committee.forget();  // its last decodes were another utterance's
        strengths.forget();
        loopSegments.clear();
        checkedPhrase = -1;
        alignedPhrase = -1;
        auto shared = std::make_shared<const std::vector<int16_t>>(std::move(input));
        auto checked =
            checkInput.empty() ? shared : std::make_shared<const std::vector<int16_t>>(std::move(checkInput));
        if (check.phrase >= 0 && check.inNoise && committeeReady(committeeMembers))
            startCommittee(check, checked);
        if (check.phrase >= 0 && check.inNoise && strengthsReady(int(strengthInputs.size())))
            startStrengths(check, strengthInputs);
        besidePhrase = check.phrase;
        if (check.phrase >= 0)
            checkDecode = std::async(std::launch::async, [this, check, checked, shared, alignToo] {
                checkWords(check, *checked);
                if (alignToo) align(check.phrase, check.check, *shared);
            });
        SphinxDecoder* phones = quietLoop && quiet.loop() ? quiet.loop() : loop.get();
        loopDecode = std::async(std::launch::async, [this, shared, phones] {
            return phones->decode(kPhoneSearch, *shared, nullptr, &loopSegments);
        });
    }
    bool loopResult() { return loopDecode.valid() && loopDecode.get(); }
    // The check of the phrase the grammar's decode found, when the check
    // beside the loop was another phrase's (or none): begun now, with the
    // committees' in loud noise, on the check's decoder once its decode in
    // hand is done, so that it runs while the verdict's measures wait for the
    // loop. The same decodes on the same decoders, in the same order, as when
    // the verdict asks for the check itself (unheardWords), only sooner.
    void startCheckAfterGrammar(const PhraseCheck& check, std::shared_ptr<const std::vector<int16_t>> input,
                                int committeeMembers, const std::vector<std::vector<int16_t>>& strengthInputs = {}) {
        if (check.phrase < 0 || check.phrase == besidePhrase) return;
        besidePhrase = check.phrase;
        if (check.inNoise && committeeReady(committeeMembers) && committee.phrase() != check.phrase)
            startCommittee(check, input);
        if (check.inNoise && strengthsReady(int(strengthInputs.size())) && strengths.phrase() != check.phrase)
            startStrengths(check, strengthInputs);
        checkDecode = std::async(std::launch::async,
                                 [this, check, input, inHand = std::move(checkDecode)]() mutable {
                                     if (inHand.valid()) inHand.wait();
                                     if (checkedPhrase != check.phrase) checkWords(check, *input);
                                 });
    }
    // Decodes a phrase's word check on its decoder.
    void checkWords(const PhraseCheck& check, const std::vector<int16_t>& input) {
        checkedPhrase = -1;
        checkedSegments.clear();
        SphinxDecoder& decoder = check.quiet && quiet.check() ? *quiet.check() : *checker;
        const std::optional<CheckDecode> d = decodeCheck(decoder, &checkSearch, check, input);
        if (!d) return;
        checkedFound = d->found;
        checkedPath = d->path;
        checkedSegments = d->segments;
        checkedPhrase = check.phrase;
    }
    // Decodes a phrase's word check on a decoder set up as the word check's,
    // whose search is *held (set anew when another); none when it cannot be set up.
    static std::optional<CheckDecode> decodeCheck(SphinxDecoder& decoder, PhraseCheck* held,
                                                  const PhraseCheck& check, const std::vector<int16_t>& input) {
        if (!held->sameSearch(check)) {
            *held = {};
            decoder.setSetting("-pip", check.inNoise ? kNoisyCheckPhoneBonus : kCheckPhoneBonus);
            decoder.setSetting("-silprob", check.inNoise ? kNoisyCheckSilenceProb : kCheckSilenceProb);
            if (!setWordCheck(decoder, check.check, check.costs)) {
                logWarning(QStringLiteral("The word check of a phrase cannot be set up."));
                return std::nullopt;
            }
            *held = check;
        }
        CheckDecode d;
        d.found = decoder.decode(kWordCheckSearch, input, &d.path, &d.segments);
        d.phrase = check.phrase;
        return d;
    }
    // The committee of an utterance in loud noise (checkcommittee.h): its
    // decoders made once `members` is known (none for 0), kept while it stays.
    bool committeeReady(int members) {
        if (committee.size() == members) return members > 0;
        QString error;
        const bool made = committee.create(model, members, &error);  // after its decodes
        memberSearches.assign(size_t(committee.size()), PhraseCheck{});
        if (!made) logWarning(error);
        return made && members > 0;
    }
    // The check decoded by every member of the committee, on threads of their own.
    void startCommittee(const PhraseCheck& check, std::shared_ptr<const std::vector<int16_t>> input) {
        committee.setGiveWay(giveWay);
        committee.start(std::move(input), [this, check](int member, SphinxDecoder& decoder,
                                                        const std::vector<int16_t>& shifted) {
            return decodeCheck(decoder, &memberSearches[size_t(member)], check, shifted).value_or(CheckDecode{});
        });
    }
    // The same for the members that hear the utterance cleaned at other strengths.
    bool strengthsReady(int members) {
        if (strengths.size() == members) return members > 0;
        QString error;
        const bool made = strengths.create(model, members, &error);
        strengthSearches.assign(size_t(strengths.size()), PhraseCheck{});
        if (!made) logWarning(error);
        return made && members > 0;
    }
    void startStrengths(const PhraseCheck& check, const std::vector<std::vector<int16_t>>& inputs) {
        strengths.setGiveWay(giveWay);
        CheckCommittee::Inputs each;
        for (const std::vector<int16_t>& input : inputs)
            each.push_back(std::make_shared<const std::vector<int16_t>>(input));
        strengths.startEach(each, [this, check](int member, SphinxDecoder& decoder, const std::vector<int16_t>& in) {
            return decodeCheck(decoder, &strengthSearches[size_t(member)], check, in).value_or(CheckDecode{});
        });
    }
    // Aligns a phrase's phones on the word check's decoder (input: the loop's).
    void align(int phrase, const WordCheck& words, const std::vector<int16_t>& input) {
        alignTurn = !alignTurn;
        alignedPath = alignPhrase(*checker, alignTurn ? "align1" : "align0", words, input);
        alignedPhrase = phrase;
    }
    // Runs fn on the grammar's decoder (quiet: the one without the engine's
    // noise removal, loaded with `phrases` first when they are new to it).
    void withGrammar(bool quietOne, const QStringList& phrases, const std::function<void(SphinxDecoder&)>& fn) {
        SphinxDecoder* other = quietOne ? quiet.grammar(phrases, grammarGeneration) : nullptr;
        if (other)
            fn(*other);
        else
            grammar->withDecoder(fn);
    }
    // A new grammar: its phrases are numbered anew.
    void forgetChecks() {
        waitLoop();
        ++grammarGeneration;
        committee.forget();
        for (PhraseCheck& held : memberSearches) held = {};
        strengths.forget();
        for (PhraseCheck& held : strengthSearches) held = {};
        checkSearch = {};
        besidePhrase = -1;
        checkedPhrase = -1;
        alignedPhrase = -1;
    }
};

}  // namespace tamsel
