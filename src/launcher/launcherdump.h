#pragma once
// Text dumps of the launcher for tests and the developer tool: every button
// with its index, visibility, place, size, tooltip and picture names, and the
// current-course state that a book button writes. One line per button:
//   <index> shown|hidden[-disabled] <left>,<top> [<w>x<h>] tip="..." up=... move=... down=... disable=...
// ("-" for no picture, "(cleared)" for a hover face set to nothing).
#include <QSize>
#include <QString>

namespace tamsel {

struct LayoutResult;
struct ElementState;
class FormSelectBook;

// One button's line; size is the button's size (left out when invalid).
QString dumpElementLine(const ElementState& e, QSize size);

QString dumpLayout(const LayoutResult& layout);
// The window as it stands (places in window pixels, black-screen shift included).
QString dumpLayout(FormSelectBook& form);
QString dumpCourseState();

}  // namespace tamsel
