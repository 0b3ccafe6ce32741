#pragma once
// The colour and font choices of the object editor dialogs, behind one small
// interface so the dialogs' tests can answer them without a window; the real
// one opens Qt's colour and font dialogs. Also the conversions between the
// record's Windows colours (red in the low byte, -1 transparent) and fonts
// (name, whole points, 16-bit flags -1/0) and Qt's.
#include <QColor>
#include <QFont>

#include <optional>

#include "viewer/pageobject.h"

class QWidget;

namespace tamsel {

class EditorChoices {
public:
    virtual ~EditorChoices() = default;
    // Nothing when the learner cancels.
    virtual std::optional<QColor> chooseColor(const QColor& start, QWidget* owner) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& start, QWidget* owner) = 0;
};

// QColorDialog (any colour) and QFontDialog.
class QtEditorChoices : public EditorChoices {
public:
    std::optional<QColor> chooseColor(const QColor& start, QWidget* owner) override;
    std::optional<QFont> chooseFont(const QFont& start, QWidget* owner) override;
};

// The one real chooser the page window's dialogs share.
EditorChoices& qtEditorChoices();

QColor colorFromWindows(int32_t rgb);
int32_t colorToWindows(const QColor& color);

// A font seeded from the record's font (trimmed name, size, bold, italic, underline).
QFont fontFromObject(const ObjectFont& font);
// The font back into the record: the size rounded to whole points, halves to even.
void storeFont(ObjectFont& to, const QFont& font);
int16_t roundFontSize(double points);

}  // namespace tamsel
