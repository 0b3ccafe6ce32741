// tamsel-sample OUTDIR [--quick] [--use-as-course]: builds the sample
// edition-21 installation. Its properties and options go to its own hives
// (OUTDIR/registry). With --use-as-course it is also made the course the
// program opens without switches, as an installer would: the folder is
// remembered in the program's own settings and the properties that run it
// from the hard-disk copies are written into the user's hives.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#include "core/appcontext.h"
#include "core/programsettings.h"
#include "platform/registry.h"
#include "samplestep.h"

namespace tamsel::sample {

std::vector<SampleStep>& sampleSteps() {
    static std::vector<SampleStep> steps;
    return steps;
}

bool writeSampleFile(const QString& nativePath, const QByteArray& data) {
    QDir().mkpath(QFileInfo(nativePath).absolutePath());
    QFile f(nativePath);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "tamsel-sample: cannot write %s\n", qPrintable(nativePath));
        return false;
    }
    return true;
}

}  // namespace tamsel::sample

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    using namespace tamsel::sample;
    SampleContext ctx;
    ctx.quick = args.removeAll("--quick") > 0;
    const bool useAsCourse = args.removeAll("--use-as-course") > 0;
    if (args.size() != 1 || args[0].startsWith("--")) {
        std::fprintf(stderr, "usage: tamsel-sample OUTDIR [--quick] [--use-as-course]\n");
        return 2;
    }
    ctx.outFolder = QDir(args[0]).absolutePath();
    ctx.programFolder = ctx.outFolder + "/program/";
    ctx.cd1Folder = ctx.outFolder + "/cd1/";
    ctx.cd2Folder = ctx.outFolder + "/cd2/";
    ctx.registryFolder = ctx.outFolder + "/registry";
    for (const QString& f : {ctx.programFolder, ctx.cd1Folder, ctx.cd2Folder, ctx.registryFolder})
        QDir().mkpath(f);
    // Properties and options of the sample run go to its own hives only.
    tamsel::appContext().registry().setRoot(ctx.registryFolder);

    auto steps = sampleSteps();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    int failures = 0;
    for (auto& s : steps) {
        std::printf("sample: %s\n", s.name);
        std::fflush(stdout);
        if (!s.run(ctx)) {
            std::fprintf(stderr, "tamsel-sample: step %s failed\n", s.name);
            ++failures;
        }
    }
    if (failures) return 1;
    if (useAsCourse) {
        tamsel::Registry user;  // the user's own hives (TAMSEL_REGISTRY_DIR, else ~/.config/tamsel/registry)
        if (!writeHardDiskProperties(user, ctx) || !tamsel::rememberCourseFolder(ctx.programFolder)) {
            std::fprintf(stderr, "tamsel-sample: could not make %s the program's course\n",
                         qPrintable(ctx.programFolder));
            return 1;
        }
        std::printf("sample: the program now opens %s (%s)\n", qPrintable(ctx.programFolder),
                    qPrintable(tamsel::programSettingsPath()));
    }
    return 0;
}
