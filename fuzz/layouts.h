#pragma once
// The structure of each fuzzed format, as its readers see it: which integers
// are counts, lengths and offsets, and where the records lie. Each function
// walks one input leniently (whatever it cannot follow it leaves out).
#include "fuzztarget.h"

namespace tamsel::fuzz {

InputLayout joinedIndexLayout(const QByteArray& d);   // 20- or 72-byte index records
InputLayout portableExecutableLayout(const QByteArray& d);  // headers, sections, resource tree, bitmaps
InputLayout shapingTablesLayout(const QByteArray& d);
InputLayout riffLayout(const QByteArray& d);          // RIFF chunks and the "fmt " fields
InputLayout pageObjectLayout(const QByteArray& d);    // 1,244-byte object records
InputLayout lengthPrefixedLayout(const QByteArray& d);  // backup entries: length, name, length, data
InputLayout wordIndexLayout(const QByteArray& d);     // count, position table, entry texts
InputLayout meaningIndexLayout(const QByteArray& d);  // 36-byte records
InputLayout packerFolderLayout(const QByteArray& d);  // the packer's folder: names and files
InputLayout textLinesLayout(const QByteArray& d);     // lines as records

// Words of the text formats.
QList<QByteArray> iniTokens();
QList<QByteArray> xmlTokens();
QList<QByteArray> htmlTokens();
QList<QByteArray> cueTokens();
QList<QByteArray> lineTokens();
QList<QByteArray> userNameTokens();

}  // namespace tamsel::fuzz
