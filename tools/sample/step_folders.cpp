// Sample step 100: the folder tree of the program and of the two CD copies,
// the CD marker files, the program properties that select hard-disk mode, and
// the joined archives that later steps fill.
#include <QDir>
#include <QFile>

#include <cstdio>

#include "core/appcontext.h"
#include "core/editionstart.h"
#include "fontwriter.h"
#include "core/editiontable.h"
#include "platform/registry.h"
#include "samplearchives.h"
#include "wavewriter.h"

namespace tamsel::sample {

QString cdFolderFor(const SampleContext& ctx, const QString& contentCode) {
    return contentCode.compare(QLatin1String("J6"), Qt::CaseInsensitive) == 0 ? ctx.cd2Folder : ctx.cd1Folder;
}

QString mediaArchiveKey(const SampleContext& ctx, const QString& contentCode) {
    return cdFolderFor(ctx, contentCode) + "123.tzh/" + contentCode + "/Index.idx";
}

QString objectArchiveKey(const SampleContext& ctx) {
    return ctx.programFolder + "Res/UNI/index.COX";
}

namespace {

bool makeFolders(SampleContext& ctx) {
    bool ok = true;
    for (const QString& f :
         {QStringLiteral("Res/dll"), QStringLiteral("Res/UNI"), QStringLiteral("Res/default")})
        ok &= QDir().mkpath(ctx.programFolder + f);
    for (const QString& cd : {ctx.cd1Folder, ctx.cd2Folder}) {
        for (const QString& f : {QStringLiteral("123.tzh/Wav"), QStringLiteral("123.tzh/bin"),
                                 QStringLiteral("123.tzh/Fon"), QStringLiteral("123.tzh/UNI")})
            ok &= QDir().mkpath(cd + f);
        // Any one of these marks a folder as a copy of a course CD.
        ok &= writeSampleFile(cd + "autorun.exe", QByteArray("MZ sample course autorun placeholder\r\n"));
        ok &= writeSampleFile(cd + "123.tzh/Wav/STU0L0R000.WAV", sineWave(440, 300));
        // Every font any edition's start installs, drawn here on a pixel
        // grid and named after its file ("Tamsel.fon": family "Tamsel").
        QStringList fonts;
        for (int id = 1; id <= 26; ++id) fonts << EditionFontFiles(int16_t(id));
        fonts.removeDuplicates();
        for (const QString& font : fonts) {
            const QString family = font.section('.', 0, 0);
            ok &= writeSampleFile(cd + "123.tzh/Fon/" + font,
                                  tools::writePixelFont(family, QSize(8, 12), tools::paintSampleGlyph));
        }
    }

    ok &= writeHardDiskProperties(appContext().registry(), ctx);

    auto& object = ctx.archives[objectArchiveKey(ctx)];
    object.indexPath = objectArchiveKey(ctx);
    object.dataPath = ctx.programFolder + "Res/UNI/Joined.COD";
    object.inverted = true;  // edition 21 inverts its object files
    for (const char* code : {"J5", "J6", "J8"}) {
        const QString k = mediaArchiveKey(ctx, code);
        auto& media = ctx.archives[k];
        media.indexPath = k;
        media.dataPath = cdFolderFor(ctx, code) + "123.tzh/" + code + "/joined.dlx";
        QDir().mkpath(cdFolderFor(ctx, code) + "123.tzh/" + code);
    }
    return ok;
}

}  // namespace

// Program properties of edition 21 (pack 300): run from the hard-disk copies.
bool writeHardDiskProperties(Registry& reg, const SampleContext& ctx) {
    const QString key = "SoftWare\\TamselLanguageProps\\" + defaultEditionKey(21) + "\\";
    bool ok = reg.write(Hive::CurrentUser, key, "RunFromHard", "True");
    ok &= reg.write(Hive::CurrentUser, key, "HardPath1", ctx.cd1Folder);
    ok &= reg.write(Hive::CurrentUser, key, "HardPath2", ctx.cd2Folder);
    return ok;
}

TAMSEL_SAMPLE_STEP(folders, 100, "folders and program properties", makeFolders);

}  // namespace tamsel::sample
