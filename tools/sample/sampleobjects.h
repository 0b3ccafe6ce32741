#pragma once
// A page object record as the sample steps place them: its kind and type, the
// rectangle it covers (Right and bottom one past the last pixel, as the
// records store them), its text, and the sample's Arial font.
#include <QRect>
#include <QString>

#include "viewer/pageobject.h"

namespace tamsel::sample {

inline PageObject samplePageObject(uint8_t kind, uint8_t type, QRect r, const QString& text,
                                   int16_t fontSize = 12) {
    PageObject o;
    o.FileType = kind;
    o.Type = type;
    o.Left = r.left();
    o.Top = r.top();
    o.Right = r.right() + 1;
    o.bottom = r.bottom() + 1;
    o.Text = text;
    o.Font.FontName = "Arial";
    o.Font.FontSize = fontSize;
    return o;
}

// A script line: its font-name field holds a second sound file, so it stays
// empty where the line has none.
inline void makeScriptLine(PageObject& o) {
    o.Associate = OTScript;
    o.Font.FontName.clear();
}

// The sound icon of the sample's pages: the library's 28 x 28 "Sound" with
// its hover and pressed faces.
inline void useSampleSoundIcon(PageObject& o) {
    o.PicID = "Sound";
    o.PicMove = "SoundMove";
    o.PicDown = "SoundDown";
}

}  // namespace tamsel::sample
