#pragma once
// The page window's first open made ready while the launcher waits for the
// learner: the skin's pictures decoded on the picture library's own thread,
// the program's own button bitmaps on a worker and the page decoder's
// library and memory readied on its worker, all at
// once (a click the instant the launcher has painted finds them begun), then
// the page fonts on the window's thread after the launcher's first paint. The
// pictures land in the edition's picture library, which keeps each decoded
// picture until it is freed (the page window would decode and keep them there
// on its first open anyway).
class QWidget;

namespace tamsel {

// The pictures at once at every call (those of the running library; the
// ones decoded before are passed over quickly); once per process, the decoder
// and the fonts' matching at once and the window thread's fonts delayMs after
// the call (after the launcher's first paint).
void warmPageSkinPictures(int delayMs);
// Input came with the launcher's first paint, and a page window may be
// built at once: only the skin's pictures, on the picture library's
// threads beside that build. The other warm-ups are left to a later
// warmPageSkinPictures, which takes the same library's pictures as begun.
void decodePageSkinPicturesNow();
// True from the call until the fonts are done.
bool pageSkinPicturesWarming();
// A page window is being opened: it sets the fonts up on its own thread as
// it is built, so the fonts' warm-up, if it has not run, is not run (it
// would only hold up the window's first paint); the memory warm-ups stop
// where they are.
void pageWindowOpening();
// A page window built at the click (none was built ahead, so its backing
// store is fresh): its first paint splits the backdrop's fill among half the
// processors' threads of the application pool; the pool has them all back
// once the window has been exposed and painted, or is gone.
void narrowFirstPaint(QWidget* window);

}  // namespace tamsel
