/*
 * Composes the recording's file name and resolves it to a native path, passing on an empty result.
 */
#include "core/learnerrecording.h"

#include <algorithm>

#include "core/contentpaths.h"
#include "platform/winpath.h"

namespace tamsel {

QString learnerRecordingName(const QString& waveName, int startMs) {
    const QString wave = QString(waveName).remove(QChar(0)).trimmed();
    // Without the lower bound, left() would get a negative count and keep a short name whole.
    return wave.left(std::max<qsizetype>(0, wave.size() - 4)) + QLatin1Char('_') + QString::number(startMs) +
           QStringLiteral(".wav");
}

QString learnerRecordingPath(const QString& waveName, int startMs) {
    const QString path = ResolveFilePath(learnerRecordingName(waveName, startMs), false, kWavLearner);
    return path.isEmpty() ? QString() : winpath::toNativeOutput(path);
}

}  // namespace tamsel
