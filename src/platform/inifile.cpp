/*
 * Turns INI text into a flat map of "section/key" names and writes such a map back as text, in the
 * notation of QSettings. Keys and values have separate escapes: percent codes for names, backslash
 * codes and quotes for values, each with a writing and a reading function that must change
 * together. Reading goes line by line, and a damaged line is reported and left out while the
 * others are kept. Writing gathers the lines by section first and then joins the sections.
 */
#include "platform/inifile.h"

#include <QStringDecoder>

namespace tamsel {
namespace {

const char kHex[] = "0123456789ABCDEF";

// Takes both cases, though kHex writes capitals only; -1 marks a character that is no hex digit,
// which the callers use to find where a code ends or is broken.
int hexValue(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Works on UTF-16 units: a space becomes "%20", U+0416 becomes "%U0416", and a character beyond
// U+FFFF becomes two "%U" codes, one for each surrogate. "%", "\" and "=" are escaped as well, so
// in a written line the first "=" always ends the key and a bare "\" always means "/".
QString escapeKey(const QString& key) {
    QString out;
    for (QChar c : key) {
        const ushort u = c.unicode();
        if (u == '/') {
            out += QLatin1Char('\\');
        } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
                   u == '-' || u == '.') {
            out += c;
        } else if (u <= 0xFF) {
            out += QLatin1Char('%');
            out += QLatin1Char(kHex[u >> 4]);
            out += QLatin1Char(kHex[u & 15]);
        } else {
            out += QLatin1String("%U");
            for (int shift = 12; shift >= 0; shift -= 4) out += QLatin1Char(kHex[(u >> shift) & 15]);
        }
    }
    return out;
}

QString unescapeKey(QStringView raw) {
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('\\')) {
            out += QLatin1Char('/');
            continue;
        }
        if (c == QLatin1Char('%')) {
            const bool wide = i + 1 < raw.size() && raw[i + 1] == QLatin1Char('U');
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype from = i + (wide ? 2 : 1);
            int code = 0;
            // Checked before the digits are read, so a code cut off at the end of the name is not
            // read past it.
            bool ok = from + digits <= raw.size();
            for (qsizetype k = 0; ok && k < digits; ++k) {
                const int h = hexValue(raw[from + k]);
                ok = h >= 0;
                code = code * 16 + h;
            }
            if (ok) {
                out += QChar(ushort(code));
                // Stops on the code's last digit, since the loop adds one more: in "a%20b" the "%"
                // is at 1, i becomes 3, and the loop goes on with "b" at 4. A broken code falls
                // through instead, and its "%" is kept as plain text.
                i = from + digits - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString escapeValue(const QString& value) {
    // A leading "@" is doubled because parseValue() takes "@ByteArray(" and "@Invalid()" for marks
    // of a stored type; "@home" is written as "@@home".
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QString out;
    bool quote = false;
    bool escapeNextHexDigit = false;  // "\x1" then "c" must not read as "\x1c"
    for (QChar c : text) {
        const ushort u = c.unicode();
        // An unquoted ";" would start a comment when read back, and QSettings splits an unquoted
        // "," into a list.
        if (u == ';' || u == ',' || u == '=') quote = true;
        // The flag stays set through a whole run of hex digits: character 1 followed by "ab" is
        // written as "\x1\x61\x62".
        if (escapeNextHexDigit && hexValue(c) >= 0) {
            out += QLatin1String("\\x") + QString::number(u, 16);
            continue;
        }
        escapeNextHexDigit = false;
        switch (u) {
            case '\a':
                out += QLatin1String("\\a");
                break;
            case '\b':
                out += QLatin1String("\\b");
                break;
            case '\f':
                out += QLatin1String("\\f");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\v':
                out += QLatin1String("\\v");
                break;
            case '"':
            case '\\':
                out += QLatin1Char('\\');
                out += c;
                break;
            default:
                if (u <= 0x1F || u == 0x7F) {
                    out += QLatin1String("\\x") + QString::number(u, 16);
                    escapeNextHexDigit = true;
                } else {
                    out += c;
                }
        }
    }
    // Unquoted blanks at either end would be dropped by parseValue(). Quotes inside the text
    // already have their backslash, so only this outer pair opens and closes.
    if (quote || out.startsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char(' ')))
        out = QLatin1Char('"') + out + QLatin1Char('"');
    return out;
}

// The text of a value; false with a reason when the line is damaged.
bool parseValue(QStringView raw, QString* value, QString* why) {
    QString out;
    // For " a b  ; note" out grows to "a b  " with kept at 3, and the cut at the end leaves "a b".
    qsizetype kept = 0;  // blanks after this are trailing blanks outside quotes
    bool inQuotes = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            // Blanks gathered inside the quotes now count as text, even when they are the last
            // thing in the value.
            kept = out.size();
            continue;
        }
        if (!inQuotes && c == QLatin1Char(';')) break;  // a comment
        if (c != QLatin1Char('\\')) {
            if (!inQuotes && out.isEmpty() && c.isSpace()) continue;
            out += c;
            if (inQuotes || !c.isSpace()) kept = out.size();
            continue;
        }
        if (++i >= raw.size()) {
            *why = QStringLiteral("continues on the next line");
            return false;
        }
        const QChar e = raw[i];
        switch (e.unicode()) {
            case 'a':
                out += QLatin1Char('\a');
                break;
            case 'b':
                out += QLatin1Char('\b');
                break;
            case 'f':
                out += QLatin1Char('\f');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'v':
                out += QLatin1Char('\v');
                break;
            case 'x': {
                uint code = 0;
                int digits = 0;
                // At most four digits, which is what one UTF-16 unit holds; a fifth is ordinary
                // text.
                while (i + 1 < raw.size() && hexValue(raw[i + 1]) >= 0 && digits < 4) {
                    code = code * 16 + uint(hexValue(raw[++i]));
                    ++digits;
                }
                out += QChar(ushort(code));
                break;
            }
            default:
                if (e.unicode() >= '0' && e.unicode() <= '7') {
                    uint code = e.unicode() - '0';
                    // Up to two more octal digits: "\101" gives 1 * 64 + 0 * 8 + 1 = 65, "A".
                    for (int k = 0; k < 2 && i + 1 < raw.size() && raw[i + 1] >= QLatin1Char('0') &&
                                    raw[i + 1] <= QLatin1Char('7');
                         ++k)
                        code = code * 8 + (raw[++i].unicode() - '0');
                    out += QChar(ushort(code));
                } else {
                    out += e;  // \" \\ \' \? and unknown escapes stand for the character itself
                }
        }
        // An escaped character is always kept, so a "\t" at the end of a value is not cut off as a
        // trailing blank.
        kept = out.size();
    }
    if (inQuotes) {
        *why = QStringLiteral("a quote is not closed");
        return false;
    }
    out.truncate(kept);
    // Tested before the type marks, so a text that really begins with "@ByteArray(" and was
    // written with "@@" comes back whole.
    if (out.startsWith(QLatin1String("@@"))) {
        out.remove(0, 1);
    } else if (out.startsWith(QLatin1String("@ByteArray(")) && out.endsWith(QLatin1Char(')'))) {
        // The mark is 11 characters long, and 12 with the closing bracket: "@ByteArray(abc)" has
        // 15, so 3 are taken from place 11.
        out = out.mid(11, out.size() - 12);
    } else if (out == QLatin1String("@Invalid()")) {
        *why = QString();  // a value QSettings stored as nothing: absent, not damaged
        return false;
    }
    *value = out;
    return true;
}

}  // namespace

