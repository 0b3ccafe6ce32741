#include "core/courseplace.h"

#include "core/globals.h"

namespace tamsel {

CoursePlace bookStartPlace() {
    return {course().gStartUnit, 0, 0};
}

QString coursePageName(const QString& unitCode, const QString& partLetter, int pageNumber) {
    return edition().gEditionCode + unitCode + partLetter.trimmed() +
           QString::number(pageNumber).rightJustified(course().gPageNumberWidth, QLatin1Char('0'));
}

QString firstPagePictureName(const CoursePlace& start) {
    const CourseState& c = course();
    if (c.gLessonParts.isEmpty() || c.gLessonParts[0].Html == 1 || start.unitCode.isEmpty()) return {};
    return coursePageName(start.unitCode, c.gLessonParts[0].Letter, start.pageNumber + 1);
}

}  // namespace tamsel
