#pragma once
// The costs of the word check: what a word of the phrase costs when a rival
// or a run of free phones is heard in its place. The defaults are the
// program's own (rivals on, free phones off).

namespace tamsel {

// What a word of the check costs when something else is heard in its place.
struct WordCheckCosts {
    bool withPhones = false;  // a run of free phones may stand for a word
    bool withRivals = true;   // a rival may stand for it
    // Each phone of a run has the probability e^phoneLogProb, and the run as
    // a whole e^runLogProb; only words of minPhones phones or more may be
    // heard as free phones.
    double phoneLogProb = -6.0;
    double runLogProb = 0.0;
    int minPhones = 0;
    // Scaled by the word: a run standing for a word of n phones has the
    // probability e^(runLogProb + n * phoneLogProb) whatever its own number
    // of phones, each phone after its first e^extraPhoneLogProb. A run of one
    // or two phones cannot then stand for a long word that the voice says
    // unlike the model.
    bool byWordLength = false;
    double extraPhoneLogProb = -1.0;
    double rivalLogProb = -12.0;  // each rival's
    // Scaled by likeness, for the phrase's first word (next to the lead-in
    // quiet, where its start is least sure): a rival unlike it (no phone in
    // common) has e^farRivalLogProb, one as alike as can be e^rivalLogProb,
    // the rest in between.
    bool byLikeness = true;
    double farRivalLogProb = -14.0;
    // Every word's rivals by likeness, not only the first word's.
    bool everyWordByLikeness = false;
    bool operator==(const WordCheckCosts&) const = default;

    // The costs for speech in loud noise. There the word said and the
    // target's word fit what is left of the speech nearly alike, and a rival
    // at e^-12 lost to the target's word where the person said the rival
    // ("ten" for "nine", "five" for "nine"): each word's rivals are cheaper
    // the more alike they sound, from e^-8 for one as alike as can be to
    // e^-12 for one with no phone in common. Cheaper still (e^-7 alike)
    // refused espeak's right "first" in noise, heard as "don't".
    static WordCheckCosts inLoudNoise() {
        WordCheckCosts costs;
        costs.rivalLogProb = -8.0;
        costs.farRivalLogProb = -12.0;
        costs.everyWordByLikeness = true;
        return costs;
    }
};

}  // namespace tamsel
