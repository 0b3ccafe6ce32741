#pragma once
// Where the author's controls of the page window stand (author mode only):
// around the page, never over it. The object palette is one row in the strip
// of the bottom panel below the annotation tools and the audio bar; the page
// commands ("Prev", "Next", "Save", the remembered file box, "Props",
// "Check answer", "Del Cav", "ReadOnly") stand in the two free parts of the
// header, left of the unit navigator and right of Show Answer; "Del Extra
// Controls" between the tools and the audio bar; the vertical scroll value
// beside the vertical bar and the hovered line's plain translation in the
// title bar between the caption and the Dictionary button. Window
// coordinates of the 1024 x 768 layout; the black-background placing shifts
// them with every other control.
#include <QRect>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tamsel {

struct AuthorControlPlace {
    const char* name;  // the control's object name
    QRect rect;
};

// The place of an author control by object name (null when it has none).
QRect authorControlPlace(const QString& name);

// A standard author button, named and placed from the table, shown.
QPushButton* makeAuthorButton(QWidget* pageWindow, const char* name, const QString& caption);
// A read-only one-line box named and placed from the table, shown.
QLineEdit* makeAuthorReadout(QWidget* pageWindow, const char* name, const QString& toolTip);
// Draws the ReadOnly box's caption light, so it reads on the dark header
// until a save or a tick gives it red or green.
void setReadOnlyBoxLook(QCheckBox* box);

}  // namespace tamsel
