#pragma once
// The dictionary's one door to the joined archives (format in
// core/joinedformat.h): every call into core/joinedarchive.h is made here, so
// a change of that interface is one edit.
//
// Archives the dictionary reads:
//   page archive        <content root>123.tzh\htm\all\index.idx + joined.dlx:
//                       entry pages, named by the 4-character page name
//   word-sound archive  <content root>123.tzh\D\index.idx + joined.dlx: WAV
//                       sounds named by their 8-character key or link name
// Members are looked up by name trimmed and upper-cased (ExtractDicEntry also
// turns "_" into "-"). The dictionary stores both archives complemented; the
// small dictionary's reader takes the word-sound archive as it stands. So
// that both readers give a playable sound whichever way the archive was
// written, an extracted member that begins with the complement of "RIFF" is
// complemented once more.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace tamsel {

class HeldJoinedArchive;

// Writes the member, restored, to nativeOutputPath (deleted first in every
// case) and returns that path, or "" when the member is not found or the
// name is blank. ExtractDicEntry turns "_" into "-" in the key first.
QString ExtractDicEntryByPath(const QString& name, const QString& nativeOutputPath,
                              const QString& nativeIndexPath, const QString& nativeDataPath, bool complement);
QString ExtractDicEntry(const QString& name, const QString& nativeOutputPath, const QString& nativeIndexPath,
                        const QString& nativeDataPath, bool complement);

// The page archive held for a window's life: its index read once and its
// data file opened once, so a member costs one read. Members are found as
// the extractors find them (the closing record never).
class HeldDicArchive {
public:
    HeldDicArchive(const QString& nativeIndexPath, const QString& nativeDataPath, bool complement);
    ~HeldDicArchive();
    HeldDicArchive(const HeldDicArchive&) = delete;
    HeldDicArchive& operator=(const HeldDicArchive&) = delete;
    // The member restored; empty when it is not found or cannot be read.
    QByteArray member(const QString& name) const;

private:
    std::unique_ptr<HeldJoinedArchive> m_archive;
    mutable QByteArray m_buffer;  // reused while no caller keeps the last member
};

// Complements the file in place when it begins with the complement of
// "RIFF"; true when it did.
bool RestoreComplementedWave(const QString& nativePath);

}  // namespace tamsel
