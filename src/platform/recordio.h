#pragma once
// Packed little-endian record files: fields in order with no alignment gaps.
// Text fields of N characters are N bytes of Windows-1256, blank-padded by the
// writer and trimmed of surrounding blanks (never of NULs) by the reader, so a
// field the writer never filled (all NULs) survives a read/write round trip.
// Booleans are 16-bit 0 / -1. Reading past the end yields zeros and clears ok().
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tamsel {

class RecordReader {
public:
    explicit RecordReader(const QByteArray& data, int offset = 0);

    int8_t int8();
    uint8_t uint8();
    int16_t int16();
    uint16_t uint16();
    int32_t int32();
    uint32_t uint32();
    float float32();
    double float64();
    bool bool16();            // true for any non-zero value
    QString text(int size);   // trimmed of blanks only
    QString rawText(int size);  // decoded, nothing trimmed
    QByteArray bytes(int size);
    void skip(int size);
    void seek(int offset);

    int pos() const { return m_pos; }
    int remaining() const { return m_data.size() - m_pos; }
    bool ok() const { return m_ok; }

private:
    bool take(int size, const char** out);
    const QByteArray& m_data;
    int m_pos;
    bool m_ok = true;
};

class RecordWriter {
public:
    void int8(int8_t v);
    void uint8(uint8_t v);
    void int16(int16_t v);
    void uint16(uint16_t v);
    void int32(int32_t v);
    void uint32(uint32_t v);
    void float32(float v);
    void float64(double v);
    void bool16(bool v);      // written as 0 or -1
    void text(const QString& value, int size);  // cut or blank-padded to size
    void bytes(const QByteArray& b);
    void zeros(int size);

    const QByteArray& data() const { return m_data; }
    int size() const { return m_data.size(); }

private:
    QByteArray m_data;
};

// Removes leading and trailing blanks (0x20) only.
QString trimBlanks(const QString& s);
// What a stored fixed-width text field says: the NULs of never-written bytes
// removed, then the blank padding trimmed. Every reader of a field's meaning
// uses this one reading.
QString fieldText(const QString& field);
// True when a stored field holds nothing but blanks and NULs.
bool isBlankField(const QString& field);

}  // namespace tamsel
