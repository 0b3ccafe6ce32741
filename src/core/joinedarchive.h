#pragma once
// Reader side of the joined archives: the index records and `JoinedArchive`,
// one archive (index file + data file) that finds a member by name and writes
// it, restored, into a fixed temporary file. Layout (all numbers in
// core/joinedformat.h):
//   index: records of Name (12 or 64 ANSI bytes, blank-padded), Offset (1-based
//          position in the data file), Split (the member's cut, mapped);
//          sorted by upper-cased, blank-trimmed name in code-unit order.
//   data:  members back to back; a member of length n with cut c is stored as
//          its last c bytes, then its first n - c bytes; inverted archives
//          hold 255 - b for every byte.
// Each index is read once and searched in memory; it is read again when the
// file changes (size, times or identity). The data file stays open between
// extractions and is closed a moment after the last one
// (core/joinedarchivefiles.h); every extraction looks at both paths again, so
// a replaced or truncated file is never read stale. Index files come from removable
// media, so every record is checked before use: an offset below 1, a negative
// length, a length beyond the 32-bit field, a cut outside the member or a
// member that runs past the end of the data file counts as not found.
// Members are copied in bounded chunks, so memory does not grow with their
// size. An extraction that cannot complete leaves no output file and
// returns "".
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/filestamp.h"

namespace tamsel {

class RecordReader;
class RecordWriter;

struct JoinedIndexEntry {
    QString Name;  // trimmed of blanks when read
    int32_t Offset = 0;
    int32_t Split = 0;

    static JoinedIndexEntry read(RecordReader& r);
    void write(RecordWriter& w) const;  // Name blank-padded or cut to 12
};

struct JoinedIndexEntryLong {
    QString Name;
    int32_t Offset = 0;
    int32_t Split = 0;

    static JoinedIndexEntryLong read(RecordReader& r);
    void write(RecordWriter& w) const;  // Name blank-padded or cut to 64
};

enum class JoinedRecordForm { Short, Long };  // 20- or 72-byte records

// A member as a search found and checked it.
struct JoinedMemberInfo {
    int32_t Offset = 0;  // 1-based
    int32_t Split = 0;
    int64_t Length = 0;  // never more than the 32-bit field allows
    int64_t Cut = 0;     // from Split; 0 <= Cut <= Length
};

// The archives the program reads, each with its own place, record form,
// 12-character retry and inversion rule:
enum class JoinedKind {
    Clip,          // the open book's media ("Index.idx"/"joined.dlx" in gContentRoot
                   // 123.tzh\<code>\; the content switch applies to the data file);
                   // retry; inverted in edition 7
    CodFile,       // object files of the program folder (Res\UNI\ "index.COX"/"Joined.COD");
                   // retry; inverted when gInvertedClips is set
    WordClip,      // word sounds in gContentRoot 123.tzh\d\; no retry, never inverted
    SentenceClip,  // sentence sounds in gContentRoot 123.tzh\A\ (72-byte records); no
                   // retry; inverted in editions 7 and 14
    ClipByPath,    // index and data given as paths (Windows-style or native; the data
                   // defaults to "joined.dlx" beside the index); retry; inverted in edition 7
};

struct LoadedIndex;
class HeldDataFile;

class JoinedArchive {
public:
    // An archive that finds nothing.
    JoinedArchive() = default;
    // An archive on native paths. retryCut: a name longer than 12 characters
    // that is not found is looked up again by its first 12.
    JoinedArchive(const QString& nativeIndexPath, const QString& nativeDataPath,
                  JoinedRecordForm form = JoinedRecordForm::Short, bool retryCut = true,
                  bool inverted = false);
    // The archive of a kind, placed and configured from the current edition
    // and course state. An empty dataName takes the kind's usual data file.
    static JoinedArchive open(JoinedKind kind, const QString& indexName, const QString& dataName = QString(),
                              bool contentSwitch = true);

    // Record number (from 1) of the lowest record named like `name` (trimmed,
    // upper-cased), or -1. No retry. The data file is measured for the last
    // member's length and for the bounds checks; a missing data file finds
    // nothing.
    int find(const QString& name, JoinedMemberInfo* out = nullptr) const;
    // Deletes outputPath (a Windows-style or native path), looks `name` up
    // (with the retry when the archive has it) and writes the restored member
    // there. Returns outputPath, or "" when the member is not found or could
    // not be written whole.
    QString extract(const QString& name, const QString& outputPath) const;
    // The restored member in memory, looked up as extract() does; false (and
    // out empty) when it is not found, longer than maxLength or cannot be read
    // whole. For members that are read once and dropped, such as page
    // pictures and object files, it saves the temporary file.
    bool read(const QString& name, QByteArray* out, int64_t maxLength) const;
    // Every record of the index in file order (for listings and checks).
    QList<JoinedIndexEntry> entries() const;
    // The records of the index as its file holds them now, from the index
    // kept in memory (read again when the file changed); -1 when it cannot
    // be read.
    int recordCount() const;

