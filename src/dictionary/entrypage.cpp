#include "dictionary/entrypage.h"

#include <cstring>

#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

const QByteArray kEndMarker = QByteArrayLiteral("<!--end-->");

// The first place of needle in text at or after from, or -1 (the C
// library's search: a page member is searched once per reference).
qsizetype find(const QByteArray& text, const QByteArray& needle, qsizetype from) {
    if (from < 0 || from > text.size()) return -1;
    const void* at = memmem(text.constData() + from, size_t(text.size() - from), needle.constData(),
                            size_t(needle.size()));
    return at ? static_cast<const char*>(at) - text.constData() : -1;
}

}  // namespace

QList<EntryReference> uniqueReferences(const QList<EntryReference>& sorted) {
    QList<EntryReference> out;
    for (const EntryReference& r : sorted)
        if (out.isEmpty() || !(out.last() == r)) out.append(r);
    return out;
}

namespace {

// Where the entry of an anchor lies in its page: [from, to), or from = -1.
struct EntrySpan {
    qsizetype from = -1, to = -1;
};

EntrySpan findEntry(const QByteArray& page, const QString& anchor, bool wholeAnchor) {
    if (anchor.isEmpty()) return {};
    QByteArray needle = QByteArrayLiteral("NAME=\"") + indexBytes(anchor);
    if (wholeAnchor) needle += '"';
    const qsizetype from = find(page, needle, 0);
    if (from < 0) return {};
    const qsizetype end = find(page, kEndMarker, from);
    return {from, end < 0 ? page.size() : end};
}

// Every "htm#" from position from on becomes "htm@", in place.
void markEntryLinks(QByteArray& html, qsizetype from) {
    char* s = html.data();
    const qsizetype n = html.size();
    for (qsizetype i = from; i < n;) {
        const void* at = memchr(s + i, '#', size_t(n - i));
        if (!at) break;
        const qsizetype k = static_cast<const char*>(at) - s;
        if (k - from >= 3 && memcmp(s + k - 3, "htm", 3) == 0) s[k] = '@';
        i = k + 1;
    }
}

}  // namespace

QByteArray CutEntry(const QByteArray& page, const QString& anchor, bool wholeAnchor) {
    const EntrySpan span = findEntry(page, anchor, wholeAnchor);
    return span.from < 0 ? QByteArray() : page.mid(span.from, span.to - span.from);
}

namespace {

// The text's own character classes: ASCII letters, digits and "_" make words;
// blanks are space, tab and the line and page breaks.
bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool startsWithNoCase(const char* at, qsizetype left, const char* word) {
    const qsizetype size = qsizetype(strlen(word));
    if (left < size) return false;
    for (qsizetype i = 0; i < size; ++i)
        if ((at[i] & ~0x20) != word[i]) return false;
    return true;
}

// A picture path of a tag: SRC or BACKGROUND (any case, a word of its own),
// blanks, "=", blanks, then a value in double quotes, in single quotes or up
// to a blank, ">" or quote.
struct PathAttribute {
    qsizetype prefixEnd = 0;  // just before the value (its quote included)
    qsizetype valueStart = 0, valueEnd = 0;
    qsizetype end = 0;
};

bool pathAttributeAt(const QByteArray& html, qsizetype i, PathAttribute* out) {
    const char* s = html.constData();
    const qsizetype n = html.size();
    if (i > 0 && isWordByte(s[i - 1])) return false;
    qsizetype j;
    if (startsWithNoCase(s + i, n - i, "SRC"))
        j = i + 3;
    else if (startsWithNoCase(s + i, n - i, "BACKGROUND"))
        j = i + 10;
    else
        return false;
    while (j < n && isBlankByte(s[j])) ++j;
    if (j >= n || s[j] != '=') return false;
    ++j;
    while (j < n && isBlankByte(s[j])) ++j;
    if (j >= n) return false;
    out->prefixEnd = j;
    if (s[j] == '"' || s[j] == '\'') {
        const char* close = static_cast<const char*>(memchr(s + j + 1, s[j], size_t(n - j - 1)));
        if (!close) return false;
        out->valueStart = j + 1;
        out->valueEnd = close - s;
        out->end = out->valueEnd + 1;
        return true;
    }
    qsizetype k = j;
    while (k < n && !isBlankByte(s[k]) && s[k] != '>' && s[k] != '"' && s[k] != '\'') ++k;
    if (k == j) return false;
    out->valueStart = j;
    out->valueEnd = k;
    out->end = k;
    return true;
}

// The pages name the same few pictures again and again: the verdicts on the
// last paths judged are kept per thread and found by comparing the bytes.
bool isSafePicturePath(QByteArrayView value) {
    struct Verdict {
        QByteArray path;
        bool safe = false;
    };
    constexpr int kKept = 32;
    thread_local Verdict verdicts[kKept];
    thread_local int next = 0;
    for (const Verdict& v : verdicts)
        if (!v.path.isNull() && QByteArrayView(v.path) == value) return v.safe;
    const bool safe = winpath::isSafeRelative(QString::fromLatin1(value));
    verdicts[next] = {value.toByteArray(), safe};
    next = (next + 1) % kKept;
    return safe;
}

}  // namespace

