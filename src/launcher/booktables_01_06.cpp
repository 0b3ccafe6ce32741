// Book tables and action members of editions 1 to 6.
#include "core/globals.h"
#include "launcher/bookactions.h"
#include "launcher/launcherlayout.h"

namespace tamsel {

namespace {

using A = LauncherAction;

// Positional, in the order of FieldWidths: edition code 2, unit number 2, unit letter 1, page
// number 2, part letter 1, voice letter 1, voice number 3. All seven are uint8_t, so two swapped
// values still compile. The part letter width of 1 goes with the one-character letters in the part
// rows used with it.
constexpr FieldWidths kWidths{2, 2, 1, 2, 1, 1, 3};
// Edition 2's unit pack: two-letter parts, one-digit pages, two-digit recordings.
constexpr FieldWidths kUnitPackWidths{2, 2, 1, 1, 2, 1, 2};

// Edition 1 ("Morrowgate"): rows 10 to 12 are empty.
constexpr ActionEntry kMorrowgateActions[] = {
    {0, A::Book},    {1, A::Book}, {2, A::Book},     {3, A::Book}, {4, A::About},  {5, A::Help},
    {6, A::WebSite}, {7, A::Exit}, {8, A::Minimize}, {9, A::Exit}, {10, A::Users},
};
// The index joins a book to its Book action. Button 2 finds "I2" with 16 units from "01"; the
// members left out keep their defaults, so gStartUnit becomes "UAA" and the unit number width is
// the table's 2.
constexpr BookEntry kMorrowgateBooks[] = {
    {0, "Intro", "I0", 16, "01"},
    {1, "Book1", "I1", 16, "01"},
    {2, "Book2", "I2", 16, "01"},
    {3, "Book3", "I3", 16, "01"},
};
// Blank rows count too: 10 named and 3 blank ones make gLessonPartCount 13.
constexpr PartRow kMorrowgateParts[] = {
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
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
};
// The members are positional, so the defaults before the last one are spelled out just to reach
// unitsAfterMediaCheck. With it true, a Cancel on "I3" after "I1" was open leaves gFirstUnit and
// gUnitCount untouched, while gEditionCode is already "I3".
constexpr BookTable kMorrowgate{1,
                                "ButtonClickMorrowgate",
                                kMorrowgateActions,
                                kMorrowgateBooks,
                                kMorrowgateParts,
                                kWidths,
                                false,
                                nullptr,
                                MediaCheck::Label,
                                nullptr,
                                nullptr,
                                nullptr,
                                true};

// Edition 2 ("Tidemoor"), pack 100: one button per unit of the one book "RE".
constexpr ActionEntry kTidemoorUnitActions[] = {
    {0, A::Book},   {1, A::Book},      {2, A::Book},
    {3, A::Book},   {4, A::Book},      {5, A::Book},
    {6, A::Book},   {7, A::Book},      {8, A::Book},
    {9, A::Book},   {10, A::Book},     {11, A::Book},
    {12, A::Book},  {13, A::Book},     {14, A::Book},
    {15, A::Book},  {16, A::Book},     {17, A::Book},
    {18, A::Book},  {19, A::Book},     {20, A::Book},
    {21, A::Book},  {22, A::Book},     {23, A::Book},
    {24, A::Book},  {25, A::Book},     {26, A::Book},
    {27, A::Users}, {28, A::About},    {29, A::WebSite},
    {30, A::Help},  {31, A::Minimize}, {32, A::ExitFromMessageFile},
};

// The unit buttons differ only in index and start unit. unitCode is set by name because four
// optional members stand between it and firstUnit; they stay null, which leaves gBookCode and the
// archive names alone.
constexpr BookEntry unit(int u, const char* unitCode) {
    BookEntry b{u, "RE", "RE", 26, "00"};
    b.unitCode = unitCode;
    return b;
}

// 27 entries, one for each of the Book actions 0 to 26. Button 7 sets gStartUnit to "U07" instead
// of the default "UAA". As all share the code "RE", bookByCode() finds unit 0 for it.
constexpr BookEntry kTidemoorUnits[] = {
    unit(0, "U00"),  unit(1, "U01"),  unit(2, "U02"),  unit(3, "U03"),  unit(4, "U04"),  unit(5, "U05"),
    unit(6, "U06"),  unit(7, "U07"),  unit(8, "U08"),  unit(9, "U09"),  unit(10, "U10"), unit(11, "U11"),
    unit(12, "U12"), unit(13, "U13"), unit(14, "U14"), unit(15, "U15"), unit(16, "U16"), unit(17, "U17"),
    unit(18, "U18"), unit(19, "U19"), unit(20, "U20"), unit(21, "U21"), unit(22, "U22"), unit(23, "U23"),
    unit(24, "U24"), unit(25, "U25"), unit(26, "U26"),
};

// The captions hold U+0629 where the French books have an accented capital.
constexpr PartRow kTidemoorUnitParts[] = {
    {"qq", "départ", "départ"},
    {"Le", "Lesson", "leçon"},
    {"Ep", "Epeler", "ةPELER"},
    {"Co", "Comptez", "COMPTEZ"},
    {"Pr", "Presentation", "PRESةNTATIONS"},
    {"CP", "COMPREHENSION", "COMPRةHENSION"},
    {"GR", "Grammaire", "GRAMMAIRE"},
    {"CM", "COMMUNIQUEZ", "COMMUNIQUEZ"},
    {"EC", "ECRIT", "ةCRIT"},
    {"PO", "POUR LE DIRE", "POUR LE DIRE"},
    {"CI", "CIVILIZATION", "CIVILIZATION"},
    {"CA", "Workbook", "EXERCICES"},
    {"", "", ""},
    {"", "", ""},
};

// No disc is looked for, so openBook() goes from the codes to the rows and cannot return
// Cancelled. The last value is codeOnEveryPress: through runPressPrelude(), buttons without a
// book, such as Users or Help, set gEditionCode to "RE" too.
constexpr BookTable kTidemoorUnitPack{
    2,
    "ButtonClickTidemoor",
    kTidemoorUnitActions,
    kTidemoorUnits,
    kTidemoorUnitParts,
    kUnitPackWidths,
    false,
    nullptr,
    MediaCheck::None,
    nullptr,
    "RE",
};

// Edition 2, pack 200: every press refills the state of book "R2"; only
// button 1 opens it.
constexpr ActionEntry kTidemoorBookActions[] = {
    {1, A::Book}, {4, A::About},  {5, A::Help},      {6, A::WebSite},
    {7, A::Exit}, {10, A::Users}, {11, A::Minimize}, {12, A::Exit},
};
// The entry sits at array position 0 but answers to button 1; bookFor() gives nullptr for index 0.
constexpr BookEntry kTidemoorBooks[] = {{1, "Book2", "R2", 13, "00"}};
// Only the "H" row, row 14 counted from 0, has a fourth value and so is marked html; the other 15
// rows default to 0.
constexpr PartRow kTidemoorBookParts[] = {
    {"q", "départ", "départ"},
    {"L", "Lesson", "leçon"},
    {"G", "Grammaire", "GRAMMAIRE"},
    {"C", "COMMUNIQUEZ", "COMMUNIQUEZ"},
    {"E", "ECRIT", "ةCRIT"},
    {"V", "CIVILIZATION", "CIVILIZATION"},
    {"I", "LITTERATURE", "LITTERATURE"},
    {"P", "PROJET", "PROJET"},
    {"B", "BILAN", "BILAN"},
    {"W", "Workbook", "EXERCICES"},
    {"T", "GUIDE", "GUIDE"},
    {"R", "REVISION", "REVISION"},
    {"S", "TEST", "TEST"},
    {"M", "Memento GRM", "Memento GRM"},
    {"H", "Farsi GRM", "Farsi GRM", 1},
    {"X", "LEXIQUE", "LEXIQUE"},
};
// The last value is everyPress, a pointer into the static array above. Even Help or About
// therefore rewrites all 16 rows and sets gStartUnit to "UAA"; openBook() then writes the same
// state again for button 1.
constexpr BookTable kTidemoorBookPack{
    2,       "ButtonClickTidemoor", kTidemoorBookActions, kTidemoorBooks, kTidemoorBookParts, kWidths, false,
    nullptr, MediaCheck::None,      &kTidemoorBooks[0],
};

// Edition 2, pack 300: a press only sets the content code.
constexpr BookTable kTidemoorCodePack{2,       "ButtonClickTidemoor", {},      {},  {}, kWidths, false,
                                      nullptr, MediaCheck::None,      nullptr, "R3"};

// Edition 3 ("Brisklane").
constexpr ActionEntry kBrisklaneActions[] = {
    {0, A::Book},        {1, A::Book},        {2, A::Book},      {3, A::Book},
    {4, A::Book},        {5, A::HelpOrMovie}, {6, A::About},     {7, A::WebSite},
    {8, A::ProductHelp}, {9, A::Exit},        {10, A::Minimize}, {11, A::Exit},
    {12, A::Users},      {13, A::Book},       {14, A::Book},     {15, A::Book},
};
// The video books start at 13 because 5 to 12 carry other actions. Lookup goes by index, not by
// position or code: button 13 is entry 5 of the array and has the code "T6".
constexpr BookEntry kBrisklaneBooks[] = {
    {0, "Starter", "T0", 12, "01"},
    {1, "Elementary", "T1", 24, "01"},
    {2, "Pre-Intermediate", "T2", 24, "01"},
    {3, "InterMediate", "T3", 22, "01"},
    {4, "Upper-Intermediate", "T4", 18, "01"},
    {13, "Elementary Video Book", "T6", 8, "01"},
    {14, "Pre-Intermediate Video Book", "T7", 8, "01"},
    {15, "Intermediate Video Book", "T8", 7, "01"},
};
constexpr PartRow kBrisklaneParts[] = {
    {"q", "Start", "Start"},           {"A", "Lesson A", "Lesson A"}, {"B", "Lesson B", "Lesson B"},
    {"C", "Lesson C", "Lesson C"},     {"D", "Lesson D", "Lesson D"}, {"R", "Review", "Review"},
    {"G", "Grammar", "Grammar"},       {"p", "Project", "Project"},   {"W", "Work Book", "Work Book"},
    {"X", "Dictionary", "Dictionary"}, {"V", "Video", "Video"},
};
// The list ends at adjustRows, so the defaults give a Label check and write the units before it.
// Unlike in edition 1, a Cancel here leaves the new book's unit count and first unit set.
constexpr BookTable kBrisklane{
    3, "ButtonClickBrisklane", kBrisklaneActions, kBrisklaneBooks, kBrisklaneParts, kWidths, false, nullptr};

// Edition 4 ("Drumcairn"). Buttons 9 to 11 wear the About, Help and Exit
// faces and are shown; they do what their faces say.
constexpr ActionEntry kDrumcairnActions[] = {
    {0, A::Book},      {1, A::Book},  {2, A::Book},   {3, A::Book},  {4, A::Book},  {5, A::Book},
    {6, A::Help},      {7, A::About}, {8, A::Exit},   {9, A::About}, {10, A::Help}, {11, A::Exit},
    {12, A::Minimize}, {13, A::Exit}, {14, A::Users}, {15, A::Book}, {16, A::Book}, {17, A::Book},
};
// A unit count of 0 has no fallback, unlike a unitNumberWidth of 0: opening "H6" or "H7" sets
// gUnitCount to 0.
constexpr BookEntry kDrumcairnBooks[] = {
    {0, "H0", "H0", 14, "01"},
    {1, "H1", "H1", 14, "01"},
    {2, "H2", "H2", 14, "01"},
    {3, "H3", "H3", 12, "01"},
    {4, "H4", "H4", 12, "01"},
    {5, "H5", "H5", 7, "01"},
    {15, "Elementary Movies", "H6", 0, "01"},
    {16, "Pre-Intermediate Movies", "H7", 0, "01"},
    {17, "H8", "H8", 12, "01"},
};
// Name and caption may differ: row 2 is named "Everyday English" but captioned "Everyday Eng".
constexpr PartRow kDrumcairnParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"E", "Everyday English", "Everyday Eng"},
    {"C", "Lesson C", "Lesson C"},
    {"P", "Post Script", "Post Script"},
    {"G", "Grammar", "Grammar"},
    {"W", "Work Book", "Work Book"},
    {"T", "Teacher", "Teacher"},
    {"V", "Video", "Video"},
    {"F", "TranScripts", "TranScripts"},
    {"D", "Word List", "Word List"},
};
constexpr BookTable kDrumcairn{
    4, "ButtonClickDrumcairn", kDrumcairnActions, kDrumcairnBooks, kDrumcairnParts, kWidths, false, nullptr};

