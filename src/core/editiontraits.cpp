/*
 * Answers what the running edition does differently by finding the first fitting row in a static
 * table. The build number comes from a pack global that the table itself names, so a lookup for
 * the running edition first reads the number through packGlobalOf() and then picks the row with
 * it. setEditionPack() goes the other way and writes the number as the row allows. The answers
 * depend on startup() and edition(), so the edition's constants must be applied before the running
 * build is asked about.
 */
#include "core/editiontraits.h"

#include "core/globals.h"

namespace tamsel {

namespace {

// The first row that matches holds: a pack row comes before its edition's
// row for any pack.
constexpr auto kPack2 = &EditionConstants::gPack2;
// One global serves editions 5, 10 and 19, so its number means something only together with the
// edition number.
constexpr auto kPack10 = &EditionConstants::gPack10;
// For edition 2, pack 100 takes the first row, 200 the second, and another number such as 300
// falls through to the third, which has no range. A row replaces the others and is not merged with
// them, so a trait shared by several packs has to be repeated in each row. The packGlobal must be
// the same in each row of an edition, because packGlobalOf() reads only the first.
constexpr EditionTraits kRows[] = {
    {.editionId = 2,
     .packFirst = 100,
     .packLast = 100,
     .pictureLauncherButtons = true,
     .packGlobal = kPack2,
     .packSetting = PackSetting::IfGiven},
    {.editionId = 2,
     .packFirst = 200,
     .packLast = 200,
     .classesRootProperties = true,
     .hidesHardDiskButton = true,
     .packGlobal = kPack2,
     .packSetting = PackSetting::IfGiven,
     .packInKey = true},
    {.editionId = 2, .packGlobal = kPack2, .packSetting = PackSetting::IfGiven, .packInKey = true},
    {.editionId = 5, .packGlobal = kPack10, .packSetting = PackSetting::Always},
    {.editionId = 7,
     .invertedMedia = true,
     .invertedSentenceClips = true,
     .packGlobal = &EditionConstants::gPack7,
     .packSetting = PackSetting::IfGiven,
     .packInKey = true},
    {.editionId = 10,
     .packFirst = 6,
     .packLast = 9,
     .packSeries = true,
     .learnerLineMenu = true,
     .splashLogo = true,
     .aboutTeam = true,
     .authorSeesWordEntry = false,
     .selectorRunsItsPack = true,
     .packGlobal = kPack10,
     .packInKey = true},
    {.editionId = 10,
     .authorSeesWordEntry = false,
     .selectorRunsItsPack = true,
     .packGlobal = kPack10,
     .packInKey = true},
    {.editionId = 14, .invertedLargeMedia = true, .invertedSentenceClips = true},
    {.editionId = 15,
     .packGlobal = &EditionConstants::gPack15,
     .packSetting = PackSetting::IfGiven,
     .packInKey = true},
    {.editionId = 16, .packGlobal = &EditionConstants::gPack16, .packInKey = true},
    {.editionId = 19, .packGlobal = kPack10, .packSetting = PackSetting::Always},
    {.editionId = 21,
     .packGlobal = &EditionConstants::gPack21,
     .packSetting = PackSetting::IfGiven,
     .packInKey = true},
    {.editionId = 22,
     .persianText = true,
     .persianAuthoring = true,
     .learnerLineMenu = true,
     .splashLogo = true},
    {.editionId = 23, .ownUserButtons = true},
    {.editionId = 24, .packGlobal = &EditionConstants::gPack24, .packInKey = true},
    {.editionId = 25, .aboutTeam = true, .paletteTop = 400},
};
// Serves editions without a row, with the defaults of the struct: no pack global, and
// authorSeesWordEntry on.
constexpr EditionTraits kStandardRow{};

// The pack global of the edition's builds, from its first row.
int16_t EditionConstants::*packGlobalOf(int editionId) {
    // The pack cannot help to choose the row here, since it is the value that the caller wants to
    // read through this pointer.
    for (const EditionTraits& row : kRows)
        if (row.editionId == editionId) return row.packGlobal;
    // Callers get null both here and for an edition whose row names no global, such as 14, and
    // treat the two alike.
    return nullptr;
}

}  // namespace

// Returns a reference into static storage and never fails, so callers need no null test.
const EditionTraits& editionTraitsFor(int editionId, int pack) {
    for (const EditionTraits& row : kRows) {
        if (row.editionId != editionId) continue;
        // A packLast of 0 marks a row for any pack; otherwise both ends count, so packs 6 and 9
        // still belong to the range 6 to 9.
        if (row.packLast > 0 && (pack < row.packFirst || pack > row.packLast)) continue;
        return row;
    }
    return kStandardRow;
}

const EditionTraits& editionTraits() {
    const int id = startup().gEditionId;
    return editionTraitsFor(id, editionPack(edition(), id));
}

// The 0 for an edition without a pack global also matches rows and keys that have no range.
int editionPack(const EditionConstants& constants, int editionId) {
    const auto global = packGlobalOf(editionId);
    return global ? constants.*global : 0;
}

// The row is chosen by the new pack, not by the one now stored. A pack of 0 is written for edition
// 5 (Always) but leaves edition 7 (IfGiven) at its present number; edition 10 (ByConstants) is not
// changed by any pack.
void setEditionPack(EditionConstants& constants, int editionId, int pack) {
    const EditionTraits& row = editionTraitsFor(editionId, pack);
    if (!row.packGlobal) return;
    if (row.packSetting == PackSetting::Always || (row.packSetting == PackSetting::IfGiven && pack != 0))
        constants.*row.packGlobal = int16_t(pack);
}

// A key with packLast 0 matches whatever build of its edition is running.
bool runningBuildIs(const EditionBuild& key) {
    const int id = startup().gEditionId;
    return key.matches(id, editionPack(edition(), id));
}

// Tests for exactly 2, so a row with a higher release number would not count as the second
// release.
bool secondMediaRelease() {
    return edition().gReleaseVersion == 2;
}

bool wideScreenLayout() {
    return edition().gWideScreen == 1;
}

bool newSkinStyle() {
    return edition().gNewSkinStyle == 1;
}

}  // namespace tamsel
