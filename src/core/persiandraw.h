#pragma once
// Draws the glyph texts of the legacy Persian font families with Unicode
// fonts, in place of the legacy fonts themselves. Every glyph byte is mapped
// back through the shaping tables to the letter and the contextual form it
// stands for (or to the family glyph: lam-alef, punctuation, hamza) and drawn
// as the matching Unicode Arabic presentation form in a Persian-capable font
// ("Nazli", else "DejaVu Sans"); bytes the tables do not claim keep their
// Windows-1256 meaning, so Latin words and digits are drawn in a Latin font.
// The text is already in visual order: pieces are placed left to right, each
// at its own advance, so width() is exactly what draw() covers. Without
// loaded tables the reversed Windows-1256 text is drawn letter by letter,
// unjoined but readable.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

#include "core/shapingtables.h"

class QPainter;

namespace tamsel {

class PersianTextPainter {
public:
    // boxFont is the font the text would have been drawn in (its size and
    // weight are kept); family names the legacy family whose glyph codes the
    // text holds (empty: boxFont's family). tables: startup().gShapingTables
    // when null.
    explicit PersianTextPainter(const QFont& boxFont, const QString& family = QString(),
                                const ShapingTables* tables = nullptr);

    // Width in pixels of one glyph line.
    qreal width(const QString& glyphLine) const;
    qreal lineHeight() const { return m_ascent + m_descent; }
    qreal ascent() const { return m_ascent; }
    // Size of CR LF separated glyph lines.
    QSizeF size(const QString& glyphLines) const;

    // One line, its left end at x and its baseline at y.
    void drawLine(QPainter& painter, qreal x, qreal baselineY, const QString& glyphLine) const;
    // CR LF separated lines inside rect, aligned as asked (Persian text is
    // usually right-aligned); lines wider than rect keep their alignment edge.
    void draw(QPainter& painter, const QRectF& rect, const QString& glyphLines,
              Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTop) const;

    // The Unicode text drawn for a line, in visual order (tests, dev tool).
    QString visualUnicode(const QString& glyphLine) const;

    QFont persianFont() const { return m_persianFont; }
    QFont latinFont() const { return m_latinFont; }

private:
    struct Piece {
        QString text;
        bool persian = false;
        qreal width = 0;
    };
    QVector<Piece> pieces(const QString& glyphLine) const;
    void buildMap(const ShapingTables& tables, const QString& family);

    // For each glyph byte: what it stands for (see persiandraw.cpp).
    struct Glyph {
        enum Kind : uint8_t { Pass, Letter, Text, Nothing, Hamza } kind = Pass;
        QString text;            // Letter/Text: what to draw
        bool joinsLeft = false;  // an initial or medial form
    };
    Glyph m_map[256];
    QFont m_persianFont;
    QFont m_latinFont;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    qreal m_blank = 0;
};

// Legacy glyph lines (CR LF separated) drawn into a rect with the box's font.
void drawPersianGlyphText(QPainter& painter, const QRectF& rect, const QString& glyphLines,
                          const QFont& boxFont, const QString& family,
                          Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTop);
qreal persianGlyphTextWidth(const QString& glyphLine, const QFont& boxFont, const QString& family);

}  // namespace tamsel
