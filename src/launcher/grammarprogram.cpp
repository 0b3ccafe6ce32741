/*
 * Turns the registered folder into the program's full path by testing the key, the value, the form
 * of the folder and the file, in that order. The first test that fails ends the search.
 */
#include "launcher/grammarprogram.h"

#include <QDir>
#include <QFileInfo>

#include "platform/registry.h"

namespace tamsel {

QString grammarProgramPath(const Registry& registry, QString* problem) {
    // Cleared first, so that a reason left from an earlier call is not taken for this one's when
    // the key is missing.
    problem->clear();
    if (!registry.keyExists(Hive::CurrentUser, kGrammarProgramKey)) return {};
    QString folder;
    if (!registry.read(Hive::CurrentUser, kGrammarProgramKey, "ExePath", &folder) ||
        folder.trimmed().isEmpty()) {
        *problem = "the grammar program's folder (ExePath) is not set";
        return {};
    }
    // The value is a Windows-style folder; it is taken as a path, never as a command.
    folder = QDir::fromNativeSeparators(QString(folder).replace('\\', '/'));
    // A relative folder would be resolved against the current directory and so depend on where the
    // run was started.
    if (!QDir::isAbsolutePath(folder)) {
        *problem = "the grammar program's folder is not an absolute path: " + folder;
        return {};
    }
    const QFileInfo program(QDir(folder), QString::fromLatin1(kGrammarProgramFile));
    if (!program.exists() || !program.isFile()) {
        *problem = "no grammar program at " + program.absoluteFilePath();
        return {};
    }
    if (!program.isExecutable()) {
        *problem = "the grammar program cannot be run: " + program.absoluteFilePath();
        return {};
    }
    return program.absoluteFilePath();
}

}  // namespace tamsel
