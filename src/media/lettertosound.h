#pragma once
// A rough spelling-to-sound guess for words the recognizer's dictionary does
// not hold (names, made-up words): ordered letter-group rules give phones of
// the US English model's set (ARPAbet, no stress marks). The guess is only
// good enough to let a phrase with such a word stay in the grammar; the
// other words of the phrase carry the recognition.
#include <QString>

namespace tamsel {

// Space-separated phones for a lower-case word; empty when the word holds no
// letter the rules know.
QString guessPronunciation(const QString& word);

}  // namespace tamsel
