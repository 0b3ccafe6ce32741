// Constants of edition 10, one row per pack. Packs 6 to 9 are the Ravelin
// series: author mode, answer checking, speech recognition, the new skins and
// a progress file per pack.
#include "core/editiontable.h"

namespace tamsel::editiontable {
namespace {
using enum ContentLocation;

// Packs 1 to 5 share the release, the flags and (but pack 5) the positions.
#define TAMSEL_ED10_CLASSIC_POSITIONS                                                                    \
    .checkAnswerLeft = 700, .checkAnswerTop = 63, .unitNavigatorLeft = 531, .unitNavigatorTop = 65,      \
    .translateLeft = 642, .translateTop = 72

// The product numbers of the Ravelin packs are not those of any other product.
constexpr EditionRow kRows[] = {
    {.editionId = 10, .pack = 1, .editionCode = "D0", .resourceDll = "Morrowgate3.dll", .releaseVersion = 2,
     .productId = 50, .runFromCd = true, .invertedClips = true, .hasWordSounds = true,
     .useFullDictionary = true, .wideScreen = 0, TAMSEL_ED10_CLASSIC_POSITIONS, .location = LabelLoop,
     .labelPrefix = "Morrowgate3d", .discNames = "Morrowgate3d_Intro or Morrowgate3d_Book1",
     .hardPathProperty = "HardPath1", .installsDehFont = true},
    {.editionId = 10, .pack = 2, .editionCode = "D0", .resourceDll = "Morrowgate32.dll", .releaseVersion = 2,
     .productId = 51, .runFromCd = true, .invertedClips = true, .hasWordSounds = true,
     .useFullDictionary = true, .wideScreen = 0, TAMSEL_ED10_CLASSIC_POSITIONS, .location = LabelLoop,
     .labelPrefix = "Morrowgate3d", .discNames = "Morrowgate3d_Book2 or Morrowgate3d_Book3",
     .hardPathProperty = "", .installsDehFont = true},
    {.editionId = 10, .pack = 3, .editionCode = "D0", .resourceDll = "Brindlemoor.dll", .releaseVersion = 2,
     .productId = 50, .runFromCd = true, .invertedClips = true, .hasWordSounds = true,
     .useFullDictionary = true, .startWithSplash = true, TAMSEL_ED10_CLASSIC_POSITIONS, .location = LabelLoop,
     .labelPrefix = "Brindlemoor", .discNames = "Brindlemoor", .hardPathProperty = "", .installsDehFont = true},
    {.editionId = 10, .pack = 4, .editionCode = "D0", .resourceDll = "Morrowgate3Kestrelvane.dll",
     .releaseVersion = 2, .productId = 55, .runFromCd = true, .invertedClips = true, .hasWordSounds = true,
     .useFullDictionary = false, .wideScreen = 0, TAMSEL_ED10_CLASSIC_POSITIONS, .location = LabelLoop,
     .labelPrefix = "KSV", .discNames = "KSV1 or KSV2 or KSV3 or KSV4 or KSV5", .hardPathProperty = "",
     .installsDehFont = true},
    {.editionId = 10, .pack = 5, .editionCode = "D0", .resourceDll = "Morrowgate3Tallowmere.dll",
     .releaseVersion = 2, .productId = 58, .runFromCd = true, .invertedClips = true, .hasWordSounds = true,
     .useFullDictionary = true, .useFlashButtons = true, .checkAnswerLeft = 1000, .checkAnswerTop = 0,
     .unitNavigatorLeft = 531, .unitNavigatorTop = 65, .translateLeft = 642, .translateTop = 72,
     .location = LabelLoop, .labelPrefix = "Tallowmere",
     .discNames = "Morrowgate_intro or Morrowgate_Book1 or Morrowgate_Book2 or Morrowgate_Book3 or "
                  "Pendlewick_Basic or Pendlewick_Developing or Pendlewick_Expanding",
     .hardPathProperty = "", .installsDehFont = true},
// The series keeps the wide layout whatever the screen width.
#define TAMSEL_ED10_RAVELIN                                                                              \
    .designMode = true, .runFromCd = false, .invertedClips = true, .hasWordSounds = true,                \
    .useFullDictionary = true, .hasAnswerCheck = true, .hasSpeechReco = true, .newSkinStyle = 1,         \
    .answerTextColor = 0xFF0000, .wideScreen = 1, .checkAnswerLeft = 767, .checkAnswerTop = 59,          \
    .unitNavigatorLeft = 904, .unitNavigatorTop = 71, .translateLeft = 827, .translateTop = 59
    {.editionId = 10, .pack = 6, .editionCode = "D0", .resourceDll = "Ravelin1.dll", .releaseVersion = 2,
     .productId = 90, TAMSEL_ED10_RAVELIN, .progressRootTag = "<MorrowgateInntroXmlFileVer1.0>",
     .progressFile = "Intro.xml", .location = ProgramFolder, .labelPrefix = "Ravelin",
     .discNames = "RavelinPack1CD1 or RavelinPack1CD2 or RavelinPack1CD3 or RavelinPack1CD4",
     .installsDehFont = true, .widthCheck = true, .showsSplashFirst = true},
    {.editionId = 10, .pack = 7, .editionCode = "D1", .resourceDll = "Ravelin2.dll", .releaseVersion = 2,
     .productId = 91, TAMSEL_ED10_RAVELIN, .progressRootTag = "<MorrowgateBook1XmlFileVer1.0>",
     .progressFile = "Book1.xml", .location = ProgramFolder, .labelPrefix = "Ravelin",
     .discNames = "RavelinPack2CD1 or RavelinPack2CD2 or RavelinPack2CD3 or RavelinPack2CD4",
     .installsDehFont = true, .widthCheck = true, .showsSplashFirst = true},
    {.editionId = 10, .pack = 8, .editionCode = "D2", .resourceDll = "Ravelin3.dll", .releaseVersion = 2,
     .productId = 92, TAMSEL_ED10_RAVELIN, .progressRootTag = "<MorrowgateBook2XmlFileVer1.0>",
     .progressFile = "Book2.xml", .location = ProgramFolder, .labelPrefix = "Ravelin",
     .discNames = "RavelinPack3CD1 or RavelinPack3CD2 or RavelinPack3CD3 or RavelinPack3CD4",
     .installsDehFont = true, .widthCheck = true, .showsSplashFirst = true},
    {.editionId = 10, .pack = 9, .editionCode = "D3", .resourceDll = "Ravelin4.dll", .releaseVersion = 2,
     .productId = 93, TAMSEL_ED10_RAVELIN, .progressRootTag = "<MorrowgateBook3XmlFileVer1.0>",
     .progressFile = "Book3.xml", .location = ProgramFolder, .labelPrefix = "Ravelin",
     .discNames = "RavelinPack4CD1 or RavelinPack4CD2 or RavelinPack4CD3 or RavelinPack4CD4",
     .installsDehFont = true, .widthCheck = true, .showsSplashFirst = true},
#undef TAMSEL_ED10_RAVELIN
};
#undef TAMSEL_ED10_CLASSIC_POSITIONS
}  // namespace

// The pointer leads to constexpr data and the count follows the array. The two macros stand for
// runs of designated initializers, so their place in a row is fixed by the field order of
// EditionRow: the one for packs 6 to 9 runs from designMode to translateTop and must come after
// productId and before progressRootTag. A value inside it changes all four of those packs at once,
// and a row cannot name one of its fields again to differ. Pack 5 writes its positions out because
// its answer button sits at 1000, 0 instead of 700, 63.
Rows edition10() { return {kRows, static_cast<int>(std::size(kRows))}; }

}  // namespace tamsel::editiontable
