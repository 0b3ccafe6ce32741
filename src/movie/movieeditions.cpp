/*
 * Finds an edition's movie settings by scanning a small constant table, whose rows set just the
 * fields that differ from the struct's defaults.
 */
#include "movie/movieeditions.h"

namespace tamsel {

namespace {

// The default row must stay first, because a lookup that matches nothing returns kRows[0].
constexpr MovieEditionRow kRows[] = {
    {},  // every other edition
    {.editionId = 1, .learnerCues = LearnerCueMember::MovieNameD, .discFolderD = true},
    {.editionId = 2, .learnerCues = LearnerCueMember::SubtitleField, .frenchCaption = true},
    {.editionId = 7, .frenchCaption = true},
    {.editionId = 10, .learnerCues = LearnerCueMember::MovieNameD},
    {.editionId = 16, .helpInProgramFolder = true},
    {.editionId = 21, .learnerCues = LearnerCueMember::MovieName, .learnerHidesLanguage = true},
};

}  // namespace

const MovieEditionRow& movieEditionRow(int16_t editionId) {
    for (const MovieEditionRow& row : kRows)
        if (row.editionId == editionId) return row;
    return kRows[0];
}

}  // namespace tamsel
