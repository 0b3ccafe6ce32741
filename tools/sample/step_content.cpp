// Sample step 950: what the content tools and the program selector need.
//  - program/123.tzh: the content tree of author mode (the program folder is
//    the content root there), made of links to the folders of both CD copies
//    and of the editions' own content folders,
//    so an edition started in author mode from the selector finds its fonts,
//    shaping tables and archives;
//  - a stand-in picture library for each edition the selector starts on the
//    sample without a library of its own (edition 24's launcher and page
//    window then draw with edition 21's pictures), written only where no
//    other step wrote the edition's own library.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "samplestep.h"

namespace tamsel::sample {
namespace {

bool linkAuthorContent(SampleContext& ctx) {
    bool ok = true;
    const QString tree = ctx.programFolder + "123.tzh";
    QDir().mkpath(tree);
    // CD 1 first, then CD 2, then the content folders of the editions that
    // read one of their own ("cd-e13/": the books only they hold, N1 and N2)
    QStringList roots{ctx.cd1Folder, ctx.cd2Folder};
    for (const QString& own :
         QDir(ctx.outFolder).entryList({QStringLiteral("cd-e*")}, QDir::Dirs, QDir::Name))
        roots << ctx.outFolder + "/" + own + "/";
    for (const QString& cd : roots) {
        const QDir source(cd + "123.tzh");
        for (const QFileInfo& entry : source.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString target = tree + "/" + entry.fileName();
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;  // the first root's
            if (!QFile::link(entry.absoluteFilePath(), target)) {
                std::fprintf(stderr, "tamsel-sample: cannot link %s\n", qPrintable(target));
                ok = false;
            }
        }
    }
    const QString library = ctx.programFolder + "Res/dll/";
    for (const char* name : {"Glimmerford1.dll"}) {
        if (QFileInfo::exists(library + name)) continue;
        ok &= QFile::copy(library + "Halbrek3.dll", library + name);
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(content, 950, "author-mode content and stand-in libraries", linkAuthorContent);

}  // namespace tamsel::sample
