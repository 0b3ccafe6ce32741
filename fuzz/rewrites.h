#pragma once
// Whole-input rewrites of the binary formats whose readers check one thing
// after another (FuzzTarget::rewrite): each reads the input into the
// format's parts, changes one of them and writes the rest back consistently.
#include <QByteArray>

namespace tamsel::fuzz {

// Bytes of the data file the archive-index target reads members from.
inline constexpr qsizetype kArchiveDataBytes = 64 * 1024;

QByteArray rewriteJoinedIndex(const QByteArray& input, quint64 choice);  // names, order, offsets, splits
QByteArray rewriteWordIndex(const QByteArray& input, quint64 choice);    // entries, order, positions, count
QByteArray rewriteBackup(const QByteArray& input, quint64 choice);       // names, lengths, entries

}  // namespace tamsel::fuzz
