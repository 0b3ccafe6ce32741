#pragma once
// Each phone of a decoded phrase against the free phone loop over the same
// frames. A word's margin over the loop is a mean over all its frames: a word
// said that shares most of its phones with the phrase's word ("pleasure" for
// "leisure") spreads its one wrong phone over the whole word. Here the phrase
// is aligned phone by phone: its words spelled as the loop's own one-phone
// words (each pronunciation an alternative), decoded on the word check's
// decoder (set up as the loop's, with wider beams, so that a word that fits
// badly still has a path), so that a phone's score and the loop's over its
// frames come from the same models, and each phone gets the frames and the
// acoustic score of its own segment. The engine keeps its own state
// alignment to itself; this second decode is what it offers for one.
#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

#include "media/pocketsphinxdecoder.h"
#include "platform/recognizer.h"

namespace tamsel {

struct WordCheck;

// The phrase's words in turn, each any of its pronunciations spelled as the
// loop's one-phone words; empty when a word has no phones.
QByteArray phoneAlignmentGrammar(const WordCheck& words);

// The aligned path's phones with the index of the word they belong to (the
// path's fillers left out); empty when the path is not one of the grammar's.
struct AlignedPhone {
    int word = 0;
    QByteArray phone;  // as the model names it ("ZH")
    DecodedSegment segment;
};
std::vector<AlignedPhone> alignedPhones(const std::vector<DecodedSegment>& path, const WordCheck& words);

// Decodes the alignment of `words` on a decoder that holds the loop's
// one-phone words (search: a name of its own, replaced on each call); its
// path, empty when none fits.
std::vector<DecodedSegment> alignPhrase(SphinxDecoder& decoder, const char* search, const WordCheck& words,
                                        const std::vector<int16_t>& input);
// Each phone of that path against the loop's path over its frames (loopPath:
// the loop's decode of the same input).
QList<PhoneMargin> phoneMargins(const std::vector<DecodedSegment>& alignedPath, const WordCheck& words,
                                const QStringList& spelling, const std::vector<DecodedSegment>& loopPath);

// The most a phone's margin (over all its frames) stands above the median
// of the phrase's other phones' margins; -1000 with fewer than three phones.
// Against the utterance's own phones the voice's misfit cancels out, as for
// words (wordmargins.h); a word said in the place of the phrase's word leaves
// a phone whose frames the phrase explains far worse than the loop does
// ("eat" said for "go": one phone stretched over the whole word).
double worstPhoneMarginAboveOthers(const QList<PhoneMargin>& phones);

}  // namespace tamsel
