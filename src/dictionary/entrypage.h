#pragma once
// Builds the page the full dictionary shows for one headword: every entry of
// its reference list cut out of its page member and put after one copy of
// the first page's head. Page members (HTML in the ANSI code page):
//   head      up to and including the first "<!--end-->"
//   entries   each begins at NAME="<anchor> and runs to the next "<!--end-->"
//   links     to another entry: "<page>.htm#<anchor>"; sound links end in
//             ".wav" (any case)
// The assembled page ("Temp.htm") turns every "htm#" into "htm@", so a click
// on an entry link reaches the window instead of the browser. Pictures are
// taken from beside the page (the window copies them into the temporary
// folder); a picture path that leaves that folder is dropped.
//
// A reference whose page member cannot be read contributes nothing; an
// index reference matches its anchor as stored (a longer anchor in the page
// may begin with it), a link's reference matches the whole anchor.
#include <QByteArray>
#include <QList>
#include <QString>

#include "dictionary/wordindex.h"

namespace tamsel {

// Reads one page member by its name; empty when it cannot be extracted.
class EntryPageSource {
public:
    virtual ~EntryPageSource() = default;
    virtual QByteArray pageMember(const QString& pageName) = 0;
};

// Equal neighbours collapsed to the first of each run (the list is sorted).
QList<EntryReference> uniqueReferences(const QList<EntryReference>& sorted);

// The whole "Temp.htm" text for the references in list order.
QByteArray AssembleEntryPage(const QList<EntryReference>& references, EntryPageSource& source);

// The entry of one page for one anchor ("" when the anchor is not there).
QByteArray CutEntry(const QByteArray& page, const QString& anchor, bool wholeAnchor);

// Picture and link paths that would leave the page's folder, removed.
QByteArray DropUnsafePaths(const QByteArray& html);

}  // namespace tamsel
