#include "dictionary/entrypage.h"

#include <QRegularExpression>

#include "platform/logger.h"
#include "platform/winpath.h"

namespace tamsel {
namespace {

const QByteArray kEndMarker = QByteArrayLiteral("<!--end-->");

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
    const qsizetype from = page.indexOf(needle);
    if (from < 0) return {};
    const qsizetype end = page.indexOf(kEndMarker, from);
    return page.mid(from, end < 0 ? -1 : end - from);
}

QByteArray DropUnsafePaths(const QByteArray& html) {
    static const QRegularExpression src(
        QStringLiteral(R"re((\b(?:SRC|BACKGROUND)\s*=\s*)("([^"]*)"|'([^']*)'|([^\s>"']+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 keeps every byte as one character, so the text goes back unchanged.
    QString text = QString::fromLatin1(html);
    QString out;
    qsizetype last = 0;
    auto it = src.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(3);
        if (value.isEmpty()) value = m.captured(4);
        if (value.isEmpty()) value = m.captured(5);
        out += QStringView(text).mid(last, m.capturedStart() - last);
        if (winpath::isSafeRelative(value)) {
            out += m.captured(0);
        } else {
            logInfo(QStringLiteral("dictionary: picture path %1 left out").arg(value));
            out += m.captured(1) + QStringLiteral("\"\"");
        }
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out.toLatin1();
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
            const qsizetype marker = page.indexOf(kEndMarker);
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
