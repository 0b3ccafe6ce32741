#pragma once
// Where a page's picture is read from outside author mode (the member of the
// open book's media archive), and the first page's picture of a book begun at
// the learner's press on its launcher button: read and decoded on a thread of
// its own at the lowest priority, beside the start's last steps, the windows'
// load and the page window's build, so it takes only the processor time they
// leave. The decode is kept with the page's name and the archive's own files
// (index, data, record form, inverted or not) it was read from: the page
// window's open takes it only for the same page from the same files, and
// drops it otherwise (the click's disc check may have found the book
// elsewhere). At most one is kept; nothing in author mode.
#include <QByteArray>
#include <QString>

#include "core/joinedarchive.h"
#include "platform/rasterpicture.h"

namespace tamsel {

// The open book's media archive, as the running course state places it.
JoinedArchive pagePictureArchive();
// The page's picture from the archive; false, with the reason, when it is not there.
bool readArchivedPagePicture(const JoinedArchive& archive, const QString& pageName, QByteArray* bytes,
                             QString* why);

// Begins the page's picture from the press on (the course state is the one the
// click's book steps will write); an empty name or author mode only drops the
// one begun before.
void startPagePictureOnPress(const QString& pageName);
// The press's decode of the page from the archive's files into decode: true
// when it was begun for them; it is dropped in every case.
void releasePagePictureOnPress();
bool takePagePictureOnPress(const QString& pageName, const JoinedArchive& archive, PictureDecode* decode);

}  // namespace tamsel
