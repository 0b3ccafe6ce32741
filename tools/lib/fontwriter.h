#pragma once
// Writes small TrueType fonts of our own for the sample course: each glyph is
// drawn here on a pixel grid (the caller paints it), and every lit pixel
// becomes one square contour, so the font is made here, not copied. The file
// holds the tables a font loader needs (head, hhea, maxp, OS/2, hmtx, cmap
// format 4, loca, glyf, name, post) and maps the printable ASCII characters.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace tamsel::tools {

// A glyph as a grid: pixel (x, y) lit when its colour is dark; row 0 is the
// top. Every glyph of one font has the grid's size.
using GlyphPainter = std::function<QImage(QChar character, QSize grid)>;

// A font of the characters 32 to 126 named family ("Regular" style).
QByteArray writePixelFont(const QString& family, QSize grid, const GlyphPainter& paint);

// The sample's glyph painter: the character drawn with QPainter in a plain
// sans face at the grid's height, thresholded.
QImage paintSampleGlyph(QChar character, QSize grid);

}  // namespace tamsel::tools
