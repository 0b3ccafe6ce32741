// The costs a learner meets in the users and progress code: one password
// derivation (every login and every new password pays it once), and one
// progress write (load, backup copy, change, save) on a progress document of
// about a book's size (15 units of 12 pages, each with exercises and sounds).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "progress/passwordhash.h"
#include "progress/progressstore.h"

using namespace tamsel;

namespace {

void BM_PasswordDerivation(benchmark::State& state) {
    const QByteArray salt(16, 's');
    for (auto _ : state)
        benchmark::DoNotOptimize(Pbkdf2Sha256("a learner's password", salt, kPasswordIterations, 32));
}
BENCHMARK(BM_PasswordDerivation)->Unit(benchmark::kMillisecond);

QByteArray bookSizedDocument() {
    QByteArray xml = "<MorrowgateBook1XmlFileVer1.0>\r\n";
    for (int u = 1; u <= 15; ++u) {
        xml += QStringLiteral("<Unit%1>").arg(u, 2, 10, QLatin1Char('0')).toLatin1();
        for (int p = 1; p <= 12; ++p) {
            xml += QStringLiteral("<L%1><P>Page %1</P>").arg(p).toLatin1();
            for (int k = 1; k <= 4; ++k)
                xml += QStringLiteral("<Exercise%1>0,0,5</Exercise%1><ExerciseTotal%1>5</ExerciseTotal%1>")
                           .arg(k)
                           .toLatin1();
            for (int a = 1; a <= 3; ++a)
                xml += QStringLiteral("<Audio%1>U%2P%3S%1.wav,False,0,4000</Audio%1>")
                           .arg(a)
                           .arg(u)
                           .arg(p)
                           .toLatin1();
            xml += QStringLiteral("</L%1>\r\n").arg(p).toLatin1();
        }
        xml += QStringLiteral("</Unit%1>\r\n").arg(u, 2, 10, QLatin1Char('0')).toLatin1();
    }
    return xml + "</MorrowgateBook1XmlFileVer1.0>\r\n";
}

void BM_ExerciseResultWrite(benchmark::State& state) {
    QTemporaryDir dir;
    applyEditionConstants(10, 7);
    edition().gProgramFolder = toWindowsPath(dir.path()) + "\\";
    startup().gUserName = "default";
    QDir().mkpath(dir.path() + "/Res/default");
    QFile f(dir.path() + "/Res/default/Book1.xml");
    f.open(QIODevice::WriteOnly);
    const QByteArray doc = bookSizedDocument();
    f.write(doc);
    f.close();
    state.counters["document_KB"] = double(doc.size()) / 1024;
    for (auto _ : state) SaveExerciseResults(QStringLiteral("U15"), {{"<L12><Exercise4>", 3, 1, 1}});
}
BENCHMARK(BM_ExerciseResultWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
