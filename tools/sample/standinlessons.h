#pragma once
// The first pages of the stand-in editions' books: short lessons of a real
// first unit, each book its own (picked by edition, book and page), with a
// sentence beside the page's loudspeaker that the page's script line speaks.
#include <QByteArray>
#include <QColor>
#include <QStringList>
#include <QString>

namespace tamsel::sample {

struct EditionLook;

struct StandInLesson {
    QString heading;
    QString text;
    QString spoken;  // printed from 100, 296 to 30 pixels before the page's right edge, beside the
                     // loudspeaker at 60, 297
    QStringList words;
};

// The lesson of page 1 or 2 of a book by its content code ("D0"): the same
// in every edition and pack that shares the code (and its page objects).
StandInLesson standInLesson(const QString& code, int number);

// The width of the edition's stand-in pages: the page window's page, 908
// pixels, or 699 where the edition shows its pages in the 800 x 600 window
// (look.window), so nothing of the page lies beyond its right edge there.
int standInPageWidth(const EditionLook& look);

// The page (its width as above, 560 high, JPEG): the edition's band with the
// book's name, the part (unit and part caption) on the right, the lesson, the
// page number.
QByteArray standInLessonPage(const EditionLook& look, const QString& book, const QString& code,
                             const QString& part, int number);

}  // namespace tamsel::sample