    QString indexPath() const { return m_indexPath; }
    QString dataPath() const { return m_dataPath; }
    JoinedRecordForm form() const { return m_form; }
    bool retriesCut() const { return m_retryCut; }
    bool isInverted() const { return m_inverted; }

    // This archive, looking at its files once: the index and data file as
    // its first look finds them serve every later look of it and of its
    // copies. For a run of reads that must see one state of the files (a
    // page change's objects and answer key), never for an archive kept.
    JoinedArchive lookingOnce() const;

    // Forgets every index read so far (they are re-read on the next lookup),
    // closes the data files held open and forgets the remembered archives
    // (core/joinedarchiveplaces.h).
    static void dropCachedIndexes();

private:
    friend class HeldJoinedArchive;
    // The index as its file holds it now (read once, kept while the file is unchanged).
    std::shared_ptr<const LoadedIndex> loadedIndex() const;
    // The data file open, with its length and stamp now (null when it cannot be opened).
    std::shared_ptr<const HeldDataFile> dataFile(int64_t* length, FileStamp* stamp) const;
    // What the first look of an archive looking once found.
    struct Looked {
        std::shared_ptr<const LoadedIndex> index;
        std::shared_ptr<const HeldDataFile> data;
        int64_t dataLength = -1;
        FileStamp dataStamp;
    };

    QString m_indexPath;
    QString m_dataPath;
    QByteArray m_indexFile;  // the paths as the system takes them
    QByteArray m_dataFile;
    QString m_indexKey;
    JoinedRecordForm m_form = JoinedRecordForm::Short;
    bool m_retryCut = false;
    bool m_inverted = false;
    std::shared_ptr<Looked> m_looked;  // looking once: shared by the copies
};

// One archive held open by a reader that reads member after member (the
// dictionary window): the index as JoinedArchive reads it, the data file
// opened once, and each member read into memory with one call. Nothing is
// checked again while it is held, so it suits content media that do not
// change under the reader; a new holder sees a changed archive.
class HeldJoinedArchive {
public:
    HeldJoinedArchive(const QString& nativeIndexPath, const QString& nativeDataPath,
                      JoinedRecordForm form = JoinedRecordForm::Short, bool inverted = false);
    ~HeldJoinedArchive();
    HeldJoinedArchive(const HeldJoinedArchive&) = delete;
    HeldJoinedArchive& operator=(const HeldJoinedArchive&) = delete;

    // Records of the index; 0 when the archive cannot be read.
    int recordCount() const;
    // As JoinedArchive::find.
    int find(const QString& name, JoinedMemberInfo* out = nullptr) const;
    // The restored bytes of a member find() gave, in out (its storage reused
    // when out is not shared); false (out empty) when they cannot be read
    // whole or are longer than maxLength.
    bool read(const JoinedMemberInfo& member, QByteArray* out, int64_t maxLength) const;

private:
    std::shared_ptr<const LoadedIndex> m_index;
    QString m_indexPath;
    QString m_dataPath;
    int m_data = -1;
    int64_t m_dataLength = 0;
    bool m_inverted = false;
};

// 255 - b for every byte: an inverted archive's bytes restored, or stored.
void InvertJoinedBytes(char* bytes, size_t size);

// Every record of an index in file order.
QList<JoinedIndexEntry> ReadJoinedIndex(const QString& nativeIndexPath, JoinedRecordForm form);

// The callers' names for the archive kinds they use: each opens the archive
// of its kind (see JoinedKind) and finds or extracts one member.
QString ExtractJoinedClip(const QString& name, const QString& outputPath, const QString& indexName,
                          const QString& dataName, bool contentSwitch = true);
int FindJoinedEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out = nullptr,
                    const QString& dataName = QString());
QString ExtractJoinedCodFile(const QString& name, const QString& outputPath, const QString& indexName,
                             const QString& dataName);
QString ExtractJoinedSentenceClip(const QString& name, const QString& outputPath, const QString& indexName,
                                  const QString& dataName);

// Packed subtitle lines: reversed, each Windows-1256 byte raised by a fixed
// shift modulo 256 (so every line round-trips). The QString forms go through
// the Windows-1256 codec.
QByteArray ScrambleText(const QByteArray& line);
QByteArray UnscrambleText(const QByteArray& line);
QString ScrambleText(const QString& line);
QString UnscrambleText(const QString& line);

// The lines of a text file as the packer and the readers of packed text see
// them: a line ends at CR LF, LF or a lone CR (the last line may end at the
// end of the file). `ends`, when given, receives each line's end bytes.
QList<QByteArray> SplitTextLines(const QByteArray& text, QList<QByteArray>* ends = nullptr);
// A text line without its control bytes (below 32 but tab, and 127): they
// are not text, and scrambled they could read as a line end.
QByteArray WithoutControlBytes(const QByteArray& line);

}  // namespace tamsel
