#pragma once
// Reader side of the joined archives: the index records, the binary search of
// a sorted index on disk (one record read per probe), and the five extractors
// that write a member, restored, into a fixed temporary file and return its
// path. Layout (all numbers in core/joinedformat.h):
//   index: records of Name (12 or 64 ANSI bytes, blank-padded), Offset (1-based
//          position in the data file), Split (the member's cut, mapped);
//          sorted by upper-cased, blank-trimmed name in code-unit order.
//   data:  members back to back; a member of length n with cut c is stored as
//          its last c bytes, then its first n - c bytes; inverted archives
//          hold 255 - b for every byte.
// Index files come from removable media, so every record is checked before
// use: an offset below 1, a negative length, a cut outside the member or a
// member that runs past the end of the data file counts as not found. An
// extraction that cannot complete leaves no output file and returns "".
#include <QByteArray>
#include <QString>
#include <cstdint>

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
    int32_t Length = 0;
    int32_t Cut = 0;  // from Split; 0 <= Cut <= Length
};

// The search on native paths: record number (from 1) of the lowest record
// named like `name` (trimmed, upper-cased), or -1. The data file is measured
// for the last member's length and for the bounds checks; a missing data file
// finds nothing.
int FindJoinedMember(const QString& name, const QString& nativeIndexPath, const QString& nativeDataPath,
                     JoinedRecordForm form, JoinedMemberInfo* out = nullptr);

// Looks `name` up and writes the restored member to outputPath (deleted first
// in every case). retryCut: a name longer than 12 characters that is not found
// is tried again with its first 12. Returns outputPath, or "" when the member
// is not found or could not be written whole.
QString ExtractJoinedMember(const QString& name, const QString& outputPath, const QString& nativeIndexPath,
                            const QString& nativeDataPath, JoinedRecordForm form, bool retryCut,
                            bool inverted);

// Every record of an index in file order (for listings and checks).
QList<JoinedIndexEntry> ReadJoinedIndex(const QString& nativeIndexPath, JoinedRecordForm form);

// The course media archive of the open book (gContentRoot 123.tzh\<code>\ for
// "Index.idx"/"joined.dlx"); contentSwitch applies to the data file only.
// Members are inverted in edition 7.
int FindJoinedClipEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out = nullptr,
                        const QString& dataName = QString(), bool contentSwitch = true);
QString ExtractJoinedClip(const QString& name, const QString& outputPath, const QString& indexName,
                          const QString& dataName, bool contentSwitch = true);

// The object-file archives of the program folder (Res\UNI\ "index.COX" with
// "Joined.COD"); inverted when gInvertedClips is set.
int FindJoinedEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out = nullptr,
                    const QString& dataName = QStringLiteral("Joined.COD"));
QString ExtractJoinedCodFile(const QString& name, const QString& outputPath, const QString& indexName,
                             const QString& dataName);

// Word sounds in gContentRoot 123.tzh\d\; never inverted, no cut retry.
int FindJoinedWordEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out = nullptr,
                        const QString& dataName = QString());
QString ExtractJoinedWordClip(const QString& name, const QString& outputPath, const QString& indexName,
                              const QString& dataName);

// Sentence sounds in gContentRoot 123.tzh\A\ (72-byte records); inverted in
// editions 7 and 14; no cut retry.
int FindJoinedSentenceEntry(const QString& name, const QString& indexName, JoinedMemberInfo* out = nullptr,
                            const QString& dataName = QString());
QString ExtractJoinedSentenceClip(const QString& name, const QString& outputPath, const QString& indexName,
                                  const QString& dataName);

// Index and data given as paths (Windows-style or native); inverted in edition 7.
int FindJoinedEntryByPath(const QString& name, const QString& indexPath, JoinedMemberInfo* out = nullptr,
                          const QString& dataPath = QString());
QString ExtractJoinedClipByPath(const QString& name, const QString& outputPath, const QString& indexPath,
                                const QString& dataPath);

// Packed subtitle lines: reversed, each Windows-1256 byte raised by a fixed
// shift modulo 256 (so every line round-trips). The QString forms go through
// the Windows-1256 codec.
QByteArray ScrambleText(const QByteArray& line);
QByteArray UnscrambleText(const QByteArray& line);
QString ScrambleText(const QString& line);
QString UnscrambleText(const QString& line);

}  // namespace tamsel
