#pragma once
// Text rules of the full dictionary: how typed or handed-over words are
// cleaned before a lookup, and how the links of an entry page are read.
// Characters are compared by their code in the index's one-byte text
// (Latin-1: "à" is code 224 as in the Windows-1252 headwords).
#include <QString>

namespace tamsel {

// Strips "!", full stops (a trailing one, with trailing on, turns the other
// full stops into blanks), commas, "/" (to a blank), accents, parentheses
// (a trailing ")" with trailing on turns every "(" into a blank) and turns a
// double quote into two back-quotes.
QString RemoveSignMain(const QString& text, bool trailing);
// The text upper-cased as QString::toUpper does it (ASCII text without the
// Unicode tables, and without a copy when it has no lower-case letter).
QString upperCased(const QString& text);
// The key FindaWord searches "ahd4.ind" with: no "." or "!", "à", "Å", "ó"
// as "a", "A", "o", "/" as a blank, upper case.
QString headwordKey(const QString& word);

// A link of an entry page, as the browser reports it.
struct EntryLink {
    enum Kind { Other, Sound, Entry } kind = Other;
    QString soundName;      // Sound: the member name (the file name less its extension)
    QString clipboardText;  // Sound: the file name as the link gives it
    QString pageAndAnchor;  // Entry: page name and anchor ("D001BOW00001")
};
EntryLink ParseEntryLink(const QString& url);

}  // namespace tamsel
