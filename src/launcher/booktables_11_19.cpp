// Book tables and action members of editions 11 to 19. Trailing empty rows
// are part of an edition's table: they fill the part count it asks for and
// never get a tab.
#include "core/globals.h"
#include "launcher/bookactions.h"
#include "launcher/launcherlayout.h"

namespace tamsel {

namespace {

using A = LauncherAction;

// Shared by all tables of this file. The first width fits the two-character content codes such as
// "F1" or "k3"; a book with a longer code would need its own set of widths.
constexpr FieldWidths kWidths{2, 2, 1, 2, 1, 1, 3};
// Counts towards the length of a table like any other row, so taking one out changes the part
// count of that edition.
constexpr PartRow kEmpty{"", "", ""};

// Edition 11 ("Pendlewick"): its "Intro" button names no book.
constexpr ActionEntry kPendlewickActions[] = {
    {0, A::BookWithoutCode}, {1, A::Book}, {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::WebSite},         {7, A::Exit}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users},
};
// The five positional values come first and the sound is set by name, so the other fields keep the
// defaults of BookEntry. The sound is passed in whole because it does not follow from the code:
// "F2" goes with "1F2U00S01.wav", but "F3" with "1F3U00SS01.wav".
constexpr BookEntry introBook(int index, const char* button, const char* code, const char* sound) {
    BookEntry b{index, button, code, 24, "01"};
    b.introSound = sound;
    return b;
}
// Each index here pairs with an A::Book action of the same index. Index 0 has the action
// BookWithoutCode and therefore no row.
constexpr BookEntry kPendlewickBooks[] = {
    introBook(1, "Book1", "F1", "1F1U00S01.wav"),
    introBook(2, "Book2", "F2", "1F2U00S01.wav"),
    introBook(3, "Book3", "F3", "1F3U00SS01.wav"),
};
// A row holds the letter of the part, its name and its caption. Name and caption may differ, as in
// "TestBooklet" and "Test Booklet", so a caption can be reworded without touching the name.
constexpr PartRow kPendlewickParts[] = {
    {"q", "Start", "Start"},           {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"}, {"R", "Review", "Review"},
    {"F", "Video", "Video"},           {"W", "TestBooklet", "Test Booklet"},
    {"V", "Vocabulary", "Vocabulary"}, {"E", "Expressions", "Expressions"},
    {"S", "WorkSheet", "WorkSheet"},   {"K", "Teacher", "Teacher"},
};
// The initializer is positional: the media check and the three null pointers are written out only
// because the last value, true, cannot be reached without them. The arrays have to be declared
// above the table, since its constant initializer refers to them.
constexpr BookTable kPendlewick{11,
                                "ButtonClickPendlewick",
                                kPendlewickActions,
                                kPendlewickBooks,
                                kPendlewickParts,
                                kWidths,
                                false,
                                nullptr,
                                MediaCheck::Label,
                                nullptr,
                                nullptr,
                                nullptr,
                                true};

// Edition 12 ("Harrowmint"): "PreTest 2" (index 11) does nothing.
constexpr ActionEntry kHarrowmintActions[] = {
    {0, A::Book},        {1, A::Book}, {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::ProductHelp}, {7, A::Exit}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {12, A::Book},
};
// Codes do not follow the indexes: button 0 opens "S4" and button 1 opens "S1". The last row jumps
// to 12 because 4 to 10 belong to other actions and 11 has none. A new book needs a row here and
// an A::Book action with the same index.
constexpr BookEntry kHarrowmintBooks[] = {
    {0, "Harrowmint Practice Tests", "S4", 1, "01"},
    {1, "Harrowmint", "S1", 20, "01"},
    {2, "Brackenholt Sablewick", "S2", 30, "01"},
    {3, "Brackenholt Sablewick Extra", "S3", 33, "01"},
    {12, "Brackenholt Sablewick Practice Tests", "S5", 2, "01"},
};
// All eleven rows are named, so no filler is needed. Only "LeadIn" and "RecordingScript" have a
// caption that differs from the name.
constexpr PartRow kHarrowmintParts[] = {
    {"q", "Start", "Start"},
    {"L", "LeadIn", "Lead In"},
    {"R", "Reading", "Reading"},
    {"W", "Writing", "Writing"},
    {"T", "Listening", "Listening"},
    {"S", "Speaking", "Speaking"},
    {"V", "Vocabulary", "Vocabulary"},
    {"C", "Activities", "Activities"},
    {"P", "Test", "Test"},
    {"K", "Language Bank", "Language Bank"},
    {"E", "RecordingScript", "Recording Script"},
};
// Stops after the eighth value, the row hook, which is null because the part rows need no change
// at run time. The members after it keep the defaults of BookTable.
constexpr BookTable kHarrowmint{
    12,     "ButtonClickHarrowmint", kHarrowmintActions, kHarrowmintBooks, kHarrowmintParts, kWidths, false,
    nullptr};

// Edition 13 ("Kittering"): its Exit ends through the common program end.
constexpr ActionEntry kKitteringActions[] = {
    {0, A::Book},    {1, A::Book},        {2, A::Book},     {3, A::Book},        {4, A::About},  {5, A::Help},
    {6, A::WebSite}, {7, A::ExitProgram}, {8, A::Minimize}, {9, A::ExitProgram}, {10, A::Users},
};
// Neither the button name nor the code can be worked out from the index: index 2 uses "I2" for
// both, while index 3 is "Book3" with code "I3". Edit them as plain data.
constexpr BookEntry kKitteringBooks[] = {
    {0, "Book1", "N1", 12, "01"},
    {1, "Book2", "N2", 12, "01"},
    {2, "I2", "I2", 12, "01"},
    {3, "Book3", "I3", 12, "01"},
};
// Eight named rows and five fillers make thirteen. The paired parts are told apart by letter: "L"
// and "E" for the conversations, "D" and "F" for the exercises that follow them.
constexpr PartRow kKitteringParts[] = {
    {"q", "Start", "Start"},
    {"L", "Conversation 1", "Conversation 1"},
    {"D", "Give it a try 1", "Give it  a try 1"},  // two blanks, as the course has it
    {"E", "Conversation 2", "Conversation 2"},
    {"F", "Give it a try 2", "Give it a try 2"},
    {"P", "Kittering (A)", "Kittering (A)"},
    {"K", "Kittering (B)", "Kittering (B)"},
    {"R", "Let's Talk", "Let's Talk"},
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
};
// Spelled out to the thirteenth value, like the table of edition 11, to set the final flag. The
// null pointer just before that flag is the place of a web address, which this edition leaves
// unset.
constexpr BookTable kKittering{
    13,      "ButtonClickKittering", kKitteringActions, kKitteringBooks, kKitteringParts, kWidths, false,
    nullptr, MediaCheck::Label,      nullptr,           nullptr,         nullptr,         true};

// Edition 14 ("Glassmere"): no element 9, so Alt+F4 does nothing.
constexpr ActionEntry kGlassmereActions[] = {
    {0, A::Book}, {1, A::Book},     {2, A::About}, {3, A::Help},  {4, A::WebSite},
    {5, A::Exit}, {6, A::Minimize}, {7, A::Exit},  {8, A::Users},
};
// Only indexes 0 and 1 open books here, and About already sits at 2, where editions 11 to 13 have
// a book. An index therefore has a meaning only together with the action list of its own edition.
constexpr BookEntry kGlassmereBooks[] = {
    {0, "Thistlegate", "Y1", 12, "01"},
    {1, "New Thistlegate", "Y2", 83, "01"},
};
// Ten named rows and three fillers make thirteen. Edition 15 repeats the named rows in a list of
// its own, so a change here does not reach it.
constexpr PartRow kGlassmereParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"},
    {"R", "Review", "Review"},
    {"F", "Video", "Video"},
    {"W", "Work Book", "Work Book"},
    {"V", "Vocabulary", "Vocabulary"},
    {"E", "Expressions", "Expressions"},
    {"G", "Grammar", "Grammar"},
    {"T", "Teacher", "Teacher"},
    kEmpty,
    kEmpty,
    kEmpty,
};
// The short form again: no row hook, and defaults for the members behind it.
constexpr BookTable kGlassmere{
    14, "ButtonClickGlassmere", kGlassmereActions, kGlassmereBooks, kGlassmereParts, kWidths, false, nullptr};

// Edition 15 ("Vantorel").
constexpr ActionEntry kVantorelActions[] = {
    {0, A::Book},   {1, A::Book},    {2, A::Book},  {3, A::Book},         {4, A::About},
    {5, A::Help},   {6, A::WebSite}, {7, A::Exit},  {8, A::Minimize},     {9, A::Exit},
    {10, A::Users}, {11, A::Book},   {12, A::Book}, {13, A::ProductHelp},
};
// The fifth and sixth books continue at 11 and 12 because 4 to 10 are taken by About, Help, the
// web site, the two exits, Minimize and Users. Those two have 12 units, the first four 14.
constexpr BookEntry kVantorelBooks[] = {
    {0, "Book1", "M1", 14, "01"}, {1, "Book2", "M2", 14, "01"},  {2, "Book3", "M3", 14, "01"},
    {3, "Book4", "M4", 14, "01"}, {11, "Book5", "M5", 12, "01"}, {12, "Book6", "M6", 12, "01"},
};
// The ten named rows of edition 14, then twelve empty ones.
constexpr PartRow kVantorelParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"},
    {"R", "Review", "Review"},
    {"F", "Video", "Video"},
    {"W", "Work Book", "Work Book"},
    {"V", "Vocabulary", "Vocabulary"},
    {"E", "Expressions", "Expressions"},
    {"G", "Grammar", "Grammar"},
    {"T", "Teacher", "Teacher"},
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
};
// Passes its own part list of 22 rows. Handing over the list of edition 14 instead would give the
// same named rows but a part count of 13.
constexpr BookTable kVantorel{
    15, "ButtonClickVantorel", kVantorelActions, kVantorelBooks, kVantorelParts, kWidths, false, nullptr};

