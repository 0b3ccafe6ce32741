#pragma once
// The program's own shaping tables: the letter classes of Windows-1256
// Persian and a glyph code for every contextual form of every family. The
// sample course writes them as its "CharMicrosoft.bin", and the not-found
// texts are built from them. Glyph codes are taken in order from a code pool
// that leaves free every byte the shaping passes through on purpose (blank,
// digits, Latin letters, harakat, the family tatweel codes, fatha 180,
// fathatan 200), so drawing can map each glyph back without doubt.
#include <QByteArray>

#include "core/shapingtables.h"

namespace tamsel {

// The byte codes the default tables assign glyphs from, in order.
QByteArray defaultShapingCodePool();
// Tables whose glyph codes are taken from pool in order (each family starts
// at a different offset, so the families differ). The pool must hold at least
// 136 distinct codes.
ShapingTables buildShapingTables(const QByteArray& pool);
ShapingTables defaultShapingTables();

}  // namespace tamsel
