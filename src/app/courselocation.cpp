/*
 * Decides which folder is used as the course folder, by testing candidates for the edition's
 * picture library. One test, courseFolderProblem, serves both the automatic search and the
 * learner's own choice, and its answer is the reason for refusal, empty on success. Those reasons
 * gather in passedOver during the search and become the list in the message shown before the
 * chooser. An empty folder returned from the search or from the question means that none was found
 * or chosen.
 */
#include "app/courselocation.h"

#include <QDir>
#include <QFileInfo>

#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/plainmessage.h"
#include "core/programsettings.h"
#include "launcher/formchoosedir.h"
#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

QString pictureLibraryOf(int editionId) {
    const EditionRow* row = editionRow(editionId);
    return row ? QString::fromLatin1(row->resourceDll) : QString();
}

// Tidies a path for messages only, for example "/opt//course/" to "/opt/course"; callers get back
// the folder as it was given.
QString shown(const QString& folder) {
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

}  // namespace

// The checks run from the general to the particular, so the reason names the first thing that
// fails. An edition without a row in the table has an empty library name and is refused for every
// folder.
QString courseFolderProblem(const QString& folder, int editionId) {
    if (folder.isEmpty()) return QStringLiteral("no folder was given");
    const QFileInfo info(folder);
    if (!info.exists()) return QStringLiteral("%1 does not exist").arg(shown(folder));
    if (!info.isDir()) return QStringLiteral("%1 is not a folder").arg(shown(folder));
    const QString library = pictureLibraryOf(editionId);
    const QString relative = QStringLiteral("Res\\dll\\") + library;
    const QString path = winpath::toNative(winpath::join(QDir::cleanPath(info.absoluteFilePath()), relative));
    // Both values go into one arg call, so a "%2" within a folder's name is not taken for a
    // placeholder.
    if (library.isEmpty() || !QFileInfo(path).isFile())
        return QStringLiteral("%1 has no %2").arg(shown(folder), relative);
    return {};
}

QString findCourseFolder(const CourseSearch& search, int editionId, QStringList* passedOver) {
    auto holds = [&](const QString& folder) {
        const QString problem = courseFolderProblem(folder, editionId);
        if (problem.isEmpty()) return true;
        if (passedOver) passedOver->append(problem);
        return false;
    };
    // A folder named on the command line is the learner's word: no other is tried behind it.
    if (!search.switchFolder.isEmpty()) return holds(search.switchFolder) ? search.switchFolder : QString();
    // An empty remembered folder is skipped before the test, which keeps "no folder was given" out
    // of the learner's list.
    if (!search.rememberedFolder.isEmpty() && holds(search.rememberedFolder)) return search.rememberedFolder;
    if (holds(search.executableFolder)) return search.executableFolder;
    return {};
}

QString noCourseMessage(const QStringList& passedOver, int editionId) {
    QString text = QStringLiteral(
                       "The course was not found.\n\nThe program needs the folder that holds its "
                       "course (the folder with Res\\dll\\%1). It looked here:\n")
                       .arg(pictureLibraryOf(editionId));
    // The reasons are appended after arg has run, so a percent sign in a path stays as it is.
    for (const QString& reason : passedOver) text += QStringLiteral("  - ") + reason + QLatin1Char('\n');
    text += QStringLiteral(
        "\nPress OK to choose the course folder (it is remembered for the next start), or Cancel to "
        "end the program. The folder can also be given when the program starts: "
        "tamsel --program-folder FOLDER");
    return text;
}

QString askForCourseFolder(const QStringList& passedOver, int editionId) {
    QString message = noCourseMessage(passedOver, editionId);
    if (!appContext().plainMessagePresenter().reachesLearner()) {
        // Nobody could see the chooser: say why and end.
        logError(message);
        return {};
    }
    // Only a folder that passes the test leads to another result than empty: Cancel in the message
    // or in the chooser ends the loop, while a refused folder brings the message back with its own
    // problem in place of the earlier list.
    for (;;) {
        if (ShowPlainMessage(message, PlainButtons::OkCancel, QStringLiteral("Course not found"),
                             PlainIcon::Exclamation) != kPlainOk)
            return {};
        FormChooseDir chooser;
        chooser.load(QDir::homePath());
        if (chooser.exec() != QDialog::Accepted || chooser.openFolder().isEmpty()) return {};
        const QString folder = chooser.openFolder();
        const QString problem = courseFolderProblem(folder, editionId);
        if (problem.isEmpty()) {
            // Stored only after the test, so a refused folder does not replace the remembered one.
            rememberCourseFolder(folder);
            logInfo(QStringLiteral("the course folder %1 was chosen").arg(folder));
            return folder;
        }
        message = QStringLiteral(
                      "There is no course in that folder: %1.\n\nPress OK to choose another "
                      "folder, or Cancel to end the program.")
                      .arg(problem);
    }
}

}  // namespace tamsel
