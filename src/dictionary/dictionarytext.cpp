#include "dictionary/dictionarytext.h"

#include <QUrl>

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

// A trailing mark is dropped and the others of its kind become blanks;
// otherwise every mark of the kind goes.
void dropMarks(QString& s, bool trailing, QChar last, const QString& others) {
    if (trailing && s.endsWith(last)) {
        s.chop(1);
        for (QChar c : others) s.replace(c, QLatin1Char(' '));
    } else {
        s.remove(last);
        for (QChar c : others) s.remove(c);
    }
}

}  // namespace

QString RemoveSignMain(const QString& text, bool trailing) {
    QString s = text;
    s.remove(QLatin1Char('!'));
    dropMarks(s, trailing, QLatin1Char('.'), QStringLiteral("."));
    s.remove(QLatin1Char(','));
    s.replace(QLatin1Char('/'), QLatin1Char(' '));
    for (const Accent& a : kAccents) s.replace(QChar(a.code), QChar(a.plain));
    dropMarks(s, trailing, QLatin1Char(')'), QStringLiteral("("));
    s.replace(QLatin1Char('"'), QStringLiteral("``"));
    return s;
}

QString headwordKey(const QString& word) {
    QString s = word;
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char('!'));
    s.replace(QChar(224), QLatin1Char('a'));
    s.replace(QChar(197), QLatin1Char('A'));
    s.replace(QChar(243), QLatin1Char('o'));
    s.replace(QLatin1Char('/'), QLatin1Char(' '));
    return s.toUpper();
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
