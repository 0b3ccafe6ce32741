#pragma once
// The page window's skin pictures decoded ahead, while the launcher waits for
// the learner: one picture at each turn of the event loop, so the launcher
// stays as responsive as before, and the learner's first book opens without
// decoding them; then the page fonts and the page decoder's memory. The pictures land in the edition's picture library, which
// keeps each decoded picture until it is freed (the page window would decode
// and keep them there on its first open anyway).
namespace tamsel {

// Starts once per process, delayMs after the call (after the launcher's first
// paint); later calls do nothing.
void warmPageSkinPictures(int delayMs);
// True from the call until the last picture and the fonts are done.
bool pageSkinPicturesWarming();

}  // namespace tamsel
