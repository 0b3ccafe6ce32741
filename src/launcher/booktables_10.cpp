// Book actions of edition 10 in its packs: the level books D0 to D3 (packs 1
// to 5), the second series F1 to F3 and the grammar program (packs 4 and 5),
// and the pack series (6 to 9), whose one book per pack opens in quarters of
// four units, each with its own media archive.
#include "core/globals.h"
#include "launcher/bookactions.h"
#include "launcher/launcherlayout.h"

namespace tamsel {

namespace {

using A = LauncherAction;

constexpr FieldWidths kWidths{2, 2, 1, 2, 1, 1, 3};

// Packs 1 to 3 and the pack series.
constexpr PartRow kLevelParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"},
    {"S", "SelfStudy", "Self Study"},
    {"F", "Video", "Video"},
    {"W", "Work Book", "Work Book"},
    {"P", "ProgressCheck", "P. Check"},
    {"E", "Expressions", "Expressions"},
    {"B", "Vocabulary", "Vocabulary"},
    {"G", "Grammar", "Grammar", 1},
    {"T", "Teacher", "Teacher"},
    {"Z", "Quiz", "Quiz"},
    {"", "", ""},
};
// Pack 4 writes no row 11.
constexpr PartRow kKestrelvaneLevelParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"},
    {"S", "SelfStudy", "Self Study"},
    {"F", "Video", "Video"},
    {"W", "Work Book", "Work Book"},
    {"P", "ProgressCheck", "P. Check"},
    {"E", "Expressions", "Expressions"},
    {"B", "Vocabulary", "Vocabulary"},
    {"G", "Grammar", "Grammar", 1},
    {"T", "Teacher", "Teacher"},
    {"", "", ""},
    {"", "", ""},
};
// Pack 5 spells two names its own way and has extra work in row 11.
constexpr PartRow kTallowmereLevelParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"},
    {"S", "SelfStudy", "Self Study"},
    {"F", "Video", "Video"},
    {"W", "WorkBook", "Work Book"},
    {"P", "PCheck", "P. Check"},
    {"E", "Expressions", "Expressions"},
    {"B", "Vocabulary", "Vocabulary"},
    {"G", "Grammar", "Grammar", 1},
    {"T", "Teacher", "Teacher"},
    {"M", "Extra Work", "Extra Work"},
    {"", "", ""},
};
// The second series (packs 4 and 5). Its Teacher row is written whole, so it
// keeps no HTML mark of a level book opened before it.
constexpr PartRow kSeriesParts[] = {
    {"q", "Start", "Start"},           {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"}, {"R", "Review", "Review"},
    {"F", "Video", "Video"},           {"W", "TestBooklet", "Test Booklet"},
    {"V", "Vocabulary", "Vocabulary"}, {"E", "Expressions", "Expressions"},
    {"S", "WorkSheet", "WorkSheet"},   {"K", "Teacher", "Teacher"},
};

// Packs 1 to 3 ("ButtonClickMorrowgate3").
constexpr ActionEntry kLevelActions[] = {
    {0, A::Book},    {1, A::Book}, {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::WebSite}, {7, A::Exit}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users},
};
constexpr BookEntry kLevelBooks[] = {
    {0, "Intro", "D0", 16, "01"},
    {1, "Book1", "D1", 16, "01"},
    {2, "Book2", "D2", 16, "01"},
    {3, "Book3", "D3", 16, "01"},
};
constexpr BookTable kMorrowgate3{
    10,      "ButtonClickMorrowgate3", kLevelActions, kLevelBooks, kLevelParts, kWidths, false,
    nullptr, MediaCheck::Label,        nullptr,       nullptr,     nullptr,     true};

// Packs 4 and 5: the level books invert the clips and show the translate
// button at 642; the second series hides it and has an intro sound.
constexpr BookEntry firmLevel(int index, const char* button, const char* code,
                              std::span<const PartRow> parts) {
    BookEntry b{index, button, code, 16, "01"};
    b.invertedClips = true;
    b.translateLeft = 642;
    b.parts = parts;
    return b;
}
constexpr BookEntry series(int index, const char* button, const char* code, const char* introSound) {
    BookEntry b{index, button, code, 24, "01"};
    b.introSound = introSound;
    b.translateLeft = 0;
    b.parts = kSeriesParts;
    return b;
}

constexpr ActionEntry kKestrelvaneActions[] = {
    {0, A::Book},   {1, A::Book},        {2, A::Book},  {3, A::Book},     {4, A::About},
    {5, A::Help},   {6, A::FirmWebSite}, {7, A::Exit},  {8, A::Minimize}, {9, A::Exit},
    {10, A::Users}, {11, A::Book},       {12, A::Book}, {13, A::Book},    {14, A::GrammarProgram},
};
constexpr BookEntry kKestrelvaneBooks[] = {
    firmLevel(0, "Intro", "D0", kKestrelvaneLevelParts), firmLevel(1, "Book1", "D1", kKestrelvaneLevelParts),
    firmLevel(2, "Book2", "D2", kKestrelvaneLevelParts), firmLevel(3, "Book3", "D3", kKestrelvaneLevelParts),
    series(11, "Basic", "F1", "1F1U00S01.wav"),          series(12, "Developing", "F2", "1F2U00S01.wav"),
    series(13, "Expanding", "F3", "1F3U00SS01.wav"),
};
constexpr BookTable kKestrelvane{10,
                                 "ButtonClickMorrowgate3Kestrelvane",
                                 kKestrelvaneActions,
                                 kKestrelvaneBooks,
                                 kKestrelvaneLevelParts,
                                 kWidths,
                                 false,
                                 nullptr,
                                 MediaCheck::Label,
                                 nullptr,
                                 nullptr,
                                 kKestrelvaneWebAddress,
                                 true};

