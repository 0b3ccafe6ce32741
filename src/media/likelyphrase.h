#pragma once
// Which phrase's word check the recognizer decodes beside the phone loop at a
// pause, before the grammar's decode has named the phrase (a guess: when it
// is wrong, the check of the phrase found follows the grammar's decode, as
// when there is none). The last hypothesis names the phrase, or begins it;
// when it begins several ("Good morning" of "Good morning, Ben." and "Good
// morning, Anna. How are you?"), the one whose words left take about as long
// to say as the speech heard since that hypothesis' snapshot: at a pause the
// speaker has finished, and the hypothesis was decoded a few tenths of a
// second before. On the wait's benchmark at Level 3 in loud noise the last
// hypothesis had named the phrase in 30 hearings of 48; each of the others
// waited 0.12 to 0.28 s more for a check after the grammar's decode.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace tamsel {

struct HypothesisAt {
    QString words;         // the last hypothesis, as the phrases write their words
    size_t samples = 0;    // the length of the snapshot it was decoded from
};

// The phrase (index into `spelling`, each phrase's words as written) the
// hypothesis names or is the only one to begin; of several it begins, the
// nearest in length to the `heardSamples` (16 kHz) of speech after its
// snapshot; -1 when it begins none.
int likelyPhraseOf(const QList<QStringList>& spelling, const HypothesisAt& last, size_t heardSamples);

}  // namespace tamsel
