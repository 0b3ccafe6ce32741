#pragma once
// What the edition walk checks on every window it opens: that the window
// lies whole on the screen, that no control covers another, that no
// launcher face is blank or worn by two buttons unawares and that every
// caption stands out from its face (a contrast ratio of at least 3:1).
// Each finding is one line of text.
#include <QStringList>

class QImage;
class QWidget;

namespace tamsel {
class FormSelectBook;
}

namespace tamsel::dev {

// The window on the screen, its controls apart and inside it, the captions
// the program prints on its buttons readable. `what` names it in findings.
QStringList checkWindow(QWidget* window, const QString& what);

// The launcher's faces: none blank, none overlapping another, each
// caption readable.
QStringList checkFaces(QWidget* launcher);

// The launcher's shown buttons given picture names that differ in case
// only: a library finds names without regard to case, so both wear one
// picture ("EXIT_up" is the header's "Exit_Up"). One name given twice
// alike is meant.
QStringList checkFaceNames(const FormSelectBook& launcher);

// The contrast of the text on a picture: the face's own colour (its
// median luminance) against the colour furthest from it.
double captionContrast(const QImage& face);

}  // namespace tamsel::dev
