#pragma once
// What the page window records in the learner's progress document: exercise
// results after marking, the page reset, sound clicks and listening time.
// The page window holds a ProgressRecorder handed to it at construction; the
// progress subsystem provides the one that writes the document, tests a fake.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

namespace tamsel {

// One exercise of a page after marking. Key: the path tail below the unit as
// the answer objects hold it ("<L2><Exercise2>").
struct ExerciseResult {
    QString Key;
    int16_t Correct = 0;
    int16_t Wrong = 0;
    int16_t Unanswered = 0;
};

class ProgressRecorder {
public:
    virtual ~ProgressRecorder() = default;
    virtual void SaveExerciseResults(const QVector<ExerciseResult>& results) = 0;
    virtual void ResetExerciseResults(const QStringList& keys) = 0;
    virtual void SaveSoundClicked(const QString& soundName) = 0;
    virtual void AddListenedTime(const QString& soundName, int32_t milliseconds) = 0;
};

}  // namespace tamsel
