#pragma once
// The sample course for the benchmarks that open the page window: edition 21
// in hard-disk mode, as its start procedure leaves it on a 1,024-pixel screen,
// with transitions off.
//
// The sample course is TAMSEL_SAMPLE_DIR (tamsel-sample OUTDIR) when set, else
// one is built once with the tamsel-sample beside the benchmark (--quick).
// Its registry hives are copied first: the options the benchmark changes
// change in the copy only.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/pagememory.h"
#include "core/appcontext.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/options.h"
#include "core/skin.h"
#include "core/startup.h"
#include "launcher/bookactions.h"
#include "launcher/editionvariants.h"
#include "platform/registry.h"
#include "platform/winpath.h"
#include "viewer/formmainprobe.h"

namespace tamsel::bench {

inline QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

inline QString sampleFolder() {
    const QString given = qEnvironmentVariable("TAMSEL_SAMPLE_DIR");
    if (!given.isEmpty()) return given;
    const QString out = workDir().filePath("sample");
    if (QFile::exists(out + "/program")) return out;
    const QString builder = QCoreApplication::applicationDirPath() + "/tamsel-sample";
    if (QProcess::execute(builder, {out, "--quick"}) != 0) {
        std::fprintf(stderr, "benchmark: %s could not build the sample course\n", qPrintable(builder));
        return {};
    }
    return out;
}

// The edition's constants, options and picture library on the sample; false
// when the sample or its library is missing. Edition 21 (pack 300) unless
// another is given.
inline bool prepareSampleEdition(int editionId = 21, int pack = 300) {
    keepPageMemory();  // as the program's main() does
    const QString sample = sampleFolder();
    if (sample.isEmpty()) return false;
    const QString registry = workDir().filePath("registry");
    QDir().mkpath(registry);
    QDirIterator hives(sample + "/registry", {"*.ini"}, QDir::Files);
    while (hives.hasNext()) {
        const QString hive = hives.next();
        QFile::copy(hive, registry + "/" + QFileInfo(hive).fileName());
    }
    appContext().registry().setRoot(registry);
    appContext().applicationPath = sample + "/program/";
    StartupState& s = startup();
    s.gTempFolder = GetTempFolder();
    s.gJoinedIndexName = "Index.idx";
    s.gJoinedDataName = "joined.dlx";
    s.gUserName = "default";
    s.gEditionId = int16_t(editionId);
    if (!applyEditionVariant(editionId, pack)) return false;
    EditionConstants& e = edition();
    e.gProgramFolder = AddBackslash(ApplicationPath());
    e.gRunFromCd = false;
    e.gContentRoot = ReadProgramPropertyText(int16_t(editionId), "HardPath1");
    e.gWideScreen = 1;
    if (!LoadPictureLibrary(ResolveFilePath(e.gResourceDll, false))) return false;
    appContext().options().setTransitions(false);
    return true;
}

// Book J5's button: the common book steps, the media always found.
inline bool openSampleBookJ5() {
    const BookTable& table = bookTableFenwhistle();
    BookServices services;
    services.locateMedia = [](int) { return 0; };
    return openBook(table, *bookFor(table, 12), services) == BookOutcome::OpenPageWindow;
}

// Book J5's page window, on unit 01's first page.
inline FormMain* openSampleBookJ5Window() {
    if (!prepareSampleEdition() || !openSampleBookJ5()) return nullptr;
    FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0);
    probeOf(form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    QCoreApplication::processEvents();
    return form;
}

// The bytes of a page picture, extracted from the sample's joined archive.
inline QByteArray pictureBytes(const QString& pageName) {
    const QString out = winpath::toNative(startup().gTempFolder + "bench.tmp");
    const QString path =
        ExtractJoinedClip(pageName, out, startup().gJoinedIndexName, startup().gJoinedDataName);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace tamsel::bench
