/*
 * Turns a dialogue's script lines into a phrase list, start times and speaking turns, and draws
 * distractors from those turns. Sorting is done on copies, so the caller's lines keep their order.
 * Turn numbers are 0-based positions, unlike the speaker numbers.
 */
#include "speech/dialogueturns.h"

#include <QRandomGenerator>

#include <algorithm>

namespace tamsel {

QString englishPart(const QString& lineText) {
    const qsizetype at = lineText.indexOf(QStringLiteral("//"));
    return (at >= 0 ? lineText.mid(at + 2) : lineText).trimmed();
}

QString dialogueCommands(const QVector<DialogueLine>& lines) {
    QVector<DialogueLine> sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const DialogueLine& a, const DialogueLine& b) {
        return a.lineNumber < b.lineNumber;
    });
    QString out;
    // "A//Hi" and "B//Bye" give "Hi/Bye/"; lines without the separator add nothing.
    for (const DialogueLine& l : sorted)
        if (l.text.contains(QStringLiteral("//"))) out += englishPart(l.text) + QLatin1Char('/');
    return out;
}

QList<int> lineStarts(const QVector<DialogueLine>& lines) {
    QList<int> starts;
    for (const DialogueLine& l : lines) starts << l.startMs;
    return starts;
}

int lastLineNumber(const QVector<DialogueLine>& lines) {
    int last = 0;
    for (const DialogueLine& l : lines) last = std::max(last, l.lineNumber);
    return last;
}

QVector<DialogueLine> buildTurns(QVector<DialogueLine> lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const DialogueLine& a, const DialogueLine& b) {
        return a.lineNumber < b.lineNumber;
    });
    QVector<DialogueLine> turns;
    int previousSpeaker = -1;
    int previousStart = -1;
    for (const DialogueLine& l : lines) {
        const bool repeated = l.startMs == previousStart && l.speaker == previousSpeaker;
        // Updated before the skip, so a third copy is compared with the second.
        previousSpeaker = l.speaker;
        previousStart = l.startMs;
        if (repeated) continue;
        const QString text = englishPart(l.text);
        if (!turns.isEmpty() && turns.last().speaker == l.speaker) {
            // The joined turn keeps the first line's number, wave, start and position; just text
            // and end change.
            turns.last().text += QLatin1Char(' ') + text;
            turns.last().endMs = l.endMs;
            continue;
        }
        DialogueLine turn = l;
        turn.text = text;
        turns.append(turn);
    }
    return turns;
}

QList<int> pickDistractors(int turnCount, int partnerTurn, int answerTurn, QRandomGenerator& random) {
    // The last turn is never a distractor.
    QList<int> eligible;
    // With 5 turns and the pair 1 and 2, turns 0 and 3 remain.
    for (int i = 0; i < turnCount - 1; ++i)
        if (i != partnerTurn && i != answerTurn) eligible << i;
    // Fisher-Yates shuffle: bounded(i + 1) yields 0 to i. mid() below copes with fewer than two
    // entries.
    for (qsizetype i = eligible.size() - 1; i > 0; --i)
        eligible.swapItemsAt(i, qsizetype(random.bounded(int(i + 1))));
    return eligible.mid(0, 2);
}

}  // namespace tamsel
