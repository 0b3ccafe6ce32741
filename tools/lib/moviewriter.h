#pragma once
// Writes a movie from frames drawn by the caller: ffmpeg encodes them at 10
// frames a second (raw BGRA piped in) with a quiet tone as its sound, in the
// codecs given ("-c:v wmv2 -c:a wmav2 ..."). Used by the sample course and
// the movie tests; ffmpeg must be installed (scripts/install-deps.sh).
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace tamsel::tools {

// True when ffmpeg can be found.
bool movieWriterAvailable();
// draw(ms) gives the frame at ms; false (with the reason) when encoding failed.
bool writeMovie(const QString& nativePath, QSize size, int seconds, const QStringList& codecs,
                const std::function<QImage(int ms)>& draw, QString* error = nullptr);
// The codecs of the course's Windows Media movies.
QStringList wmvCodecs();
// An MPEG-1 program stream (".mpg"): MPEG-1 video at 25 frames a second (the
// frames given are repeated) and MPEG-1 Layer II sound at 44.1 kHz.
QStringList mpegCodecs();

}  // namespace tamsel::tools
