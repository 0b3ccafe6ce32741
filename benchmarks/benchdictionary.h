#pragma once
// The dictionaries the dictionary benchmarks look words up in: the sample
// course's (26 headwords, five page members) and a generated one of 100,000
// headwords (every 50th with a homograph, 50 entries to a page member, each
// entry about as long as a real first sense), written once per process with
// the program's state pointing at it. Each lookup word comes with the page
// member that holds its entry, for the floor's read.
#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/persianshaping.h"
#include "core/shapingtabledata.h"
#include "dictionary/dictionary.h"
#include "dictionarywriter.h"
#include "sampledictionary.h"

namespace tamsel::bench {

struct BenchDictionary {
    QTemporaryDir dir;
    DictionaryFiles files;
    QStringList words;  // the looked-up words, in lookup order
    QStringList pages;  // the page member of each looked-up word
};

inline QString generatedWord(QRandomGenerator& g) {
    QString w;
    const int length = 3 + int(g.bounded(8));
    for (int i = 0; i < length; ++i) w += QChar('a' + int(g.bounded(26)));
    return w;
}

inline sample::DictionaryContent generatedContent(int headwordCount, QHash<QString, QString>* pageOf,
                                                  QStringList* headwords) {
    constexpr int kEntriesPerPage = 50;
    QRandomGenerator g(2100);
    QSet<QString> seen;
    while (headwords->size() < headwordCount) {
        const QString w = generatedWord(g);
        if (seen.contains(w)) continue;
        seen.insert(w);
        *headwords << w;
        if (headwords->size() % 50 == 0) *headwords << w;  // a homograph
    }
    std::sort(headwords->begin(), headwords->end());
    sample::DictionaryContent content = sample::sampleDictionaryContent(true);
    content.entries.clear();
    content.meanings.clear();
    content.sounds.clear();
    for (int i = 0; i < headwords->size(); ++i) {
        const QString& w = (*headwords)[i];
        const QString page =
            QStringLiteral("P%1").arg(i / kEntriesPerPage, 3, 36, QLatin1Char('0')).toUpper();
        const QString anchor = QStringLiteral("A%1").arg(i, 7, 10, QLatin1Char('0'));
        content.entries.append(
            {w, page, anchor,
             QStringLiteral("<FONT SIZE=\"+1\"><B>%1</B></FONT> <A HREF=\"prons\\%1.wav\"><IMG "
                            "SRC=\"jpg/pron.jpg\" BORDER=\"0\"></A> <I>noun</I><BR>A generated entry for the "
                            "word %1, with a line of text about as long as a real entry's first sense."
                            "<BR><IMG SRC=\"Gif/rule.png\">")
                 .arg(w)});
        content.meanings.append({w, QString::fromUtf8("معنی"), QString()});
        pageOf->insert(w, page);
    }
    return content;
}

// 0: the sample's dictionary; 1: the generated one.
inline BenchDictionary& benchDictionary(int which) {
    static std::unique_ptr<BenchDictionary> made[2];
    if (made[which]) return *made[which];
    auto b = std::make_unique<BenchDictionary>();
    QHash<QString, QString> pageOf;
    QStringList headwords;
    sample::DictionaryContent content;
    int lookups = 500;
    if (which == 0) {
        content = sample::sampleDictionaryContent(true);
        for (const sample::DictionaryEntry& e : content.entries) {
            if (!pageOf.contains(e.headword)) headwords << e.headword;
            pageOf.insert(e.headword, e.page);
        }
        lookups = int(headwords.size()) * 4;
    } else {
        content = generatedContent(100000, &pageOf, &headwords);
    }
    QDir().mkpath(b->dir.filePath("content"));
    QDir().mkpath(b->dir.filePath("program"));
    QDir().mkpath(b->dir.filePath("temp"));
    sample::writeDictionary(content, b->dir.filePath("content"), b->dir.filePath("program"));
    QRandomGenerator g(which == 0 ? 21 : 2100);
    for (int i = 0; i < lookups; ++i) {
        const QString w =
            which == 0 ? headwords[i % headwords.size()] : headwords[int(g.bounded(headwords.size()))];
        b->words << w;
        b->pages << pageOf.value(w);
    }
    made[which] = std::move(b);
    return *made[which];
}

// Points the program's state at a dictionary (the windows read it from there).
inline DictionaryFiles useDictionary(BenchDictionary& d) {
    startup().gShapingTables = defaultShapingTables();
    BuildMeaningNotFoundTexts();
    edition().gContentRoot = d.dir.filePath("content") + "/";
    edition().gProgramFolder = d.dir.filePath("program") + "/";
    startup().gTempFolder = d.dir.filePath("temp") + "/";
    JoinedArchive::dropCachedIndexes();
    d.files = DictionaryFiles::fromGlobals();
    return d.files;
}

// Where a page member's stored bytes lie in the page archive's data file.
struct MemberRange {
    int64_t from = 0;
    int64_t length = 0;
};

inline MemberRange pageMemberRange(const DictionaryFiles& files, const QString& page) {
    JoinedMemberInfo info;
    const JoinedArchive archive(files.pageIndex, files.pageData);
    if (archive.find(page, &info) < 1) return {};
    return {int64_t(info.Offset) - 1, info.Length};
}

// min, median and max of the values.
struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// The rounds of a window benchmark, program and floor timed word by word.
// The floor needs the page the program wrote, so it goes second in the first
// round; from the second round on it goes first on every other word.
class WindowRounds {
public:
    // Times one word; each callable adds its seconds to the given sum.
    template <typename Program, typename Floor>
    void word(qsizetype i, Program timeProgram, Floor timeFloor) {
        if (i % 2 && !m_firstRound) {
            timeFloor(m_floor);
            timeProgram(m_program);
        } else {
            timeProgram(m_program);
            timeFloor(m_floor);
        }
    }
    // Closes a round of n words.
    void endRound(benchmark::State& state, qsizetype n) {
        m_firstRound = false;
        m_programUs.push_back(m_program / double(n) * 1e6);
        m_floorUs.push_back(m_floor / double(n) * 1e6);
        m_ratio.push_back(m_program / m_floor);
        state.SetIterationTime(m_program);
        m_program = m_floor = 0;
    }
    // The rows: floor_us, <row>_us and <row>_x, each as _min, _med and _max.
    void report(benchmark::State& state, const std::string& row, qsizetype words) const {
        state.counters["words"] = double(words);
        put(state, "floor_us", m_floorUs);
        put(state, row + "_us", m_programUs);
        put(state, row + "_x", m_ratio);
    }

private:
    static void put(benchmark::State& state, const std::string& name, const std::vector<double>& values) {
        const Spread s = spreadOf(values);
        state.counters[name + "_min"] = s.min;
        state.counters[name + "_med"] = s.median;
        state.counters[name + "_max"] = s.max;
    }
    double m_program = 0, m_floor = 0;
    bool m_firstRound = true;
    std::vector<double> m_programUs, m_floorUs, m_ratio;
};

}  // namespace tamsel::bench
