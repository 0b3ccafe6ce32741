#include "dictionary/dictionarytext.h"

#include <QUrl>

#include <algorithm>

namespace tamsel {
namespace {

struct Accent {
    char16_t code;
    char16_t plain;
};

constexpr Accent kAccents[] = {
    {224, u'a'}, {228, u'a'}, {226, u'a'}, {227, u'a'}, {229, u'a'}, {225, u'a'}, {197, u'A'},
    {193, u'A'}, {201, u'E'}, {242, u'o'}, {243, u'o'}, {244, u'o'}, {245, u'o'}, {246, u'o'},
    {248, u'o'}, {233, u'e'}, {232, u'e'}, {234, u'e'}, {235, u'e'}, {231, u'c'}, {236, u'i'},
    {237, u'i'}, {238, u'i'}, {239, u'i'}, {252, u'u'}, {249, u'u'}, {250, u'u'}, {251, u'u'},
    {241, u'n'}, {206, u'I'}, {214, u'O'}, {218, u'U'}, {220, u'U'},
};

// The plain letter of each accented Latin-1 letter the rules know, else 0.
struct AccentTable {
    char16_t plain[256] = {};
    constexpr AccentTable() {
        for (const Accent& a : kAccents) plain[a.code] = a.plain;
    }
};
constexpr AccentTable kPlain;

}  // namespace

// Two passes over the text, each character looked at once: the marks up to
// the accents, then the parentheses and quotes, whose trailing ")" is the
// last character the first pass leaves.
bool isSign(char16_t c) {
    switch (c) {
        case u'!':
        case u',':
        case u'.':
        case u'/':
        case u'(':
        case u')':
        case u'"':
            return true;
        default:
            return c < 256 && kPlain.plain[c];
    }
}

QString RemoveSignMain(const QString& text, bool trailing) {
    const qsizetype n = text.size();
    const QChar* in = text.constData();
    // A plain word (the usual case) comes back as it is.
    if (std::none_of(in, in + n, [](QChar c) { return isSign(c.unicode()); })) return text;
    // With trailing on, a full stop that ends the text once the "!" are gone
    // is dropped and the others become blanks.
    qsizetype trailingStop = -1;
    if (trailing) {
        qsizetype last = n - 1;
        while (last >= 0 && in[last] == QLatin1Char('!')) --last;
        if (last >= 0 && in[last] == QLatin1Char('.')) trailingStop = last;
    }
    QString marks(n, Qt::Uninitialized);
    QChar* out = marks.data();
    qsizetype m = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        switch (c) {
            case u'!':
            case u',':
                continue;
            case u'.':
                if (trailingStop >= 0 && i != trailingStop) out[m++] = QLatin1Char(' ');
                continue;
            case u'/':
                out[m++] = QLatin1Char(' ');
                continue;
            default:
                out[m++] = c < 256 && kPlain.plain[c] ? QChar(kPlain.plain[c]) : in[i];
        }
    }
    const bool trailingParenthesis = trailing && m > 0 && out[m - 1] == QLatin1Char(')');
    if (trailingParenthesis) --m;
    QString s;
    s.reserve(m + 8);
    for (qsizetype i = 0; i < m; ++i) {
        const QChar c = out[i];
        if (c == QLatin1Char(')')) {
            // A trailing one keeps the others; otherwise every one goes.
            if (trailingParenthesis) s += c;
        } else if (c == QLatin1Char('(')) {
            if (trailingParenthesis) s += QLatin1Char(' ');
        } else if (c == QLatin1Char('"')) {
            s += QLatin1String("``");
        } else {
            s += c;
        }
    }
    return s;
}

QString upperCased(const QString& text) {
    bool lower = false;
    for (const QChar c : text) {
        if (c.unicode() >= 128) return text.toUpper();
        lower = lower || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    }
    if (!lower) return text;
    QString upper = text;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return upper;
}

QString headwordKey(const QString& word) {
    QString s(word.size(), Qt::Uninitialized);
    QChar* out = s.data();
    qsizetype m = 0;
    for (const QChar c : word) {
        switch (c.unicode()) {
            case u'.':
            case u'!':
                break;
            case 224:
                out[m++] = QLatin1Char('a');
                break;
            case 197:
                out[m++] = QLatin1Char('A');
                break;
            case 243:
                out[m++] = QLatin1Char('o');
                break;
            case u'/':
                out[m++] = QLatin1Char(' ');
                break;
            default:
                out[m++] = c;
        }
    }
    s.truncate(m);
    return upperCased(s);
}

EntryLink ParseEntryLink(const QString& url) {
    EntryLink link;
    // The browser may hand a backslash over escaped or turned into a slash.
    QString text = QUrl::fromPercentEncoding(url.toUtf8());
    const qsizetype cut = std::max({text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char('/'))});
    const QString tail = text.mid(cut + 1);
    if (text.right(3).compare(QLatin1String("WAV"), Qt::CaseInsensitive) == 0) {
        link.kind = EntryLink::Sound;
        link.clipboardText = tail;
        link.soundName = tail.left(std::max<qsizetype>(0, tail.size() - 4));
        return link;
    }
    if (text.contains(QLatin1Char('@'))) {
        link.kind = EntryLink::Entry;
        QString t = tail;
        t.remove(QStringLiteral(".htm@"), Qt::CaseInsensitive);
        link.pageAndAnchor = t;
        return link;
    }
    return link;
}

}  // namespace tamsel