// Edition 16 ("Wendlecroft"): index 9 is the quick tour.
constexpr ActionEntry kWendlecroftActions[] = {
    {0, A::Book}, {1, A::About},    {2, A::Help}, {3, A::WebSite}, {4, A::ProductHelp},
    {5, A::Exit}, {6, A::Minimize}, {7, A::Exit}, {8, A::Users},   {9, A::HelpMovie},
};
// The outer braces are the array and the inner ones its single entry. Index 0 is the only A::Book
// action of this edition.
constexpr BookEntry kWendlecroftBooks[] = {{0, "Buch", "G1", 12, "01"}};
// Some captions are translated while the names stay English: the row named "Lesson" shows
// "Lehrbuch". Keep the two strings apart when editing. Six named rows and six fillers make twelve.
constexpr PartRow kWendlecroftParts[] = {
    {"q", "Beginn", "Beginn"},
    {"L", "Lesson", "Lehrbuch"},
    {"W", "Work Book", "Arbeitbuch"},
    {"G", "Grammar", "Grammar"},
    {"T", "Teacher", "Lehrerbuch"},
    {"K", "Kopiervorlge", "Kopiervorlge"},
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
    kEmpty,
};
// Written out in full for the sake of the last flag, as for edition 11.
constexpr BookTable kWendlecroft{16,
                                 "ButtonClickWendlecroft",
                                 kWendlecroftActions,
                                 kWendlecroftBooks,
                                 kWendlecroftParts,
                                 kWidths,
                                 false,
                                 nullptr,
                                 MediaCheck::Label,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 true};

