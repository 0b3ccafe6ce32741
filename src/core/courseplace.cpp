#include "core/courseplace.h"

#include "core/appcontext.h"
#include "core/globals.h"

namespace tamsel {

CoursePlace bookStartPlace() {
    return {course().gStartUnit, 0, 0};
}

CoursePlace currentPlace() {
    if (const auto& reader = appContext().placeReader()) return reader();
    return bookStartPlace();
}

}  // namespace tamsel
