// Constants of editions 1 to 9.
#include "core/editiontable.h"

namespace tamsel::editiontable {
namespace {
using enum ContentLocation;

// Designated initializers must follow the order in which EditionRow declares its fields, so a new
// value goes in at its declared place. A field left out takes the default from the struct, which
// is not zero throughout: seedsRandom starts true, and edition 2 has to switch it off. A row with
// LabelLoop needs a labelPrefix that begins the label of each of its discs, as "Drumcairn" begins
// both "Drumcairn1" and "Drumcairn2"; rows with LabelTable leave prefix and disc names empty. The
// packs of editions 2 and 7 end up in gPack2 and gPack7.
constexpr EditionRow kRows[] = {
    {.editionId = 1, .editionCode = "I0", .resourceDll = "MorrowgateV2.dll", .releaseVersion = 2,
     .productId = 36, .runFromCd = true, .checkAnswerLeft = 700, .checkAnswerTop = 63,
     .unitNavigatorLeft = 531, .unitNavigatorTop = 65, .translateLeft = 642, .translateTop = 72,
     .location = LabelLoop, .labelPrefix = "TamselMorrowgate",
     .discNames = "TamselMorrowgate1 or TamselMorrowgate2",
     // Edition 1 reads "HardPath1" only when the edition-10 pack is 1, which it never sets.
     .hardPathProperty = "HardPath2", .installsDehFont = true},
    {.editionId = 2, .pack = 200, .editionCode = "R2", .resourceDll = "Tidemoor2.dll", .releaseVersion = 2,
     .productId = 68, .runFromCd = true, .invertedClips = true, .wideScreen = 1, .checkAnswerLeft = 900,
     .checkAnswerTop = 63, .unitNavigatorLeft = 731, .unitNavigatorTop = 65, .location = LabelTable,
     .hardPathProperty = "", .widthCheck = true, .seedsRandom = false},
    {.editionId = 3, .editionCode = "T0", .resourceDll = "Brisklane.dll", .releaseVersion = 1, .productId = 1,
     .runFromCd = true, .checkAnswerLeft = 700, .checkAnswerTop = 63, .unitNavigatorLeft = 531,
     .unitNavigatorTop = 65, .location = LabelLoop, .labelPrefix = "Brisklane",
     .discNames = "Brisklane1 or Brisklane2", .hardPathProperty = ""},
    {.editionId = 4, .editionCode = "h0", .resourceDll = "Drumcairn.dll", .releaseVersion = 1, .productId = 45,
     .runFromCd = true, .invertedClips = true, .checkAnswerLeft = 500, .checkAnswerTop = 63,
     .unitNavigatorLeft = 680, .unitNavigatorTop = 65, .location = LabelLoop, .labelPrefix = "Drumcairn",
     .discNames = "Drumcairn1 or Drumcairn2", .hardPathProperty = ""},
    {.editionId = 5, .editionCode = "P1", .resourceDll = "Larkspindle.dll", .releaseVersion = 1, .productId = 5,
     .runFromCd = true, .hasWordSounds = true, .useFullDictionary = true, .checkAnswerLeft = 500,
     .checkAnswerTop = 63, .unitNavigatorLeft = 680, .unitNavigatorTop = 65, .location = LabelTable},
    {.editionId = 6, .editionCode = "A0", .resourceDll = "Westerfell.dll", .releaseVersion = 1, .productId = 9,
     .runFromCd = true, .checkAnswerLeft = 500, .checkAnswerTop = 63, .unitNavigatorLeft = 680,
     .unitNavigatorTop = 65, .location = LabelLoop, .labelPrefix = "Westerfell",
     .discNames = "Westerfell or Westerfell2"},
    {.editionId = 7, .pack = 10, .editionCode = "C1", .resourceDll = "Plumbrook1.dll", .releaseVersion = 2,
     .productId = 8, .runFromCd = true, .invertedClips = true, .checkAnswerLeft = 700, .checkAnswerTop = 63,
     .unitNavigatorLeft = 590, .unitNavigatorTop = 65, .translateLeft = 500, .translateTop = 72,
     .location = LabelTable, .installsDehFont = true},
    // Edition 8 derives CD mode from author mode, which it leaves off.
    {.editionId = 8, .editionCode = "E0", .resourceDll = "Corriebank.dll", .releaseVersion = 1, .productId = 0,
     .runFromCd = true, .checkAnswerLeft = 576, .checkAnswerTop = 63, .unitNavigatorLeft = 680,
     .unitNavigatorTop = 65, .location = LabelTable, .hardPathProperty = ""},
    {.editionId = 9, .editionCode = "L1", .resourceDll = "Sablewick.dll", .releaseVersion = 1, .productId = 33,
     .runFromCd = true, .hasWordSounds = true, .tabsTwoRows = true, .tabsPerRow = 8, .checkAnswerLeft = 580,
     .checkAnswerTop = 63, .unitNavigatorLeft = 680, .unitNavigatorTop = 65, .location = LabelTable},
};
}  // namespace

// The count comes from the array, so a new row needs no other change here. byPack stays false, so
// editionRow() compares the edition number alone: edition 7 asked for with pack 3 still gives the
// row with pack 10. That is why an edition may have only one row in this group; a second one would
// never be reached. The array is constexpr at namespace scope, so the pointer handed out stays
// valid for the whole run.
Rows editions01to09() { return {kRows, static_cast<int>(std::size(kRows))}; }

}  // namespace tamsel::editiontable
