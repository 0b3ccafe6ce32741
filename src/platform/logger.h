#pragma once
// The program's one logger: every skipped step, refused input and failed
// write is reported here, to stderr and to "tamsel.log" in the user's
// application-data folder (TAMSEL_LOG_FILE overrides; an empty value keeps
// the log on stderr only).
#include <QString>

namespace tamsel {

enum class LogLevel { Info, Warning, Error };

void logMessage(LogLevel level, const QString& text);
inline void logInfo(const QString& t) { logMessage(LogLevel::Info, t); }
inline void logWarning(const QString& t) { logMessage(LogLevel::Warning, t); }
inline void logError(const QString& t) { logMessage(LogLevel::Error, t); }
// Where the log file is (empty when logging to stderr only).
QString logFilePath();

}  // namespace tamsel
