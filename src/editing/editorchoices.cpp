/*
 * Converts colours and fonts between the page object record and Qt, so that a chooser can start
 * from the record's values and its result can be written back.
 */
#include "editing/editorchoices.h"

#include <cmath>

namespace tamsel {

QColor colorFromWindows(int32_t rgb) {
    if (rgb < 0) return QColor(Qt::transparent);
    // Red is the low byte, so 0x0000FF becomes pure red and 0xFF0000 pure blue.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

int32_t colorToWindows(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QFont fontFromObject(const ObjectFont& font) {
    QString name = trimmed(font.FontName);
    while (name.endsWith(QChar(0))) name.chop(1);
    QFont f(name.isEmpty() ? QStringLiteral("Arial") : name);
    if (font.FontSize > 0) f.setPointSizeF(font.FontSize);
    f.setBold(font.FontBold != 0);
    f.setItalic(font.FontItalic != 0);
    f.setUnderline(font.FontUnderline != 0);
    return f;
}

int16_t roundFontSize(double points) {
    // A size of 10.5 becomes 10, and 11.5 becomes 12.
    return int16_t(std::nearbyint(points));  // the default rounding mode: halves to even
}

void storeFont(ObjectFont& to, const QFont& font) {
    to.FontName = font.family();
    to.FontSize = roundFontSize(font.pointSizeF());
    to.FontBold = font.bold() ? -1 : 0;
    to.FontItalic = font.italic() ? -1 : 0;
    to.FontUnderline = font.underline() ? -1 : 0;
}

}  // namespace tamsel
