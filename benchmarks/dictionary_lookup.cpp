// A full-dictionary word lookup as the dictionary window runs it for a chosen
// line (the word cleaned, its headword found in "ahd4.ind", the homographs'
// references read, their page member read and the entry page assembled),
// against the floor: one open, one pread of the page member's stored bytes
// and a close. Program and floor run interleaved, word by word (which goes
// first alternates); every round looks each word up once, and the rounds give
// min/median/max. search_us and member_us time the headword search and the
// page member's read alone (warm: right after the same word's lookups).
//
// Rows (Arg: 0 the sample's dictionary, 1 a generated one of 100,000 words):
//   lookup          the entry page assembled in memory
//   lookup_written  the same and "Temp.htm" written, as the window does
//                   before it shows the page
// The Dictionary is the window's: it lives across the lookups, so its
// indexes are read once; first_lookup_us is the first lookup's cost (the
// indexes read) on a fresh one.
//
// System calls per lookup: benchmarks/dictionary_syscalls.sh runs
// BM_DictionaryLookupSyscalls under strace and counts the calls between its
// two markers (access() of "tamsel-bench-lookups-begin" and "...-end").
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "benchdictionary.h"
#include "interleaved.h"
#include "plainmain.h"

using namespace tamsel;
using namespace tamsel::bench;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

QByteArray lookUp(Dictionary& dict, const QString& word, bool write) {
    QString w = word;
    bool show = false;
    const Dictionary::Lookup lookup = dict.SearchaWord(w, &show);
    if (!show) return {};
    if (!write) return dict.entryPage(lookup.references);
    QByteArray html;
    dict.ShowHTML(lookup.references, &html);
    return html;
}

// The floor: the page member's stored bytes read with one call.
size_t readMember(const QByteArray& dataPath, const MemberRange& range, QByteArray& buffer) {
    const int fd = ::open(dataPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    if (buffer.size() < range.length) buffer.resize(qsizetype(range.length));
    const ssize_t n = ::pread(fd, buffer.data(), size_t(range.length), off_t(range.from));
    ::close(fd);
    return n > 0 ? size_t(n) : 0;
}

void BM_DictionaryLookup(benchmark::State& state) {
    BenchDictionary& d = benchDictionary(int(state.range(0)));
    const DictionaryFiles files = useDictionary(d);
    std::vector<MemberRange> ranges;
    for (const QString& page : d.pages) ranges.push_back(pageMemberRange(files, page));
    const QByteArray dataPath = QFile::encodeName(files.pageData);
    QByteArray buffer;

    const auto first = Clock::now();
    Dictionary fresh(files);
    benchmark::DoNotOptimize(lookUp(fresh, d.words.first(), true));
    const double firstLookup = since(first);

    Dictionary dict(files);
    lookUp(dict, d.words.first(), true);  // the window has read its indexes
    std::vector<double> searchUs, memberUs, lookupUs, writtenUs, floorUs, lookupRatio, writtenRatio;
    for (auto _ : state) {
        double lookup = 0, written = 0, floor = 0, search = 0, member = 0;
        for (qsizetype i = 0; i < d.words.size(); ++i) {
            // Whichever goes first meets the word's index entries and page
            // colder: the order alternates.
            const auto timeFloor = [&] {
                const auto t = Clock::now();
                benchmark::DoNotOptimize(readMember(dataPath, ranges[size_t(i)], buffer));
                floor += since(t);
            };
            if (i % 2) timeFloor();
            auto t = Clock::now();
            benchmark::DoNotOptimize(lookUp(dict, d.words[i], false));
            lookup += since(t);
            if (i % 2 == 0) timeFloor();
            t = Clock::now();
            benchmark::DoNotOptimize(lookUp(dict, d.words[i], true));
            written += since(t);
            QString w = d.words[i];
            bool show = false;
            t = Clock::now();
            benchmark::DoNotOptimize(dict.SearchaWord(w, &show));
            search += since(t);
            t = Clock::now();
            benchmark::DoNotOptimize(dict.pageMember(d.pages[i]));
            member += since(t);
        }
        const double n = double(d.words.size());
        lookupUs.push_back(lookup / n * 1e6);
        writtenUs.push_back(written / n * 1e6);
        floorUs.push_back(floor / n * 1e6);
        searchUs.push_back(search / n * 1e6);
        memberUs.push_back(member / n * 1e6);
        lookupRatio.push_back(lookup / floor);
        writtenRatio.push_back(written / floor);
        state.SetIterationTime(lookup);
    }
    const auto put = [&](const char* name, const std::vector<double>& values) {
        const Spread s = spreadOf(values);
        state.counters[std::string(name) + "_min"] = s.min;
        state.counters[std::string(name) + "_med"] = s.median;
        state.counters[std::string(name) + "_max"] = s.max;
    };
    state.counters["lookups"] = double(d.words.size());
    state.counters["first_lookup_us"] = firstLookup * 1e6;
    put("floor_us", floorUs);
    put("lookup_us", lookupUs);
    put("search_us", searchUs);
    put("member_us", memberUs);
    put("written_us", writtenUs);
    put("lookup_x", lookupRatio);
    put("written_x", writtenRatio);
    bench::floorVerdict(state, "upper bound (one read of the entry's bytes: no search of the index, no page assembled)");
}
BENCHMARK(BM_DictionaryLookup)
    ->ArgName("sample0_generated1")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// Only the lookups (with "Temp.htm" written), between two markers, for
// counting their system calls under strace (further rounds, for a profiler,
// alternate with lookups in memory).
void BM_DictionaryLookupSyscalls(benchmark::State& state) {
    BenchDictionary& d = benchDictionary(int(state.range(0)));
    Dictionary dict(useDictionary(d));
    lookUp(dict, d.words.first(), true);
    // TAMSEL_BENCH_ROUNDS repeats the lookups, for a profiler.
    const int rounds = std::max(1, qEnvironmentVariableIntValue("TAMSEL_BENCH_ROUNDS"));
    for (auto _ : state) {
        ::access("tamsel-bench-lookups-begin", F_OK);
        for (int r = 0; r < rounds; ++r)
            for (const QString& w : d.words) benchmark::DoNotOptimize(lookUp(dict, w, r % 2 == 0));
        ::access("tamsel-bench-lookups-end", F_OK);
    }
    state.counters["lookups"] = double(d.words.size());
}
BENCHMARK(BM_DictionaryLookupSyscalls)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runPlainBenchmarks(argc, argv);
}
