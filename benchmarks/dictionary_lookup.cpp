// A full-dictionary word lookup (the headword search in "ahd4.ind", the
// homographs' references, the page member extracted and the entry page
// assembled into "Temp.htm") against reading the entry page's member alone,
// on a generated dictionary of 100,000 headwords (every 50th word has a
// homograph; 50 entries to a page member).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>

#include "core/globals.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionaryarchive.h"
#include "dictionarywriter.h"

using namespace tamsel;

namespace {

constexpr int kHeadwords = 100000;
constexpr int kEntriesPerPage = 50;
constexpr int kLookups = 500;

struct BenchDictionary {
    QTemporaryDir dir;
    DictionaryFiles files;
    QStringList words;  // the looked-up words, in lookup order
    QStringList pages;  // the page member of each looked-up word
};

QString generatedWord(QRandomGenerator& g) {
    QString w;
    const int length = 3 + int(g.bounded(8));
    for (int i = 0; i < length; ++i) w += QChar('a' + int(g.bounded(26)));
    return w;
}

BenchDictionary& dictionary() {
    static BenchDictionary d = [] {
        BenchDictionary b;
        QRandomGenerator g(2100);
        QSet<QString> seen;
        QStringList headwords;
        while (headwords.size() < kHeadwords) {
            const QString w = generatedWord(g);
            if (seen.contains(w)) continue;
            seen.insert(w);
            headwords << w;
            if (headwords.size() % 50 == 0) headwords << w;  // a homograph
        }
        std::sort(headwords.begin(), headwords.end());
        sample::DictionaryContent content;
        content.pageHead = "<HTML><HEAD><TITLE>Dictionary</TITLE></HEAD><BODY>";
        QHash<QString, QString> pageOf;
        for (int i = 0; i < headwords.size(); ++i) {
            const QString page =
                QStringLiteral("P%1").arg(i / kEntriesPerPage, 3, 36, QLatin1Char('0')).toUpper();
            const QString anchor = QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
            content.entries.append(
                {headwords[i], page, anchor,
                 QStringLiteral("<B>%1</B> <A HREF=\"prons\\%1.wav\">sound</A> <I>noun</I><BR>"
                                "A generated entry for the word %1, with a line of text "
                                "about as long as a real entry's first sense.")
                     .arg(headwords[i])});
            pageOf.insert(headwords[i], page);
        }
        QDir().mkpath(b.dir.filePath("content"));
        QDir().mkpath(b.dir.filePath("program"));
        QDir().mkpath(b.dir.filePath("temp"));
        sample::writeDictionary(content, b.dir.filePath("content"), b.dir.filePath("program"));
        edition().gContentRoot = b.dir.filePath("content") + "/";
        edition().gProgramFolder = b.dir.filePath("program") + "/";
        startup().gTempFolder = b.dir.filePath("temp") + "/";
        b.files = DictionaryFiles::fromGlobals();
        for (int i = 0; i < kLookups; ++i) {
            const QString w = headwords[int(g.bounded(headwords.size()))];
            b.words << w;
            b.pages << pageOf.value(w);
        }
        return b;
    }();
    return d;
}

void BM_WordLookupVersusPageMember(benchmark::State& state) {
    BenchDictionary& d = dictionary();
    Dictionary dict(d.files);
    const QString member = d.files.temp("bench.htm");
    double lookupSeconds = 0, memberSeconds = 0, searchSeconds = 0;
    for (auto _ : state) {
        const auto s0 = std::chrono::steady_clock::now();
        for (const QString& w : d.words) benchmark::DoNotOptimize(dict.FindaWord(w));
        searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count();
        const auto t0 = std::chrono::steady_clock::now();
        for (const QString& w : d.words) {
            const Dictionary::Lookup lookup = dict.FindaWord(w);
            benchmark::DoNotOptimize(dict.ShowHTML(lookup.references));
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (const QString& p : d.pages)
            benchmark::DoNotOptimize(
                ExtractDicEntryByPath(p, member, d.files.pageIndex, d.files.pageData, true));
        const auto t2 = std::chrono::steady_clock::now();
        lookupSeconds += std::chrono::duration<double>(t1 - t0).count();
        memberSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations()) * d.words.size();
    state.counters["headwords"] = kHeadwords;
    state.counters["lookup_us"] = lookupSeconds / n * 1e6;
    state.counters["search_us"] = searchSeconds / n * 1e6;
    state.counters["member_us"] = memberSeconds / n * 1e6;
    state.counters["lookup_vs_member"] = memberSeconds > 0 ? lookupSeconds / memberSeconds : 0;
}
BENCHMARK(BM_WordLookupVersusPageMember)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
