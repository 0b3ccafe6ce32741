// Sample step 800: writes every joined archive the other steps filled in
// ctx.archives with the program's own archive writer.
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "core/joinedarchivewriter.h"
#include "samplestep.h"

namespace tamsel::sample {
namespace {

bool writeArchives(SampleContext& ctx) {
    bool ok = true;
    for (const auto& archive : std::as_const(ctx.archives)) {
        JoinedWriterOptions options;
        options.inverted = archive.inverted;
        options.form = archive.longNames ? JoinedRecordForm::Long : JoinedRecordForm::Short;
        if (archive.indexPath.endsWith(QLatin1String(".cox"), Qt::CaseInsensitive)) {
            options.cutRange = JoinedWriterOptions::CutRange::ObjectFile;
            options.skipEmpty = true;
            options.scrambleSubtitles = true;
        }
        JoinedArchiveWriter writer(options);
        for (auto it = archive.members.begin(); it != archive.members.end(); ++it)
            writer.addMember(it.key(), it.value());
        QDir().mkpath(QFileInfo(archive.indexPath).absolutePath());
        QString error;
        if (!writer.write(archive.indexPath, archive.dataPath, &error)) {
            std::fprintf(stderr, "tamsel-sample: %s\n", qPrintable(error));
            ok = false;
            continue;
        }
        for (const QString& d : writer.duplicateNames())
            std::fprintf(stderr, "tamsel-sample: %s: duplicate member %s\n", qPrintable(archive.indexPath),
                         qPrintable(d));
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(archives, 800, "joined archives", writeArchives);

}  // namespace tamsel::sample