IniContent parseIni(const QByteArray& text) {
    IniContent content;
    QByteArray normalised = text;
    // Pairs go first; the other way round each "\r\n" would become two line ends and the reported
    // line numbers would run ahead.
    normalised.replace("\r\n", "\n");
    normalised.replace('\r', '\n');
    QString section;
    bool sectionUsable = true;
    int lineNumber = 0;
    for (const QByteArray& bytes : normalised.split('\n')) {
        ++lineNumber;
        auto problem = [&](const QString& why) {
            content.problems << QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
        };
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = QString(utf8.decode(bytes)).trimmed();
        // A zero byte is valid UTF-8, so the decoder does not report it and it needs its own test.
        if (utf8.hasError() || bytes.contains('\0')) {
            problem(QStringLiteral("not text"));
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            sectionUsable = line.endsWith(QLatin1Char(']'));
            if (!sectionUsable) {
                // its keys would land in another group: they are left out until the next section
                problem(QStringLiteral("a section name is not closed"));
                continue;
            }
            const QString raw = line.mid(1, line.size() - 2).trimmed();
            // "[General]" holds the keys without a group; a group of that name is "[%General]"
            if (raw.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (raw == QLatin1String("%General"))
                section = QStringLiteral("General");
            else
                section = unescapeKey(raw);
            continue;
        }
        if (!sectionUsable) {
            problem(QStringLiteral("in a damaged section"));
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            problem(QStringLiteral("no \"=\""));
            continue;
        }
        // Trimmed before the codes are undone, so a blank written as "%20" at the end of a key
        // stays part of it.
        const QString key = unescapeKey(QStringView(line).left(eq).trimmed());
        if (key.isEmpty()) {
            problem(QStringLiteral("no key name"));
            continue;
        }
        QString value;
        QString why;
        if (!parseValue(QStringView(line).mid(eq + 1), &value, &why)) {
            // An empty reason means the value is absent by intent: the key is left out without a
            // problem being listed.
            if (!why.isEmpty()) problem(why);
            continue;
        }
        // A "\" in the key has become "/" by now, so "a\b" in section S is stored as "S/a/b".
        content.values.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, value);
    }
    return content;
}

QByteArray writeIni(const QMap<QString, QString>& values) {
    // QMap keeps the keys sorted: one run per section, "General" (no group) among them.
    QMap<QString, QString> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Only the first "/" parts section from key; later ones are written as "\", so "S/a/b"
        // becomes the line "a\b=..." under [S].
        const qsizetype cut = it.key().indexOf(QLatin1Char('/'));
        QString section;
        if (cut < 0)
            section = QStringLiteral("General");
        else if (it.key().left(cut).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            section = QStringLiteral("%General");
        else
            section = escapeKey(it.key().left(cut));
        const QString name = cut < 0 ? it.key() : it.key().mid(cut + 1);
        // Lines are collected by section name rather than written at once, because keys without a
        // group can lie between those of different groups in the map's order, and each section
        // should get a single header.
        sections[section] += escapeKey(name) + QLatin1Char('=') + escapeValue(it.value()) + QLatin1Char('\n');
    }
    QString out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!out.isEmpty()) out += QLatin1Char('\n');
        out += QLatin1Char('[') + it.key() + QLatin1String("]\n") + it.value();
    }
    return out.toUtf8();
}

}  // namespace tamsel
