/*
 * Converts text between single bytes and UTF-16 through one table of 128 entries, while values
 * below 0x80 pass through unchanged in both directions. Decoding indexes the table directly;
 * encoding first folds some characters onto others and then searches the table for the result.
 * Folded characters therefore do not come back as they were: a Persian digit returns as an ASCII
 * one.
 */
#include "platform/codec1256.h"

#include <array>

namespace tamsel {
namespace {

// Entry i is the character of byte 0x80 + i. Both directions rely on this order, so moving an
// entry changes how stored bytes read.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

char16_t normalise(char16_t c) {
    // Folding must come before the table search. For digits the offset within the block is kept:
    // U+06F5 is 5 past U+06F0 and becomes '5'.
    if (c == 0x06CC || c == 0x06D0) return 0x064A;          // Farsi yeh
    if (c >= 0x06F0 && c <= 0x06F9) return u'0' + (c - 0x06F0);  // Persian digits
    if (c >= 0x0660 && c <= 0x0669) return u'0' + (c - 0x0660);  // Arabic-Indic digits
    if (c == 0x0643) return 0x0643;                          // Arabic kaf is in the page
    return c;
}

}  // namespace

QChar decode1256Byte(unsigned char b) {
    return b < 0x80 ? QChar(char16_t(b)) : QChar(kUpperHalf[b - 0x80]);
}

// When false is returned, *out is left unwritten, so the caller must supply its own substitute.
bool encode1256Char(QChar qc, unsigned char* out) {
    const char16_t c = normalise(qc.unicode());
    if (c < 0x80) {
        *out = static_cast<unsigned char>(c);
        return true;
    }
    for (int i = 0; i < 128; ++i) {
        if (kUpperHalf[i] == c) {
            *out = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

QString decode1256(const char* data, int size) {
    if (size <= 0) return QString();
    // The lower half is ASCII: widened in one pass, then the few bytes of the
    // upper half (Persian letters, typographic signs) are looked up.
    QString s = QString::fromLatin1(data, size);
    // The OR of all bytes has its top bit set as soon as one byte does, so a pure ASCII text
    // returns without a second pass.
    unsigned char high = 0;
    for (int i = 0; i < size; ++i) high |= static_cast<unsigned char>(data[i]);
    if (high < 0x80) return s;
    QChar* out = nullptr;
    for (int i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b < 0x80) continue;
        if (!out) out = s.data();  // one detach check, not one per character
        out[i] = QChar(kUpperHalf[b - 0x80]);
    }
    return s;
}

QString decode1256(const QByteArray& bytes) { return decode1256(bytes.constData(), bytes.size()); }

QByteArray encode1256(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        unsigned char b;
        // One byte goes out for each UTF-16 unit, so the result is as long as the text and a
        // surrogate pair becomes two '?'.
        out.append(encode1256Char(c, &b) ? char(b) : '?');
    }
    return out;
}

}  // namespace tamsel
