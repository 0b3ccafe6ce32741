// Book tables and action members of editions 20 to 26.
#include "core/globals.h"
#include "launcher/bookactions.h"

namespace tamsel {

namespace {

using A = LauncherAction;

// The common widths for two-character codes. Edition 26 does not use them, because its codes have
// three characters.
constexpr FieldWidths kWidths{2, 2, 1, 2, 1, 1, 3};
// Serves in two ways here: at the end of a list it fills up the part count, and inside a list it
// keeps the rows after it at their positions.
constexpr PartRow kEmpty{"", "", ""};

// Edition 20 ("Osterling"): its button 0 has no faces and names no book.
constexpr ActionEntry kOsterlingActions[] = {
    {0, A::BookWithoutCode}, {1, A::Book}, {2, A::Book},    {3, A::Book},
    {4, A::About},           {5, A::Help}, {6, A::WebSite}, {7, A::Exit},
    {8, A::Minimize},        {9, A::Exit}, {10, A::Users},  {11, A::ProductHelp},
};
// The sound cannot be built from the code: "U1" goes with "1F1U00S01.wav", which carries "F1", and
// the third book has "SS01" where the others have "S01". It is set by name, so the remaining
// fields keep their defaults.
constexpr BookEntry osterlingBook(int index, const char* button, const char* code, const char* sound) {
    BookEntry b{index, button, code, 15, "01"};
    b.introSound = sound;
    return b;
}
// Starts at index 1, since button 0 has the action BookWithoutCode and needs no entry.
constexpr BookEntry kOsterlingBooks[] = {
    osterlingBook(1, "Book1", "U1", "1F1U00S01.wav"),
    osterlingBook(2, "Book2", "U2", "1F2U00S01.wav"),
    osterlingBook(3, "Book3", "U3", "1F3U00SS01.wav"),
};
// The two lesson parts have separate letters, "L" and "M". With ten named rows the list needs no
// filler.
constexpr PartRow kOsterlingParts[] = {
    {"q", "Start", "Start"},           {"L", "Lesson1", "Lesson1"},
    {"M", "Lesson2", "Lesson2"},       {"R", "Review", "Review"},
    {"F", "Video", "Video"},           {"W", "TestBooklet", "Test Booklet"},
    {"V", "Vocabulary", "Vocabulary"}, {"E", "Expressions", "Expressions"},
    {"S", "WorkSheet", "WorkSheet"},   {"K", "Teacher", "Teacher"},
};
// The seventh value is false here and in edition 21, and true in the header-bar editions 22 to 26.
constexpr BookTable kOsterling{
    20, "ButtonClickOsterling", kOsterlingActions, kOsterlingBooks, kOsterlingParts, kWidths, false, nullptr};

// The header-bar editions 22 to 26 force a user choice before the first
// book of a run; their calendar button is not active.

// Edition 22 ("Bellhollow"): Persian captions.
constexpr ActionEntry kBellhollowActions[] = {
    {0, A::Book},    {1, A::Book},     {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::HelpMovie},
    {6, A::WebSite}, {7, A::Products}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {11, A::NotActive},
};
// Holds what the four levels have in common: 17 units counted from "00", the book code, and the
// names of the index and data files. These names end in 1, unlike those of editions 24 and 26, so
// the three helpers cannot be merged without passing the names in.
constexpr BookEntry bellhollowBook(int index, const char* button, const char* code) {
    BookEntry b{index, button, code, 17, "00"};
    b.bookCode = "UAA";
    b.indexName = "Index1.idx";
    b.dataName = "joined1.dlx";
    return b;
}
// The levels differ only in index, button name and code; anything else belongs in the helper
// above.
constexpr BookEntry kBellhollowBooks[] = {
    bellhollowBook(0, "Level1", "X1"),
    bellhollowBook(1, "Level2", "X2"),
    bellhollowBook(2, "Level3", "X3"),
    bellhollowBook(3, "Level4", "X4"),
};
// Rows 3 and 4 carry each other's caption: "R" reads the index, "F" the lesson guide.
constexpr PartRow kBellhollowParts[] = {
    {"q", "Start", "شروع"},
    {"L", "Lesson", "درس"},
    {"W", "Work Book", "کار"},
    {"R", "RahnamayeDarsha", "فهرست"},
    {"F", "Fehrest", "راهنماي درسها"},
    {"S", "Pishgoftar", "پيشگفتار"},
    {"M", "PishgoftarMoallef", "پيشگفتار مولف"},
    {"E", "EkhtesarhaVaNeshaneha", "اختصارها و نشانه ها"},
    {"V", "FehrestVazhehayeHarDars", "فهرست واژه ها"},
    {"N", "Namayeh", "نمايه"},
    {"K", "Ketabnameh", "کتابنامه"},
    {"D", "VazhehnamehFarsiToEnglish", "واژه نامه فارسي به انگليسي"},
    {"G", "VazhehnamehEnglishToFarsi", "واژه نامه انگليسي به فارسي"},
};
// Here the seventh value is true, as in all header-bar editions. The row hook is null, so the part
// rows stay as listed.
constexpr BookTable kBellhollow{
    22,     "ButtonClickBellhollow", kBellhollowActions, kBellhollowBooks, kBellhollowParts, kWidths, true,
    nullptr};

// Edition 23 ("Sablewick3"): two books; the hidden buttons 2 and 3 open the first.
constexpr ActionEntry kSablewick3Actions[] = {
    {0, A::Book},    {1, A::Book},     {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::WebSite}, {7, A::Products}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {11, A::NotActive},
};
// Rows "D" and "m" have names that differ only in the case of one letter, so compare names with
// case or go by the part letter. These are the rows for the entries that bring no list of their
// own.
constexpr PartRow kSablewick3Parts[] = {
    {"q", "Start", "Start"},
    {"L", "Context listening", "Context listening"},
    {"B", "Grammar", "Grammar"},
    {"C", "Grammar exercises", "Grammar exercises"},
    {"D", "Test practice", "Test practice"},
    {"z", "Test of five units", "Test of five units"},
    {"m", "Test Practice", "Test Practice"},
    {"G", "Grammar focus task", "Grammar focus task"},
};
// Book "W2" captions its row 1 "Lesson".
constexpr PartRow kSablewick3VocabularyParts[] = {
    {"q", "Start", "Start"},
    {"L", "Context listening", "Lesson"},
    {"B", "Grammar", "Grammar"},
    {"C", "Grammar exercises", "Grammar exercises"},
    {"D", "Test practice", "Test practice"},
    {"z", "Test of five units", "Test of five units"},
    {"m", "Test Practice", "Test Practice"},
    {"G", "Grammar focus task", "Grammar focus task"},
};
// A function is needed because the part list is not among the five leading values and has to be
// set by name. The list given here is complete, not a set of changes: only the caption of row 1
// differs from kSablewick3Parts, so an edit to another row usually has to be made in both lists.
constexpr BookEntry vocabularyBook() {
    BookEntry b{1, "Vocabulary for Sablewick", "W2", 25, "01"};
    b.parts = kSablewick3VocabularyParts;
    return b;
}
// Indexes 2 and 3 repeat code "W1" because their actions are A::Book, which pairs with an entry,
// and not BookWithoutCode as in edition 25.
constexpr BookEntry kSablewick3Books[] = {
    {0, "Grammar for Sablewick", "W1", 25, "01"},
    vocabularyBook(),
    {2, "Level3", "W1", 25, "01"},
    {3, "Level4", "W1", 25, "01"},
};
// The part list named here serves the three "W1" entries; index 1 carries its own.
constexpr BookTable kSablewick3{
    23,     "ButtonClickSablewick3", kSablewick3Actions, kSablewick3Books, kSablewick3Parts, kWidths, true,
    nullptr};

// Edition 24 ("Glimmerford"): the Grammar row is an HTML page.
constexpr ActionEntry kGlimmerfordActions[] = {
    {0, A::Book},    {1, A::Book},     {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::HelpMovie},
    {6, A::WebSite}, {7, A::Products}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users}, {11, A::NotActive},
};
// Fourteen units counted from "00". The index and data files have no digit in their names, which
// sets this helper apart from bellhollowBook.
constexpr BookEntry glimmerfordBook(int index, const char* button, const char* code) {
    BookEntry b{index, button, code, 14, "00"};
    b.bookCode = "UAA";
    b.indexName = "Index.idx";
    b.dataName = "joined.dlx";
    return b;
}
constexpr BookEntry kGlimmerfordBooks[] = {
    glimmerfordBook(0, "Level1", "Z1"),
    glimmerfordBook(1, "Level2", "Z2"),
    glimmerfordBook(2, "Level3", "Z3"),
    glimmerfordBook(3, "Level4", "Z4"),
};
// Only the Grammar row gives a fourth value; 1 marks it as the HTML page, and the other rows leave
// the field at its default. Letters are local to an edition: Vocabulary is "B" here but "V" in
// edition 20.
constexpr PartRow kGlimmerfordParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"C", "Check Point", "Check Point"},
    {"S", "SelfStudy", "Self Study"},
    {"F", "Video", "Video"},
    {"W", "Work Book", "Work Book"},
    {"P", "ProgressCheck", "P. Check"},
    {"E", "Expressions", "Expressions"},
    {"B", "Vocabulary", "Vocabulary"},
    {"G", "Grammar", "Grammar", 1},
    {"T", "Teacher", "Teacher"},
};
constexpr BookTable kGlimmerford{24,
                                 "ButtonClickGlimmerford",
                                 kGlimmerfordActions,
                                 kGlimmerfordBooks,
                                 kGlimmerfordParts,
                                 kWidths,
                                 true,
                                 nullptr};

