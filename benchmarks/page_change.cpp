// A page change in the page window without a transition, from the page
// button's click to the composed page buffer and the refreshed canvas, on
// book J5 of the sample course: unit 01, part L, alternating between its
// first two pages (908 x 1300 and 1400 x 562 JPEG pictures). The figure of
// interest is time_vs_decode: the change's time divided by the time to decode
// the same pages' pictures alone from memory, so it shows what the window
// adds (media check, extraction, object files, buffer, scroll bars, canvas).
//
// The sample course is TAMSEL_SAMPLE_DIR (tamsel-sample OUTDIR) when set, else
// one is built once with the tamsel-sample beside this program (--quick).
// Its registry hives are copied first: the run switches transitions off in
// the copy only.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include "core/appcontext.h"
#include "controls/picturebutton.h"
#include "core/contentpaths.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/options.h"
#include "core/skin.h"
#include "core/startup.h"
#include "launcher/bookactions.h"
#include "platform/registry.h"
#include "platform/winpath.h"
#include "viewer/formmain.h"

using namespace tamsel;

namespace {

QTemporaryDir& workDir() {
    static QTemporaryDir dir;
    return dir;
}

QString sampleFolder() {
    const QString given = qEnvironmentVariable("TAMSEL_SAMPLE_DIR");
    if (!given.isEmpty()) return given;
    const QString out = workDir().filePath("sample");
    const QString builder = QCoreApplication::applicationDirPath() + "/tamsel-sample";
    if (QProcess::execute(builder, {out, "--quick"}) != 0) {
        std::fprintf(stderr, "bench_page_change: %s could not build the sample course\n",
                     qPrintable(builder));
        return {};
    }
    return out;
}

// Edition 21 on the sample in hard-disk mode, as its start procedure leaves
// it on a 1,024-pixel screen; then book J5's button.
FormMain* openSampleBook() {
    const QString sample = sampleFolder();
    if (sample.isEmpty()) return nullptr;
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
    s.gEditionId = 21;
    applyEditionConstants(21, 300);
    EditionConstants& e = edition();
    e.gPack21 = 300;
    e.gProgramFolder = AddBackslash(ApplicationPath());
    e.gRunFromCd = false;
    e.gContentRoot = ReadProgramPropertyText(21, "HardPath1");
    e.gWideScreen = 1;
    if (!LoadPictureLibrary(ResolveFilePath(e.gResourceDll, false))) return nullptr;
    WriteBoolOption("Transition", true);  // off switch: no transition
    const BookTable& table = bookTableFenwhistle();
    BookServices services;
    services.locateMedia = [](int) { return 0; };
    if (openBook(table, *bookFor(table, 12), services) != BookOutcome::OpenPageWindow) return nullptr;
    FormMain* form = FormMain::openOnCurrentCourse(appContext(), 0);
    form->SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    return form;
}

QByteArray pictureBytes(const QString& pageName) {
    const QString out = winpath::toNative(startup().gTempFolder + "bench.tmp");
    const QString path =
        ExtractJoinedClip(pageName, out, startup().gJoinedIndexName, startup().gJoinedDataName);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage decode(QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

void BM_PageChangeWithoutTransition(benchmark::State& state) {
    static FormMain* form = openSampleBook();
    if (!form || form->pageButtons().size() < 2) {
        state.SkipWithError("the sample course's book J5 could not be opened");
        return;
    }
    const QString names[2] = {"J5U01L01", "J5U01L02"};
    QByteArray pictures[2] = {pictureBytes(names[0]), pictureBytes(names[1])};
    double changeSeconds = 0, decodeSeconds = 0;
    int next = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        form->CmdPageNumber_Click(next);
        benchmark::DoNotOptimize(form->canvas().buffer().constBits());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(decode(pictures[next]).constBits());
        const auto t2 = std::chrono::steady_clock::now();
        changeSeconds += std::chrono::duration<double>(t1 - t0).count();
        decodeSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (form->currentPageName() != names[next] || form->canvas().buffer().isNull()) {
            state.SkipWithError("the page did not open");
            break;
        }
        next = 1 - next;
    }
    state.counters["decode_ms"] =
        benchmark::Counter(decodeSeconds * 1000 / double(state.iterations()), benchmark::Counter::kDefaults);
    state.counters["time_vs_decode"] = decodeSeconds > 0 ? changeSeconds / decodeSeconds : 0;
}
BENCHMARK(BM_PageChangeWithoutTransition)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
