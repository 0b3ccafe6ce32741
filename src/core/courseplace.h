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

}  // namespace tamsel