// Edition 17 ("Marrowdale"): no element 9.
constexpr ActionEntry kMarrowdaleActions[] = {
    {0, A::Book}, {1, A::About},    {2, A::Help}, {3, A::WebSite}, {4, A::ProductHelp},
    {5, A::Exit}, {6, A::Minimize}, {7, A::Exit}, {8, A::Users},
};
// One book, paired with the single A::Book action at index 0.
constexpr BookEntry kMarrowdaleBooks[] = {{0, "Marrowdale Basics", "B1", 12, "01"}};
// The three numbered parts use the letters "F", "G" and "H" and are not neighbours: they stand in
// rows 1, 4 and 5, counted from 0. Nine named rows and three fillers make twelve.
constexpr PartRow kMarrowdaleParts[] = {
    {"q", "Start", "Start"},
    {"F", "Part1", "part1"},
    {"A", "Activities", "Activities"},
    {"R", "Review", "Review"},
    {"G", "Part2", "Part2"},
    {"H", "Part3", "Part3"},
    {"V", "Vocabulary", "Vocabulary"},
    {"E", "Expressions", "Expressions"},
    {"W", "Work Book", "Work Book"},
    kEmpty,
    kEmpty,
    kEmpty,
};
constexpr BookTable kMarrowdale{17,
                                "ButtonClickMarrowdale",
                                kMarrowdaleActions,
                                kMarrowdaleBooks,
                                kMarrowdaleParts,
                                kWidths,
                                false,
                                nullptr,
                                MediaCheck::Label,
                                nullptr,
                                nullptr,
                                nullptr,
                                true};

