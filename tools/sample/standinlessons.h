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
    QString spoken;  // printed at 100, 296 beside the loudspeaker at 60, 297
    QStringList words;
};

// The lesson of page 1 or 2 of a book by its content code ("D0"): the same
// in every edition and pack that shares the code (and its page objects).
StandInLesson standInLesson(const QString& code, int number);

// The page (908 x 560, JPEG): the edition's band with the book's name, the
// part (unit and part caption) on the right, the lesson, the page number.
QByteArray standInLessonPage(const EditionLook& look, const QString& book, const QString& code,
                             const QString& part, int number);

}  // namespace tamsel::sample
