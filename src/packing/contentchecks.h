#pragma once
// The packing tool's checks and rewrites of page object files (1,244-byte
// records), without any window:
//  - exercise totals: the questions of each exercise key of a page group
//    (files of one unit and part letter) written into the progress document
//    as "ExerciseTotal" values, the exercise itself reset to "0,0,N";
//  - the rescale of every object of a page from 680- to 908-pixel pictures;
//  - sound links turned into script lines whose text is the word's meaning.
// Rewrites keep the record count and every other byte; a file is read whole
// and replaced atomically, so a failure leaves it as it was.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "viewer/pageobject.h"

namespace tamsel {

class XmlDocument;

struct ExerciseCount {
    QString key;  // "<L2><Exercise2>"
    int count = 0;
};

// The exercise keys of a page group's records in order of first appearance:
// every answer box counts one, answer check boxes count one per group name.
QList<ExerciseCount> countExerciseQuestions(const QVector<PageObject>& records);
// A record the totals walk reports ("invalid text box error: " ...), or "".
QString invalidAnswerObject(const PageObject& o);

// The page group of an answer-key file name: unit code and part letter
// ("J5U01L02.Can" -> "U01L"), upper-cased.
QString pageGroupOf(const QString& fileName);

struct TotalsResult {
    int total = 0;         // the counts written to a total element that was found
    QStringList missing;   // "<UnitNN><L2><ExerciseTotal2>" paths not in the document
    bool stopped = false;  // the developer chose to stop at a missing entry
};
// Writes the counts of one page group: rootTag "<Root>", unit "U01" / "UAA".
// ask(path, count) is called for a missing entry; false stops the run.
void writeExerciseTotals(XmlDocument& doc, const QString& rootTag, const QString& unitCode,
                         const QList<ExerciseCount>& counts, TotalsResult& result,
                         const std::function<bool(const QString& path, int count)>& ask = {});

struct DurationsResult {
    int written = 0;
    QStringList errorLines;  // "<file> File Not Found:<Text>", sounds that cannot be opened
};
// The sound objects (type 0 naming a ".wav") of the files: each sound's
// length in milliseconds becomes field 4 of its record below
// rootTag "<UnitNN>" (NN: characters 5 and 6 of the sound's name). lengthOf
// gives a sound's length, or -1 when it cannot be opened.
DurationsResult writeSoundDurations(XmlDocument& doc, const QString& rootTag, const QStringList& nativeFiles,
                                    const std::function<qint64(const QString& soundName)>& lengthOf);

// Multiplies by 1.335 to the nearest whole number (halves to even).
int32_t rescale680To908(int32_t value);
void rescaleObject(PageObject& o);

// The word a sound link's file is named after: "apple2.wav" -> "APPLE".
QString soundLinkWord(const QString& picId);
// Turns the sound links (type 12, not yet script lines) of the records into
// script lines; returns how many changed.
int convertSoundLinks(QVector<PageObject>& records,
                      const std::function<QString(const QString& word)>& meaning);

// Files the record rewrites may touch: ".con" or ".can" files whose size is a
// whole number of records, not the closing "zzz" member.
bool isRewritableObjectFile(const QString& nativePath);
// Reads, changes and atomically replaces a page object file; false (and an
// error text) when it cannot be read or written.
bool rewriteObjectFile(const QString& nativePath, const std::function<void(QVector<PageObject>&)>& change,
                       QString* error);

}  // namespace tamsel
