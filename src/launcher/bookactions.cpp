/*
 * Turns a button press in the launcher into changes to the shared course state. The running
 * edition picks a BookTable, the button index picks an action and a book in it, and openBook()
 * then works in stages: the book's codes and sizes, the media check, the part rows. The state sits
 * behind course(), edition() and startup(), so the order counts: the rows need the table that the
 * codes stage has resized, and a Cancel between the two leaves them unwritten.
 */
#include "launcher/bookactions.h"

#include "core/globals.h"
#include "platform/logger.h"

namespace tamsel {

// Searches the groups in edition order and stops at the first match; nullptr means that no group
// has a row for the build.
const BookTable* bookTableFor(const EditionConstants& edition, int16_t editionId) {
    for (const std::span<const BookRow> rows :
         {bookRows01to06(), bookRows07to09(), bookRows10(), bookRows11to19(), bookRows20to26()})
        if (const BookRow* row = findEditionRow(rows, edition, editionId)) return row->table;
    return nullptr;
}

const BookTable* bookTableFor(int16_t editionId) {
    return bookTableFor(edition(), editionId);
}

// An index that the table does not list gives None, so an empty action list, as in edition 2's
// pack 300, runs no action.
LauncherAction actionFor(const BookTable& table, int index) {
    for (const ActionEntry& a : table.actions)
        if (a.index == index) return a.action;
    return LauncherAction::None;
}

const BookEntry* bookFor(const BookTable& table, int index) {
    for (const BookEntry& b : table.books)
        if (b.index == index) return &b;
    return nullptr;
}

// Codes need not be unique: edition 7 lists "C3" at indexes 2 and 3, and the search returns index
// 2.
const BookEntry* bookByCode(const BookTable& table, QStringView code) {
    for (const BookEntry& b : table.books)
        if (code == QLatin1String(b.code)) return &b;
    return nullptr;
}

namespace {

// A book's own rows replace the table's and are not merged with them. The resize and the row
// writing both ask here, so they agree on the count.
std::span<const PartRow> rowsOf(const BookTable& table, const BookEntry& book) {
    return book.parts.empty() ? table.parts : book.parts;
}

// Steps 1 to 3: the table's size, the widths and the book's own codes.
void writeBookCodes(const BookTable& table, const BookEntry& book) {
    CourseState& c = course();
    EditionConstants& e = edition();
    const int n = int(rowsOf(table, book).size());

    // The table keeps its contents while it is resized.
    c.gLessonParts.resize(n);
    c.gLessonPartCount = int16_t(n);

    c.gEditionCodeWidth = table.widths.editionCode;
    c.gUnitNumberWidth = book.unitNumberWidth ? book.unitNumberWidth : table.widths.unitNumber;
    c.gUnitLetterWidth = table.widths.unitLetter;
    c.gPageNumberWidth = table.widths.pageNumber;
    c.gPartLetterWidth = table.widths.partLetter;
    c.gVoiceLetterWidth = table.widths.voiceLetter;
    c.gVoiceNumberWidth = table.widths.voiceNumber;

    if (book.invertedClips) e.gInvertedClips = true;
    if (book.translateLeft >= 0) e.gTranslateButtonPos.Left = book.translateLeft;
    if (book.code) e.gEditionCode = QString::fromLatin1(book.code);
    if (!table.unitsAfterMediaCheck) {
        c.gFirstUnit = QString::fromLatin1(book.firstUnit);
        c.gUnitCount = book.units;
    }
    c.gBookTitle = QString::fromUtf8(book.button);
    if (book.bookCode) c.gBookCode = QString::fromLatin1(book.bookCode);
    if (book.indexName) startup().gJoinedIndexName = QString::fromLatin1(book.indexName);
    if (book.dataName) startup().gJoinedDataName = QString::fromLatin1(book.dataName);
}

// Steps 6 and 7: the part rows, written whole so that a row keeps nothing of
// the last book, and the start of the book.
void writeBookRows(const BookTable& table, const BookEntry& book) {
    CourseState& c = course();
    if (table.unitsAfterMediaCheck) {
        c.gFirstUnit = QString::fromLatin1(book.firstUnit);
        c.gUnitCount = book.units;
    }
    const std::span<const PartRow> rows = rowsOf(table, book);
    // Relies on the size set by writeBookCodes(); without that call first, the index could run
    // past the end of gLessonParts.
    for (size_t i = 0; i < rows.size(); ++i) {
        const PartRow& row = rows[i];
        LessonPart fresh;
        fresh.Letter = QString::fromUtf8(row.letter);
        fresh.Name = QString::fromUtf8(row.name);
        fresh.Caption = QString::fromUtf8(row.caption);
        fresh.Html = row.html;
        c.gLessonParts[int(i)] = fresh;
    }
    // Irregular rows go in with the others, before the page window reads them.
    if (table.adjustRows) table.adjustRows(c.gLessonParts, edition());

    c.gStartUnit = QString::fromLatin1(book.unitCode ? book.unitCode : "UAA");
}

}  // namespace

void writeBookState(const BookTable& table, const BookEntry& book) {
    writeBookCodes(table, book);
    writeBookRows(table, book);
}

void runPressPrelude(const BookTable& table) {
    // everyPress comes second, so its book's code would replace this one if a table set both.
    if (table.codeOnEveryPress) edition().gEditionCode = QString::fromLatin1(table.codeOnEveryPress);
    if (table.everyPress) writeBookState(table, *table.everyPress);
}

BookOutcome openBook(const BookTable& table, const BookEntry& book, const BookServices& services) {
    CourseState& c = course();
    // The media check is passed a button set but no book, so the book's codes go into the shared
    // state first.
    writeBookCodes(table, book);

    // The book's media; Cancel keeps the launcher and says nothing more.
    if (table.media != MediaCheck::None) {
        // ExactLabel falls back to the ordinary check when no exact one is supplied.
        const auto& locate = table.media == MediaCheck::ExactLabel && services.locateMediaExact
                                 ? services.locateMediaExact
                                 : services.locateMedia;
        if (locate) {
            if (locate(kButtonSetOkCancel) == 2) {
                logInfo(QString("book %1: media check cancelled").arg(edition().gEditionCode));
                return BookOutcome::Cancelled;
            }
        } else {
            logWarning("book: no media check available, content root left as it is");
        }
    }

    // 1024-wide members ask for a user once per run, whatever its outcome.
    if (table.asksUserOnce && !c.gUserLoggedIn) {
        // Without a showUsers callback the flag is still set, so the question counts as asked.
        if (services.showUsers) services.showUsers();
        c.gUserLoggedIn = true;
    }

    writeBookRows(table, book);
    return BookOutcome::OpenPageWindow;
}

}  // namespace tamsel
