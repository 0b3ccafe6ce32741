/*
 * Splits the text at its first colon, then collects the names by walking from comma to comma.
 */
#include "core/roleplaytext.h"

#include "platform/recordio.h"

namespace tamsel {

RolePlayObjectText RolePlayObjectText::parse(const QString& text) {
    RolePlayObjectText r;
    const QString t = fieldText(text);
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    r.hasColon = colon >= 0;
    r.wave = r.hasColon ? t.left(colon) : t;
    if (!r.hasColon) return r;
    const QString names = t.mid(colon + 1);
    if (names.startsWith(QLatin1Char(','))) return r;
    qsizetype from = 0;
    for (qsizetype comma = names.indexOf(QLatin1Char(',')); comma >= 0;
         comma = names.indexOf(QLatin1Char(','), from)) {
        // "Ann,Bob,x" gives Ann and Bob. An empty name between two commas is kept, so the names
        // after it keep their speaker numbers.
        r.names << names.mid(from, comma - from);
        from = comma + 1;
    }
    return r;
}

}  // namespace tamsel