// Edition 25 ("Larkspindle1024"): the hidden buttons 2 and 3 name no book.
constexpr ActionEntry kLarkspindle1024Actions[] = {
    {0, A::Book},     {1, A::Book}, {2, A::BookWithoutCode}, {3, A::BookWithoutCode},
    {4, A::About},    {5, A::Help}, {6, A::WebSite},         {7, A::Products},
    {8, A::Minimize}, {9, A::Exit}, {10, A::Users},          {11, A::NotActive},
};
// Two entries are enough, since only the actions at 0 and 1 are A::Book.
constexpr BookEntry kLarkspindle1024Books[] = {
    {0, "Level1", "P1", 12, "01"},
    {1, "Level2", "P2", 12, "01"},
};
// The empty row in the middle is row 6, counted from 0, and keeps "Project" at row 7 and the later
// parts in place. Without it every row behind would move up by one. Letter case counts as well:
// "p" is written in lower case.
constexpr PartRow kLarkspindle1024Parts[] = {
    {"q", "Start", "Start"},
    {"A", "LessonA", "Lesson A"},
    {"B", "LessonB", "Lesson B"},
    {"C", "LessonC", "Lesson C"},
    {"D", "WordList", "Word List"},
    {"R", "Review", "Review"},
    kEmpty,
    {"p", "Project", "Project"},
    {"W", "WorkBookA", "Work Book A"},
    {"X", "WorkBookB", "Work Book B"},
    {"X", "Dictionary", "Dictionary"},
    {"T", "Teacher A", "Teacher A"},
    {"U", "Teacher B", "Teacher B"},
    {"H", "ReviewsT", "Teacher's Review"},
};
constexpr BookTable kLarkspindle1024{25,
                                     "ButtonClickLarkspindle1024",
                                     kLarkspindle1024Actions,
                                     kLarkspindle1024Books,
                                     kLarkspindle1024Parts,
                                     kWidths,
                                     true,
                                     nullptr};

