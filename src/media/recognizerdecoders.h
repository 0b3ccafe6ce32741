#pragma once
// How the recognizer sets the engine up: its two decoders on an installed
// model, their settings and searches, and the command grammar of a list of
// phrases. The recognizer builds its decoders only through these functions,
// and so does the benchmark that sets the engine's own two decodes of an
// utterance beside the recognizer's, so both run on an engine set up alike.
//
// The grammar's decoder holds the model's whole dictionary (every word of a
// phrase can be looked up) and, once phrases are loaded, the kCommandSearch
// grammar. The phone loop's holds no dictionary words but one word per phone
// of the model, the kPhoneSearch loop over them, and has decoded once
// (warmed up); the word check's is set up alike, and holds the word checks
// (setWordCheck) so that they decode beside the loop. All three measure
// their scores from the same reference in every frame unless told otherwise.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "media/pocketsphinxdecoder.h"
#include "platform/recognizer.h"
#include "media/wordcheckcosts.h"

namespace tamsel {

// The searches the decoders hold.
inline constexpr const char* kCommandSearch = "command";   // the phrases' grammar
inline constexpr const char* kOnePhraseSearch = "phrase";  // one phrase alone
inline constexpr const char* kPhoneSearch = "phones";      // the free phone loop
// On the word check's decoder: a phrase's words in turn, each of which may be heard as free phones instead.
inline constexpr const char* kWordCheckSearch = "wordcheck";

// The one-phone words of the loop's decoder, one per phone of the model.
QList<QByteArray> phoneLoopWords();
// The loop's word for one phone of the model ("ZH").
QByteArray phoneLoopWord(const QByteArray& phone);
bool isPhoneLoopWord(const QString& word);
// A rival's name in the word check's dictionary ("rival_g_uh_d").
bool isRivalWord(const QString& name);

struct RecognizerDecoders {
    std::unique_ptr<SphinxDecoder> grammar;
    std::unique_ptr<SphinxDecoder> loop;
    std::unique_ptr<SphinxDecoder> check;  // the word check's: the loop's set-up, for a decode beside it

    // All three decoders, or none (false, the reason in *error). removeNoise:
    // the engine's own noise removal (off for audio cleaned already,
    // loudnoisedecoders.h); wordCheck false: no word check's decoder.
    bool create(const AcousticModel& model, SenoneScoring scoring, QString* error, bool removeNoise = true,
                bool wordCheck = true);
    // scoreEverySenone: scores the three decoders can set against each other.
    bool create(const AcousticModel& model, bool scoreEverySenone, QString* error, bool removeNoise = true,
                bool wordCheck = true) {
        return create(model, scoreEverySenone ? SenoneScoring::FromCodebooks : SenoneScoring::Active, error,
                      removeNoise, wordCheck);
    }
};
// One more decoder set up as the word check's (null when the model does not load, the reason in *error).
std::unique_ptr<SphinxDecoder> createCheckDecoder(const AcousticModel& model, SenoneScoring scoring,
                                                  QString* error);

// A phrase's word check, on the word check's decoder: the phrase's words in turn,
// where a run of free phones may stand for any of them instead. A word that
// a run fits better than the word itself (for what the run costs) was not
// heard as itself: another word was said there.
struct WordCheck {
    QList<QList<QByteArray>> words;  // each word's names in the loop's dictionary, one per pronunciation
    // Each word's rivals: words that sound nearly alike (a consonant or two changed)
    // and the content words of the grammar's other phrases. A rival that
    // wins a word's place was said instead of it.
    QList<QList<QByteArray>> rivals;
    // How alike each rival sounds to its word: 1 less the phones to change,
    // leave out or put in to make one into the other, per phone of the longer.
    QList<QList<double>> rivalLikeness;
    // What each rival costs beyond the check's cost of a rival (log probability, 0 or less).
    QList<QList<double>> rivalExtraLogProb;
    QList<QPair<QByteArray, QByteArray>> pronunciations;  // those names with their phones
    QList<int> phoneCounts;                               // each word's phones (its shortest pronunciation's)
};

// The phones of one name the check knows (a word's form or a rival); none when
// it does not know the name.
QList<QByteArray> checkPronunciation(const WordCheck& check, const QByteArray& name);
// Each pronunciation of the check's word k, as its phones.
QList<QList<QByteArray>> checkWordPronunciations(const WordCheck& check, qsizetype k);
// Whether a phone of the model's set (no stress marks) is a vowel.
bool isVowelPhone(const QByteArray& phone);

// Sets kWordCheckSearch of the word check's decoder to a phrase's check.
bool setWordCheck(SphinxDecoder& loop, const WordCheck& check, const WordCheckCosts& costs);
// What the check's decoded path heard in each word's place: the word itself,
// the rival that won it, or nothing for free phones.
QStringList heardInPlace(const QString& checkPath, const QStringList& words);
// The phrase's words that the check's decoded path heard as free phones, as
// `spelling` writes them (words: the phrase's dictionary words).
QStringList unheardWords(const QString& checkPath, const QStringList& words, const QStringList& spelling);

// The phrases as the grammar's decoder knows them.
struct LoadedPhrases {
    GrammarReport report;
    QList<QStringList> words;     // the dictionary words of each phrase the grammar holds
    QList<QStringList> spelling;  // the same words as the phrase writes them
    QList<WordCheck> checks;      // each phrase's word check
    QByteArray jsgf;              // the grammar given to the decoder (empty: no phrase usable)
    bool loaded = false;          // false: the decoder refused it, or there was none
};

// Looks each word of the phrases up in the grammar decoder's dictionary,
// adds the missing ones with a pronunciation from spelling rules (a word
// without one is left out of its phrase, a phrase without words is
// dropped), and sets kCommandSearch to the grammar of what is left. When
// the decoder refuses it, every phrase is reported dropped.
// dictionary: the model's pronunciation dictionary, where the word check
// finds each word's near rivals (none when empty).
// rivals: more phrases whose content words compete with the words of each
// phrase in its word check (the other lines of a dialogue).
// commonRivals: how many of the most common English words (commonwords.h)
// compete with each word as well.
// numberRivals: a number word competes with every other number word.
// ownRivals: a word competes with the phrase's other words too ("five nine"
// said for "five five").
struct RivalSources {
    QString dictionary;
    QStringList phrases;
    int common = 0;
    bool numbers = false;
    bool own = false;
    // The words other lines say in a word's place are rivals as alike as can be.
    bool samePlace = false;
};
LoadedPhrases loadPhrases(SphinxDecoder& grammar, const QStringList& phrases,
                          const RivalSources& rivals = {});

}  // namespace tamsel
