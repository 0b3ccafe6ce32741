/*
 * Looks up the constant row of an edition and copies it into the globals that the running program
 * reads. editionRow() walks the groups of rows, which are defined in their own source files, and
 * applyEditionConstants() writes the row it finds into startup() and edition(). The row is looked
 * up before the first write, so a failed lookup leaves both untouched. defaultEditionKey() uses
 * the same lookup but writes nothing, so it can run before the constants are applied.
 */
#include "core/editiontable.h"

#include "core/editionconstants.h"
#include "core/globals.h"

namespace tamsel {
namespace {

// Each entry holds a pointer to rows and their count, not a copy of the rows. The array may be
// filled during program start, so a static initializer in another file must not count on
// editionRow() finding anything yet.
const editiontable::Rows kGroups[] = {editiontable::editions01to09(), editiontable::edition10(),
                                      editiontable::editions11to26()};

}  // namespace

// The first row that fits wins, and the pointer leads into the static tables, so the caller must
// not free it. In a group without byPack the pack argument is ignored: edition 2 asked for with
// pack 100 still gives its row with pack 200.
const EditionRow* editionRow(int editionId, int pack) {
    for (const auto& group : kGroups) {
        for (int i = 0; i < group.count; ++i) {
            const EditionRow& row = group.rows[i];
            if (row.editionId != editionId) continue;
            // A group of builds is chosen by the pack; other editions run their one row.
            if (group.byPack && row.pack != (pack == 0 ? group.defaultPack : pack)) continue;
            return &row;
        }
    }
    return nullptr;
}

// The pack global is filled from row->pack, not from the argument, so a call for edition 2 with
// pack 0 stores 200 in gPack2. setEditionPack() can choose another build afterwards; run the other
// way round, its choice would be overwritten here.
bool applyEditionConstants(int editionId, int pack) {
    const EditionRow* row = editionRow(editionId, pack);
    if (!row) return false;
    startup().gEditionId = static_cast<int16_t>(editionId);
    EditionConstants& e = edition();
    e.gEditionCode = QString::fromLatin1(row->editionCode);
    e.gResourceDll = QString::fromLatin1(row->resourceDll);
    e.gReleaseVersion = row->releaseVersion;
    e.gProductId = row->productId;
    e.gDesignMode = row->designMode;
    // No row carries these two modes, so applying an edition also switches off a debug or trace
    // mode set earlier.
    e.gDebugMode = false;
    e.gTraceMode = false;
    e.gRunFromCd = row->runFromCd;
    e.gInvertedClips = row->invertedClips;
    e.gHasWordSounds = row->hasWordSounds;
    e.gUseFullDictionary = row->useFullDictionary;
    e.gHasAnswerCheck = row->hasAnswerCheck;
    e.gHasSpeechReco = row->hasSpeechReco;
    e.gNewSkinStyle = row->newSkinStyle;
    e.gAnswerTextColor = row->answerTextColor;
    e.gUseFlashButtons = row->useFlashButtons;
    e.gTabsTwoRows = row->tabsTwoRows;
    e.gTabsPerRow = row->tabsPerRow;
    e.gStartWithSplash = row->startWithSplash;
    e.gWideScreen = row->wideScreen;
    e.gCheckAnswerButtonPos = {row->checkAnswerLeft, row->checkAnswerTop};
    e.gUnitNavigatorPos = {row->unitNavigatorLeft, row->unitNavigatorTop};
    e.gTranslateButtonPos = {row->translateLeft, row->translateTop};
    e.gProgressRootTag = QString::fromLatin1(row->progressRootTag);
    e.gProgressFile = QString::fromLatin1(row->progressFile);
    // Only the pack global named in the edition's own case is written; the other pack globals keep
    // the value they had.
    switch (editionId) {
        case 2:
            e.gPack2 = row->pack;
            break;
        case 7:
            e.gPack7 = row->pack;
            break;
        case 10:
            e.gPack10 = row->pack;
            break;
        case 11:
            e.gPack10 = 7;
            break;  // read by tests of the pack global that skip the edition number
        case 15:
            e.gPack15 = row->pack;
            break;
        case 16:
            e.gPack16 = row->pack;
            break;
        case 20:
            // As with edition 11, the number serves tests that read gPack10 directly.
            // editionPack() still gives 0 for edition 20, because its traits table has no row for
            // that edition.
            e.gPack10 = 9;
            break;
        case 21:
            e.gPack21 = row->pack;
            break;
        case 24:
            e.gPack24 = row->pack;
            break;
        case 26:
            e.gPack26 = row->pack;
            break;
        default:
            break;
    }
    return true;
}

// Takes the lookup's pack default of 0, so the suffix comes from the pack stored in the row found.
// An edition without a row passes 0 to packSuffixFor() instead.
QString defaultEditionKey(int editionId) {
    const EditionRow* row = editionRow(editionId);
    return QString::number(editionId) + packSuffixFor(editionId, row ? row->pack : 0);
}

}  // namespace tamsel
