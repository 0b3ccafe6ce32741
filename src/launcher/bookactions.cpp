#include "launcher/bookactions.h"

#include "core/globals.h"
#include "platform/logger.h"

namespace tamsel {

const BookTable* bookTableFor(int16_t editionId) {
    switch (editionId) {
        case 21:
            return &bookTableFenwhistle();
        default:
            return nullptr;
    }
}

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

BookOutcome openBook(const BookTable& table, const BookEntry& book, const BookServices& services) {
    CourseState& c = course();
    EditionConstants& e = edition();
    const int n = int(table.parts.size());

    // 1. The table keeps its contents while it is resized.
    c.gLessonParts.resize(n);
    c.gLessonPartCount = int16_t(n);

    // 2. Field widths of the page and recording names.
    c.gEditionCodeWidth = table.widths.editionCode;
    c.gUnitNumberWidth = table.widths.unitNumber;
    c.gUnitLetterWidth = table.widths.unitLetter;
    c.gPageNumberWidth = table.widths.pageNumber;
    c.gPartLetterWidth = table.widths.partLetter;
    c.gVoiceLetterWidth = table.widths.voiceLetter;
    c.gVoiceNumberWidth = table.widths.voiceNumber;

    // 3. The book's own codes.
    e.gEditionCode = QString::fromLatin1(book.code);
    c.gFirstUnit = QString::fromLatin1(book.firstUnit);
    c.gUnitCount = book.units;
    c.gBookTitle = QString::fromLatin1(book.button);
    if (book.bookCode) c.gBookCode = QString::fromLatin1(book.bookCode);
    if (book.indexName) startup().gJoinedIndexName = QString::fromLatin1(book.indexName);
    if (book.dataName) startup().gJoinedDataName = QString::fromLatin1(book.dataName);

    // 4. The book's media; Cancel keeps the launcher and says nothing more.
    if (services.locateMedia) {
        if (services.locateMedia(kButtonSetOkCancel) == 2) {
            logInfo(QString("book %1: media check cancelled").arg(e.gEditionCode));
            return BookOutcome::Cancelled;
        }
    } else {
        logWarning("book: no media check available, content root left as it is");
    }

    // 5. 1024-wide members ask for a user once per run, whatever its outcome.
    if (table.asksUserOnce && !c.gUserLoggedIn) {
        if (services.showUsers) services.showUsers();
        c.gUserLoggedIn = true;
    }

    // 6. Part rows, written whole so that a row keeps nothing of the last book.
    for (int i = 0; i < n; ++i) {
        const PartRow& row = table.parts[size_t(i)];
        LessonPart fresh;
        fresh.Letter = QString::fromLatin1(row.letter);
        fresh.Name = QString::fromLatin1(row.name);
        fresh.Caption = QString::fromLatin1(row.caption);
        fresh.Html = row.html;
        c.gLessonParts[i] = fresh;
    }
    // Irregular rows go in with the others, before the page window reads them.
    if (table.adjustRows) table.adjustRows(c.gLessonParts, e);

    // 7. The book opens on the start unit, first part, first page.
    c.gUnitCode = "UAA";
    c.gLessonPart = 1;
    c.gPageNumber = 1;
    return BookOutcome::OpenPageWindow;
}

}  // namespace tamsel
