#pragma once
// Line breaking and justification of Persian texts for the legacy font
// families. Widths are measured as the drawing layer (persiandraw.h) draws
// the shaped text in the box's font, so a wrapped line, once shaped, fits the
// width it was wrapped to. WrapPersianText returns the source text (not
// shaped) with CR LF at the breaks; the caller shapes it with
// ShapePersianLines. A phrase enclosed in "$" signs is never broken.
#include <QFont>
#include <QString>

class QWidget;

namespace tamsel {

QString WrapPersianText(const QFont& boxFont, const QString& text, int width, const QString& family,
                        bool mode, bool justify);
QString WrapPersianText(const QWidget* box, const QString& text, int width, const QString& family, bool mode,
                        bool justify);

// Widens a line towards width with the tables' filler between joined letters
// and then with blanks. justify off or no family: the line as given.
QString JustifyPersianLine(const QFont& boxFont, const QString& line, int width, const QString& family,
                           bool justify);

}  // namespace tamsel
