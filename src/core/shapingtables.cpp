/*
 * Reads and writes the fixed-size shaping record and maps font family names to families. One walk
 * over the fields sets the layout for both directions: parsing gives it callbacks that read,
 * serializing gives it callbacks that write. Two texts carry their own length and share the few
 * bytes that the fixed part leaves, so both directions keep a running count of that room.
 */
#include "core/shapingtables.h"

#include "platform/recordio.h"

namespace tamsel {
namespace {

// Fixed part of the record (everything but the bytes of the two variable texts).
constexpr int kFixedBytes = 1235;

// The result is exactly size bytes: a longer value is cut, a shorter one filled with NULs, so the
// fields after it keep their places.
QByteArray fixedField(const QByteArray& value, int size) {
    QByteArray b = value.left(size);
    b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

}  // namespace

// One non-NUL letter is enough; an empty or all-NUL letter list counts as not loaded.
bool ShapingTables::isLoaded() const {
    for (char c : letters)
        if (c != '\0') return true;
    return false;
}

// Case and outer blanks do not matter. "lohnegar" gives None unless the caller allows it, just
// like an unknown name.
ShapingFamily shapingFamilyFromName(const QString& name, bool allowLohnegar) {
    const QString n = name.trimmed().toLower();
    if (n == "vajeh") return ShapingFamily::Vajeh;
    if (n == "tarkib") return ShapingFamily::Tarkib;
    if (n == "parwin") return ShapingFamily::Parwin;
    if (n == "flash") return ShapingFamily::Flash;
    if (allowLohnegar && n == "lohnegar") return ShapingFamily::Lohnegar;
    return ShapingFamily::None;
}

// 0 means that the family has no code of its own here, which includes Lohnegar and None.
unsigned char familyTatweelCode(ShapingFamily family) {
    switch (family) {
        case ShapingFamily::Vajeh:
            return 131;
        case ShapingFamily::Tarkib:
            return 127;
        case ShapingFamily::Flash:
            return 95;
        case ShapingFamily::Parwin:
            return 149;
        default:
            return 0;
    }
}

namespace {

// Walks the record's fields in file order: fixed(field, size) for every
// fixed-length text, variable(field) for the two length-prefixed ones.
// Reading and writing share it, so the two cannot drift apart.
template <typename Tables, typename Fixed, typename Variable>
void visitShapingFields(Tables& t, Fixed&& fixed, Variable&& variable) {
    // The order and sizes of these calls are the file format. A changed size must also change
    // kFixedBytes, which counts the fixed fields and the two 16-bit lengths.
    fixed(t.letters, 36);
    fixed(t.separators, 35);
    fixed(t.rightJoining, 37);
    fixed(t.nonLeftJoining, 11);
    fixed(t.dualJoining, 27);
    fixed(t.alef, 1);
    fixed(t.spare7, 1);
    fixed(t.lam, 1);
    fixed(t.special1, 1);
    variable(t.special2);
    variable(t.special3);
    fixed(t.mirrorA, 1);
    fixed(t.mirrorB, 1);
    for (auto& f : t.families) {
        // Each family takes 37 + 37 + 36 + 36 + 17 = 163 bytes.
        fixed(f.isolated, 37);
        fixed(f.final, 37);
        fixed(f.initial, 36);
        fixed(f.medial, 36);
        fixed(f.glyphs, 17);
    }
    fixed(t.spare44, 55);
    fixed(t.spare45, 44);
    fixed(t.spare46, 1);
    fixed(t.filler, 1);
}

}  // namespace

bool parseShapingTables(const QByteArray& data, ShapingTables* out, QString* error) {
    auto refuse = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (data.size() < kShapingRecordSize)
        return refuse(QString("shaping table record is %1 bytes, expected %2")
                          .arg(data.size())
                          .arg(kShapingRecordSize));
    // Only the record itself is read, whatever follows it.
    const QByteArray record = data.left(kShapingRecordSize);
    RecordReader r(record);
    ShapingTables t;
    int variableBytes = 0;
    int badLength = 0;
    bool lengthsFit = true;
    visitShapingFields(
        t, [&](QByteArray& field, int size) { field = r.bytes(size); },
        [&](QByteArray& field) {
            // After a bad length the reading position means nothing, so the second length is not
            // read and the first bad one is reported.
            if (!lengthsFit) return;
            const int len = r.int16();
            variableBytes += len;
            // The total is checked, not each length alone: with 4 bytes of room, lengths 1 and 3
            // pass, while 3 and 2 are refused at the 2.
            if (len < 0 || variableBytes > kShapingRecordSize - kFixedBytes) {
                lengthsFit = false;
                badLength = len;
                return;
            }
            field = r.bytes(len);
        });
    if (!lengthsFit)
        return refuse(
            QString("shaping table variable text of %1 bytes does not fit the record").arg(badLength));
    // Nothing is copied to *out before this last check, so a refused record leaves the caller's
    // tables as they were.
    if (!r.ok()) return refuse("shaping table record is cut short");
    *out = t;
    return true;
}

QByteArray serializeShapingTables(const ShapingTables& t) {
    // The two variable texts share the 4 bytes the record leaves them.
    int variableRoom = kShapingRecordSize - kFixedBytes;
    RecordWriter w;
    visitShapingFields(
        t, [&](const QByteArray& field, int size) { w.bytes(fixedField(field, size)); },
        [&](const QByteArray& field) {
            // The first text has first claim on the room: with 3 bytes in special2 and 2 in
            // special3, the second is cut to 1. The length written is that of the cut text, so
            // parsing accepts it.
            const QByteArray text = field.left(variableRoom);
            variableRoom -= int(text.size());
            w.int16(int16_t(text.size()));
            w.bytes(text);
        });
    // Texts shorter than the room leave the record short. Two texts of one byte each make 1237
    // bytes, and two NULs fill it up.
    return fixedField(w.data(), kShapingRecordSize);
}

}  // namespace tamsel
