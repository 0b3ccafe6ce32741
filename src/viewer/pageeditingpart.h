#pragma once
// What the page window asks of its editing part (the learner's tools and
// insertion, the object dialogs, the author's controls and windows). The
// executable hands the window a maker of it through PageWindowServices; the
// part reaches the window back through its narrow services (PageEditingHost,
// PageHost, PageEditing for the pointer's gestures). Without one the window only shows
// pages: its tool buttons arm nothing and author mode has no controls.
#include <QRect>
#include <QStringList>
#include <QVector>

class QKeyEvent;

namespace tamsel {

class PageEditingPart {
public:
    virtual ~PageEditingPart() = default;

    // After the skin made the tool buttons: they arm the editor; the author's
    // Save and ReadOnly box (and in author mode the author's panel) show.
    virtual void attachTools() = 0;
    // A key the window did not take itself; true when taken.
    virtual bool keyPress(QKeyEvent* event) = 0;
    // A page was loaded: the ReadOnly box follows the content files.
    virtual void pageLoaded(bool contentReadOnly) = 0;
    // The window shows its first page with its skin's controls: the author's
    // controls take free places in the skin's area (window coordinates),
    // clear of the controls shown and of the places reserved for controls
    // shown later.
    virtual void placeControls(const QRect& skinArea, const QVector<QRect>& reserved) {
        (void)skinArea, (void)reserved;
    }
};

}  // namespace tamsel
