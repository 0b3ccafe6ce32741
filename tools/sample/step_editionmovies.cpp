// Sample course: the help movie of every stand-in edition whose launcher
// plays one ("Help" + edition + pack suffix, ".avi"), as a link to edition
// 21's help movie: in the CD copy's "123.tzh/AVI/" folder, or in the program
// folder's "Help/HelpMovie/" for the editions that ship it with the program.
// The Ravelin packs look for theirs (".wmv") beside a book's movies and get
// one there for each of their books.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "core/editionconstants.h"
#include "core/globals.h"
#include "launcher/bookactions.h"
#include "launcher/editionvariants.h"
#include "movie/movieeditions.h"
#include "samplestep.h"
#include "core/editiontraits.h"

namespace tamsel::sample {

namespace {

bool playsHelpMovie(const BookTable& table) {
    for (const ActionEntry& a : table.actions)
        if (a.action == LauncherAction::HelpMovie || a.action == LauncherAction::HelpOrMovie) return true;
    return false;
}

bool linkMovie(const QString& movie, const QString& target) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (QFileInfo::exists(target)) return true;
    // Linked by a relative path, so the sample can be moved.
    if (QFile::link(QDir(QFileInfo(target).absolutePath()).relativeFilePath(movie), target)) return true;
    std::fprintf(stderr, "tamsel-sample: cannot write %s\n", qPrintable(target));
    return false;
}

bool addEditionMovies(SampleContext& ctx) {
    const QString movie = ctx.cd1Folder + "123.tzh/AVI/Help21300.avi";
    if (!QFileInfo::exists(movie)) return true;  // a quick build has no movies
    bool ok = true;
    for (const EditionVariant& v : launcherVariants()) {
        if (v.editionId == 21 || !applyEditionVariant(v.editionId, v.pack)) continue;
        startup().gEditionId = v.editionId;
        const BookTable* table = bookTableFor(edition(), v.editionId);
        if (!table || !playsHelpMovie(*table)) continue;
        const QString base = QStringLiteral("Help") + QString::number(v.editionId) + GetPackSuffix(v.editionId);
        if (movieEditionRow(v.editionId).helpInProgramFolder) {
            ok &= linkMovie(movie, ctx.programFolder + "Help/HelpMovie/" + base + ".avi");
        } else if (editionTraits().packSeries) {
            for (const BookEntry& book : table->books)
                if (book.code && *book.code)
                    ok &= linkMovie(movie, ctx.cd1Folder + "123.tzh/MPG/" + QString::fromLatin1(book.code) + "/" +
                                               base + ".wmv");
        } else {
            ok &= linkMovie(movie, ctx.cd1Folder + "123.tzh/AVI/" + base + ".avi");
        }
    }
    resetGlobalState();
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(editionmovies, 795, "every edition's help movie", addEditionMovies);

}  // namespace tamsel::sample
