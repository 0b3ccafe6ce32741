#include "viewer/pageobjecttable.h"

#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

namespace tamsel {

namespace {

QString escape(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == QChar(0))
            out += "\\0";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

QString unescape(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        out += n == '0'   ? QChar(0)
               : n == 't' ? QChar('\t')
               : n == 'n' ? QChar('\n')
               : n == 'r' ? QChar('\r')
                          : n;
    }
    return out;
}

// One column of the table: its key, how it is printed and how it is read back.
struct Field {
    const char* key;
    std::function<QString(const PageObject&)> print;
    std::function<void(PageObject&, const QString& raw)> parse;
};

// A numeric field; Access is a generic accessor giving the member by reference.
template <typename Access>
Field number(const char* key, Access access) {
    return {key, [access](const PageObject& o) { return QString::number(qint64(access(o))); },
            [access](PageObject& o, const QString& raw) {
                auto& field = access(o);
                field = std::remove_reference_t<decltype(field)>(raw.section(' ', 0, 0).toLongLong());
            }};
}

template <typename Access>
Field text(const char* key, Access access) {
    return {key, [access](const PageObject& o) { return escape(access(o)); },
            [access](PageObject& o, const QString& raw) { access(o) = unescape(raw); }};
}

// Every column in record order.
const std::vector<Field>& fieldTable() {
    static const std::vector<Field> table = {
        number(
            "FileType", [](auto& o) -> auto& { return o.FileType; }),
        // The type's display name follows its code; reading takes the code only.
        {"Type",
         [](const PageObject& o) { return QString::number(o.Type) + " (" + GetObjectType(o.Type) + ")"; },
         [](PageObject& o, const QString& raw) { o.Type = uint8_t(raw.section(' ', 0, 0).toLongLong()); }},
        number(
            "Left", [](auto& o) -> auto& { return o.Left; }),
        number(
            "Top", [](auto& o) -> auto& { return o.Top; }),
        number(
            "Right", [](auto& o) -> auto& { return o.Right; }),
        number(
            "bottom", [](auto& o) -> auto& { return o.bottom; }),
        text(
            "Text", [](auto& o) -> auto& { return o.Text; }),
        text(
            "PicID", [](auto& o) -> auto& { return o.PicID; }),
        text(
            "PicMove", [](auto& o) -> auto& { return o.PicMove; }),
        text(
            "PicDown", [](auto& o) -> auto& { return o.PicDown; }),
        text(
            "Picmask", [](auto& o) -> auto& { return o.Picmask; }),
        text(
            "FontName", [](auto& o) -> auto& { return o.Font.FontName; }),
        number(
            "FontSize", [](auto& o) -> auto& { return o.Font.FontSize; }),
        number(
            "FontUnderline", [](auto& o) -> auto& { return o.Font.FontUnderline; }),
        number(
            "FontBold", [](auto& o) -> auto& { return o.Font.FontBold; }),
        number(
            "FontItalic", [](auto& o) -> auto& { return o.Font.FontItalic; }),
        number(
            "Lock", [](auto& o) -> auto& { return o.Lock; }),
        number(
            "Color", [](auto& o) -> auto& { return o.Color; }),
        number(
            "BackColor", [](auto& o) -> auto& { return o.BackColor; }),
        number(
            "PointX", [](auto& o) -> auto& { return o.Point.X; }),
        number(
            "PointY", [](auto& o) -> auto& { return o.Point.Y; }),
        number(
            "Solid", [](auto& o) -> auto& { return o.Solid; }),
        number(
            "Associate", [](auto& o) -> auto& { return o.Associate; }),
        number(
            "PersonajID", [](auto& o) -> auto& { return o.PersonajID; }),
        number(
            "Extra", [](auto& o) -> auto& { return o.Extra; }),
        number(
            "PopupMenu", [](auto& o) -> auto& { return o.PopupMenu; }),
        number(
            "StartPos2", [](auto& o) -> auto& { return o.StartPos2; }),
        number(
            "EndPos2", [](auto& o) -> auto& { return o.EndPos2; }),
        {"Reserved", [](const PageObject& o) { return QString::fromLatin1(o.Reserved.toHex()); },
         [](PageObject& o, const QString& raw) { o.Reserved = QByteArray::fromHex(raw.toLatin1()); }},
    };
    return table;
}

QStringList fields(const PageObject& o) {
    QStringList cells;
    for (const Field& f : fieldTable()) cells << QString::fromLatin1(f.key) + '=' + f.print(o);
    return cells;
}

bool setField(PageObject& o, const QString& key, const QString& raw) {
    for (const Field& f : fieldTable()) {
        if (key == QLatin1String(f.key)) {
            f.parse(o, raw);
            return true;
        }
    }
    return false;
}

}  // namespace

QString pageObjectsToTable(const QVector<PageObject>& objects) {
    QString table;
    for (const PageObject& o : objects) table += fields(o).join('\t') + '\n';
    return table;
}

bool pageObjectsFromTable(const QString& table, QVector<PageObject>* objects, QString* error) {
    QVector<PageObject> list;
    int lineNo = 0;
    for (const QString& line : table.split('\n')) {
        ++lineNo;
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        PageObject o;
        for (const QString& cell : line.split('\t')) {
            const int eq = cell.indexOf('=');
            if (eq < 0 || !setField(o, cell.left(eq), cell.mid(eq + 1))) {
                if (error) *error = QStringLiteral("line %1: bad field '%2'").arg(lineNo).arg(cell);
                return false;
            }
        }
        list.append(o);
    }
    *objects = list;
    return true;
}

}  // namespace tamsel
