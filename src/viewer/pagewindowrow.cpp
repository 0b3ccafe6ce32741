/*
 * Finds the settings in which the page window differs between editions. A constant table is
 * searched from the top by edition id, then by each row's limits on pack and flash buttons; a row
 * names only what it sets apart from the struct's defaults. One function takes these values as
 * arguments, the other fills in the running edition's.
 */
#include "viewer/pagewindowrow.h"

namespace tamsel {

namespace {

// The first row that matches holds: edition 10's pack rows come before its
// row for any pack.
constexpr PageWindowRow kPageWindowRows[] = {
    {.editionId = 1, .restoresOldLines = true},
    {.editionId = 2},
    {.editionId = 6, .outlinesObjects = true},
    {.editionId = 7, .translateHelp = "HelpTranslatePlumbrook"},
    {.editionId = 9, .soundAcrossPages = true, .outlinesObjects = true},
    {.editionId = 10,
     .packFirst = 5,
     .packLast = 5,
     .skin = PageSkinKind::Tallowmere,
     .flashButtonsOnly = true,
     .restoresOldLines = true,
     .dropsApostrophes = true,
     .ownTabGap = -2},
    {.editionId = 10,
     .packFirst = 6,
     .packLast = 9,
     .skin = PageSkinKind::Ravelin,
     .unitNumberBox = true,
     .restoresOldLines = true,
     .mergePenHighlight = true,
     .dropsApostrophes = true,
     .learnerEditsObjects = true,
     .outlinesObjects = true,
     .wordLine = WordLineAction::Pronounce,
     .ownTabGap = -2},
    {.editionId = 10,
     .restoresOldLines = true,
     .dropsApostrophes = true,
     .ownTabGap = -2},
    {.editionId = 11, .soundAcrossPages = true},
    {.editionId = 12, .soundAcrossPages = true},
    {.editionId = 14,
     .helpBlinks = false,
     .learnerEditsObjects = true,
     .outlinesObjects = true,
     .marksBlankTexts = true,
     .wordLine = WordLineAction::AuthorSound,
     .translateHelp = "HelpTranslateGlassmere"},
    {.editionId = 15, .soundAcrossPages = true},
    {.editionId = 16, .restoresOldLines = true, .outlinesObjects = true},
    {.editionId = 19, .outlinesObjects = true, .wordLine = WordLineAction::DictionaryWindow},
    {.editionId = 22,
     .skin = PageSkinKind::Ravelin,
     .soundAcrossPages = true,
     .restoresOldLines = true,
     .mergePenHighlight = true,
     .learnerEditsObjects = true,
     .roundCheckBoxes = true},
    {.editionId = 23, .skin = PageSkinKind::Ravelin, .unitNumberBox = true, .outlinesObjects = true},
    {.editionId = 24, .skin = PageSkinKind::Ravelin, .restoresOldLines = true, .rotatedObjects = true},
    {.editionId = 25,
     .skin = PageSkinKind::Ravelin,
     .soundAcrossPages = true,
     .restoresOldLines = true,
     .outlinesObjects = true},
    {.editionId = 26, .skin = PageSkinKind::Ravelin, .restoresOldLines = true},
};
// The answer for an edition without a row, such as 21. Its editionId is the default too, not the
// one asked for.
constexpr PageWindowRow kStandardRow{};

}  // namespace

// Edition 10, pack 5 with flash buttons takes the first of its three rows. Without them that row
// is skipped, 5 lies outside 6 to 9, and the last row, which has no limits, answers. The reference
// points into constant data and stays valid.
const PageWindowRow& pageWindowRowFor(int editionId, int pack10, bool flashButtons) {
    for (const PageWindowRow& row : kPageWindowRows) {
        if (row.editionId != editionId) continue;
        if (row.packLast > 0 && (pack10 < row.packFirst || pack10 > row.packLast)) continue;
        if (row.flashButtonsOnly && !flashButtons) continue;
        return row;
    }
    return kStandardRow;
}

// Searched again at each call, so a change of edition or pack shows at the next call, while a
// reference kept from before still gives the old row.
const PageWindowRow& pageWindowRow() {
    const EditionConstants& e = edition();
    return pageWindowRowFor(startup().gEditionId, e.gPack10, e.gUseFlashButtons);
}

}  // namespace tamsel
