#include "platform/logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <mutex>

namespace tamsel {

Q_LOGGING_CATEGORY(lcTamsel, "tamsel")
Q_LOGGING_CATEGORY(lcPlatform, "tamsel.platform")
Q_LOGGING_CATEGORY(lcCore, "tamsel.core")
Q_LOGGING_CATEGORY(lcControls, "tamsel.controls")
Q_LOGGING_CATEGORY(lcViewer, "tamsel.viewer")
Q_LOGGING_CATEGORY(lcLauncher, "tamsel.launcher")
Q_LOGGING_CATEGORY(lcSpeech, "tamsel.speech")
Q_LOGGING_CATEGORY(lcMovie, "tamsel.movie")
Q_LOGGING_CATEGORY(lcProgress, "tamsel.progress")
Q_LOGGING_CATEGORY(lcDictionary, "tamsel.dictionary")
Q_LOGGING_CATEGORY(lcEditing, "tamsel.editing")
Q_LOGGING_CATEGORY(lcPacking, "tamsel.packing")
Q_LOGGING_CATEGORY(lcSettings, "tamsel.settings")

namespace {

QString defaultLogPath() {
    if (qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) return qEnvironmentVariable("TAMSEL_LOG_FILE");
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tamsel";
    return dir + "/tamsel.log";
}

// Never destroyed: Qt may still warn while static objects are being torn
// down at exit, and the handler must not touch a destroyed file then.
struct LogState {
    std::mutex mutex;
    bool pathKnown = false;
    QString path;
    QFile file;
    bool openTried = false;
};

LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

// Called with the mutex held.
const QString& currentPath(LogState& s) {
    if (!s.pathKnown) {
        s.path = defaultLogPath();
        s.pathKnown = true;
    }
    return s.path;
}

// Opens the file at the first message; a file that cannot be opened is not
// retried for every message (the messages still reach stderr).
QFile* openFile(LogState& s) {
    if (s.file.isOpen()) return &s.file;
    if (s.openTried) return nullptr;
    s.openTried = true;
    const QString& path = currentPath(s);
    if (path.isEmpty()) return nullptr;
    QDir().mkpath(QFileInfo(path).absolutePath());
    s.file.setFileName(path);
    if (!s.file.open(QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered)) {
        std::fprintf(stderr, "cannot open the log file %s\n", path.toLocal8Bit().constData());
        return nullptr;
    }
    return &s.file;
}

const char* levelName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "error";
    case QtFatalMsg: return "fatal";
    }
    return "info";
}

// A message logged while a message is being written (the file itself
// warning, say) goes to stderr only instead of waiting for the lock it holds.
thread_local bool t_writing = false;
thread_local const char* t_expectedWarning = nullptr;  // see ExpectedQtWarning

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && t_expectedWarning && text.startsWith(QLatin1String(t_expectedWarning)))
        return;
    const char* category = context.category ? context.category : "default";
    const QByteArray line = (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
                             QLatin1String(levelName(type)) + QLatin1Char(' ') + QLatin1String(category) +
                             QLatin1String(": ") + text)
                                .toUtf8() +
                            '\n';
    const bool quiet = (type == QtDebugMsg || type == QtInfoMsg) && !qEnvironmentVariableIsSet("TAMSEL_VERBOSE");
    if (t_writing) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        return;
    }
    t_writing = true;
    {
        LogState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!quiet) std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        if (QFile* f = openFile(s)) f->write(line);
    }
    t_writing = false;
}

// Installed before main() in every program built on the libraries (the
// program, the developer tools, the tests), so Qt's warnings from the very
// first line reach the log as well.
void installHandler() { qInstallMessageHandler(handleMessage); }
Q_CONSTRUCTOR_FUNCTION(installHandler)

}  // namespace

void logMessage(const QLoggingCategory& category, LogLevel level, const QString& text) {
    switch (level) {
    case LogLevel::Info: qCInfo(category).noquote() << text; break;
    case LogLevel::Warning: qCWarning(category).noquote() << text; break;
    case LogLevel::Error: qCCritical(category).noquote() << text; break;
    }
}

QString logFilePath() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return currentPath(s);
}

void setLogFilePath(const QString& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file.close();
    s.path = path;
    s.pathKnown = true;
    s.openTried = false;
}

ExpectedQtWarning::ExpectedQtWarning(const char* prefix) : m_previous(t_expectedWarning) {
    t_expectedWarning = prefix;
}

ExpectedQtWarning::~ExpectedQtWarning() {
    t_expectedWarning = m_previous;
}

}  // namespace tamsel