// Edition 26 ("Ombrisque"): three-character content codes.
constexpr ActionEntry kOmbrisqueActions[] = {
    {0, A::Book},      {1, A::Book},       {2, A::Book},     {3, A::Book},     {4, A::About},
    {5, A::HelpMovie}, {6, A::WebSite},    {7, A::Products}, {8, A::Minimize}, {9, A::Exit},
    {10, A::Users},    {11, A::NotActive}, {12, A::Book},
};
// The unit count is a parameter because the levels differ: 10 for "To1" and 12 for the others.
// Units start at "01", while the other two helpers with a book code start at "00".
constexpr BookEntry ombrisqueBook(int index, const char* button, const char* code, int16_t units) {
    BookEntry b{index, button, code, units, "01"};
    b.bookCode = "UAA";
    b.indexName = "Index.idx";
    b.dataName = "joined.dlx";
    return b;
}
// Level5 has index 12, not 4, because 4 to 11 are taken by other actions of this edition.
constexpr BookEntry kOmbrisqueBooks[] = {
    ombrisqueBook(0, "Level1", "To1", 10),  ombrisqueBook(1, "Level2", "To2", 12),
    ombrisqueBook(2, "Level3", "To3", 12),  ombrisqueBook(3, "Level4", "To4", 12),
    ombrisqueBook(12, "Level5", "To5", 12),
};
// Ten named rows and one filler make eleven.
constexpr PartRow kOmbrisqueParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"A", "Activities", "Activities"},
    {"S", "SelfStudy", "Self Study"},
    {"F", "Video", "Video"},
    {"W", "Work Book", "Work Book"},
    {"R", "Review", "Review"},
    {"E", "Expressions", "Expressions"},
    {"B", "Vocabulary", "Vocabulary"},
    {"T", "Teacher", "Teacher"},
    kEmpty,
};
// Gives its own widths: the first is 3 instead of 2, since a code such as "To5" does not fit a
// field of two characters. The other six equal kWidths.
constexpr BookTable kOmbrisque{26,
                               "ButtonClickOmbrisque",
                               kOmbrisqueActions,
                               kOmbrisqueBooks,
                               kOmbrisqueParts,
                               {3, 2, 1, 2, 1, 1, 3},
                               true,
                               nullptr};

