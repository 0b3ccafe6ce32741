// An entry shown by the full dictionary window, from the learner's Enter on
// the list's top line (the word typed beforehand, untimed) until the window
// has painted the page, the box and the meaning, against the floor: a bare
// text browser of the browser's size, on screen, given the same HTML (the
// "Temp.htm" the window wrote) and painting it with the same pictures.
// Program and floor run interleaved, word by word (which goes first
// alternates); every round shows each word once, and the rounds give
// min/median/max.
//
// benchmarks/dictionary_syscalls.sh counts the system calls of an entry
// shown between the access() markers of "tamsel-bench-shown-begin" and
// "-end".
//
// Arg: 0 the sample course's dictionary (its skin from the sample's picture
// library), 1 a generated one of 100,000 words in the same window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTextBrowser>

#include <chrono>
#include <unistd.h>
#include <vector>

#include "benchmain.h"
#include "benchdictionary.h"
#include "interleaved.h"
#include "dictionary/formtamseldic.h"
#include "platform/browserview.h"
#include "dictionary/wordsoundplayer.h"
#include "samplecourse.h"

using namespace tamsel;
using namespace tamsel::bench;

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

class SilentPlayer : public WordSoundPlayer {
public:
    void play(const QString&) override {}
    void stop() override {}
};

// Enter pressed and released in the search box, as the learner's keyboard gives it.
void pressEnter(QWidget* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_DictionaryEntryShown(benchmark::State& state) {
    const int which = int(state.range(0));
    BenchDictionary& d = benchDictionary(which);
    DictionaryFiles files = useDictionary(d);
    if (!prepareSampleEdition()) {
        state.SkipWithError("no sample course");
        return;
    }
    if (which == 0) files = DictionaryFiles::fromGlobals();
    QStringList words = d.words;
    if (which == 1) words = words.mid(0, 100);

    FormTamselDic form(std::make_shared<Dictionary>(files), std::make_shared<SilentPlayer>());
    form.open(std::nullopt);
    form.show();
    QTextBrowser bare;
    bare.setSearchPaths({files.tempFolder});
    bare.resize(form.browser()->size());
    bare.show();
    settle();
    const QString page = files.temp(kEntryPageFile);

    WindowRounds rounds;
    QStringList shown(words.size());  // each word's page as the window wrote it
    for (auto _ : state) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            // The word typed: the list starts at it (untimed).
            form.searchBox()->setText(words[i]);
            settle();
            const auto timeProgram = [&](double& program) {
                ::access("tamsel-bench-shown-begin", F_OK);  // markers for strace, untimed
                const auto t = Clock::now();
                pressEnter(form.searchBox());
                settle();
                program += since(t);
                ::access("tamsel-bench-shown-end", F_OK);
                QFile f(page);
                if (f.open(QIODevice::ReadOnly)) shown[i] = QString::fromLatin1(f.readAll());
            };
            const auto timeFloor = [&](double& floor) {
                const auto t = Clock::now();
                bare.setHtml(shown[i]);
                settle();
                floor += since(t);
            };
            rounds.word(i, timeProgram, timeFloor);
        }
        rounds.endRound(state, words.size());
    }
    rounds.report(state, "shown", words.size());
    bench::floorVerdict(state, bench::kHonest);
}
BENCHMARK(BM_DictionaryEntryShown)
    ->ArgName("sample0_generated1")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The window opened on a word as the page window opens it (made, opened on
// the word, shown and painted), against a bare text browser made, given the
// window's page, shown and painted. Each window is closed and deleted,
// untimed, before the next.
void BM_DictionaryOpenedOnWord(benchmark::State& state) {
    const int which = int(state.range(0));
    BenchDictionary& d = benchDictionary(which);
    DictionaryFiles files = useDictionary(d);
    if (!prepareSampleEdition()) {
        state.SkipWithError("no sample course");
        return;
    }
    if (which == 0) files = DictionaryFiles::fromGlobals();
    const QStringList words = d.words.mid(0, 25);
    const auto player = std::make_shared<SilentPlayer>();
    const QString page = files.temp(kEntryPageFile);
    QSize browserSize;

    WindowRounds rounds;
    QStringList shown(words.size());
    for (auto _ : state) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            const auto timeProgram = [&](double& program) {
                const auto t = Clock::now();
                auto form = std::make_unique<FormTamselDic>(std::make_shared<Dictionary>(files), player);
                form->open(words[i]);
                form->show();
                settle();
                program += since(t);
                browserSize = form->browser()->size();
                QFile f(page);
                if (f.open(QIODevice::ReadOnly)) shown[i] = QString::fromLatin1(f.readAll());
                form.reset();
                settle();
            };
            const auto timeFloor = [&](double& floor) {
                const auto t = Clock::now();
                auto bare = std::make_unique<QTextBrowser>();
                bare->setSearchPaths({files.tempFolder});
                bare->resize(browserSize);
                bare->setHtml(shown[i]);
                bare->show();
                settle();
                floor += since(t);
                bare.reset();
                settle();
            };
            rounds.word(i, timeProgram, timeFloor);
        }
        rounds.endRound(state, words.size());
    }
    rounds.report(state, "opened", words.size());
    bench::floorVerdict(state, "upper bound (a bare text browser: no skin or word list)");
}
BENCHMARK(BM_DictionaryOpenedOnWord)
    ->ArgName("sample0_generated1")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tamsel::bench::runWindowBenchmarks(argc, argv);
}
