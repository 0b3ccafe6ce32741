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
};

struct ActionEntry {
    int index;
    LauncherAction action;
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
    const char* introSound = nullptr;  // extracted to "Temp134~2.wav" before the page window
};

struct PartRow {
    const char* letter;
    const char* name;
    const char* caption;
    uint8_t html = 0;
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
};

const BookTable* bookTableFor(int16_t editionId);
const BookTable& bookTableFenwhistle();

LauncherAction actionFor(const BookTable& table, int index);
const BookEntry* bookFor(const BookTable& table, int index);

// What the book steps need from outside: the media check (LocateCourseMedia
// with a button set; 2 = Cancel) and the users dialog (modal).
struct BookServices {
    std::function<int(int buttonSet)> locateMedia;
    std::function<void()> showUsers;
};

enum class BookOutcome { OpenPageWindow, Cancelled };

// Runs the book steps on the current-course state; the caller then stops
// its logo animation and shows the page window when told to.
BookOutcome openBook(const BookTable& table, const BookEntry& book, const BookServices& services);

// Button set of the media prompt: OK and Cancel.
inline constexpr int kButtonSetOkCancel = -3355;
inline constexpr int kButtonSetOk = 1;

}  // namespace tamsel
