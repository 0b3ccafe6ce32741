#pragma once
// Where the author's controls of the page window stand (author mode only):
// around the page, never over it nor over another control. The object
// palette stands in the strip of the bottom panel below the annotation tools
// and the audio bar; the page commands ("Prev", "Next", "Save", the
// remembered file box, "Props", "Check answer", "Del Cav", "ReadOnly") in
// the free parts of the header; "Del Extra Controls" between the tools and
// the audio bar; the vertical scroll value beside the vertical bar and the
// hovered line's plain translation in the title bar.
//
// Each skin has its own table of those places (the standard skin's 800 x 600
// and 1,024 x 768 layouts, the Ravelin skin's); once the window shows its
// first page, placeAuthorControls moves each control that would cover a
// control of the skin (the edition's own places move Show Answer and the
// unit navigator) or leave the skin to the nearest free place.
#include <QList>
#include <QRect>
#include <QString>
#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tamsel {

class PageEditingHost;

enum class AuthorLayout { Narrow, Wide, Ravelin };

struct AuthorControlPlace {
    const char* name;  // the control's object name
    QRect rect;
};

// The layout of the running edition's page window, by its skin.
AuthorLayout authorLayoutFor(bool ravelinSkin);
// The place of an author control by object name in a layout (null when it has none).
QRect authorControlPlace(const QString& name, AuthorLayout layout);
// The parts of the skin the palette may stand in, first choice first: the
// inside of the bottom panel (clear of its rounded frame), on the Ravelin
// skin its bottom row, then its header band. Never across a frame or a band's
// edge. By the skin's size (an edition may show the 800 x 600 skin on a wide
// screen); none for a skin of another size.
QVector<QRect> authorPaletteBands(AuthorLayout layout, const QSize& skinSize);

// A standard author button, named and placed from the table, handed to the
// page window and shown.
QPushButton* makeAuthorButton(PageEditingHost& host, AuthorLayout layout, const char* name,
                              const QString& caption);
// A read-only one-line box named and placed from the table, handed to the
// page window and shown.
QLineEdit* makeAuthorReadout(PageEditingHost& host, AuthorLayout layout, const char* name,
                             const QString& toolTip);
// Draws the ReadOnly box's caption light, so it reads on the dark header
// until a save or a tick gives it red or green; it takes its place in layout.
void setReadOnlyBoxLook(QCheckBox* box, AuthorLayout layout);

// Moves each of the controls (the page window's children) that covers one
// of the occupied places (the window's other controls, and those shown
// later) or a control placed before it, or that leaves the skin's area, to the free
// place nearest to where it stands. The palette stays inside one of
// paletteBands (the first that has room), in more rows where one row finds
// no place; only when no band has room anywhere in the skin. windowControl:
// a control of the window's own (its rectangle) placed among them, moved in
// place. Returns the controls that found no place.
QList<QWidget*> placeAuthorControls(const QRect& skinArea, const QList<QWidget*>& controls,
                                    const QVector<QRect>& occupied, const QVector<QRect>& paletteBands = {},
                                    QRect* windowControl = nullptr);

}  // namespace tamsel