// Edition 18 ("Rookhaven"): books 3 and 4 have lower-case codes; "Book 5" names no book.
constexpr ActionEntry kRookhavenActions[] = {
    {0, A::Book},    {1, A::Book}, {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::WebSite}, {7, A::Exit}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {11, A::BookWithoutCode},
};
// Eighty units still fit the two-digit numbering that starts at "01", so these entries need no
// unit width of their own. Index 11 has no row because its action is BookWithoutCode.
constexpr BookEntry kRookhavenBooks[] = {
    {0, "K1", "K1", 80, "01"},
    {1, "K2", "K2", 80, "01"},
    {2, "k3", "k3", 80, "01"},
    {3, "k4", "k4", 80, "01"},
};
// Six named rows without fillers, so the part count is six.
constexpr PartRow kRookhavenParts[] = {
    {"q", "Start", "Start"},       {"L", "Lesson", "Lesson"},     {"T", "Section2", "Section2"},
    {"U", "Section3", "Section3"}, {"V", "Section4", "Section4"}, {"R", "Reading1", "Reading1"},
};
constexpr BookTable kRookhaven{
    18, "ButtonClickRookhaven", kRookhavenActions, kRookhavenBooks, kRookhavenParts, kWidths, false, nullptr};

// Edition 19 ("Ashcombe"): the books from "Pre-Intermediate" on number
// their units with three digits and start at unit code "UAAA".
constexpr BookEntry longUnits(int index, const char* button, const char* code, const char* first) {
    // A count of 100 does not fit two digits, so the width, the unit code and the first number
    // have to change together. The caller must pass the first number with three digits, "001" or
    // "000", to agree with the width of 3 set below.
    BookEntry b{index, button, code, 100, first};
    b.unitNumberWidth = 3;
    b.unitCode = "UAAA";
    return b;
}
// Two entries share the button name "Upper-Intermediate"; only index and code, 12 with "V5" and 13
// with "V6", tell them apart. The first two books have 60 units and keep two-digit numbers.
// "Advanced" is the one book here that starts at unit zero.
constexpr BookEntry kAshcombeBooks[] = {
    {1, "Basic", "V1", 60, "01"},
    {2, "Elementary", "V2", 60, "01"},
    longUnits(3, "Pre-Intermediate", "V3", "001"),
    longUnits(11, "Intermediate", "V4", "001"),
    longUnits(12, "Upper-Intermediate", "V5", "001"),
    longUnits(13, "Upper-Intermediate", "V6", "001"),
    longUnits(14, "Advanced", "V7", "000"),
};
// Both tables of edition 19 use these three rows, so an edit shows in either build.
constexpr PartRow kAshcombeParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"E", "Exercises", "Exercises"},
};
// Books sit at 1 to 3 and 11 to 14, the same indexes as in kAshcombeBooks. Index 0 opens no coded
// book and so has no entry there.
constexpr ActionEntry kAshcombeActions[] = {
    {0, A::BookWithoutCode}, {1, A::Book},  {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::WebSite},         {7, A::Exit},  {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {11, A::Book},
    {12, A::Book},           {13, A::Book}, {14, A::Book},
};
// Equal to kAshcombeActions except for index 6, which is FirmWebSite instead of WebSite. The two
// lists share one book table, so an action for a new book has to be added to both.
constexpr ActionEntry kAshcombeTallowmereActions[] = {
    {0, A::BookWithoutCode}, {1, A::Book},  {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::FirmWebSite},     {7, A::Exit},  {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {11, A::Book},
    {12, A::Book},           {13, A::Book}, {14, A::Book},
};
// The general table of edition 19, taken when the narrower row for the Tallowmere build does not
// match.
constexpr BookTable kAshcombe{
    19, "ButtonClickAshcombe", kAshcombeActions, kAshcombeBooks, kAshcombeParts, kWidths, false, nullptr};
// Shares the click name, books and parts with kAshcombe and differs in the action list and the web
// address. The address is the twelfth value, so the media check and two null pointers before it
// have to be written out; the last flag keeps its default.
constexpr BookTable kAshcombeTallowmere{19,
                                        "ButtonClickAshcombe",
                                        kAshcombeTallowmereActions,
                                        kAshcombeBooks,
                                        kAshcombeParts,
                                        kWidths,
                                        false,
                                        nullptr,
                                        MediaCheck::Label,
                                        nullptr,
                                        nullptr,
                                        kTallowmereWebAddress};

}  // namespace

// The books of each build; the first row that matches holds.
const BookRow kBookRows[] = {
    {{11}, &kPendlewick},
    {{12}, &kHarrowmint},
    {{13}, &kKittering},
    {{14}, &kGlassmere},
    {{15}, &kVantorel},
    {{16}, &kWendlecroft},
    {{17}, &kMarrowdale},
    {{18}, &kRookhaven},
    {{19, 5, 5}, &kAshcombeTallowmere},
    {{19}, &kAshcombe},
};

// The span views a constant array that lives as long as the program, so callers may keep it. The
// row order matters: {19, 5, 5} must stay ahead of {19}, because the first match holds and the
// general row would otherwise be taken for the Tallowmere build as well.
std::span<const BookRow> bookRows11to19() {
    return kBookRows;
}

}  // namespace tamsel
