/*
 * Reads the start unit from the course globals at each call.
 */
#include "core/courseplace.h"

#include "core/globals.h"

namespace tamsel {

CoursePlace bookStartPlace() {
    return {course().gStartUnit, 0, 0};
}

}  // namespace tamsel
