#pragma once
// The sample's compact picture encoding for the pictures every stand-in
// library shares: 256 colours chosen for the picture itself (median cut, a
// flat area keeping its exact colour), the rest of a gradient spread by
// error diffusion so it shows no bands, run-length encoded (BI_RLE8) when
// that is smaller. Dozens of
// libraries hold the same pictures, so each stays a few megabytes.
#include <QByteArray>
#include <QImage>
#include <QVector>

namespace tamsel::sample {

// The picture's own palette of at most 256 colours (its exact colours when
// it has no more).
QVector<QRgb> adaptivePalette(const QImage& image);

// The DIB (BITMAPINFOHEADER, palette, rows) of the picture in its own
// palette: run-length encoded, or plain 8-bit rows when that is smaller.
QByteArray compactDib(const QImage& image);

}  // namespace tamsel::sample
