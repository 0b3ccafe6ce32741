#pragma once
// What the pointer, hover and object-action classes need of the page window:
// the object list and its verbs, the viewport and page buffer, the scroll bars, the hover
// strip timer, the toggles they read, and the few window operations they
// call. The page window implements it (PageInteraction); tests may fake it.
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include "viewer/pageobject.h"

namespace tamsel {

// One scroll bar as the page pan sees it.
struct ScrollState {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    bool visible = false;
};

// Pointer shapes over the canvas, by handle code.
enum class CanvasCursor { Default, Link, SizeDiagonal, SizeHorizontal, SizeVertical, Cross };

class PageHost {
public:
    virtual ~PageHost() = default;

    // The page's objects, read only: every change goes through the verbs
    // below, each composing the page once.
    virtual const QVector<PageObject>& objects() const = 0;
    virtual void replaceObject(int index, const PageObject& object) = 0;
    // Objects [first, first + size) at once (a check box and its group).
    virtual void replaceRange(int first, const QVector<PageObject>& objects) = 0;
    virtual void insertObjects(int at, const QVector<PageObject>& objects) = 0;
    virtual void removeObject(int index) = 0;
    // The visible canvas image; viewportChanged() repaints it.
    virtual QImage& viewport() = 0;
    // Its size, without asking for the image (which a host may copy first).
    virtual QSize viewportSize() { return viewport().size(); }
    virtual void viewportChanged() = 0;
    virtual QSize bufferSize() const = 0;
    // Copies the buffer onto the viewport (takes every mark away).
    virtual void refreshViewport() = 0;

    virtual ScrollState horizontalScroll() const = 0;
    virtual ScrollState verticalScroll() const = 0;
    virtual void setScrollValues(int h, int v) = 0;

    virtual void setCanvasCursor(CanvasCursor cursor) = 0;
    virtual void startHoverStrip(const PageObject& object) = 0;
    virtual void stopHoverStrip() = 0;

    virtual bool translateDown() const = 0;   // ButtonTranslate
    virtual bool showAnswerDown() const = 0;  // CheckCorrectAnswer

    // Writes the learner's object files (and the content in author mode).
    virtual void saveObjects() = 0;
    // The skinned message box with the OK button.
    virtual void showMessage(const QString& text) = 0;
    // Goes to a page by its tag with the scroll position to restore.
    virtual void openPage(const QString& tag, int h, int v) = 0;
    // A left press on a sound or script line starts it on the audio bar:
    // 0 the press goes on (wave-audio back-end), 1 the media player took it,
    // 2 the press ends here. A host without an audio bar plays nothing.
    virtual int16_t playSoundObject(int, int, bool&) { return 0; }
    // The object actions that hand over to the answers, the audio bar and
    // the windows of other subsystems; a host without them does nothing.
    virtual void openAnswerBox(int) {}
    virtual void tickCheckBox(int) {}
    // The learner's recording of a Record object, on the audio bar.
    virtual void playRecording(const PageObject&) {}
    // A Movie object: the page sound stops and the movie player opens.
    virtual void openMovie(const PageObject&) {}
    // A Role Play object: the start window opens (or the test over its lines).
    virtual void startRolePlay(int) {}
    // The character the author's Shift+Alt press gives a script line (the
    // role play's, or the author's F1..F3).
    virtual int16_t learnerRole() const { return 0; }
};

inline int scrollH(const PageHost& host) {
    return host.horizontalScroll().value;
}
inline int scrollV(const PageHost& host) {
    return host.verticalScroll().value;
}

}  // namespace tamsel
