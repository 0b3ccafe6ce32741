/*
 * Compares a learner's answer objects with the key objects at the same positions and tallies the
 * verdicts by exercise. Both sides of a text answer first pass through the same normalisation, so
 * plain string equality decides; check boxes are judged by their ticks, singly or as a group. A
 * group is settled when its first box is met, and its other boxes are then passed over. Nothing is
 * remembered between calls: the result depends on the lists, the rules and the mark width handed
 * in.
 */
#include "viewer/answermarking.h"

#include <algorithm>

#include "viewer/objectpainter.h"

namespace tamsel {

namespace {

// Colours hold red in the low byte, then green, then blue: 65280 is 0x00FF00 and 255 is 0x0000FF.
constexpr int32_t kGreen = 65280;
constexpr int32_t kRed = 255;

// Characters of Answer that match CorrectAnswer from the start, ignoring case.
int commonStart(const QString& answer, const QString& correct) {
    // The shorter text bounds the walk. "Home" against "house" agrees on h and o, then m meets u,
    // so the result is 2.
    const int n = int(std::min(answer.size(), correct.size()));
    int i = 0;
    while (i < n && answer[i].toUpper() == correct[i].toUpper()) ++i;
    return i;
}

// The alternatives of an accepted-answers part that ends with "/": every
// piece followed by a "/".
QStringList alternatives(const QString& withSlash) {
    QStringList pieces = withSlash.split(QLatin1Char('/'));
    // "cat/dog/" splits into "cat", "dog" and an empty last piece. A text without the final "/"
    // would lose a real alternative here.
    pieces.removeLast();  // what follows the last "/"
    return pieces;
}

// Tries the last used tally first, then searches, then appends an empty one, so an exercise whose
// objects lie apart still gets a single entry. The reference points into the vector and a later
// append may move it: use it only until the next call.
ExerciseResult& exerciseFor(QVector<ExerciseResult>& results, int& current, const QString& key) {
    if (current < 0 || results[current].Key != key) {
        current = -1;
        for (int k = 0; k < results.size(); ++k)
            if (results[k].Key == key) current = k;
        if (current < 0) {
            results.append(ExerciseResult{key, 0, 0, 0});
            current = int(results.size()) - 1;
        }
    }
    return results[current];
}

}  // namespace

QString SetAnswer(const QString& answer, const AnswerRules& rules) {
    QString s = answer;
    s.remove(QStringLiteral("\r\n"));
    // Line breaks are deleted, not turned into blanks: "in" and "to" on two lines compare as
    // "INTO".
    for (QChar c : {QChar('\t'), QChar('\r'), QChar('\n'), QChar(0)}) s.remove(c);
    if (!rules.caseSensitive) s = s.toUpper();
    if (!rules.writingRule) {
        // Signs become blanks before the runs shrink, because a replaced sign can lengthen a run:
        // "well - known" first gets three blanks in the middle, then one.
        for (QChar c : {QChar(','), QChar('.'), QChar(')'), QChar('('), QChar('-'), QChar('_'), QChar('?')})
            s.replace(c, QLatin1Char(' '));
        for (int run = 5; run >= 2; --run) s.replace(QString(run, QLatin1Char(' ')), QStringLiteral(" "));
    }
    // Trimming comes last, since a closing full stop may have become a blank by now.
    return s.trimmed();
}

QString ClearEntersJust(const QString& s) {
    QString out = s;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString acceptedAnswers(const QString& keyText) {
    const QString text = fieldText(keyText);
    // "cat/dog//Use a noun" is cut at index 7 and leaves "cat/dog"; a single "/" does not cut.
    const int cut = int(text.indexOf(QLatin1String("//")));
    return (cut < 0 ? text : text.left(cut)).trimmed();
}

QString GetRulePhrases(const QString& keyText) {
    QString text = keyText;
    // Null characters go first, as one between two slashes would hide the "//".
    text.remove(QChar(0));
    const int cut = int(text.indexOf(QLatin1String("//")));
    return cut < 0 ? QString() : text.mid(cut + 2);
}

QString getcorrectAnswerPart(const QString& answer, const QString& correctAnswer) {
    if (!correctAnswer.contains(QLatin1Char('/'))) return answer.left(commonStart(answer, correctAnswer));
    // For "going home" against "go/going out/" the starts are 2 and 6 characters long, so "going "
    // comes back.
    int best = 0;
    for (const QString& alternative : alternatives(ClearEntersJust(correctAnswer)))
        best = std::max(best, commonStart(answer, alternative));
    return answer.left(best);
}

QVector<PageObject> answerObjects(const QVector<PageObject>& objects) {
    QVector<PageObject> out;
    for (const PageObject& o : objects)
        if (o.Type == OTTextbox || o.Type == OTCheckBox) out.append(o);
    return out;
}

PageMarking markAnswers(const QVector<PageObject>& key, const QVector<PageObject>& learner,
                        const AnswerRules& rules, int markWidth) {
    PageMarking m;
    QVector<bool> handled(learner.size(), false);
    int current = -1;
    const PageObject none;
    for (int w = 0; w < learner.size(); ++w) {
        if (handled[w]) continue;
        const PageObject& k = w < key.size() ? key[w] : none;
        const PageObject& l = learner[w];
        ExerciseResult& result = exerciseFor(m.results, current, fieldText(k.PicID));
        if (l.Type == OTTextbox) {
            const QString a = fieldText(l.Text);
            QString p = acceptedAnswers(k.Text);
            bool right = false;
            // An empty answer takes the other branch even when there are alternatives; "blank" is
            // looked for in the whole text there, so "blank/none" accepts it.
            if (!a.isEmpty() && p.contains(QLatin1Char('/'))) {
                if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
                const QString normal = SetAnswer(a, rules);
                for (const QString& alternative : alternatives(p))
                    if (normal == SetAnswer(ClearEntersJust(alternative), rules)) {
                        right = true;
                        break;
                    }
            } else {
                // An empty answer is also right when the accepted text normalises to nothing.
                right = SetAnswer(a, rules) == SetAnswer(p, rules) ||
                        (a.isEmpty() && p.contains(QLatin1String("blank")));
            }
            PageObject box = l;
            if (right) {
                box.Color = kGreen;
                ++result.Correct;
            } else {
                const QString start = getcorrectAnswerPart(a, p);
                box.Color = kRed;
                // Where not even the first character matches, the learner's own text stays.
                box.Text = start.isEmpty() ? a : start;
                ++(a.isEmpty() ? result.Unanswered : result.Wrong);
            }
            m.boxes.append(box);
            m.marks.append({right ? kAnswerTrue : kAnswerFalse, k.Left - markWidth, k.Top});
        } else if (l.Type == OTCheckBox) {
            // Only check boxes join a group, whatever an answer box's text.
            const QString group = fieldText(k.Text);
            // Box w belongs whatever its own text; later boxes join when their text equals the
            // key's group name for w.
            QVector<int> members{w};
            for (int j = w + 1; j < learner.size(); ++j)
                if (learner[j].Type == OTCheckBox && fieldText(learner[j].Text) == group) members.append(j);
            int x = l.Left - markWidth;
            for (int j : members) {
                handled[j] = true;
                x = std::max(x, learner[j].Left - markWidth);
            }
            bool right = false;
            if (members.size() == 1) {
                // A lone box rightly left empty counts as correct, and a lone box is not counted
                // as unanswered.
                right = (l.Solid != 0) == (k.Solid != 0);
                ++(right ? result.Correct : result.Wrong);
                m.marks.append({right ? kAnswerTrue : kAnswerFalse, x, l.Top});
            } else {
                bool anyTicked = false;
                int topSum = 0;
                for (int j : members) {
                    const bool ticked = learner[j].Solid != 0;
                    anyTicked = anyTicked || ticked;
                    // One box ticked on both sides settles the group. The position test keeps the
                    // read inside a shorter key.
                    if (ticked && j < key.size() && key[j].Solid != 0) right = true;
                    topSum += learner[j].Top;
                }
                if (right)
                    ++result.Correct;
                else
                    ++(anyTicked ? result.Wrong : result.Unanswered);
                // The group gets one mark, at its mean height: tops of 100, 120 and 140 give 120.
                m.marks.append({right ? kAnswerTrue : kAnswerFalse, x, topSum / int(members.size())});
            }
        }
    }
    return m;
}

}  // namespace tamsel
