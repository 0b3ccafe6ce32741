// Writes the picture libraries collected by the earlier steps: the edition's
// library program\Res\dll\Halbrek3.dll and the help library
// program\Res\dll\Help.dll.
#include "pewriter.h"
#include "samplestep.h"

#include <cstdio>

namespace tamsel::sample {

namespace {

bool writeLibraries(SampleContext& ctx) {
    bool ok = true;
    const struct {
        const char* name;
        const QMap<QString, QImage>* pictures;
    } libraries[] = {{"Halbrek3.dll", &ctx.libraryPictures}, {"Help.dll", &ctx.helpPictures}};
    for (const auto& lib : libraries) {
        const QString path = ctx.programFolder + "Res/dll/" + lib.name;
        if (!tools::writePictureLibraryFile(path, *lib.pictures)) {
            std::fprintf(stderr, "tamsel-sample: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

TAMSEL_SAMPLE_STEP(library, 900, "picture libraries", writeLibraries);

}  // namespace tamsel::sample
