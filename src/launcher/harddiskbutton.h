#pragma once
// What each edition does with the launcher's hard-disk button (cmdEnglish),
// one row per edition; an edition without a row keeps the button.
#include <cstdint>

namespace tamsel {

enum class HardDiskButton : uint8_t {
    Kept,
    Hidden,
    AuthorOnly,                 // shown to the author, hidden from learners
    HiddenFromLearners,         // hidden from learners, left as it is for the author
    HiddenInPack200,            // the pack-200 build hides it
    HiddenFromRavelinLearners,  // the Ravelin pack hides it from learners
};

HardDiskButton hardDiskButtonRule(int16_t editionId);

}  // namespace tamsel
