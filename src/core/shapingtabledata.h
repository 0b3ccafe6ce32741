#pragma once
// The program's own shaping tables: the letter classes of Windows-1256
// Persian and a glyph code for every contextual form of every family. The
// sample course writes them as its "CharMicrosoft.bin", and the not-found
// texts are built from them. Glyph codes come from a code pool that starts
// with the bytes a shaped text never holds as themselves (the shaped letters,
// the characters the rules replace, control codes) and leaves free every
// byte the shaping passes through on purpose (blank, digits, Latin letters,
// common punctuation, harakat, the family tatweel codes, fatha 180, fathatan
// 200, typographic quotes, dashes, "e acute", the degree sign), so drawing
// can map each glyph back without doubt. 136 codes are needed and fewer are
// free: the rest of Latin-1 and "`", "~", "|" are drawn as Persian glyphs,
// as they were with the legacy fonts.
#include <QByteArray>

#include "core/shapingtables.h"

namespace tamsel {

// The byte codes the default tables assign glyphs from, in order.
QByteArray defaultShapingCodePool();
// Tables whose glyph codes are the first 136 codes of pool (every family uses
// the same codes, each family in its own order). The pool must hold at least
// 136 distinct codes.
ShapingTables buildShapingTables(const QByteArray& pool);
ShapingTables defaultShapingTables();

}  // namespace tamsel
