#include "platform/logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <mutex>

namespace tamsel {
namespace {

std::mutex g_logMutex;

QString computeLogPath() {
    if (qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) return qEnvironmentVariable("TAMSEL_LOG_FILE");
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tamsel";
    return dir + "/tamsel.log";
}

}  // namespace

QString logFilePath() {
    static const QString path = computeLogPath();
    return path;
}

void logMessage(LogLevel level, const QString& text) {
    static const char* names[] = {"info", "warning", "error"};
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
                         QLatin1String(names[static_cast<int>(level)]) + QLatin1String(": ") + text;
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (level != LogLevel::Info || qEnvironmentVariableIsSet("TAMSEL_VERBOSE"))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    const QString path = logFilePath();
    if (path.isEmpty()) return;
    static bool dirMade = false;
    if (!dirMade) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        dirMade = true;
    }
    QFile f(path);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(line.toUtf8() + '\n');
}

}  // namespace tamsel
