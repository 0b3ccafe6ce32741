/*
 * Names an edition by product name, else selector caption, else a numbered label, and hashes a
 * name into a repeatable colour.
 */
#include "editionlook.h"

#include "core/productnames.h"
#include "packing/formselectprogram.h"
#include "samplepalette.h"

namespace tamsel::sample {

QString editionName(int editionId) {
    for (const SelectorRow& row : selectorRows())
        if (row.edition == editionId) return QString::fromLatin1(row.caption);
    return QStringLiteral("Edition %1").arg(editionId);
}

QString productName(int editionId) {
    const QString name = editionProductName(editionId);
    return name.isEmpty() ? editionName(editionId) : name;
}

QColor accentFor(const QString& name) {
    const uint h = qHash(name);
    // 28800 is 360 * 80, so hue, saturation (120 to 199) and value (170 to 229) vary
    // independently.
    return QColor::fromHsv(int(h % 360), 120 + int(h / 360 % 80), 170 + int(h / 28800 % 60));
}

QFont editionFont(int px, bool bold, bool serif) {
    return sampleFont(px, bold, serif, true);
}

}  // namespace tamsel::sample
