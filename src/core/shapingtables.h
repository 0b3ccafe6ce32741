#pragma once
// The Persian shaping tables of "CharMicrosoft.bin": which Windows-1256
// letters join on which side and, per legacy font family, the glyph code of
// every contextual letter form. The file holds one packed record of 1,239
// bytes (fields in this order, N-character texts take N bytes):
//   letters 36, separators 35, right-joining 37, non-left-joining 11,
//   dual-joining 27, alef 1, spare 1, lam 1, special1 1,
//   special2 (int16 length + bytes), special3 (int16 length + bytes),
//   mirrorA 1, mirrorB 1,
//   6 families x (isolated 37, final 37, initial 36, medial 36, glyphs 17)
//     in the order Vajeh, (unnamed), Tarkib, Lohnegar, Parwin, Flash,
//   spare 55, spare 44, spare 1, filler 1, then padding up to 1,239 bytes.
// A letter at 1-based position p of `letters` has its glyphs at position
// 37 - p of each form list. Fields are kept as raw bytes, untrimmed: a blank
// can be a member (separators) and list positions must not shift. The record
// counts as not loaded while `letters` holds nothing but NUL bytes.
#include <QByteArray>
#include <QString>

#include <array>

namespace tamsel {

constexpr int kShapingRecordSize = 1239;
constexpr int kShapingFamilyCount = 6;

struct ShapingFamilyForms {
    QByteArray isolated;  // 37
    QByteArray final;     // 37
    QByteArray initial;   // 36
    QByteArray medial;    // 36
    QByteArray glyphs;    // 17 family glyphs, numbered from 1
};

struct ShapingTables {
    QByteArray letters;         // 36
    QByteArray separators;      // 35
    QByteArray rightJoining;    // 37
    QByteArray nonLeftJoining;  // 11
    QByteArray dualJoining;     // 27
    QByteArray alef;            // 1
    QByteArray spare7;          // 1
    QByteArray lam;             // 1
    QByteArray special1;        // 1
    QByteArray special2;        // variable
    QByteArray special3;        // variable
    QByteArray mirrorA;         // 1
    QByteArray mirrorB;         // 1
    std::array<ShapingFamilyForms, kShapingFamilyCount> families;
    QByteArray spare44;  // 55
    QByteArray spare45;  // 44
    QByteArray spare46;  // 1
    QByteArray filler;   // 1

    bool isLoaded() const;
};

// Family slots in the record.
enum class ShapingFamily {
    Vajeh = 0,
    Second = 1,
    Tarkib = 2,
    Lohnegar = 3,
    Parwin = 4,
    Flash = 5,
    None = -1
};

// "Vajeh", "Parwin", "Tarkib", "Flash" (and "Lohnegar" when allowLohnegar),
// compared without regard to case; anything else gives None.
ShapingFamily shapingFamilyFromName(const QString& name, bool allowLohnegar = false);

// The code a family's fonts draw TATWEEL at (fixed by the fonts, not by the
// tables); 0 for a family without one.
unsigned char familyTatweelCode(ShapingFamily family);

// Reads the record from the start of data. Refuses (false, out untouched) a
// buffer shorter than the record or variable texts running past it.
bool parseShapingTables(const QByteArray& data, ShapingTables* out, QString* error = nullptr);
// The record, padded with NULs to exactly kShapingRecordSize bytes.
QByteArray serializeShapingTables(const ShapingTables& tables);

}  // namespace tamsel
