#pragma once
// What the launcher's buttons do, per edition, as data: which action each
// button index runs, the books (content code, units, first unit), the part
// rows every book of the edition writes and the file-name field widths.
// openBook() runs the common book steps on the current-course state
// (course(), edition().gEditionCode); the launcher window runs the other
// actions and opens the page window when openBook() says so.
//
// Invariants: a book writes rows 0 .. n-1 whole (fields it does not name are
// reset, so nothing of the previous book survives); rows are written only
// after the media check passed; a Cancel at the media check leaves the
// launcher as it was, with the table resized and the book's codes set.
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <span>

#include "core/editiontraits.h"

namespace tamsel {

struct EditionConstants;
struct LessonPart;

enum class LauncherAction {
    None,
    Book,
    About,
    Help,         // help picture "Documnet"
    ProductHelp,  // help picture "Products"
    HelpMovie,
    Products,
    WebSite,
    Minimize,
    Users,
    NotActive,
    Exit,
    ExitFromMessageFile,  // the question from the message file (a media check first)
    ExitProgram,          // the question, then the common program end
    HelpOrMovie,          // the help movie where the edition has one, else the help picture
    FirmWebSite,          // the web site of the firm the pack was built for
    GrammarProgram,       // the separate grammar program on its own CD
    BookWithoutCode,      // a book button that names no book: does nothing
};

struct ActionEntry {
    int index;
    LauncherAction action;
};

struct PartRow {
    const char* letter;
    const char* name;
    const char* caption;
    uint8_t html = 0;
};

struct BookEntry {
    int index;
    const char* button;               // the button's caption (its tooltip)
    const char* code;                 // gEditionCode
    int16_t units;                    // gUnitCount
    const char* firstUnit;            // gFirstUnit
    const char* bookCode = nullptr;   // gBookCode, where the edition has one
    const char* indexName = nullptr;  // media archive names, where the book changes them
    const char* dataName = nullptr;
    const char* introSound = nullptr;     // extracted to "Temp134~2.wav" before the page window
    const char* unitCode = nullptr;       // gStartUnit; nullptr: "UAA"
    uint8_t unitNumberWidth = 0;          // 0: the table's width
    int16_t translateLeft = -1;           // Left of the translate button; -1: left as it is
    bool invertedClips = false;           // sets gInvertedClips
    std::span<const PartRow> parts = {};  // empty: the table's rows
};

enum class MediaCheck {
    None,        // the book opens without looking for its disc
    Label,       // LocateCourseMedia: the disc's label begins with the book's
    ExactLabel,  // LocateCourseMediaExact: the whole label must be the book's
};

struct FieldWidths {
    uint8_t editionCode, unitNumber, unitLetter, pageNumber, partLetter, voiceLetter, voiceNumber;
};

struct BookTable {
    int16_t editionId;
    const char* member;  // the action member's name, for logs
    std::span<const ActionEntry> actions;
    std::span<const BookEntry> books;
    std::span<const PartRow> parts;
    FieldWidths widths;
    bool asksUserOnce;  // 1024-wide members: the users dialog before the first book
    // Irregular rows of an edition, applied right after the rows are written.
    void (*adjustRows)(QVector<LessonPart>& rows, const EditionConstants& edition);
    MediaCheck media = MediaCheck::Label;
    // Every press of any button first writes this book's state (no media
    // check, no page window); the book's own button then opens it.
    const BookEntry* everyPress = nullptr;
    // Every press of any button first sets this content code.
    const char* codeOnEveryPress = nullptr;
    const char* firmWebAddress = nullptr;
    // The unit count and first unit are written after the media check, so a
    // cancelled check leaves the previous book's.
    bool unitsAfterMediaCheck = false;
};

// The action member of an edition and its pack or sub-code, or nullptr.
const BookTable* bookTableFor(const EditionConstants& edition, int16_t editionId);
const BookTable* bookTableFor(int16_t editionId);  // of the running edition's constants
const BookTable& bookTableFenwhistle();
// Per-group tables (booktables_*.cpp): the books of each edition build.
struct BookRow {
    EditionBuild key;
    const BookTable* table;
};
std::span<const BookRow> bookRows01to06();
std::span<const BookRow> bookRows07to09();
std::span<const BookRow> bookRows10();
std::span<const BookRow> bookRows11to19();
std::span<const BookRow> bookRows20to26();

LauncherAction actionFor(const BookTable& table, int index);
const BookEntry* bookFor(const BookTable& table, int index);
// The book whose code is `code` ("J5"), or null.
const BookEntry* bookByCode(const BookTable& table, QStringView code);

// What the book steps need from outside: the media check (LocateCourseMedia
// with a button set; 2 = Cancel) and the users dialog (modal).
struct BookServices {
    std::function<int(int buttonSet)> locateMedia;
    std::function<void()> showUsers;
    std::function<int(int buttonSet)> locateMediaExact;  // unset: locateMedia
};

enum class BookOutcome { OpenPageWindow, Cancelled };

// The state a book writes without its media check, users window or page
// window: what every press of edition 2's pack 200 does before its action.
void writeBookState(const BookTable& table, const BookEntry& book);
// What every press does before its own action (the content code or the
// whole book state of edition 2's builds); nothing in other editions.
void runPressPrelude(const BookTable& table);

// Runs the book steps on the current-course state; the caller then stops
// its logo animation and shows the page window when told to.
BookOutcome openBook(const BookTable& table, const BookEntry& book, const BookServices& services);

// Button set of the media prompt: OK and Cancel.
inline constexpr int kButtonSetOkCancel = -3355;
inline constexpr int kButtonSetOk = 1;

}  // namespace tamsel