// Edition 5 ("Larkspindle"); the Tallowmere build's product button opens the firm's site.
constexpr ActionEntry kLarkspindleActions[] = {
    {0, A::Book}, {1, A::Book},     {2, A::Help}, {3, A::About}, {4, A::ProductHelp},
    {5, A::Exit}, {6, A::Minimize}, {7, A::Exit}, {8, A::Users},
};
// Differs from the list above only at index 4, so a change to another button is needed in both to
// keep the builds alike.
constexpr ActionEntry kLarkspindleTallowmereActions[] = {
    {0, A::Book}, {1, A::Book},     {2, A::Help}, {3, A::About}, {4, A::FirmWebSite},
    {5, A::Exit}, {6, A::Minimize}, {7, A::Exit}, {8, A::Users},
};
// Both tables of edition 5 point at these books, so an edit reaches both builds.
constexpr BookEntry kLarkspindleBooks[] = {
    {0, "Larkspindle Book 1", "P1", 12, "01"},
    {1, "Larkspindle Book 2", "P2", 12, "01"},
};
// Rows 10 and 13 repeat the letters of rows 9 and 12 and never get a tab.
constexpr PartRow kLarkspindleParts[] = {
    {"q", "Start", "Start"},           {"A", "LessonA", "Lesson A"},      {"B", "LessonB", "Lesson B"},
    {"C", "LessonC", "Lesson C"},      {"D", "WordList", "Word List"},    {"R", "Review", "Review"},
    {"G", "Grammar", "Grammar"},       {"p", "Project", "Project"},       {"W", "WorkBookA", "Work Book A"},
    {"X", "WorkBookB", "Work Book B"}, {"X", "Dictionary", "Dictionary"}, {"T", "Teacher1", "Teacher1"},
    {"U", "Teacher2", "Teacher2"},     {"U", "WorkKey", "WorkKey"},
};
constexpr BookTable kLarkspindle{5,
                                 "ButtonClickLarkspindle",
                                 kLarkspindleActions,
                                 kLarkspindleBooks,
                                 kLarkspindleParts,
                                 kWidths,
                                 false,
                                 nullptr};