// Edition 21 ("Fenwhistle"): ButtonClickFenwhistle.
constexpr ActionEntry kFenwhistleActions[] = {
    {1, A::Book},  {2, A::Book},         {3, A::Book},  {4, A::About},  {5, A::Help},  {6, A::WebSite},
    {7, A::Exit},  {8, A::Minimize},     {9, A::Exit},  {10, A::Users}, {11, A::Book}, {12, A::Book},
    {13, A::Book}, {14, A::ProductHelp}, {15, A::Book}, {16, A::Book},
};

// Index 14 is left out because its action is ProductHelp, so the video books follow at 15 and 16.
// They have 6 units instead of 15. "Elementary" alone starts at unit "00".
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

// The order is fixed by fenwhistleRows, which reaches the Teacher row by its position: counted
// from 0 it is row 9, with Grammar behind it at 10. A row inserted before Teacher would make the
// hook change the wrong part.
constexpr PartRow kFenwhistleParts[] = {
    {"q", "Start", "Start"},           {"L", "Lesson1", "Lesson1"}, {"C", "Consolidation", "Consolidation"},
    {"R", "Review", "Review"},         {"F", "Video", "Video"},     {"W", "WorkBook", "Work Book"},
    {"V", "Vocabulary", "Vocabulary"}, {"S", "Summary", "Summary"}, {"H", "Checks", "Checks"},
    {"K", "Teacher", "Teacher"},       {"G", "Grammar", "Grammar"},
};

// Packs 200 and 300 have no Teacher pages: the row's letter matches no part
// file, so its tab never shows.
void fenwhistleRows(QVector<LessonPart>& rows, const EditionConstants& e) {
    // Overwriting the letter instead of removing the row keeps the part count and leaves Grammar
    // at row 10. For pack 200 the letter "K" becomes "K cancel"; for other packs nothing changes.
    // The size test guards the access to row 9 when a shorter list is passed. The change is made
    // in the caller's rows, never in the constant table.
    if ((e.gPack21 == 200 || e.gPack21 == 300) && rows.size() > 9) rows[9].Letter = "K cancel";
}

// The only table of this file with a row hook, given as the eighth value; it adjusts the rows by
// pack. The widths are written out but equal kWidths.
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

// Gives direct access to the same table that row {21} below points to. The reference stays valid
// for the whole run, since the table is a constant with static storage.
const BookTable& bookTableFenwhistle() {
    return kFenwhistle;
}

// The books of each edition.
const BookRow kBookRows[] = {
    {{20}, &kOsterling},
    {{21}, &kFenwhistle},
    {{22}, &kBellhollow},
    {{23}, &kSablewick3},
    {{24}, &kGlimmerford},
    {{25}, &kLarkspindle1024},
    {{26}, &kOmbrisque},
};

// Every row has a different edition number, so their order does not affect which one matches. The
// array is const and thus local to this source file, which is why the list for editions 11 to 19
// can have the same name.
std::span<const BookRow> bookRows20to26() {
    return kBookRows;
}

}  // namespace tamsel
