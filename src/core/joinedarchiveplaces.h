#pragma once
// The archives a page change opens (the book's media, the object files),
// remembered with where their names led. Opening one looks both names up
// again (the object-file archive tests each of its two places by opening the
// file) and matches every path's case on disk, which costs more than reading
// the member itself.
//
// An entry is keyed by the names and by the state they are resolved from (the
// content root, program folder, edition code, picture library, data file's
// name and inversion rule), so each book has its own. It holds while the
// folders whose listings decided it (the index's folder and the one above it,
// the data file's folder) show the same identity and times: one stat each. A
// packing tool writing a new archive there, or a file appearing where the
// lookup would now find it, changes a folder and the names are looked up
// again; an archive rewritten in place keeps its folder, and its index and
// data are checked at every read as ever (core/joinedarchive.h). A folder
// modified in the last two seconds is not trusted: a second change within the
// same clock tick would not show in its times.
//
// Only for kinds whose names do not depend on the place in the book or the
// learner: JoinedKind::Clip and JoinedKind::CodFile with index and data names.
#include <QString>

#include "core/joinedarchive.h"

namespace tamsel {

// As JoinedArchive::open, from the remembered entry while it holds.
JoinedArchive openRememberedArchive(JoinedKind kind, const QString& indexName, const QString& dataName);
// Forgets every entry (JoinedArchive::dropCachedIndexes does it too).
void forgetRememberedArchives();

}  // namespace tamsel
