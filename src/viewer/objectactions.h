#pragma once
// What a left press on a page object does: the pressed picture, the message
// popups (picture and text), links to other pages, sounds and script lines
// and the learner's recordings (through the host's audio bar), movies and
// role plays (through the host's windows), answer boxes and check boxes
// (through the host's answers) and the author's delete gesture.
//
// Result codes for the press dispatcher: 0 not taken (the next object under
// the pointer gets the press; with `handled` set it is the common ending:
// no pan, and a drag moves the object), 1 taken and finish the press, 2 taken
// and the press ends here.
#include <QImage>
#include <QString>

#include <functional>

namespace tamsel {

class ObjectPainter;
class PageHost;
class PagePopups;
struct PageObject;

struct ActionOutcome {
    int16_t result = 0;
    bool handled = false;  // ClickHandled is set and DragPoint takes the press point
};

class ObjectActions {
public:
    using MessagePictureLoader = std::function<QImage(const QString& messageText, bool designMode)>;

    ObjectActions(PageHost& host, ObjectPainter& painter, PagePopups& popups, MessagePictureLoader loader);

    // i: index into the object list; (x, y): viewport point; shift: 1 Shift, 2 Ctrl, 4 Alt.
    ActionOutcome RunObjectAction(int i, int x, int y, int shift, bool& flagMediaPlayer);
    // Draws the object's pressed picture on the viewport (icon types with a PicDown).
    void MouseDown(int object);
    // Opens a Message object's picture popup (press and mouse-over).
    void openMessagePicture(const PageObject& object);

private:
    PageHost& m_host;
    ObjectPainter& m_painter;
    PagePopups& m_popups;
    MessagePictureLoader m_loadPicture;
};

}  // namespace tamsel
