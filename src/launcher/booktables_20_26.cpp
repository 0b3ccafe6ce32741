// Book tables and action members of editions 20 to 26.
#include "core/globals.h"
#include "launcher/bookactions.h"

namespace tamsel {

namespace {

using A = LauncherAction;

// Edition 21 ("Fenwhistle"): ButtonClickFenwhistle.
constexpr ActionEntry kFenwhistleActions[] = {
    {1, A::Book},  {2, A::Book},         {3, A::Book},  {4, A::About},  {5, A::Help},  {6, A::WebSite},
    {7, A::Exit},  {8, A::Minimize},     {9, A::Exit},  {10, A::Users}, {11, A::Book}, {12, A::Book},
    {13, A::Book}, {14, A::ProductHelp}, {15, A::Book}, {16, A::Book},
};

constexpr BookEntry kFenwhistleBooks[] = {
    {1, "Starter", "J1", 15, "01"},
    {2, "Elementary", "J2", 15, "00"},
    {3, "Pre-Intermediate", "J3", 15, "01"},
    {11, "Intermediate", "J4", 15, "01"},
    {12, "Upper Intermediate", "J5", 15, "01"},
    {13, "Advanced", "J6", 15, "01"},
    {15, "Video Book Elementary/Pre-Intermediate", "J7", 6, "01"},
    {16, "Video Book - Intermediate/Upper-Intermediate", "J8", 6, "01"},
};

constexpr PartRow kFenwhistleParts[] = {
    {"q", "Start", "Start"},           {"L", "Lesson1", "Lesson1"}, {"C", "Consolidation", "Consolidation"},
    {"R", "Review", "Review"},         {"F", "Video", "Video"},     {"W", "WorkBook", "Work Book"},
    {"V", "Vocabulary", "Vocabulary"}, {"S", "Summary", "Summary"}, {"H", "Checks", "Checks"},
    {"K", "Teacher", "Teacher"},       {"G", "Grammar", "Grammar"},
};

// Packs 200 and 300 have no Teacher pages: the row's letter matches no part
// file, so its tab never shows.
void fenwhistleRows(QVector<LessonPart>& rows, const EditionConstants& e) {
    if ((e.gPack21 == 200 || e.gPack21 == 300) && rows.size() > 9) rows[9].Letter = "K cancel";
}

constexpr BookTable kFenwhistle{
    21,
    "ButtonClickFenwhistle",
    kFenwhistleActions,
    kFenwhistleBooks,
    kFenwhistleParts,
    {2, 2, 1, 2, 1, 1, 3},
    false,
    &fenwhistleRows,
};

}  // namespace

const BookTable& bookTableFenwhistle() {
    return kFenwhistle;
}

}  // namespace tamsel
