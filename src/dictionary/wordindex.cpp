#include "dictionary/wordindex.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/winpath.h"

namespace tamsel {

QString indexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

QByteArray indexBytes(const QString& text) {
    return text.toLatin1();
}

EntryReference EntryReference::fromRecord(const QString& record17) {
    return EntryReference{record17, false};
}

EntryReference EntryReference::fromLink(const QString& pageAndAnchor) {
    return EntryReference{QStringLiteral("    ") + pageAndAnchor, true};
}

QString EntryReference::anchor() const {
    // A stored record ends with its separator; a link's anchor runs to the end.
    QString a = wholeAnchor ? text.mid(8) : text.mid(8, std::max<qsizetype>(0, text.size() - 9));
    while (a.endsWith(QLatin1Char(' '))) a.chop(1);
    return a;
}

WordIndexFile::WordIndexFile(const QString& nativePath) : m_file(new QFile(nativePath)) {
    if (nativePath.isEmpty() || !m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
    m_size = m_file->size();
    const QByteArray head = m_file->read(4);
    if (head.size() == 4) m_count = std::max<int32_t>(0, qFromLittleEndian<int32_t>(head.constData()));
}

WordIndexFile::~WordIndexFile() {
    delete m_file;
}

bool WordIndexFile::isOpen() const {
    return m_file->isOpen();
}

QString WordIndexFile::bytesAt(int64_t from, int64_t length) const {
    if (length <= 0 || from < 0 || from + length > m_size || !m_file->seek(from)) return {};
    return indexText(m_file->read(length));
}

QString WordIndexFile::entry(int32_t k) const {
    if (k < 1 || k > m_count) return {};
    // P(k) and P(k + 1) are neighbours: one read for both.
    const int64_t at = int64_t(k) * 4;
    if (at + 8 > m_size || !m_file->seek(at)) return {};
    const QByteArray b = m_file->read(8);
    if (b.size() != 8) return {};
    const int64_t start = qFromLittleEndian<int32_t>(b.constData());
    const int64_t end = qFromLittleEndian<int32_t>(b.constData() + 4);
    if (start < 0 || end > m_size) return {};
    return bytesAt(start, end - start - 1);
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

// The collation of compare mode 1, made once per search.
class TextComparer {
public:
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

WordSearchResult SearchWordIndex(const QString& word, const QString& nativePath, bool fold, int compareMode,
                                 const QString& headwordIndexPath) {
    WordSearchResult result;
    WordIndexFile index(nativePath);
    if (!index.isOpen()) return result;
    std::unique_ptr<WordIndexFile> headwords;  // opened at the first empty probe
    TextComparer comparer;
    const QString dashedWord = dashed(word);

    const int32_t n = index.count();
    int32_t hi = n, mid = n / 2, lo = 2;
    auto probe = [&](int32_t k) { return fold ? index.entry(k).toUpper() : index.entry(k); };
    QString current = probe(mid);
    int32_t stepBack = 0;  // lasts for the whole search
    while (current != word && hi >= lo) {
        if (comparer.compare(dashedWord, dashed(current), compareMode) >= 0) {
            lo = mid + 1;
            result.before = false;
        } else {
            hi = mid - 1;
            result.before = true;
        }
        mid = (hi + lo) / 2;
        current = probe(mid);
        if (current.isEmpty() && mid >= 1) {
            // An empty entry stands for the nearest headword below it; the
            // step back ends at entry 1 however little the headword index holds.
            if (!headwords) {
                const QString path =
                    headwordIndexPath.isEmpty() ? siblingHeadwordIndex(nativePath) : headwordIndexPath;
                headwords = std::make_unique<WordIndexFile>(path);
            }
            while (current.isEmpty() && mid + stepBack > 1) {
                --stepBack;
                current = headwords->entry(mid + stepBack);
            }
        }
    }
    result.entry = mid;
    result.found = current == word && mid >= 1;
    return result;
}

WordSearchResult SearchWordIndexTwoPass(const QString& word, const QString& nativePath, bool fold,
                                        const QString& headwordIndexPath) {
    const WordSearchResult first = SearchWordIndex(word, nativePath, fold, kCompareBinary, headwordIndexPath);
    if (first.found) return first;
    return SearchWordIndex(word, nativePath, fold, kCompareText, headwordIndexPath);
}

QString ReadFixedRecord(const QString& nativePath, int32_t k, int recordSize) {
    if (k < 1 || nativePath.isEmpty()) return {};
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    const int64_t at = int64_t(k - 1) * recordSize;
    if (at + recordSize > f.size() || !f.seek(at)) return {};
    const QByteArray b = f.read(recordSize);
    return b.size() == recordSize ? indexText(b) : QString();
}

}  // namespace tamsel