constexpr ActionEntry kTallowmereActions[] = {
    {0, A::Book},   {1, A::Book},        {2, A::Book},  {3, A::Book},     {4, A::About},
    {5, A::Help},   {6, A::FirmWebSite}, {7, A::Exit},  {8, A::Minimize}, {9, A::Exit},
    {10, A::Users}, {11, A::Book},       {12, A::Book}, {13, A::Book},
};
constexpr BookEntry kTallowmereBooks[] = {
    firmLevel(0, "Intro", "D0", kTallowmereLevelParts), firmLevel(1, "Book1", "D1", kTallowmereLevelParts),
    firmLevel(2, "Book2", "D2", kTallowmereLevelParts), firmLevel(3, "Book3", "D3", kTallowmereLevelParts),
    series(11, "Basic", "F1", "1F1U00S01.wav"),         series(12, "Developing", "F2", "1F2U00S01.wav"),
    series(13, "Expanding", "F3", "1F3U00SS01.wav"),
};
constexpr BookTable kTallowmere{10,
                                "ButtonClickMorrowgate3Tallowmere",
                                kTallowmereActions,
                                kTallowmereBooks,
                                kTallowmereLevelParts,
                                kWidths,
                                false,
                                nullptr,
                                MediaCheck::Label,
                                nullptr,
                                nullptr,
                                kTallowmereWebAddress,
                                true};

// The pack series: every level button opens the pack's one book, in the
// quarter of its index (unit code and book code alike, first unit, the last
// unit of the quarter as the unit count, the quarter's media archive).
constexpr BookEntry quarter(int index, const char* code) {
    constexpr const char* unitCodes[] = {"UAA", "UBB", "UCC", "UDD"};
    constexpr const char* firstUnits[] = {"01", "05", "09", "13"};
    constexpr const char* indexNames[] = {"Index1.idx", "Index2.idx", "Index3.idx", "Index4.idx"};
    constexpr const char* dataNames[] = {"joined1.dlx", "joined2.dlx", "joined3.dlx", "joined4.dlx"};
    constexpr const char* buttons[] = {"Level1", "Level2", "Level3", "Level4"};
    BookEntry b{index, buttons[index], code, int16_t(4 * (index + 1)), firstUnits[index]};
    b.bookCode = unitCodes[index];
    b.unitCode = unitCodes[index];
    b.indexName = indexNames[index];
    b.dataName = dataNames[index];
    return b;
}

constexpr BookEntry kRavelin6[] = {quarter(0, "D0"), quarter(1, "D0"), quarter(2, "D0"), quarter(3, "D0")};
constexpr BookEntry kRavelin7[] = {quarter(0, "D1"), quarter(1, "D1"), quarter(2, "D1"), quarter(3, "D1")};
constexpr BookEntry kRavelin8[] = {quarter(0, "D2"), quarter(1, "D2"), quarter(2, "D2"), quarter(3, "D2")};
constexpr BookEntry kRavelin9[] = {quarter(0, "D3"), quarter(1, "D3"), quarter(2, "D3"), quarter(3, "D3")};

constexpr ActionEntry kRavelinActions[] = {
    {0, A::Book},    {1, A::Book},     {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::HelpMovie},
    {6, A::WebSite}, {7, A::Products}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {11, A::NotActive},
};

// An English-only build has no Grammar part (HTML in Persian).
void ravelinRows(QVector<LessonPart>& rows, const EditionConstants& e) {
    if (e.gEnglishOnly && rows.size() > 9) rows[9] = LessonPart{};
}

constexpr BookTable ravelin(std::span<const BookEntry> books) {
    return {10,          "ButtonClickMorrowgate3Ravelin", kRavelinActions, books, kLevelParts, kWidths, true,
            &ravelinRows};
}
constexpr BookTable kRavelinTables[] = {ravelin(kRavelin6), ravelin(kRavelin7), ravelin(kRavelin8),
                                        ravelin(kRavelin9)};

}  // namespace

// The books of each build of edition 10; the first row that matches holds.
const BookRow kBookRows[] = {
    {{10, 4, 4}, &kKestrelvane},
    {{10, 5, 5}, &kTallowmere},
    {{10, 6, 6}, &kRavelinTables[0]},
    {{10, 7, 7}, &kRavelinTables[1]},
    {{10, 8, 8}, &kRavelinTables[2]},
    {{10, 9, 9}, &kRavelinTables[3]},
    {{10}, &kMorrowgate3},
};

std::span<const BookRow> bookRows10() {
    return kBookRows;
}

}  // namespace tamsel