// Label and the two nullptr values after it are the defaults, written out to reach firmWebAddress,
// which goes with the FirmWebSite action at index 4.
constexpr BookTable kLarkspindleTallowmere{5,
                                           "ButtonClickLarkspindle",
                                           kLarkspindleTallowmereActions,
                                           kLarkspindleBooks,
                                           kLarkspindleParts,
                                           kWidths,
                                           false,
                                           nullptr,
                                           MediaCheck::Label,
                                           nullptr,
                                           nullptr,
                                           kTallowmereWebAddress};

// Edition 6 ("Westerfell"): the disc's whole label must be the book's.
constexpr ActionEntry kWesterfellActions[] = {
    {0, A::Book}, {1, A::Book},     {2, A::Book}, {3, A::Book},  {4, A::Help},         {5, A::About},
    {6, A::Exit}, {7, A::Minimize}, {8, A::Exit}, {9, A::Users}, {10, A::ProductHelp}, {11, A::Book},
};
// "A4" has index 11 because 4 to 10 carry other actions.
constexpr BookEntry kWesterfellBooks[] = {
    {0, "A0", "A0", 14, "01"}, {1, "A1", "A1", 14, "01"},  {2, "A2", "A2", 14, "01"},
    {3, "A3", "A3", 12, "01"}, {11, "A4", "A4", 12, "01"},
};
// Close to edition 4's rows, but "Information" comes in as row 8 and moves "Video" from row 8 to
// row 9, and "Writing" is added as row 12. A row number valid for one edition therefore does not
// carry over to the other.
constexpr PartRow kWesterfellParts[] = {
    {"q", "Start", "Start"},
    {"L", "Lesson", "Lesson"},
    {"E", "Everyday English", "Everyday Eng"},
    {"C", "Lesson C", "Lesson C"},
    {"P", "Post Script", "Post Script"},
    {"G", "Grammar", "Grammar"},
    {"W", "Work Book", "Work Book"},
    {"T", "Teacher", "Teacher"},
    {"I", "Information", "Information"},
    {"V", "Video", "Video"},
    {"F", "TranScripts", "TranScripts"},
    {"D", "Word List", "Word List"},
    {"R", "Writing", "Writing"},
};
// ExactLabel makes openBook() use locateMediaExact; if that callback is unset, the disc check is
// only as strict as locateMedia.
constexpr BookTable kWesterfell{
    6,       "ButtonClickWesterfell", kWesterfellActions, kWesterfellBooks, kWesterfellParts, kWidths, false,
    nullptr, MediaCheck::ExactLabel};

}  // namespace

// The books of each build; the first row that matches holds.
const BookRow kBookRows[] = {
    {{1}, &kMorrowgate},
    {{2, 100, 100}, &kTidemoorUnitPack},
    {{2, 200, 200}, &kTidemoorBookPack},
    {{2}, &kTidemoorCodePack},
    {{3}, &kBrisklane},
    {{4}, &kDrumcairn},
    {{5, 5, 5}, &kLarkspindleTallowmere},
    {{5}, &kLarkspindle},
    {{6}, &kWesterfell},
};

// Row order in kBookRows matters: {5, 5, 5} stands before {5}, and the two pack keys of edition 2
// before {2}, as a bare edition key placed first would hide them. The span refers to the static
// array and copies nothing. Being const, kBookRows is local to its file, which lets the other
// table files use the same name.
std::span<const BookRow> bookRows01to06() {
    return kBookRows;
}

}  // namespace tamsel
