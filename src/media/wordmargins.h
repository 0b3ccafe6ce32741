#pragma once
// A word of a decoded phrase judged against the same utterance's other words.
// Each word's margin (how much better a free phone loop fits its frames than
// the word does, scaled by its length) says how far the voice is from the
// model as much as what was said: a voice that fits the model badly fits
// all its words badly, and its right words can stand further from the loop
// than another voice's wrong one. Against the median of the utterance's
// other words that misfit cancels out, and a word said that is not the
// phrase's ("letter" for "report") stands out of its own utterance.
#include <QList>
#include <QPair>
#include <QString>

namespace tamsel {

// The largest margin of an inner word (neither the first nor the last
// judged) less the median of the other words' margins, as
// RecognitionResult::wordMargins holds them; -1000 when fewer than three
// words were judged.
double worstWordMarginAboveOthers(const QList<QPair<QString, double>>& wordMargins);
// The same over any margins; innerOnly false judges the first and last too.
double worstMarginAboveOthers(const QList<QPair<QString, double>>& margins, bool innerOnly);

}  // namespace tamsel
