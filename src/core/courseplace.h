#pragma once
// The learner's place in the open book: the unit ("U01"), the part (the
// index of the unit's open part, from 0) and the page (from 0). The page window's session
// is its one owner while a book is open; the launcher hands the book's start
// to the window, and whoever needs the place is handed it by the window.
#include <QString>
#include <cstdint>

namespace tamsel {

struct CoursePlace {
    QString unitCode;
    int16_t lessonPart = 0;
    int16_t pageNumber = 0;
    bool operator==(const CoursePlace&) const = default;
};

// Where the open book starts: its start unit, first part, first page.
CoursePlace bookStartPlace();

// The name under which a page's files are stored: content code, unit code,
// part letter and the page number (from 1) zero-padded to the book's width.
QString coursePageName(const QString& unitCode, const QString& partLetter, int pageNumber);
// The picture of the page the page window opens on at start: the start's page
// in the book's first part. Empty when that part holds HTML pages or there is
// no unit; a guess that is wrong when the part is not open in the unit (the
// window then shows another part's page).
QString firstPagePictureName(const CoursePlace& start);

}  // namespace tamsel
