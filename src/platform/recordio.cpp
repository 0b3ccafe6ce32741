#include "platform/recordio.h"

#include "platform/codec1256.h"

#include <QHash>

#include <string>
#include <vector>

#include <cstring>

namespace tamsel {
namespace {

template <typename T>
T readLE(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));  // the host is little-endian (x86, ARM)
    return v;
}

template <typename T>
void writeLE(QByteArray& a, T v) {
    char buf[sizeof(T)];
    std::memcpy(buf, &v, sizeof(T));
    a.append(buf, sizeof(T));
}

}  // namespace

QString trimBlanks(const QString& s) {
    int b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

QString fieldText(const QString& field) {
    QString s = field;
    s.remove(QChar(0));
    return trimBlanks(s);
}

bool isBlankField(const QString& field) {
    return fieldText(field).isEmpty();
}

RecordReader::RecordReader(const QByteArray& data, int offset) : m_data(data), m_pos(offset) {
    if (offset < 0 || offset > data.size()) {
        m_ok = false;
        m_pos = data.size();
    }
}

bool RecordReader::take(int size, const char** out) {
    if (size < 0 || size > m_data.size() - m_pos) {
        m_ok = false;
        m_pos = m_data.size();
        return false;
    }
    *out = m_data.constData() + m_pos;
    m_pos += size;
    return true;
}

#define TAMSEL_READ(T)                          \
    const char* p;                              \
    if (!take(int(sizeof(T)), &p)) return T{};  \
    return readLE<T>(p);

int8_t RecordReader::int8() { TAMSEL_READ(int8_t) }
uint8_t RecordReader::uint8() { TAMSEL_READ(uint8_t) }
int16_t RecordReader::int16() { TAMSEL_READ(int16_t) }
uint16_t RecordReader::uint16() { TAMSEL_READ(uint16_t) }
int32_t RecordReader::int32() { TAMSEL_READ(int32_t) }
uint32_t RecordReader::uint32() { TAMSEL_READ(uint32_t) }
float RecordReader::float32() { TAMSEL_READ(float) }
double RecordReader::float64() { TAMSEL_READ(double) }
#undef TAMSEL_READ

bool RecordReader::bool16() { return int16() != 0; }

namespace {

// Whether the field is one byte repeated (NULs when never written, blanks
// when written empty: the writer pads with blanks).
bool allSame(const char* p, int size, char c) {
    // Most fields that are not padding start with something else.
    if (size > 0 && p[0] != c) return false;
    // Against a block of the byte: the library's compare goes many bytes a step.
    static const std::string nuls(1024, '\0'), blanks(1024, ' ');
    if ((c == '\0' || c == ' ') && size <= 1024)
        return std::memcmp(p, (c == '\0' ? nuls : blanks).data(), size_t(size)) == 0;
    unsigned char differ = 0;
    for (int i = 0; i < size; ++i) differ |= static_cast<unsigned char>(p[i] ^ c);
    return differ == 0;
}

// A field of padding only: every such field of a size shares one string
// (most text fields of a record file are; the learner's notes on a page leave
// kilobytes of them per record).
QString paddingField(int size, char c) {
    // A record has few field sizes: a short list beats a hash here.
    struct Shared {
        int size;
        char c;
        QString text;
    };
    thread_local std::vector<Shared> shared;
    for (const Shared& s : shared)
        if (s.size == size && s.c == c) return s.text;
    shared.push_back({size, c, QString(size, QChar(char16_t(c)))});
    return shared.back().text;
}

}  // namespace

QString RecordReader::rawText(int size) {
    const char* p;
    if (!take(size, &p)) return {};
    if (allSame(p, size, '\0')) return paddingField(size, '\0');
    if (allSame(p, size, ' ')) return paddingField(size, ' ');
    return decode1256(p, size);
}

QString RecordReader::text(int size) { return trimBlanks(rawText(size)); }

QByteArray RecordReader::bytes(int size) {
    const char* p;
    if (!take(size, &p)) return {};
    return QByteArray(p, size);
}

void RecordReader::skip(int size) {
    const char* p;
    take(size, &p);
}

void RecordReader::seek(int offset) {
    if (offset < 0 || offset > m_data.size()) {
        m_ok = false;
        m_pos = m_data.size();
        return;
    }
    m_pos = offset;
}

void RecordWriter::int8(int8_t v) { writeLE(m_data, v); }
void RecordWriter::uint8(uint8_t v) { writeLE(m_data, v); }
void RecordWriter::int16(int16_t v) { writeLE(m_data, v); }
void RecordWriter::uint16(uint16_t v) { writeLE(m_data, v); }
void RecordWriter::int32(int32_t v) { writeLE(m_data, v); }
void RecordWriter::uint32(uint32_t v) { writeLE(m_data, v); }
void RecordWriter::float32(float v) { writeLE(m_data, v); }
void RecordWriter::float64(double v) { writeLE(m_data, v); }
void RecordWriter::bool16(bool v) { writeLE<int16_t>(m_data, v ? -1 : 0); }

void RecordWriter::text(const QString& value, int size) {
    QByteArray b = encode1256(value.left(size));
    b.truncate(size);
    if (b.size() < size) b.append(QByteArray(size - b.size(), ' '));
    m_data.append(b);
}

void RecordWriter::bytes(const QByteArray& b) { m_data.append(b); }
void RecordWriter::zeros(int size) { m_data.append(QByteArray(size, '\0')); }

}  // namespace tamsel
