#pragma once
// What an edition changes in the movie windows, one row per edition; an
// edition without a row takes the first row's defaults.
#include <cstdint>

namespace tamsel {

// Where a learner's subtitle cues come from in the packed subtitle archive.
enum class LearnerCueMember : uint8_t {
    None,           // no cues for learners
    MovieNameD,     // the movie's subtitle name with "D" as its first letter
    MovieName,      // the movie's subtitle name
    SubtitleField,  // the object's subtitle field (longer than four characters)
};

struct MovieEditionRow {
    int16_t editionId = 0;
    LearnerCueMember learnerCues = LearnerCueMember::None;
    bool discFolderD = false;           // movies and the author's cue file sit in the "D" folders, not "I"
    bool learnerHidesLanguage = false;  // learners have no language switch
    bool frenchCaption = false;         // the language switch offers French instead of English
    bool helpInProgramFolder = false;   // the help movie and its volume bar come with the program
};

const MovieEditionRow& movieEditionRow(int16_t editionId);

}  // namespace tamsel
