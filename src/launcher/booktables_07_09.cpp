// Book tables and action members of editions 7 to 9.
#include "core/globals.h"
#include "launcher/bookactions.h"

namespace tamsel {

namespace {

using A = LauncherAction;

// Same values as the common widths of editions 1 to 6, but a separate constant in this file's
// unnamed namespace: a change here reaches editions 7 to 9 only.
constexpr FieldWidths kWidths{2, 2, 1, 2, 1, 1, 3};

// Edition 7 ("Plumbrook"): buttons 2 and 3 open the same book.
constexpr ActionEntry kPlumbrookActions[] = {
    {0, A::Book},    {1, A::Book}, {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::WebSite}, {7, A::Exit}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users},
};
// Indexes 2 and 3 share the code "C3", so gEditionCode is the same for both and only gBookTitle
// tells them apart, as "Book3" or "Book4". "C1" is the one book here that starts at unit "00".
constexpr BookEntry kPlumbrookBooks[] = {
    {0, "Book1", "C1", 16, "00"},
    {1, "Book2", "C2", 16, "01"},
    {2, "Book3", "C3", 16, "01"},
    {3, "Book4", "C3", 16, "01"},
};
// The letter "V" stands at row 8 for Civilisation and at row 13 for Video. Rows are written by
// position, so both are kept, but the letter alone does not identify a row.
constexpr PartRow kPlumbrookParts[] = {
    {"q", "Start", "Start"},
    {"D", "Decouvertes", "Decouvertes"},
    {"B", "Boite a outils", "Boite a outils"},
    {"C", "Culture en liberte", "Culture en liberte"},
    {"E", "Expression ecrit", "Expression ecrit"},
    {"A", "Autonomie", "Autonomie"},
    {"L", "DELF", "DELF"},
    {"R", "Reperage", "Reperage"},
    {"V", "Civilisation", "Civilisation"},
    {"S", "Simulation", "Simulation"},
    {"P", "Paroles", "Paroles"},
    {"I", "Bilan", "Bilan"},
    {"W", "Work Book", "Cahier d'exercice"},
    {"V", "Video", "Video"},
    {"T", "Test", "Test"},
    {"G", "Guide", "Guide"},
};
// The defaults after adjustRows give a Label check and write the units before it.
constexpr BookTable kPlumbrook{
    7, "ButtonClickPlumbrook", kPlumbrookActions, kPlumbrookBooks, kPlumbrookParts, kWidths, false, nullptr};

// Edition 8 ("Corriebank"): Alt+F4 (index 9) minimizes; 8 and 10 ask to exit.
constexpr ActionEntry kCorriebankActions[] = {
    {0, A::Book}, {1, A::Book},  {2, A::Book}, {3, A::Book},     {4, A::Book},  {5, A::Book},
    {6, A::Help}, {7, A::About}, {8, A::Exit}, {9, A::Minimize}, {10, A::Exit}, {11, A::Users},
};
constexpr BookEntry kCorriebankBooks[] = {
    {0, "E0", "E0", 9, "01"}, {1, "E1", "E1", 4, "01"}, {2, "E2", "E2", 12, "01"},
    {3, "E3", "E3", 6, "01"}, {4, "E4", "E4", 5, "01"}, {5, "E5", "E5", 14, "01"},
};
// 37 rows, written for each book of the edition, even "E1" with its 4 units. R, U, Y and J occur
// twice, for instance "R" at row 2 (Reading) and row 8 (Review), and the names Listening and
// Speaking repeat as well. Position is what sets the rows apart, so a row inserted in the middle
// shifts all the later ones.
constexpr PartRow kCorriebankParts[] = {
    {"q", "Start", "Start"},
    {"Y", "Vocab and sp", "Vocab and sp"},
    {"R", "Reading", "Reading"},
    {"G", "Grammar", "Grammar"},
    {"L", "Listening", "Listening"},
    {"S", "Speaking", "Speaking"},
    {"V", "Vocabulary", "Vocabulary"},
    {"W", "Writing", "Writing"},
    {"R", "Review", "Review"},
    {"U", "Use of English", "Use of English"},
    {"I", "Listening", "Listening"},
    {"P", "Speaking", "Speaking"},
    {"~", "Unit", "Unit"},
    {"T", "Tape Script", "Tape Script"},
    {"M", "Sample Answer", "Sample Answer"},
    {"A", "Module A", "Module A"},
    {"B", "Module B", "Module B"},
    {"C", "Module C", "Module C"},
    {"D", "Module D", "Module D"},
    {"J", "Task Bank A", "Task Bank A"},
    {"H", "Task Bank B", "Task Bank B"},
    {"F", "Task Bank C", "Task Bank C"},
    {"N", "Task Bank D", "Task Bank D"},
    {"U", "English in use", "English in use"},
    {"Z", "Paper 2 & 3", "Paper2 & 3"},
    {"O", "Style and Register", "Style and Register"},
    {"@", "Cohesion", "Cohesionr"},
    {"X", "Punctuation", "Punctuation"},
    {"Y", "Part 2 and 3", "Part 2 and 3"},
    {"J", "Task Bank", "Task Bank"},
    {"!", "Writing Bank", "Writing Bank"},
    {"#", "Pair Work", "Pair Work"},
    {"$", "Tapescripts", "Tapescripts"},
    {"%", "Paper 5", "Paper 5"},
    {"^", "Papaer 2 and 3", "Papaer 2 and 3"},
    {"&", "Appendix", "Appendix"},
    {"K", "Answer Key", "Answer Key"},
};
constexpr BookTable kCorriebank{
    8,      "ButtonClickCorriebank", kCorriebankActions, kCorriebankBooks, kCorriebankParts, kWidths, false,
    nullptr};

// Edition 9 ("Sablewick"): index 6 shows the "Products" help picture.
constexpr ActionEntry kSablewickActions[] = {
    {0, A::Book},   {1, A::Book},        {2, A::Book},  {3, A::Book},     {4, A::Help},
    {5, A::About},  {6, A::ProductHelp}, {7, A::Exit},  {8, A::Minimize}, {9, A::Exit},
    {10, A::Users}, {11, A::Book},       {12, A::Book},
};
// Indexes 4 to 10 carry other actions, hence 11 and 12 for the last two books. Button 11 sets
// gEditionCode to "L5" and gBookTitle to "Book 5"; for the first four books the title equals the
// code.
constexpr BookEntry kSablewickBooks[] = {
    {0, "L1", "L1", 6, "01"}, {1, "L2", "L2", 8, "01"},      {2, "L3", "L3", 7, "01"},
    {3, "L4", "L4", 7, "01"}, {11, "Book 5", "L5", 7, "01"}, {12, "Book 6", "L6", 7, "01"},
};
// A letter has its meaning per edition: "V" is Section4 here but Vocabulary in edition 8.
constexpr PartRow kSablewickParts[] = {
    {"q", "Start", "Start"},       {"S", "Section1", "Section1"},     {"T", "Section2", "Section2"},
    {"U", "Section3", "Section3"}, {"V", "Section4", "Section4"},     {"R", "Reading1", "Reading1"},
    {"M", "Reading2", "Reading2"}, {"N", "Reading3", "Reading3"},     {"W", "Writing", "Writing"},
    {"P", "Speaking", "Speaking"}, {"C", "TapeScript", "TapeScript"}, {"d", "Model", "Model"},
    {"X", "RSM", "R.S.M"},
};
constexpr BookTable kSablewick{
    9, "ButtonClickSablewick", kSablewickActions, kSablewickBooks, kSablewickParts, kWidths, false, nullptr};

}  // namespace

// The books of each edition.
const BookRow kBookRows[] = {
    {{7}, &kPlumbrook},
    {{8}, &kCorriebank},
    {{9}, &kSablewick},
};

// Each key names just an edition, and no edition appears twice, so the row order does not matter
// here as it does for editions 1 to 6. bookTableFor() searches this group second.
std::span<const BookRow> bookRows07to09() {
    return kBookRows;
}

}  // namespace tamsel
