#pragma once
// Persian text shaping for the legacy glyph fonts "Vajeh", "Parwin", "Tarkib"
// and "Flash": a line of Persian text (Windows-1256 letters) becomes a string
// of the family's glyph codes, every letter in its contextual form, in visual
// (left-to-right drawn) order. Latin words keep their spelling while the word
// order is reversed; the mirror pair of the tables swaps. The glyph text
// holds one QChar per glyph byte (0-255); persiandraw.h draws it.
//
// The tables come from "CharMicrosoft.bin" in the content's "bin" folder,
// loaded once into startup().gShapingTables. Without them every letter stays
// as it is (the line still comes back reversed), which the drawing layer
// shows as unjoined Unicode letters.
#include <QString>

#include "core/shapingtables.h"

namespace tamsel {

inline constexpr char kShapingTablesFile[] = "CharMicrosoft.bin";
inline constexpr char kShapingTablesMissing[] = "Error  CharMicrosoft.bin not Found";

// Loads the tables once from the content's "bin" folder. A missing, unreadable
// or short file leaves them empty; outside author mode this is reported to
// the learner once per run.
void LoadShapingTables();
// The same from a given native path; true when the tables are loaded afterwards.
bool LoadShapingTablesFrom(const QString& nativePath);

// Shapes one line for a family; mode false returns the line as given, an
// all-blank line gives an empty text, an unknown family gives an empty text.
QString ShapePersianText(const QString& line, const QString& family, bool mode);
QString ShapePersianText(const ShapingTables& tables, const QString& line, const QString& family, bool mode);
// Shapes every CR LF separated line; the lines stay separated by CR LF.
QString ShapePersianLines(const QString& text, const QString& family, bool mode);
// Justification helper: inserts the tables' filler once between the first two
// joined letters of the word (never inside lam-alef). The word is the source
// text; inserted says whether it changed.
void ShapePersianWord(QString& word, const QString& family, bool& inserted);

// Start-up: the Persian "no meaning found" message as Windows-1256 text and
// in the glyphs of the "Tarkib" family (42 characters each). The glyph text
// is shaped with the loaded tables once they exist, else with the program's
// own tables, so a dictionary miss always compares equal to it.
void BuildMeaningNotFoundTexts();

}  // namespace tamsel
