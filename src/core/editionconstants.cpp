/*
 * Turns an edition number and its pack into the key, CD count and window title that depend on
 * them. Apart from the selector lookup and packSuffixFor, the functions read the shared globals at
 * the moment of the call and cache nothing, so a key or title taken before the edition and pack
 * are set can differ from a later one. packSuffixFor takes the pack as an argument for that early
 * stage.
 */
#include "core/editionconstants.h"

#include <QWidget>

#include "core/globals.h"
#include "core/editiontraits.h"

namespace tamsel {

QString packSuffixFor(int editionId, int packValue) {
    // Edition 2's first build (100) keeps the plain key: its row leaves the pack out.
    return editionTraitsFor(editionId, packValue).packInKey ? QString::number(packValue) : QString();
}

QString GetPackSuffix(int16_t editionId) {
    return packSuffixFor(editionId, editionPack(edition(), editionId));
}

// Number and suffix are joined without a separator. Stored properties and the data folder are
// found by this text, so changing its form would cut them off.
QString EditionKey() {
    const int16_t id = startup().gEditionId;
    return QString::number(id) + GetPackSuffix(id);
}

QString GetBookLetter() {
    const QString& code = course().gBookCode;
    if (code.isEmpty()) return QStringLiteral("A");
    return code.mid(1, 1);
}

int16_t GetEditionCdCount(int16_t editionId) {
    switch (editionId) {
        case 1:
        case 3:
        case 4:
        case 6:
        case 15:
        case 21:
            return 2;
        case 10: {
            // Packs 1 to 3 give 2 unless their traits mark a pack series; pack 4 gives 1.
            const int16_t pack = edition().gPack10;
            return (pack == 4 || pack == 5 || editionTraitsFor(10, pack).packSeries) ? 1 : 2;
        }
        case 2:
        case 5:
        case 7:
        case 8:
        case 9:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
        case 18:
        case 19:
            return 1;
        default:
            return 0;
    }
}

int16_t EditionFromSelectorIndex(int16_t index) {
    // The position is the selector's index, so the order matters: index 1 gives edition 10, index
    // 17 gives edition 4.
    static constexpr int16_t kEditions[] = {1,  10, 2,  3,  5,  6, 7,  8,  9,  11, 12, 13,
                                            14, 15, 16, 17, 18, 4, 19, 20, 21, 22, 23, 24};
    if (index < 0 || index >= static_cast<int16_t>(std::size(kEditions))) return 0;
    return kEditions[index];
}

QString EditionCaption() {
    // Indexed by edition number; the null entries keep later titles at their own number.
    static const char* const kCaptions[] = {
        nullptr,
        "Quorvin Morrowgate",        // 1
        "Quorvin Tidemoor",          // 2
        "Quorvin Brisklane",         // 3
        "Quorvin Drumcairn",         // 4
        "Larkspindle",               // 5
        "Quorvin Westerfell",        // 6
        "Plumbrook",                 // 7
        "Advanced Quorvin English",  // 8
        "Sablewick",                 // 9
        nullptr,                     // 10: by pack
        "Pendlewick For Listening",  // 11
        "Harrowmint",                // 12
        "Kittering",                 // 13
        "Glassmere",                 // 14
        "Vantorel",                  // 15
        "Wendlecroft",               // 16
        "Marrowdale",                // 17
        "Rookhaven",                 // 18
        "Ashcombe",                  // 19
        "Osterling",                 // 20
        "Fenwhistle",                // 21
        nullptr,                     // 22
        "Sablewick3",                // 23
        "Glimmerford",               // 24
    };
    const int16_t id = startup().gEditionId;
    if (id == 10) {
        const int16_t pack = edition().gPack10;
        if (pack >= 1 && pack <= 3) return QStringLiteral("Quorvin Morrowgate");
        // Pack 6 reads "Ravelin English1" and pack 9 "Ravelin English4"; packs 4 and 5 match
        // neither range and get no title.
        if (pack >= 6 && pack <= 9) return QStringLiteral("Ravelin English%1").arg(pack - 5);
        return {};
    }
    // The range test must come before the lookup, since editions 25 and 26 lie past the array's
    // end.
    if (id < 1 || id >= static_cast<int16_t>(std::size(kCaptions)) || !kCaptions[id]) return {};
    return QString::fromLatin1(kCaptions[id]);
}

void SetEditionCaption(QWidget* form) {
    if (!form) return;
    const QString caption = EditionCaption();
    if (!caption.isEmpty()) form->setWindowTitle(caption);
}

}  // namespace tamsel
