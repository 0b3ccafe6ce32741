/*
 * Reads sorted word indexes and their fixed-record companions, and finds words by binary search.
 * WordIndexFile hides whether entries come from disk or memory and answers a bad number or offset
 * with an empty entry, so the search needs no error path of its own. One search template serves
 * callers holding open indexes and callers holding paths; they differ in how the headword index is
 * supplied. The two-pass lookup runs it by character code, then by collation if that misses.
 */
#include "dictionary/wordindex.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "dictionary/readonlyfile.h"
#include "platform/winpath.h"

namespace tamsel {

QString indexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// Only characters with codes 0 to 255 survive the round trip through indexText.
QByteArray indexBytes(const QString& text) {
    return text.toLatin1();
}

EntryReference EntryReference::fromRecord(const QString& record17) {
    return EntryReference{record17, false};
}

// Four blanks fill the place of the sort key, so pageName and anchor find their parts where a
// stored record has them: "D001BOW00001" gives page "D001" and anchor "BOW00001".
EntryReference EntryReference::fromLink(const QString& pageAndAnchor) {
    return EntryReference{QStringLiteral("    ") + pageAndAnchor, true};
}

// For a 17-character record the length is 17 - 9 = 8, which leaves out the separator. The lower
// bound of 0 matters for a short text, since mid takes a negative length to mean everything that
// is left.
QString EntryReference::anchor() const {
    // A stored record ends with its separator; a link's anchor runs to the end.
    QString a = wholeAnchor ? text.mid(8) : text.mid(8, std::max<qsizetype>(0, text.size() - 9));
    while (a.endsWith(QLatin1Char(' '))) a.chop(1);
    return a;
}

// An empty regular file succeeds with empty bytes; on failure the output is left empty, whatever
// it held before.
bool ReadWholeIndexFile(const QString& nativePath, QByteArray* out) {
    out->clear();
    const ReadOnlyFile file(nativePath);
    if (!file.isOpen()) return false;
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    if (!file.readAt(0, bytes.data(), file.size())) return false;
    *out = std::move(bytes);
    return true;
}

WordIndexFile::WordIndexFile(const QString& nativePath, Mode mode) {
    if (mode == Mode::Whole) {
        m_open = ReadWholeIndexFile(nativePath, &m_bytes);
        m_size = m_bytes.size();
    } else {
        m_file = std::make_unique<ReadOnlyFile>(nativePath);
        m_open = m_file->isOpen();
        m_size = m_file->size();
    }
    char head[4];
    // A file under four bytes stays open with a count of 0, so every entry number is out of range.
    if (!m_open || !readAt(0, head, 4)) return;
    m_statedCount = qFromLittleEndian<int32_t>(head);
    // P(1)..P(N+1) follow the count: a file of S bytes holds at most S / 4 - 2 entries.
    const int64_t held = std::max<int64_t>(0, m_size / 4 - 2);
    // A 20-byte file has room for the count and four offsets, that is 20 / 4 - 2 = 3 entries; a
    // stated count of 1000 becomes 3 and a negative one 0.
    m_count = int32_t(std::clamp<int64_t>(m_statedCount, 0, held));
}

WordIndexFile::~WordIndexFile() = default;

bool WordIndexFile::readAt(int64_t from, char* to, int64_t length) const {
    if (length < 0 || from < 0 || from + length > m_size || !m_open) return false;
    if (m_file) return m_file->readAt(from, to, length);
    memcpy(to, m_bytes.constData() + from, size_t(length));
    return true;
}

// The view points into m_bytes, so it must not outlive this object. With P(k) = 100 and P(k + 1) =
// 106 the entry is the five bytes 100 to 104, and byte 105 is the separator.
QByteArrayView WordIndexFile::wholeEntry(int32_t k) const {
    if (m_file || k < 1 || k > m_count) return {};
    // P(k) and P(k + 1) are neighbours.
    const char* b = m_bytes.constData() + int64_t(k) * 4;
    if (int64_t(k) * 4 + 8 > m_size) return {};
    const int64_t start = qFromLittleEndian<int32_t>(b);
    const int64_t length = int64_t(qFromLittleEndian<int32_t>(b + 4)) - start - 1;
    if (length <= 0 || start < 0 || start + length > m_size) return {};
    return QByteArrayView(m_bytes.constData() + start, qsizetype(length));
}

QString WordIndexFile::entry(int32_t k) const {
    if (k < 1 || k > m_count) return {};
    if (!m_file) return QString::fromLatin1(wholeEntry(k));
    // P(k) and P(k + 1) are neighbours: one read for both.
    char b[8];
    if (!readAt(int64_t(k) * 4, b, 8)) return {};
    const int64_t start = qFromLittleEndian<int32_t>(b);
    const int64_t length = int64_t(qFromLittleEndian<int32_t>(b + 4)) - start - 1;
    if (length <= 0 || start < 0 || start + length > m_size) return {};
    QByteArray text(qsizetype(length), Qt::Uninitialized);
    return readAt(start, text.data(), length) ? indexText(text) : QString();
}

void WordIndexFile::entryInto(int32_t k, QString* out) const {
    if (m_file) {
        *out = entry(k);
        return;
    }
    const QByteArrayView bytes = wholeEntry(k);
    out->resize(bytes.size());
    const auto* from = reinterpret_cast<const uchar*>(bytes.data());
    QChar* to = out->data();
    for (qsizetype i = 0; i < bytes.size(); ++i) to[i] = QChar(from[i]);
}

// An empty text matches an empty entry and also a number outside 1..N, because both read as empty.
bool WordIndexFile::entryIs(int32_t k, const QString& text) const {
    if (m_file) return entry(k) == text;
    return QLatin1StringView(wholeEntry(k)) == text;
}

QString ReadWordIndexEntry(int32_t k, const QString& nativePath) {
    return WordIndexFile(nativePath).entry(k);
}

int32_t ReadWordIndexCount(const QString& nativePath) {
    return WordIndexFile(nativePath).count();
}

namespace {

QString dashed(QString s) {
    s.replace(QChar(96), QChar(45));
    return s;
}

// Code-unit order with back-quotes read as dashes, without a copy of either text.
int compareDashed(const QString& a, const QString& b) {
    const auto unit = [](char16_t c) { return c == 96 ? char16_t(45) : c; };
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* x = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* y = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t p = unit(x[i]), q = unit(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The collation of compare mode 1, made once per search.
class TextComparer {
public:
    // The collator is built at the first text comparison, so a search by character code never pays
    // for it.
    int compare(const QString& a, const QString& b, int mode) {
        if (mode != kCompareText) return a < b ? -1 : (a == b ? 0 : 1);
        if (!m_collator) {
            m_collator.emplace();
            m_collator->setCaseSensitivity(Qt::CaseInsensitive);
        }
        const int c = m_collator->compare(a, b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

private:
    std::optional<QCollator> m_collator;
};

QString siblingHeadwordIndex(const QString& nativePath) {
    const QString folder = QFileInfo(nativePath).absolutePath();
    return winpath::toNative(folder + QLatin1Char('/') + QLatin1String(kHeadwordIndex));
}

}  // namespace

int CompareIndexWords(const QString& word, const QString& entry, int compareMode) {
    TextComparer c;
    return c.compare(dashed(word), dashed(entry), compareMode);
}

namespace {

// The search; headwordEntry(k) reads entry k of the headword index the empty
// probes step back through.
template <typename HeadwordEntry>
WordSearchResult searchIndex(const QString& word, const WordIndexFile& index, bool fold, int compareMode,
                             HeadwordEntry&& headwordEntry) {
    // The search narrows lo..hi and ends on an exact match or when the range is empty; mid then
    // equals hi, the last entry taken as not above the word. For "C" in A, B, D, F it probes B,
    // then D, then lands on B: entry 2, not found, before true. As lo starts at 2, entry 1 is
    // reached only when hi falls to 1.
    WordSearchResult result;
    if (!index.isOpen()) return result;
    TextComparer comparer;
    const QString dashedWord = compareMode == kCompareText ? dashed(word) : QString();

    const int32_t n = index.count();
    int32_t hi = n, mid = n / 2, lo = 2;
    QString current;
    const auto probe = [&](int32_t k) {
        index.entryInto(k, &current);
        // Only the entry is upper-cased, so with fold the caller must pass a word already in upper
        // case or it cannot match.
        if (fold) current = std::move(current).toUpper();
    };
    probe(mid);
    int32_t stepBack = 0;  // lasts for the whole search
    // The match is exact, while the ordering below reads back-quotes as dashes. An entry differing
    // only in that way compares as 0, is no hit, and sends the search upward.
    while (current != word && hi >= lo) {
        const int order = compareMode == kCompareText
                              ? comparer.compare(dashedWord, dashed(current), compareMode)
                              : compareDashed(word, current);
        if (order >= 0) {
            lo = mid + 1;
            result.before = false;
        } else {
            hi = mid - 1;
            result.before = true;
        }
        mid = int32_t((int64_t(hi) + lo) / 2);
        probe(mid);
        // An empty entry stands for the nearest headword below it; the step
        // back ends at entry 1 however little the headword index holds.
        while (current.isEmpty() && mid >= 1 && mid + stepBack > 1) {
            // Only the text to compare is replaced; mid and the range stay as they are. With mid
            // 10 and stepBack 0, an empty entry 10 gives way to headword 9, then to 8 if that is
            // empty too.
            --stepBack;
            current = headwordEntry(mid + stepBack);
        }
    }
    result.entry = mid;
    // The last probe can match after the range has closed, so the text is tested again here. The
    // test on mid keeps an empty word from matching the empty text read for entry 0.
    result.found = current == word && mid >= 1;
    return result;
}

}  // namespace

// Without a headword index the step back reads only empty strings, so the probe stays empty and
// sorts before any non-empty word.
WordSearchResult SearchWordIndex(const QString& word, const WordIndexFile& index, bool fold, int compareMode,
                                 const WordIndexFile* headwords) {
    return searchIndex(word, index, fold, compareMode,
                       [headwords](int32_t k) { return headwords ? headwords->entry(k) : QString(); });
}

WordSearchResult SearchWordIndex(const QString& word, const QString& nativePath, bool fold, int compareMode,
                                 const QString& headwordIndexPath) {
    const WordIndexFile index(nativePath);
    std::unique_ptr<WordIndexFile> headwords;  // opened at the first empty probe
    return searchIndex(word, index, fold, compareMode, [&](int32_t k) {
        if (!headwords)
            headwords = std::make_unique<WordIndexFile>(
                headwordIndexPath.isEmpty() ? siblingHeadwordIndex(nativePath) : headwordIndexPath);
        return headwords->entry(k);
    });
}

// When both passes miss, the position and the before flag are those of the collation pass, not of
// the first.
WordSearchResult SearchWordIndexTwoPass(const QString& word, const WordIndexFile& index, bool fold,
                                        const WordIndexFile* headwords) {
    const WordSearchResult first = SearchWordIndex(word, index, fold, kCompareBinary, headwords);
    if (first.found) return first;
    return SearchWordIndex(word, index, fold, kCompareText, headwords);
}

WordSearchResult SearchWordIndexTwoPass(const QString& word, const QString& nativePath, bool fold,
                                        const QString& headwordIndexPath) {
    const WordSearchResult first = SearchWordIndex(word, nativePath, fold, kCompareBinary, headwordIndexPath);
    if (first.found) return first;
    return SearchWordIndex(word, nativePath, fold, kCompareText, headwordIndexPath);
}

// Record 3 of 17 bytes covers bytes 34 to 50; a record cut short by the end of the file fails as a
// whole.
QString ReadFixedRecord(const QString& nativePath, int32_t k, int recordSize) {
    if (k < 1) return {};
    const ReadOnlyFile file(nativePath);
    QByteArray b(recordSize, Qt::Uninitialized);
    return file.readAt(int64_t(k - 1) * recordSize, b.data(), recordSize) ? indexText(b) : QString();
}

QString FixedRecordOf(const QByteArray& file, int32_t k, int recordSize) {
    // Widened to 64 bits before multiplying, so a large k cannot overflow and slip past the size
    // check.
    const int64_t at = int64_t(k - 1) * recordSize;
    if (k < 1 || at + recordSize > file.size()) return {};
    return QString::fromLatin1(file.constData() + at, recordSize);
}

}  // namespace tamsel
