#pragma once
// A printed book page of the sample course: the coloured title band with the
// unit's title and the part on the right, the page number at the foot, text
// set in lines that wrap inside a column, and the illustrations drawn beside
// the texts (one scene per unit topic). Pages are JPEG members of the books'
// media archives.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include "sampleunits.h"

namespace tamsel::sample {

// The page size the page window shows without scrolling in its wide layout.
inline constexpr QSize kBookPage(908, 562);

QByteArray pageJpeg(const QImage& page, int quality = 88);

// The unit pages' teal title band across the top of the page, the title in
// white; leaves the painter smoothing shapes and text.
void drawTitleBand(QPainter& p, int width, const QString& title);

// A pale tint of the colour on the paper (share of the colour from 0 to 1).
QColor tint(const QColor& colour, double share);

// Paper, the title band (title left, section right) and the page's number
// (its name's last digits) at its foot.
void drawPageFrame(QPainter& p, QSize size, const QString& title, const QString& section,
                   const QColor& accent, const QString& pageName);

// Words of text broken into lines no wider than width in font.
QStringList wrapText(const QString& text, const QFont& font, int width);

// The unit's illustration inside r: a framed picture of the scene.
void drawScene(QPainter& p, const QRect& r, Scene scene, const QColor& accent);

}  // namespace tamsel::sample
