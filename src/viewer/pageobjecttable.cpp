#include "viewer/pageobjecttable.h"

#include <QStringList>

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

QStringList fields(const PageObject& o) {
    auto num = [](qint64 v) { return QString::number(v); };
    return {"FileType=" + num(o.FileType),
            "Type=" + num(o.Type) + " (" + GetObjectType(o.Type) + ")",
            "Left=" + num(o.Left),
            "Top=" + num(o.Top),
            "Right=" + num(o.Right),
            "bottom=" + num(o.bottom),
            "Text=" + escape(o.Text),
            "PicID=" + escape(o.PicID),
            "PicMove=" + escape(o.PicMove),
            "PicDown=" + escape(o.PicDown),
            "Picmask=" + escape(o.Picmask),
            "FontName=" + escape(o.Font.FontName),
            "FontSize=" + num(o.Font.FontSize),
            "FontUnderline=" + num(o.Font.FontUnderline),
            "FontBold=" + num(o.Font.FontBold),
            "FontItalic=" + num(o.Font.FontItalic),
            "Lock=" + num(o.Lock),
            "Color=" + num(o.Color),
            "BackColor=" + num(o.BackColor),
            "PointX=" + num(o.Point.X),
            "PointY=" + num(o.Point.Y),
            "Solid=" + num(o.Solid),
            "Associate=" + num(o.Associate),
            "PersonajID=" + num(o.PersonajID),
            "Extra=" + num(o.Extra),
            "PopupMenu=" + num(o.PopupMenu),
            "StartPos2=" + num(o.StartPos2),
            "EndPos2=" + num(o.EndPos2),
            "Reserved=" + QString::fromLatin1(o.Reserved.toHex())};
}

bool setField(PageObject& o, const QString& key, const QString& raw) {
    const QString value = raw.section(' ', 0, 0);
    const qint64 n = value.toLongLong();
    if (key == "FileType")
        o.FileType = uint8_t(n);
    else if (key == "Type")
        o.Type = uint8_t(n);
    else if (key == "Left")
        o.Left = int32_t(n);
    else if (key == "Top")
        o.Top = int32_t(n);
    else if (key == "Right")
        o.Right = int32_t(n);
    else if (key == "bottom")
        o.bottom = int32_t(n);
    else if (key == "Text")
        o.Text = unescape(raw);
    else if (key == "PicID")
        o.PicID = unescape(raw);
    else if (key == "PicMove")
        o.PicMove = unescape(raw);
    else if (key == "PicDown")
        o.PicDown = unescape(raw);
    else if (key == "Picmask")
        o.Picmask = unescape(raw);
    else if (key == "FontName")
        o.Font.FontName = unescape(raw);
    else if (key == "FontSize")
        o.Font.FontSize = int16_t(n);
    else if (key == "FontUnderline")
        o.Font.FontUnderline = int16_t(n);
    else if (key == "FontBold")
        o.Font.FontBold = int16_t(n);
    else if (key == "FontItalic")
        o.Font.FontItalic = int16_t(n);
    else if (key == "Lock")
        o.Lock = int16_t(n);
    else if (key == "Color")
        o.Color = int32_t(n);
    else if (key == "BackColor")
        o.BackColor = int32_t(n);
    else if (key == "PointX")
        o.Point.X = int32_t(n);
    else if (key == "PointY")
        o.Point.Y = int32_t(n);
    else if (key == "Solid")
        o.Solid = int16_t(n);
    else if (key == "Associate")
        o.Associate = int16_t(n);
    else if (key == "PersonajID")
        o.PersonajID = int16_t(n);
    else if (key == "Extra")
        o.Extra = int32_t(n);
    else if (key == "PopupMenu")
        o.PopupMenu = int32_t(n);
    else if (key == "StartPos2")
        o.StartPos2 = int32_t(n);
    else if (key == "EndPos2")
        o.EndPos2 = int32_t(n);
    else if (key == "Reserved")
        o.Reserved = QByteArray::fromHex(raw.toLatin1());
    else
        return false;
    return true;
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
