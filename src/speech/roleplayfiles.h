#pragma once
// The learner's recordings of dialogue lines: one WAV file a line in the
// current user's folder, "<sound base>_<start ms>.wav", where the sound base
// is the dialogue's wave name less its four-character extension. The
// say-the-sentence window writes them; the role play plays, lists and
// deletes exactly the recordings of its own dialogue's line starts.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/learnerrecording.h"

namespace tamsel {

// The recordings of those line starts that exist (native paths, found
// without regard to case).
QStringList existingRecordings(const QString& waveName, const QList<int>& lineStarts);
// Deletes them; returns how many were removed.
int deleteRecordings(const QString& waveName, const QList<int>& lineStarts);

}  // namespace tamsel
