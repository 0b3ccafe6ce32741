#pragma once
// Where the program finds its course. In order: the folder named with
// --program-folder, then the folder the learner chose before (kept in the
// program's own settings, "<configuration folder>/tamsel/tamsel.conf",
// [Course] Folder), then the executable's folder. A folder holds the course
// when its "Res\dll\" folder holds the edition's picture library (looked up
// without regard to case, as the program reads it).
//
// A folder named on the command line is taken at its word: when it holds no
// course the learner is asked, never taken elsewhere without a word. When no
// folder holds a course the learner is told what is missing and may point
// the program at one with the folder chooser; the folder chosen is kept for
// the next start (core/programsettings.h).
#include <QString>
#include <QStringList>

namespace tamsel {

struct CourseSearch {
    QString switchFolder;      // --program-folder, or empty
    QString rememberedFolder;  // the learner's earlier choice, or empty
    QString executableFolder;  // the folder of the program itself
};

// Why the folder holds no course of the edition ("… has no Res\dll\Halbrek3.dll"), or empty when it does.
QString courseFolderProblem(const QString& folder, int editionId);

// The first folder of the search that holds the course, or empty; each folder
// looked at and passed over is added to passedOver with the reason.
QString findCourseFolder(const CourseSearch& search, int editionId, QStringList* passedOver);

// The message the learner reads when no course was found.
QString noCourseMessage(const QStringList& passedOver, int editionId);

// Tells the learner that no course was found and offers the folder chooser
// until a folder holding the course is chosen (it is then remembered and
// returned) or the learner cancels (empty).
QString askForCourseFolder(const QStringList& passedOver, int editionId);

}  // namespace tamsel
