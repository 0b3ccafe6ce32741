#include "core/shapingtables.h"

#include "platform/recordio.h"

namespace tamsel {
namespace {

// Fixed part of the record (everything but the bytes of the two variable texts).
constexpr int kFixedBytes = 1235;

QByteArray fixedField(const QByteArray& value, int size) {
    QByteArray b = value.left(size);
    b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

}  // namespace

bool ShapingTables::isLoaded() const {
    for (char c : letters)
        if (c != '\0') return true;
    return false;
}

ShapingFamily shapingFamilyFromName(const QString& name, bool allowLohnegar) {
    const QString n = name.trimmed().toLower();
    if (n == "vajeh") return ShapingFamily::Vajeh;
    if (n == "tarkib") return ShapingFamily::Tarkib;
    if (n == "parwin") return ShapingFamily::Parwin;
    if (n == "flash") return ShapingFamily::Flash;
    if (allowLohnegar && n == "lohnegar") return ShapingFamily::Lohnegar;
    return ShapingFamily::None;
}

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
    t.letters = r.bytes(36);
    t.separators = r.bytes(35);
    t.rightJoining = r.bytes(37);
    t.nonLeftJoining = r.bytes(11);
    t.dualJoining = r.bytes(27);
    t.alef = r.bytes(1);
    t.spare7 = r.bytes(1);
    t.lam = r.bytes(1);
    t.special1 = r.bytes(1);
    int variableBytes = 0;
    for (QByteArray* v : {&t.special2, &t.special3}) {
        const int len = r.int16();
        variableBytes += len;
        if (len < 0 || variableBytes > kShapingRecordSize - kFixedBytes)
            return refuse(
                QString("shaping table variable text of %1 bytes does not fit the record").arg(len));
        *v = r.bytes(len);
    }
    t.mirrorA = r.bytes(1);
    t.mirrorB = r.bytes(1);
    for (auto& f : t.families) {
        f.isolated = r.bytes(37);
        f.final = r.bytes(37);
        f.initial = r.bytes(36);
        f.medial = r.bytes(36);
        f.glyphs = r.bytes(17);
    }
    t.spare44 = r.bytes(55);
    t.spare45 = r.bytes(44);
    t.spare46 = r.bytes(1);
    t.filler = r.bytes(1);
    if (!r.ok()) return refuse("shaping table record is cut short");
    *out = t;
    return true;
}

QByteArray serializeShapingTables(const ShapingTables& t) {
    // The two variable texts share the 4 bytes the record leaves them.
    const QByteArray s2 = t.special2.left(kShapingRecordSize - kFixedBytes);
    const QByteArray s3 = t.special3.left(kShapingRecordSize - kFixedBytes - s2.size());
    RecordWriter w;
    w.bytes(fixedField(t.letters, 36));
    w.bytes(fixedField(t.separators, 35));
    w.bytes(fixedField(t.rightJoining, 37));
    w.bytes(fixedField(t.nonLeftJoining, 11));
    w.bytes(fixedField(t.dualJoining, 27));
    w.bytes(fixedField(t.alef, 1));
    w.bytes(fixedField(t.spare7, 1));
    w.bytes(fixedField(t.lam, 1));
    w.bytes(fixedField(t.special1, 1));
    w.int16(int16_t(s2.size()));
    w.bytes(s2);
    w.int16(int16_t(s3.size()));
    w.bytes(s3);
    w.bytes(fixedField(t.mirrorA, 1));
    w.bytes(fixedField(t.mirrorB, 1));
    for (const auto& f : t.families) {
        w.bytes(fixedField(f.isolated, 37));
        w.bytes(fixedField(f.final, 37));
        w.bytes(fixedField(f.initial, 36));
        w.bytes(fixedField(f.medial, 36));
        w.bytes(fixedField(f.glyphs, 17));
    }
    w.bytes(fixedField(t.spare44, 55));
    w.bytes(fixedField(t.spare45, 44));
    w.bytes(fixedField(t.spare46, 1));
    w.bytes(fixedField(t.filler, 1));
    return fixedField(w.data(), kShapingRecordSize);
}

}  // namespace tamsel
