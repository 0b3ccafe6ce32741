#pragma once
// The dictionary's word index files (".ind"), searched on disk. Layout,
// little-endian, no other header:
//   bytes 0..3            N, the number of entries (32-bit signed)
//   bytes 4k..4k+3        P(k) for k = 1..N+1: 0-based position where entry k
//                         begins; P(N+1) closes entry N
//   after the table       the entry texts, each followed by one separator byte
// Entry k is the P(k+1) - P(k) - 1 bytes from P(k); one text character per
// byte (read as Latin-1, so a character's code is the byte's value). Entries
// are sorted for the search below; homographs are equal neighbours.
// The fixed-record companions: "ahd4ref.ind" holds one 17-character
// EntryReference per entry of "ahd4.ind"; "ahd4cwav.ind" one 8-character
// word-sound key per entry of "ahd4c.ind".
//
// A search reads two offsets and one entry per probe, from the file or from a
// copy read whole (WordIndexFile). Every position read from the file is
// checked against its length, so a damaged index gives empty entries, never
// a wild read.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

namespace tamsel {

class ReadOnlyFile;

inline constexpr char kHeadwordIndex[] = "ahd4.ind";      // headword keys, upper case
inline constexpr char kListIndex[] = "AHD4b.ind";         // headwords as the list shows them
inline constexpr char kSoundWordIndex[] = "ahd4c.ind";    // words with a recorded sound
inline constexpr char kSoundKeyIndex[] = "ahd4cwav.ind";  // WordSoundKey per ahd4c entry
inline constexpr char kReferenceIndex[] = "ahd4ref.ind";  // EntryReference per ahd4 entry

inline constexpr int kEntryReferenceSize = 17;
inline constexpr int kWordSoundKeySize = 8;

// Where the entry of a headword lives: characters 1-4 order the references
// of one headword, 5-8 name the page member, 9-16 the anchor inside it; the
// 17th is a separator. A reference made from a link between entries carries
// the link's whole anchor and no separator (wholeAnchor).
struct EntryReference {
    QString text;  // as stored (the reference list sorts by it)
    bool wholeAnchor = false;

    static EntryReference fromRecord(const QString& record17);
    // "D001.htm@BOW00001" style link text without ".htm@": page name and anchor.
    static EntryReference fromLink(const QString& pageAndAnchor);

    QString sortKey() const { return text.left(4); }
    QString pageName() const { return text.mid(4, 4); }
    // The anchor, trailing blanks dropped.
    QString anchor() const;
    bool operator==(const EntryReference& o) const { return text == o.text; }
    bool operator<(const EntryReference& o) const { return text < o.text; }
};

// One index file. Probe: the file stays open and each entry is read when
// asked (two reads); for a call that looks at a few entries. Whole: the file
// is read once and closed, and entries come from memory; for a window that
// searches it again and again. The count is bounded by the offsets the file
// holds, so a count field larger than the file (a damaged or hostile index)
// never sends a search past its records.
class WordIndexFile {
public:
    enum class Mode { Probe, Whole };
    explicit WordIndexFile(const QString& nativePath, Mode mode = Mode::Probe);
    ~WordIndexFile();
    WordIndexFile(const WordIndexFile&) = delete;
    WordIndexFile& operator=(const WordIndexFile&) = delete;

    bool isOpen() const { return m_open; }
    // N, at most the entries whose offsets the file holds; 0 for a missing
    // file or a negative count.
    int32_t count() const { return m_count; }
    // The count field as the file states it.
    int32_t statedCount() const { return m_statedCount; }
    // Entry k (1..N); empty for an empty entry, k outside 1..N or a damaged offset.
    QString entry(int32_t k) const;
    // The same into a string whose storage is reused (a search's probes).
    void entryInto(int32_t k, QString* out) const;
    // entry(k) == text, without making the entry's string when the file is held whole.
    bool entryIs(int32_t k, const QString& text) const;

private:
    bool readAt(int64_t from, char* to, int64_t length) const;
    // Whole: entry k's bytes, empty as entry(k) is.
    QByteArrayView wholeEntry(int32_t k) const;

    std::unique_ptr<ReadOnlyFile> m_file;  // Probe
    QByteArray m_bytes;                    // Whole: the file
    bool m_open = false;
    int64_t m_size = 0;
    int32_t m_count = 0;
    int32_t m_statedCount = 0;
};

// Entry k of an index file; empty on any failure.
QString ReadWordIndexEntry(int32_t k, const QString& nativePath);
// N of an index file; 0 when missing.
int32_t ReadWordIndexCount(const QString& nativePath);

// Compare modes of the search.
inline constexpr int kCompareBinary = 0;  // by character code
inline constexpr int kCompareText = 1;    // case-insensitive, by the locale's collation

// Back-quotes compare like dashes; negative when word sorts first.
int CompareIndexWords(const QString& word, const QString& entry, int compareMode);

struct WordSearchResult {
    int32_t entry = 0;    // where the search stopped (1..N), or 0
    bool found = false;   // the entry equals the word exactly
    bool before = false;  // the word sorted before the entry last compared
};

// Binary search of an index. fold: entries are upper-cased before
// they are compared. An empty probe is replaced by the nearest non-empty
// entry below it in the headword index (headwordIndexPath; empty: "ahd4.ind"
// beside the searched file), never below entry 1. On a miss the result is
// the last entry sorting before the word, or entry 1. An index of one entry
// or none gives 0 without a hit; a missing file gives 0.
WordSearchResult SearchWordIndex(const QString& word, const QString& nativePath, bool fold, int compareMode,
                                 const QString& headwordIndexPath = QString());
// The same on indexes already open; headwords: the headword index the empty
// probes step back through (null: none).
WordSearchResult SearchWordIndex(const QString& word, const WordIndexFile& index, bool fold, int compareMode,
                                 const WordIndexFile* headwords);
// The exact lookup every caller uses: by character code first, then by the
// locale's text comparison when the first pass found nothing.
WordSearchResult SearchWordIndexTwoPass(const QString& word, const QString& nativePath, bool fold,
                                        const QString& headwordIndexPath = QString());
WordSearchResult SearchWordIndexTwoPass(const QString& word, const WordIndexFile& index, bool fold,
                                        const WordIndexFile* headwords);

// Fixed records of "ahd4ref.ind" and "ahd4cwav.ind" (record k from 1); empty on failure.
QString ReadFixedRecord(const QString& nativePath, int32_t k, int recordSize);
// Record k of a file already read whole.
QString FixedRecordOf(const QByteArray& file, int32_t k, int recordSize);
// A regular file read whole; false when it cannot be.
bool ReadWholeIndexFile(const QString& nativePath, QByteArray* out);

// Index text <-> bytes: one character per byte.
QString indexText(const QByteArray& bytes);
QByteArray indexBytes(const QString& text);

}  // namespace tamsel
