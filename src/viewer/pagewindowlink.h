#pragma once
// What the windows a page object opens over the page window hold of it: the
// window as their owner, the page document (its objects and name, and
// whether the window has begun to close), the audio bar and the role play's
// line marks. The pointers go null with the window; rolePlay lives as long
// as the document.
#include <QPointer>
#include <QWidget>

#include "viewer/audiobar.h"
#include "viewer/pagedocument.h"

namespace tamsel {

class PageRolePlay;

struct PageWindowLink {
    QPointer<QWidget> window;
    QPointer<PageDocument> document;
    QPointer<AudioBar> audioBar;  // null before the window loaded
    PageRolePlay* rolePlay = nullptr;

    // The window is there and not closing.
    bool open() const { return document && !document->closed(); }
};

}  // namespace tamsel
