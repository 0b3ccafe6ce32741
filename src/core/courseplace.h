#pragma once
// The learner's place in the open book: the unit ("U01"), the part (the
// index of the unit's open part, from 0) and the page (from 0). The page window's session
// is its one owner while a book is open; the launcher hands the book's start
// to the window, and the rest of the program asks currentPlace().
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
// The place of the open page window (the session the context's place reader
// asks); the book's start before a page window has opened.
CoursePlace currentPlace();

}  // namespace tamsel
