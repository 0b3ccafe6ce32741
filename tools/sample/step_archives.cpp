// Sample step 800: packs every joined archive the other steps filled in
// ctx.archives through the packing tool's own library. The members are first
// laid out as the files an author would pack (under OUT/sources/, beside the
// archive's own relative folder: media members get the extension of their
// content, object-file members keep theirs), then packed with the join the
// archive needs and a fixed seed, so the same sample gives the same bytes.
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "packing/packer.h"
#include "samplestep.h"

namespace tamsel::sample {
namespace {

// The extension a media member's file carries (the join drops it again).
QString mediaExtension(const QByteArray& bytes) {
    const QByteArray head = bytes.left(101).toUpper();
    if (bytes.startsWith("\xFF\xD8") || head.contains("JFIF")) return QStringLiteral(".jpg");
    if (head.contains("RIFF")) return QStringLiteral(".wav");
    return QStringLiteral(".htm");
}

bool writeArchives(SampleContext& ctx) {
    bool ok = true;
    uint64_t seed = 2100;
    for (const auto& archive : std::as_const(ctx.archives)) {
        const bool objects = archive.indexPath.endsWith(QLatin1String(".cox"), Qt::CaseInsensitive);
        const QString relative =
            QDir(ctx.outFolder).relativeFilePath(QFileInfo(archive.indexPath).absolutePath());
        const QString sources = ctx.outFolder + "/sources/" + relative;
        QDir(sources).removeRecursively();
        QDir().mkpath(sources);
        for (auto it = archive.members.begin(); it != archive.members.end(); ++it) {
            if (it.key().contains(QLatin1Char('/'))) {
                std::fprintf(stderr, "tamsel-sample: member %s cannot be a file name\n",
                             qPrintable(it.key()));
                ok = false;
                continue;
            }
            const QString file = objects ? it.key() : it.key() + mediaExtension(it.value());
            ok &= writeSampleFile(sources + "/" + file, it.value());
        }
        PackRequest request;
        request.kind =
            objects ? JoinKind::ObjectFiles : (archive.longNames ? JoinKind::MediaLarge : JoinKind::Media);
        request.folder = sources;
        request.indexPath = archive.indexPath;
        request.dataPath = archive.dataPath;
        request.outputFolder = QFileInfo(archive.indexPath).absolutePath();
        request.inverted = archive.inverted;
        request.seed = ++seed;
        request.closingMember = true;
        QDir().mkpath(request.outputFolder);
        const PackResult result = Packer::run(request);
        for (const QString& e : result.errorList)
            std::fprintf(stderr, "tamsel-sample: %s: %s\n", qPrintable(archive.indexPath), qPrintable(e));
        if (!result.ok) {
            std::fprintf(stderr, "tamsel-sample: %s\n", qPrintable(result.error));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(archives, 800, "joined archives", writeArchives);

}  // namespace tamsel::sample
