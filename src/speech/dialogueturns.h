#pragma once
// A dialogue as the role-play windows see it, free of page objects: its
// script lines (line number, speaker, wave name, span, text "Persian//English"),
// the role-play object's text "<wave>:<Name1>,<Name2>," and the turns of the
// test window: the lines sorted by line number, a repeated line (same start,
// same speaker) left out, and neighbouring lines of one speaker joined into
// one turn whose span runs from the first start to the last end.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/roleplaytext.h"

class QRandomGenerator;

namespace tamsel {

struct DialogueLine {
    int lineNumber = 0;
    int speaker = 0;  // 1-based character number
    QString wave;     // "J5U01A06.wav"
    int startMs = 0;
    int endMs = 0;
    QString text;  // as the script line stores it
    int top = 0;   // where the line stands on its page (pixels), for bringing it into view
    int bottom = 0;
};

// The English part: the trimmed text after the first "//", else the whole trimmed text.
QString englishPart(const QString& lineText);
// For each line holding "//", its English part followed by "/" (the hard
// level's phrase list).
QString dialogueCommands(const QVector<DialogueLine>& lines);
// The lines' starts, in line order.
QList<int> lineStarts(const QVector<DialogueLine>& lines);
// The highest line number.
int lastLineNumber(const QVector<DialogueLine>& lines);

QVector<DialogueLine> buildTurns(QVector<DialogueLine> lines);

// Up to two distractor turns for a pair: drawn without repeats from the
// turns before the last one that are neither of the pair's turns.
QList<int> pickDistractors(int turnCount, int partnerTurn, int answerTurn, QRandomGenerator& random);

}  // namespace tamsel
