#include "core/editiontraits.h"

#include "core/globals.h"

namespace tamsel {

namespace {

// The first row that matches holds: a pack row comes before its edition's
// row for any pack.
constexpr EditionTraits kRows[] = {
    {.editionId = 2, .packFirst = 100, .packLast = 100, .pictureLauncherButtons = true},
    {.editionId = 2, .packFirst = 200, .packLast = 200, .classesRootProperties = true},
    {.editionId = 7, .invertedMedia = true},
    {.editionId = 10,
     .packFirst = 6,
     .packLast = 9,
     .packSeries = true,
     .learnerLineMenu = true,
     .splashLogo = true,
     .aboutTeam = true,
     .authorSeesWordEntry = false},
    {.editionId = 10, .authorSeesWordEntry = false},
    {.editionId = 14, .invertedLargeMedia = true},
    {.editionId = 22,
     .persianText = true,
     .persianAuthoring = true,
     .learnerLineMenu = true,
     .splashLogo = true},
    {.editionId = 23, .ownUserButtons = true},
    {.editionId = 25, .aboutTeam = true, .paletteTop = 400},
};
constexpr EditionTraits kStandardRow{};

// The pack global the running edition's rows are told apart by.
int runningPack(int editionId) {
    const EditionConstants& e = edition();
    switch (editionId) {
        case 2:
            return e.gPack2;
        case 10:
            return e.gPack10;
        default:
            return 0;
    }
}

}  // namespace

const EditionTraits& editionTraitsFor(int editionId, int pack) {
    for (const EditionTraits& row : kRows) {
        if (row.editionId != editionId) continue;
        if (row.packLast > 0 && (pack < row.packFirst || pack > row.packLast)) continue;
        return row;
    }
    return kStandardRow;
}

const EditionTraits& editionTraits() {
    const int id = startup().gEditionId;
    return editionTraitsFor(id, runningPack(id));
}

}  // namespace tamsel
