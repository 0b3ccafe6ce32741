/*
 * Measures the words of a decoded phrase on the signal and turns the figures into one reason to
 * refuse the phrase, or none. measureWordShapes() makes the list and has each measurement add to
 * it; wordShapeRefusal() holds that list against the limits and returns at the first test that
 * fails, so a phrase failing several reports the earliest.
 */
#include "media/wordshapes.h"

#include "media/lastwordframes.h"
#include "media/recognizerdecoders.h"
#include "media/stopclosure.h"
#include "media/syllablegaps.h"
#include "media/syllablenuclei.h"
#include "media/wordhiss.h"

namespace tamsel {

QList<WordSyllables> measureWordShapes(const std::vector<DecodedSegment>& path, const WordCheck& words,
                                       const QStringList& spelling, const std::vector<int16_t>& signal,
                                       bool hiss, bool closures) {
    // Has to come first, as it makes the list the calls below fill in. A caller with a hiss or
    // closure limit above 0 has to ask for that measurement here: wordShapeRefusal() gets no
    // samples to measure it from.
    QList<WordSyllables> measured = wordSyllables(path, words, spelling, signal);
    measureSyllableGaps(&measured, path, signal);
    if (hiss) measureWordHiss(&measured, path, words, signal);
    if (closures) measureStopClosures(&measured, path, words, signal);
    return measured;
}

QString wordShapeRefusal(const QList<WordSyllables>& measured, const std::vector<DecodedSegment>& path,
                         const WordCheck& words, const QStringList& spelling, bool loud,
                         const WordShapeLimits& limits) {
    if (!loud && limits.minSyllableFrames > 0) {
        const QStringList shortOf = wordsShortOfSyllables(measured, limits.minSyllableFrames);
        if (!shortOf.isEmpty())
            return QStringLiteral("a word was said with fewer syllables than it has: %1")
                .arg(shortOf.join(u", "));
    }
    // Both limits have to be set, so turning syllables off with minSyllableFrames = 0 turns this
    // test off too, whatever the dip limit.
    if ((!loud || limits.vowelsTooManyInLoudNoise) && limits.minSyllableFrames > 0 &&
        limits.minVowelGapDipDb > 0) {
        const QStringList tooMany =
            wordsWithSyllablesTooMany(measured, limits.minSyllableFrames, limits.minVowelGapDipDb);
        if (!tooMany.isEmpty())
            return QStringLiteral("a word was said with more syllables than it has: %1")
                .arg(tooMany.join(u", "));
    }
    if (loud && limits.minLastWordSpareFrames > 0) {
        const int spare = lastWordSpareFrames(path, words);
        // A negative count gives no verdict and passes: with a limit of 3, a spare of 2 refuses,
        // while 3 and -1 do not.
        if (spare >= 0 && spare < limits.minLastWordSpareFrames)
            return QStringLiteral("the last word was too short to have been said: %1")
                .arg(spelling.value(qsizetype(words.words.size()) - 1));
    }
    const double minHissDb = limits.minHissDb(loud);
    if (minHissDb > 0) {
        const QStringList hissing = wordsHissingUnlikeThemselves(measured, minHissDb);
        if (!hissing.isEmpty())
            return QStringLiteral("a word was said with a hiss it does not have: %1")
                .arg(hissing.join(u", "));
    }
    const int minClosureFrames = limits.minClosureFrames(loud);
    if (minClosureFrames > 0) {
        const QStringList open = wordsWithoutStopClosure(measured, limits.minSyllableFrames, minClosureFrames);
        if (!open.isEmpty())
            return QStringLiteral("a word was said without the stop it has: %1").arg(open.join(u", "));
    }
    // An empty string tells the caller that no test refused the phrase.
    return {};
}

}  // namespace tamsel
