/*
 * Finds an edition's rule for the hard-disk button in a fixed table; it only returns the rule, and
 * the caller has to apply it.
 */
#include "launcher/harddiskbutton.h"

namespace tamsel {

namespace {

constexpr struct {
    int16_t editionId;
    HardDiskButton rule;
} kRows[] = {
    {2, HardDiskButton::HiddenInPack200},
    {4, HardDiskButton::HiddenFromLearners},
    {10, HardDiskButton::HiddenFromRavelinLearners},
    {11, HardDiskButton::AuthorOnly},
    {14, HardDiskButton::HiddenFromLearners},
    {15, HardDiskButton::Hidden},
    {17, HardDiskButton::Hidden},
    {20, HardDiskButton::HiddenFromLearners},
    {21, HardDiskButton::HiddenFromLearners},
    {22, HardDiskButton::HiddenFromLearners},
    {23, HardDiskButton::HiddenFromLearners},
    {24, HardDiskButton::HiddenFromLearners},
    {25, HardDiskButton::HiddenFromLearners},
    {26, HardDiskButton::HiddenFromLearners},
};

}  // namespace

// The first matching row wins, so a second row for the same edition would never be reached.
// Edition 15 gives Hidden; 16 has no row and gives Kept.
HardDiskButton hardDiskButtonRule(int16_t editionId) {
    for (const auto& row : kRows)
        if (row.editionId == editionId) return row.rule;
    return HardDiskButton::Kept;
}

}  // namespace tamsel
