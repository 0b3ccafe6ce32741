#pragma once
// The object editor dialogs choose colours and fonts through the context's
// common dialogs (CommonDialogs::chooseColor and chooseFont; the dialogs'
// tests give it a scripted backend). Here: the conversions between the
// record's Windows colours (red in the low byte, -1 transparent) and fonts
// (name, whole points, 16-bit flags -1/0) and Qt's.
#include <QColor>
#include <QFont>

#include "platform/commondialogs.h"
#include "viewer/pageobject.h"

namespace tamsel {

QColor colorFromWindows(int32_t rgb);
int32_t colorToWindows(const QColor& color);

// A font seeded from the record's font (trimmed name, size, bold, italic, underline).
QFont fontFromObject(const ObjectFont& font);
// The font back into the record: the size rounded to whole points, halves to even.
void storeFont(ObjectFont& to, const QFont& font);
int16_t roundFontSize(double points);

}  // namespace tamsel