QByteArray DropUnsafePaths(const QByteArray& html) {
    // Bytes are Latin-1 characters, so the text goes back unchanged; it is
    // copied only when a path is dropped. Every path attribute has its "=":
    // the text is searched for those, and the name is looked for before each
    // (from where the last attribute ended on).
    QByteArray out;
    bool dropped = false;
    qsizetype last = 0;
    const char* s = html.constData();
    const qsizetype n = html.size();
    qsizetype names = 0;  // the earliest place a name may begin
    for (qsizetype i = 0; i < n;) {
        const void* equals = memchr(s + i, '=', size_t(n - i));
        if (!equals) break;
        const qsizetype e = static_cast<const char*>(equals) - s;
        i = e + 1;
        qsizetype nameEnd = e;
        while (nameEnd > names && isBlankByte(s[nameEnd - 1])) --nameEnd;
        qsizetype name;
        if (nameEnd - 3 >= names && startsWithNoCase(s + nameEnd - 3, 3, "SRC"))
            name = nameEnd - 3;
        else if (nameEnd - 10 >= names && startsWithNoCase(s + nameEnd - 10, 10, "BACKGROUND"))
            name = nameEnd - 10;
        else
            continue;
        PathAttribute a;
        if (!pathAttributeAt(html, name, &a)) continue;
        const QByteArrayView value(s + a.valueStart, a.valueEnd - a.valueStart);
        if (!isSafePicturePath(value)) {
            logInfo(QStringLiteral("dictionary: picture path %1 left out").arg(QString::fromLatin1(value)));
            if (!dropped) out.reserve(n);
            dropped = true;
            // The attribute's name and "=" as written, then an empty value.
            out.append(s + last, a.prefixEnd - last);
            out.append("\"\"");
            last = a.end;
        }
        i = names = a.end;
    }
    if (!dropped) return html;
    out.append(s + last, n - last);
    return out;
}

QByteArray AssembleEntryPage(const QList<EntryReference>& references, EntryPageSource& source) {
    // The head (with "!--end-->" after it) and the fragments, in one text.
    QByteArray html;
    bool haveHead = false;
    for (const EntryReference& r : uniqueReferences(references)) {
        const QByteArray page = source.pageMember(r.pageName());
        if (page.isEmpty()) {
            logInfo(QStringLiteral("dictionary: page %1 of reference \"%2\" not found")
                        .arg(r.pageName(), r.text));
            continue;
        }
        if (!haveHead) {
            const qsizetype marker = find(page, kEndMarker, 0);
            if (marker >= 0) {
                html.reserve(marker + 1 + 9 + 4096);
                html.append(page.constData(), marker + 1).append("!--end-->");
            }
            haveHead = true;
        }
        const EntrySpan span = findEntry(page, r.anchor(), r.wholeAnchor);
        if (span.from < 0 || span.to == span.from) continue;
        const qsizetype fragment = html.size();
        html.append("<TABLE><TR><TD><A ").append(page.constData() + span.from, span.to - span.from);
        html.append(kEndMarker);
        markEntryLinks(html, fragment);
    }
    return DropUnsafePaths(html);
}

}  // namespace tamsel
