/*
 * Supplies short lessons from a fixed table and paints them as book pages. The book's code and the
 * page number select the table entry through lessonIndex, both for the plain texts of
 * standInLesson and for the picture of standInLessonPage, so the printed sentence and the one
 * handed out for speaking agree. The edition's look affects only the page's width and colours, not
 * the choice of lesson.
 */
#include "standinlessons.h"

#include <QPainter>

#include <iterator>
#include <QStringList>

#include "editionlook.h"
#include "samplepage.h"
#include "samplepalette.h"
#include "sampleunits.h"

namespace tamsel::sample {
namespace {

// One table entry in UTF-8. The scene stays in here: it is used for drawing and is not part of the
// StandInLesson handed out.
struct Lesson {
    const char* heading;
    const char* text;
    const char* spoken;
    const char* words;  // joined by ", "
    Scene scene;
};

// The position in this table and its length decide which book gets which lesson. Adding, removing
// or moving an entry changes the pages of existing codes.
constexpr Lesson kLessons[] = {
    {"A new neighbour",
     "Sara has just moved into the flat next door. She works at the hospital and leaves very early. "
     "On Sunday she invited everyone on the floor for coffee and cake.",
     "Welcome to the building, Sara!", "neighbour, flat, floor, invite", Scene::Home},
    {"The Friday market",
     "Every Friday the square fills with stalls. Farmers sell fruit, cheese and fresh bread, and an old "
     "man plays the accordion by the fountain.",
     "Two kilos of apples, please.", "stall, square, fresh, fountain", Scene::Shop},
    {"Lost in the city",
     "Jon took the wrong bus and ended up on the other side of town. A kind woman drew him a map on a "
     "paper napkin, and he was home in time for dinner.",
     "Excuse me, how do I get to the station?", "wrong, map, kind, in time", Scene::City},
    {"Weekend plans",
     "Lena wants to go walking in the hills, but the forecast says heavy rain. Her brother suggests the "
     "science museum instead, and for once she agrees.",
     "Let's go to the museum if it rains.", "forecast, heavy, suggest, agree", Scene::Weather},
    {"At the doctor's",
     "Omar has had a sore throat for three days. The doctor tells him to rest, drink warm tea with honey "
     "and come back next week if he doesn't feel better.",
     "I've had a sore throat since Monday.", "sore, throat, rest, honey", Scene::Home},
    {"A birthday surprise",
     "Mia's friends hid in the kitchen and switched off the lights. When she opened the door they all "
     "shouted together, and her dog barked louder than anyone.",
     "Happy birthday, Mia!", "hide, switch off, shout, bark", Scene::Kitchen},
    {"The school trip",
     "Class 4B visited the old castle by the river. The guide told them stories about the people who "
     "lived there, and they had lunch on the castle wall.",
     "This castle is eight hundred years old.", "castle, guide, story, wall", Scene::Nature},
    {"Music after school",
     "Tariq plays the drums in the school band. They practise on Tuesdays and Thursdays, and next month "
     "they are playing at the town festival.",
     "We practise every Tuesday and Thursday.", "drums, band, practise, festival", Scene::Music},
    {"A day at the beach",
     "The sea was cold, but the children swam anyway. Their father built a sandcastle with a moat, and "
     "the tide came in and filled it with water.",
     "The tide is coming in!", "swim, sandcastle, tide, fill", Scene::Beach},
    {"Working from home",
     "Ella works for a design company, but three days a week she works at her kitchen table. She says "
     "the hardest part is stopping at the end of the day.",
     "I start at nine and stop at five.", "company, design, kitchen table, stop", Scene::Office},
};

// A hash of the code's characters, moved on by 3 for each page number. "D0" hashes to 68 * 31 + 48
// = 2156, so page 1 gives 2159 % 10 = 9 and page 2 gives 2162 % 10 = 2. As 3 and the table's
// length of 10 share no factor, two successive pages of a book never show the same lesson.
int lessonIndex(const QString& code, int number) {
    uint hash = 0;
    for (QChar c : code) hash = hash * 31 + c.unicode();
    return int((hash + uint(number) * 3) % std::size(kLessons));
}

QFont font(int px, bool bold = false, bool serif = false) {
    return editionFont(px, bold, serif);
}

}  // namespace

// The words are split at comma and space, so an entry like "in time" stays whole, but no word may
// itself contain that pair.
StandInLesson standInLesson(const QString& code, int number) {
    const Lesson& l = kLessons[lessonIndex(code, number)];
    return {QString::fromUtf8(l.heading), QString::fromUtf8(l.text), QString::fromUtf8(l.spoken),
            QString::fromUtf8(l.words).split(QStringLiteral(", "))};
}

// An edition without a window size counts as wide. A window 800 pixels wide gives 699, one of 1024
// or more gives 908.
int standInPageWidth(const EditionLook& look) {
    return !look.window.isEmpty() && look.window.width() < 1024 ? 699 : 908;
}

QByteArray standInLessonPage(const EditionLook& look, const QString& book, const QString& code,
                             const QString& part, int number) {
    // The table entry is fetched beside the lesson because only it knows the scene.
    const Lesson& l = kLessons[lessonIndex(code, number)];
    const StandInLesson lesson = standInLesson(code, number);
    const int width = standInPageWidth(look);
    const bool narrow = width < 908;
    QImage img(width, 560, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Band, heading and box title share this darker accent, which keeps white text readable on the
    // band and coloured text readable on the paper.
    const QColor band = look.accent.darker(130);
    p.fillRect(0, 0, img.width(), 56, band);
    p.fillRect(0, 56, img.width(), 3, look.accent.lighter(150));
    p.setPen(Qt::white);
    p.setFont(font(24, true, true));
    p.drawText(QRect(28, 0, 600, 56), Qt::AlignVCenter, book);
    p.setFont(font(14, true));
    p.drawText(QRect(0, 0, img.width() - 20, 56), Qt::AlignVCenter | Qt::AlignRight, part);

    // the text left, its picture right of it (smaller on the narrow page)
    const int left = narrow ? 40 : 60;
    p.setPen(band);
    p.setFont(font(24, true, true));
    p.drawText(left, 108, lesson.heading);
    const QFont text = font(17, false, true);
    p.setFont(text);
    p.setPen(kInk);
    int y = 122;
    // The lines are measured in the same font that paints them, or they would not fit the column.
    // The narrow column ends at 40 + 370 = 410, 20 pixels before its picture; the wide one ends at
    // 540, 40 pixels before. The first baseline lies at 142 and each further one 26 lower.
    for (const QString& line : wrapText(lesson.text, text, narrow ? 370 : 480)) {
        p.drawText(left, y + 20, line);
        y += 26;
    }
    // The pictures end at 241 and 276, both above the spoken sentence at 296.
    drawScene(p, narrow ? QRect(430, 84, 240, 157) : QRect(580, 80, 300, 196), l.scene, look.accent);

    // the sentence the loudspeaker and its script line speak
    const QRect spoken(100, 296, width - 130, 30);
    // The sentence's rectangle runs from 100 to 30 pixels before the right edge on either width:
    // 100 + 699 - 130 is 669. These numbers are also stated for StandInLesson's spoken field,
    // beside the loudspeaker's place, so a change here has to be made there as well.
    p.setFont(font(17, false, true));
    p.drawText(spoken, Qt::AlignVCenter, lesson.spoken);
    p.setPen(QColor(90, 90, 100));
    p.setFont(font(14, false, true));
    p.drawText(spoken.translated(0, 30), Qt::AlignVCenter,
               "Click the sentence to hear it. Then say it aloud.");

    // Equal margins on both sides: the box is 619 pixels wide on the narrow page and 788 on the
    // wide one.
    const QRect box(left, 380, width - 2 * left, 110);
    p.setPen(QPen(look.accent, 2));
    p.setBrush(tint(look.accent, 0.12));
    p.drawRoundedRect(box, 10, 10);
    p.setPen(band);
    p.setFont(font(15, true));
    p.drawText(box.adjusted(18, 10, -18, 0), Qt::AlignTop | Qt::AlignLeft, "Words to learn");
    p.setPen(kInk);
    p.setFont(font(18, false, true));
    p.drawText(box.adjusted(18, 40, -18, 0), Qt::AlignTop | Qt::AlignLeft,
               lesson.words.join(QStringLiteral("   \u00b7   ")));
    p.setPen(QColor(150, 150, 150));
    p.setFont(font(12, false, true));
    p.drawText(QRect(0, img.height() - 26, img.width(), 20), Qt::AlignCenter, QString::number(number));
    // Painting ends before the image is encoded.
    p.end();
    return pageJpeg(img, 80);
}

}  // namespace tamsel::sample
