#pragma once
// Small canonical WAV images for the voice tests, built sample by sample.
#include <QByteArray>
#include <QtEndian>
#include <QVector>

#include <cmath>
#include <cstdint>

namespace tamsel::test {

// A WAV file image with the 44-byte header around raw data bytes.
inline QByteArray waveImage(const QByteArray& data, int rate, int bits, int channels = 1) {
    QByteArray h(44, '\0');
    char* d = h.data();
    memcpy(d, "RIFF", 4);
    qToLittleEndian<quint32>(quint32(36 + data.size()), d + 4);
    memcpy(d + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, d + 16);
    qToLittleEndian<quint16>(1, d + 20);
    qToLittleEndian<quint16>(quint16(channels), d + 22);
    qToLittleEndian<quint32>(quint32(rate), d + 24);
    qToLittleEndian<quint32>(quint32(rate * channels * bits / 8), d + 28);
    qToLittleEndian<quint16>(quint16(channels * bits / 8), d + 32);
    qToLittleEndian<quint16>(quint16(bits), d + 34);
    memcpy(d + 36, "data", 4);
    qToLittleEndian<quint32>(quint32(data.size()), d + 40);
    return h + data;
}

inline QByteArray samples16(const QVector<int16_t>& s) {
    QByteArray data(s.size() * 2, '\0');
    for (int i = 0; i < s.size(); ++i) qToLittleEndian<qint16>(s[i], data.data() + 2 * i);
    return data;
}

// n samples of one value.
inline QVector<int16_t> run(int n, int16_t value) {
    return QVector<int16_t>(n, value);
}

inline QVector<int16_t> tone(int n, int rate, double amplitude = 12000, double hz = 440) {
    QVector<int16_t> s(n);
    for (int i = 0; i < n; ++i) s[i] = int16_t(amplitude * std::sin(2 * M_PI * hz * i / rate));
    return s;
}

}  // namespace tamsel::test
