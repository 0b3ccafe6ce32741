#include "dictionary/entrypage.h"

#include <QHash>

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

QByteArray CutEntry(const QByteArray& page, const QString& anchor, bool wholeAnchor) {
    if (anchor.isEmpty()) return {};
    QByteArray needle = QByteArrayLiteral("NAME=\"") + indexBytes(anchor);
    if (wholeAnchor) needle += '"';
    const qsizetype from = find(page, needle, 0);
    if (from < 0) return {};
    const qsizetype end = find(page, kEndMarker, from);
    return page.mid(from, end < 0 ? -1 : end - from);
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

// The pages name the same few pictures again and again: each path is judged
// once per thread (a bounded memory of verdicts).
bool isSafePicturePath(QByteArrayView value) {
    thread_local QHash<QByteArray, bool> verdicts;
    const QByteArray key = value.toByteArray();
    const auto it = verdicts.constFind(key);
    if (it != verdicts.constEnd()) return *it;
    const bool safe = winpath::isSafeRelative(QString::fromLatin1(value));
    if (verdicts.size() >= 256) verdicts.clear();
    verdicts.insert(key, safe);
    return safe;
}

}  // namespace

QByteArray DropUnsafePaths(const QByteArray& html) {
    // Bytes are Latin-1 characters, so the text goes back unchanged; it is
    // copied only when a path is dropped.
    QByteArray out;
    bool dropped = false;
    qsizetype last = 0;
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n;) {
        const char c = char(html[i] & ~0x20);
        PathAttribute a;
        if ((c != 'S' && c != 'B') || !pathAttributeAt(html, i, &a)) {
            ++i;
            continue;
        }
        const QByteArrayView value(html.constData() + a.valueStart, a.valueEnd - a.valueStart);
        if (!isSafePicturePath(value)) {
            logInfo(QStringLiteral("dictionary: picture path %1 left out").arg(QString::fromLatin1(value)));
            if (!dropped) out.reserve(n);
            dropped = true;
            // The attribute's name and "=" as written, then an empty value.
            out.append(html.constData() + last, a.prefixEnd - last);
            out.append("\"\"");
            last = a.end;
        }
        i = a.end;
    }
    if (!dropped) return html;
    out.append(html.constData() + last, n - last);
    return out;
}

QByteArray AssembleEntryPage(const QList<EntryReference>& references, EntryPageSource& source) {
    QByteArray head;
    bool haveHead = false;
    QByteArray body;
    for (const EntryReference& r : uniqueReferences(references)) {
        const QByteArray page = source.pageMember(r.pageName());
        if (page.isEmpty()) {
            logInfo(QStringLiteral("dictionary: page %1 of reference \"%2\" not found")
                        .arg(r.pageName(), r.text));
            continue;
        }
        if (!haveHead) {
            const qsizetype marker = find(page, kEndMarker, 0);
            head = marker < 0 ? QByteArray() : page.left(marker + 1);
            haveHead = true;
        }
        const QByteArray cut = CutEntry(page, r.anchor(), r.wholeAnchor);
        if (cut.isEmpty()) continue;
        QByteArray fragment = QByteArrayLiteral("<TABLE><TR><TD><A ") + cut + kEndMarker;
        fragment.replace("htm#", "htm@");
        body += fragment;
    }
    QByteArray html = head.isEmpty() ? QByteArray() : head + QByteArrayLiteral("!--end-->");
    return DropUnsafePaths(html + body);
}

}  // namespace tamsel
