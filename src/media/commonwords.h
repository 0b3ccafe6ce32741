#pragma once
// The most common English words that are long enough to be told apart (three
// phones or more), most common first: in a phrase's word check they stand for
// whatever other word a learner may say in a word's place.
#include <QByteArray>
#include <QList>

namespace tamsel {

// The first `count` of them (all there are, 1000, at most).
QList<QByteArray> commonWords(int count);

// The number words ("zero" to "twenty", the tens, "hundred", "thousand"):
// one said for another is another sentence, however few phones they have,
// so each competes with all the others in a word check.
const QList<QByteArray>& numberWords();

}  // namespace tamsel
