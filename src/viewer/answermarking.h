#pragma once
// Marking a page's answers against its key, without widgets: the answer
// normalisation, the correct beginning of a wrong answer, and the whole-page
// check that yields the marks to draw, the learner's boxes to draw again in
// green or red, and one ExerciseResult per exercise.
//
// Key texts of answer boxes: the accepted answers (alternatives separated by
// "/"), optionally "//" and the box's rule phrases. An accepted-answers part
// containing "blank" accepts an empty answer. Check boxes: Text is the group
// name, Solid the tick. The PicID of a key object names its exercise.
//
// Key and learner lists hold only answer objects (types 18 and 19) in file
// order and correspond by position; a position the key lacks is compared
// with an empty key object.
#include <QString>
#include <QVector>

#include "core/progressrecorder.h"
#include "viewer/pageobject.h"

namespace tamsel {

// The two course options the comparison follows (both off when missing).
struct AnswerRules {
    bool caseSensitive = false;  // "CheckCaseSensitive"
    bool writingRule = false;    // "CheckAnswerWritingRule": punctuation and spacing matter
};

// The mark pictures of the edition's library (each with "<name>Mask").
inline constexpr const char* kAnswerTrue = "AnswerTrue3";
inline constexpr const char* kAnswerFalse = "AnswerFalse3";

QString SetAnswer(const QString& answer, const AnswerRules& rules);
// s without any carriage return or line feed.
QString ClearEntersJust(const QString& s);
// The accepted-answers part of a key text: trimmed, before the first "//".
QString acceptedAnswers(const QString& keyText);
// The text after the first "//" of a key text, untrimmed ("" without one).
QString GetRulePhrases(const QString& keyText);
// The start of answer that matches (ignoring case) the accepted answer, or
// the longest such start over the alternatives followed by "/".
QString getcorrectAnswerPart(const QString& answer, const QString& correctAnswer);

struct AnswerMark {
    QString picture;  // kAnswerTrue or kAnswerFalse
    int x = 0, y = 0;
};

struct PageMarking {
    QVector<AnswerMark> marks;
    // Learner answer boxes as they are drawn again: green with their text
    // (right), red with the correct beginning (wrong).
    QVector<PageObject> boxes;
    QVector<ExerciseResult> results;
};

// keyObjects, learnerObjects: answer objects only, in file order.
// markWidth: the width of "AnswerTrue3Mask" (20 without one).
PageMarking markAnswers(const QVector<PageObject>& keyObjects, const QVector<PageObject>& learnerObjects,
                        const AnswerRules& rules, int markWidth);

// The answer objects (types 18, 19) of a list, in order.
QVector<PageObject> answerObjects(const QVector<PageObject>& objects);

}  // namespace tamsel
