#pragma once
// Writes a joined archive (index file and data file, format in
// core/joinedarchive.h and core/joinedformat.h) from named members, without
// any window: used by the developer tool, the sample course builder, tests
// and the packing tools. The index is sorted explicitly by the readers' key
// (stored name trimmed and upper-cased, code-unit order), never by the order
// members were added or a folder was listed; equal keys keep their order.
// Each member gets a random cut inside the writer's range; offsets run from 1.
// Members added as files are copied through a fixed buffer (subtitles, which
// are rewritten line by line, excepted), so packing needs no memory in
// proportion to a member. Both files are replaced only when everything was
// written.
#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/joinedarchive.h"

namespace tamsel {

struct JoinedWriterOptions {
    enum class CutRange {
        Media,       // picture, sound and HTML joins
        ObjectFile,  // page-file and grammar joins
    };
    JoinedRecordForm form = JoinedRecordForm::Short;
    bool inverted = false;
    CutRange cutRange = CutRange::Media;
    // Append a closing member ("zzzz") unless a member's name already begins with "zzz".
    bool closingMember = true;
    // Leave empty members out (the object-file join does).
    bool skipEmpty = false;
    // Pass ".tit" members through ScrambleText line by line before packing.
    bool scrambleSubtitles = false;
    // 0: a random seed; otherwise the cuts repeat for the same input.
    uint64_t seed = 0;
    // Called after each member with the members written and their number;
    // false stops the write (nothing is replaced, the error is "cancelled").
    std::function<bool(int done, int total, const QString& name)> progress;
};

class JoinedArchiveWriter {
public:
    explicit JoinedArchiveWriter(JoinedWriterOptions options = {});

    void addMember(const QString& name, const QByteArray& bytes);
    // The file is read when the archive is written.
    void addFile(const QString& name, const QString& nativePath);
    int memberCount() const { return int(m_members.size()); }

    // Writes both files; false (and an error text) when a source cannot be
    // read, the data would pass the 2 GB bound of 32-bit offsets, or a file
    // cannot be written. The old files are then left as they were.
    bool write(const QString& nativeIndexPath, const QString& nativeDataPath, QString* error = nullptr);

    // After write(): member names (as stored) that share their key with an
    // earlier member; a lookup finds only the first of them.
    QStringList duplicateNames() const { return m_duplicates; }
    // After write(): the records in index order.
    QList<JoinedIndexEntry> writtenIndex() const { return m_written; }

    // The member name a packing join gives a file: without its last four
    // characters (".jpg", ".wav", ".htm") for media, whole for object files.
    static QString memberNameForFile(const QString& fileName, bool keepExtension);

private:
    struct Member {
        QString name;  // as stored: cut to the name field
        QString key;
        QByteArray bytes;
        QString sourcePath;
    };
    int32_t drawCut(int64_t length);
    void addMemberEntry(const QString& name, const QByteArray& bytes, const QString& sourcePath);

    JoinedWriterOptions m_options;
    QList<Member> m_members;
    QStringList m_duplicates;
    QList<JoinedIndexEntry> m_written;
    QRandomGenerator m_random;
};

// ScrambleText applied to every line of a text file (SplitTextLines), its
// control bytes left out first; line ends are kept.
QByteArray ScrambleLines(const QByteArray& text);
QByteArray UnscrambleLines(const QByteArray& text);

}  // namespace tamsel
