#include "viewer/pageobjecttable.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cstring>
#include <type_traits>

#include "platform/codec1256.h"

namespace tamsel {

namespace {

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

// The escaped UTF-8 form of every byte of a Windows-1256 text field.
struct EscapedByte {
    char bytes[4];
    int size;
};

std::array<EscapedByte, 256> buildEscapes() {
    std::array<EscapedByte, 256> table{};
    for (int b = 0; b < 256; ++b) {
        QByteArray e;
        switch (b) {
            case 0:
                e = "\\0";
                break;
            case '\\':
                e = "\\\\";
                break;
            case '\t':
                e = "\\t";
                break;
            case '\n':
                e = "\\n";
                break;
            case '\r':
                e = "\\r";
                break;
            default:
                e = QString(decode1256Byte(uchar(b))).toUtf8();
        }
        std::memcpy(table[size_t(b)].bytes, e.constData(), size_t(e.size()));
        table[size_t(b)].size = int(e.size());
    }
    return table;
}

const std::array<EscapedByte, 256>& escapes() {
    static const std::array<EscapedByte, 256> table = buildEscapes();
    return table;
}

// " (Sound)", " (Invalid)" ... for every type code.
const std::array<QByteArray, 256>& typeSuffixes() {
    static const std::array<QByteArray, 256> table = [] {
        std::array<QByteArray, 256> t;
        for (int code = 0; code < 256; ++code) t[size_t(code)] = " (" + GetObjectType(code).toLatin1() + ")";
        return t;
    }();
    return table;
}

// Writes at p and returns the end; the caller keeps room for the longest line.
char* putText(char* p, const uchar* field, int size) {
    const auto& table = escapes();
    for (int i = 0; i < size; ++i) {
        const EscapedByte& e = table[field[i]];
        std::memcpy(p, e.bytes, 4);  // always 4: shorter forms are overwritten by what follows
        p += e.size;
    }
    return p;
}

char* putNumber(char* p, qint64 v) {
    return std::to_chars(p, p + 24, v).ptr;
}

template <typename T>
T readAt(const char* record, int offset) {
    T v;
    std::memcpy(&v, record + offset, sizeof(T));  // the host is little-endian (x86, ARM)
    return v;
}

// The longest a line can get: 3 UTF-8 bytes for every text byte, 2 hex digits
// for every other byte, plus the keys, separators and the type's name.
constexpr int kLineRoom = 3 * PageObject::kRecordSize + 1024;

bool setField(PageObject& o, const QString& key, const QString& raw) {
    for (const PageObjectField& f : pageObjectFields()) {
        if (key != QLatin1String(f.key)) continue;
        std::visit(
            [&](auto* member) {
                using T = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<T, QString>)
                    *member = unescape(raw);
                else if constexpr (std::is_same_v<T, QByteArray>)
                    *member = QByteArray::fromHex(raw.toLatin1());
                else  // the type's display name after its code is not read
                    *member = T(raw.section(' ', 0, 0).toLongLong());
            },
            f.member(o));
        return true;
    }
    return false;
}

}  // namespace

void appendPageObjectLine(const char* record, QByteArray& line) {
    const qsizetype start = line.size();
    line.resize(start + kLineRoom);
    char* const begin = line.data() + start;
    char* p = begin;
    for (const PageObjectField& f : pageObjectFields()) {
        if (p != begin) *p++ = '\t';
        const size_t keySize = std::strlen(f.key);
        std::memcpy(p, f.key, keySize);
        p += keySize;
        *p++ = '=';
        switch (f.kind) {
            case RecordFieldKind::UInt8: {
                const uint8_t v = readAt<uint8_t>(record, f.offset);
                p = putNumber(p, v);
                if (std::strcmp(f.key, "Type") == 0) {  // its display name follows the code
                    const QByteArray& name = typeSuffixes()[v];
                    std::memcpy(p, name.constData(), size_t(name.size()));
                    p += name.size();
                }
                break;
            }
            case RecordFieldKind::Int16:
                p = putNumber(p, readAt<int16_t>(record, f.offset));
                break;
            case RecordFieldKind::Int32:
                p = putNumber(p, readAt<int32_t>(record, f.offset));
                break;
            case RecordFieldKind::Text:
                p = putText(p, reinterpret_cast<const uchar*>(record + f.offset), f.size);
                break;
            case RecordFieldKind::Bytes: {
                static const char kHex[] = "0123456789abcdef";
                for (int i = 0; i < f.size; ++i) {
                    const uchar b = uchar(record[f.offset + i]);
                    *p++ = kHex[b >> 4];
                    *p++ = kHex[b & 15];
                }
                break;
            }
        }
    }
    *p++ = '\n';
    line.resize(start + (p - begin));
}

bool writePageObjectsTable(const QByteArray& data, std::FILE* out) {
    QByteArray line;
    line.reserve(kLineRoom);
    const int count = int(data.size() / PageObject::kRecordSize);
    for (int i = 0; i < count; ++i) {
        line.resize(0);
        appendPageObjectLine(data.constData() + qsizetype(i) * PageObject::kRecordSize, line);
        if (std::fwrite(line.constData(), 1, size_t(line.size()), out) != size_t(line.size())) return false;
    }
    return true;
}

QString pageObjectsToTable(const QVector<PageObject>& objects) {
    QByteArray table;
    for (const PageObject& o : objects) appendPageObjectLine(o.toBytes().constData(), table);
    return QString::fromUtf8(table);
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
