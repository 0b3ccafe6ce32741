#pragma once
// Whole-input rewrites of the binary formats whose readers check one thing
// after another (FuzzTarget::rewrite): each reads the input into the
// format's parts, changes one of them and writes the rest back consistently.
#include <QByteArray>
#include <QList>

namespace tamsel::fuzz {

// Bytes of the data file the archive-index target reads members from.
inline constexpr qsizetype kArchiveDataBytes = 64 * 1024;

QByteArray rewriteJoinedIndex(const QByteArray& input, quint64 choice);  // names, order, offsets, splits
QByteArray rewriteWordIndex(const QByteArray& input, quint64 choice);    // entries, order, positions, count
QByteArray rewriteBackup(const QByteArray& input, quint64 choice);       // names, lengths, entries
// The packer's folder as one input: the sign, then per file a 32-bit name
// length, the name (a path under the folder), a 32-bit data length and the
// bytes. Any other input stands for a folder of one file of each kind the
// packer treats apart, each holding the input.
inline constexpr char kPackerFolderSign[] = "TAMSEL-FOLDER\n";
struct PackerFile {
    QByteArray name;
    QByteArray data;
};
QList<PackerFile> packerFolderEntries(const QByteArray& input);
QByteArray rewritePackerFolder(const QByteArray& input, quint64 choice);  // names, sizes, order
QByteArray rewritePageObjects(const QByteArray& input, quint64 choice);   // types, layers, names, marks
QByteArray rewriteWaveHeader(const QByteArray& input, quint64 choice);    // rates, widths, sizes, samples
QByteArray rewriteMessages(const QByteArray& input, quint64 choice);      // long lines, numbers, endings
QByteArray rewriteShapingTables(const QByteArray& input, quint64 choice);  // classes, marks, forms

}  // namespace tamsel::fuzz
