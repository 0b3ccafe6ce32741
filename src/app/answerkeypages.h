#pragma once
// The report window's section tabs from the course's own answer keys: a page
// is an exercise page when its answer key (".can", in the joined object
// archive, or the author's loose file in author mode) holds a check box or an
// answer box with an exercise key. Page counts come from the media archive's
// index, as the page window's page buttons do.
#include "progress/reportcharts.h"
#include "viewer/pagenavigation.h"

namespace tamsel {

class AnswerKeyPages : public ExercisePageFinder {
public:
    // Reads the media archive's index of the open book.
    AnswerKeyPages();

    int pageCount(const QString& unitCode, const QString& letter) const override;
    bool isExercisePage(int unit, const QString& letter, int page) const override;

    // The answer key's name: edition code, unit and page in two digits each.
    static QString answerKeyName(int unit, const QString& letter, int page);
    // Whether answer-key file bytes hold an exercise.
    static bool holdsExercise(const QByteArray& keyFile);

private:
    PageNavigation m_navigation;
};

}  // namespace tamsel
