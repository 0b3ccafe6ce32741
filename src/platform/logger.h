#pragma once
// The program's one logger: every skipped step, refused input and failed
// write is reported here, to stderr and to "tamsel.log" in the user's
// application-data folder (TAMSEL_LOG_FILE overrides; an empty value keeps
// the log on stderr only).
//
// Each library logs under its own category ("tamsel.core", "tamsel.viewer",
// ...), so QT_LOGGING_RULES can quieten or raise one library. The category
// of logInfo/logWarning/logError is the one of the library being compiled:
// the build gives each library TAMSEL_LOG_CATEGORY (for example lcCore);
// code outside the libraries logs under "tamsel". Those three functions have
// internal linkage, so a header's inline code compiled in two libraries
// never yields two different definitions of one function.
//
// A message handler, installed when the program starts, puts Qt's own
// warnings into the same file. One line per message:
//   <ISO date-time> <level> <category>: <text>
// The file is opened once, at the first message, and kept open.
#include <QLoggingCategory>
#include <QString>

namespace tamsel {

Q_DECLARE_LOGGING_CATEGORY(lcTamsel)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcCore)
Q_DECLARE_LOGGING_CATEGORY(lcControls)
Q_DECLARE_LOGGING_CATEGORY(lcViewer)
Q_DECLARE_LOGGING_CATEGORY(lcLauncher)
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
Q_DECLARE_LOGGING_CATEGORY(lcMovie)
Q_DECLARE_LOGGING_CATEGORY(lcProgress)
Q_DECLARE_LOGGING_CATEGORY(lcDictionary)
Q_DECLARE_LOGGING_CATEGORY(lcEditing)
Q_DECLARE_LOGGING_CATEGORY(lcPacking)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

enum class LogLevel { Info, Warning, Error };

void logMessage(const QLoggingCategory& category, LogLevel level, const QString& text);

#ifndef TAMSEL_LOG_CATEGORY
#define TAMSEL_LOG_CATEGORY lcTamsel
#endif

namespace {
inline void logInfo(const QString& t) { logMessage(TAMSEL_LOG_CATEGORY(), LogLevel::Info, t); }
inline void logWarning(const QString& t) { logMessage(TAMSEL_LOG_CATEGORY(), LogLevel::Warning, t); }
inline void logError(const QString& t) { logMessage(TAMSEL_LOG_CATEGORY(), LogLevel::Error, t); }
}  // namespace

// Where the log file is (empty when logging to stderr only).
QString logFilePath();
// Sends the next messages to another file (empty: stderr only); the current
// file is closed. For tests and tools that keep a log of their own.
void setLogFilePath(const QString& path);

// While it lives, a Qt warning on its thread that begins with the text is
// not logged: a step that must run there and that Qt warns about, known
// to be harmless, does not fill the learner's log.
class ExpectedQtWarning {
public:
    explicit ExpectedQtWarning(const char* prefix);
    ~ExpectedQtWarning();
    ExpectedQtWarning(const ExpectedQtWarning&) = delete;
    ExpectedQtWarning& operator=(const ExpectedQtWarning&) = delete;

private:
    const char* m_previous;
};

}  // namespace tamsel
