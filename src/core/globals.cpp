#include "core/globals.h"

#include "core/joinedarchive.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {
StartupState g_startup;
EditionConstants g_edition;
CourseState g_course;
}  // namespace

StartupState& startup() { return g_startup; }
EditionConstants& edition() { return g_edition; }
CourseState& course() { return g_course; }

void resetGlobalState() {
    g_startup = StartupState{};
    g_edition = EditionConstants{};
    g_course = CourseState{};
    // The process-wide caches: folders resolved on disk, archive indexes read.
    winpath::clearResolvedFolders();
    JoinedArchive::dropCachedIndexes();
}

}  // namespace tamsel
