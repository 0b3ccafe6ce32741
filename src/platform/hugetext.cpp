#include "platform/hugetext.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tamsel {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

struct CodeRange {
    std::uintptr_t start = 0;  // whole huge pages: both ends on a huge page's boundary
    std::uintptr_t end = 0;
    int rank = 0;  // the executable's 0, then each prefix's place in the list plus one
};

bool underSanitizerOrValgrind() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    // valgrind's preloaded helpers are in every process it runs.
    const QByteArray preload = qgetenv("LD_PRELOAD");
    return preload.contains("vgpreload") || preload.contains("valgrind");
#endif
}

struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    QByteArray perms;
    QByteArray path;
};

// /proc/self/maps: "start-end perms offset dev inode path" a line.
QList<Mapping> readMappings() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QList<Mapping> mappings;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5) continue;
        const QList<QByteArray> bounds = fields[0].split('-');
        bool okStart = false, okEnd = false;
        Mapping m;
        m.start = bounds.value(0).toULongLong(&okStart, 16);
        m.end = bounds.value(1).toULongLong(&okEnd, 16);
        if (!okStart || !okEnd) continue;
        m.perms = fields[1];
        m.path = fields.value(5);
        mappings << m;
    }
    return mappings;
}

// The executable's code segment and those of the libraries named, as whole
// huge pages. A huge page at either end of a segment may take in the same
// file's read-only segment right beside it (its headers and symbols before,
// its constants after: the same bytes, now executable too), never anything
// else: another file, a writable segment or a gap.
QList<CodeRange> chosenCodeRanges(const QStringList& libraryPrefixes) {
    const QByteArray executable =
        QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    const QList<Mapping> mappings = readMappings();
    QList<CodeRange> ranges;
    for (qsizetype i = 0; i < mappings.size(); ++i) {
        const Mapping& code = mappings[i];
        if (code.perms != "r-xp" || code.path.isEmpty()) continue;
        int rank = !executable.isEmpty() && code.path == executable ? 0 : -1;
        const QString name = QFileInfo(QFile::decodeName(code.path)).fileName();
        for (qsizetype p = 0; rank < 0 && p < libraryPrefixes.size(); ++p)
            if (name.startsWith(libraryPrefixes[p])) rank = int(p) + 1;
        if (rank < 0) continue;
        auto besideReadOnly = [&](qsizetype j) {
            return j >= 0 && j < mappings.size() && mappings[j].perms == "r--p" &&
                   mappings[j].path == code.path;
        };
        std::uintptr_t from = code.start, to = code.end;
        if (besideReadOnly(i - 1) && mappings[i - 1].end == code.start) from = mappings[i - 1].start;
        if (besideReadOnly(i + 1) && mappings[i + 1].start == code.end) to = mappings[i + 1].end;
        CodeRange whole{(from + kHugePage - 1) & ~(kHugePage - 1), to & ~(kHugePage - 1), rank};
        // Only the huge pages that hold some of the code.
        whole.start = std::max(whole.start, code.start & ~(kHugePage - 1));
        whole.end = std::min(whole.end, (code.end + kHugePage - 1) & ~(kHugePage - 1));
        if (whole.end > whole.start) ranges << whole;
    }
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const CodeRange& a, const CodeRange& b) { return a.rank < b.rank; });
    return ranges;
}

// The kilobytes of the mapping starting at start that lie in huge pages
// (/proc/self/smaps: a "start-end perms ..." line, then "Name: value kB" lines).
long hugeKilobytesAt(std::uintptr_t start) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = QByteArray::number(qulonglong(start), 16) + '-';
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QByteArray first = line.left(line.indexOf(' '));
        if (!first.endsWith(':')) {
            inside = line.startsWith(head);
        } else if (inside && first == "AnonHugePages:") {
            return line.mid(first.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// One range copied into fresh huge pages and moved over itself; false (and
// the range as it was) when any step fails.
bool moveRange(const CodeRange& range) {
    const std::size_t size = range.end - range.start;
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    const std::uintptr_t from = std::uintptr_t(mapped);
    const std::uintptr_t start = (from + kHugePage - 1) & ~(kHugePage - 1);
    if (start > from) munmap(mapped, start - from);
    if (from + size + kHugePage > start + size)
        munmap(reinterpret_cast<void*>(start + size), from + size + kHugePage - (start + size));
    auto* copy = reinterpret_cast<char*>(start);
    // In huge pages, or not at all: small pages would cost memory for nothing.
    if (madvise(copy, size, MADV_HUGEPAGE) != 0 || madvise(copy, size, MADV_POPULATE_WRITE) != 0 ||
        hugeKilobytesAt(start) * 1024 < long(size)) {
        munmap(copy, size);
        return false;
    }
    std::memcpy(copy, reinterpret_cast<const void*>(range.start), size);
    if (mprotect(copy, size, PROT_READ | PROT_EXEC) != 0 ||
        mremap(copy, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, reinterpret_cast<void*>(range.start)) ==
            MAP_FAILED) {
        munmap(copy, size);
        return false;
    }
    return true;
}

std::atomic<bool> g_moved{false};

}  // namespace

bool hugeTextAllowed() {
    return qgetenv("TAMSEL_HUGE_TEXT") != "0" && !underSanitizerOrValgrind();
}

HugeTextResult moveCodeToHugePages(const QStringList& libraryPrefixes, const std::function<bool()>& stop) {
    HugeTextResult result;
    if (!hugeTextAllowed() || g_moved) return result;
    bool begun = false;
    for (const CodeRange& range : chosenCodeRanges(libraryPrefixes)) {
        if (stop && stop()) break;
        if (!begun && g_moved.exchange(true)) break;  // another call began first
        begun = true;
        if (!moveRange(range)) continue;
        ++result.segments;
        result.bytes += range.end - range.start;
    }
    return result;
}

}  // namespace tamsel
