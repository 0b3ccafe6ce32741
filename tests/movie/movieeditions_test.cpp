// What each edition changes in the movie windows: where the learner's cues
// come from, where the help movie lives, and the language switch.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "movie/formhelpmovie.h"
#include "movie/movieeditions.h"
#include "movie/subtitlecues.h"
#include "testsupport.h"

namespace tamsel {
namespace {

TEST(MovieEditionRows, WhatEachEditionChanges) {
    test::TempDir dir;
    edition().gProgramFolder = dir.path() + "/";
    edition().gEditionCode = "J8";
    const QString movie = "X:\\123.tzh\\MPG\\J8\\J8U05.wmv";
    const struct {
        int16_t edition;
        const char* learnerCues;  // the member a learner's cues are read from
        bool helpInProgramFolder, learnerHidesLanguage, frenchCaption;
    } cases[] = {
        {1, "D8U05.tit", false, false, false},   {2, "EPISOD1.tit", false, false, true},
        {7, "", false, false, true},             {10, "D8U05.tit", false, false, false},
        {16, "", true, false, false},            {21, "J8U05.tit", false, true, false},
        {5, "", false, false, false},            {26, "", false, false, false},
    };
    for (const auto& c : cases) {
        startup().gEditionId = c.edition;
        EXPECT_EQ(LearnerCueMemberName({movie, "EPISOD1.tit", false, c.edition, {}}), c.learnerCues)
            << c.edition;
        EXPECT_EQ(HelpMovieFileName().contains("HelpMovie"), c.helpInProgramFolder) << c.edition;
        const MovieEditionRow& row = movieEditionRow(c.edition);
        EXPECT_EQ(row.learnerHidesLanguage, c.learnerHidesLanguage) << c.edition;
        EXPECT_EQ(row.frenchCaption, c.frenchCaption) << c.edition;
    }
}

}  // namespace
}  // namespace tamsel
