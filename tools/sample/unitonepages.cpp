/*
 * Draws book pages made of a text, a picture and a three-gap exercise, and hands out the gap boxes
 * and answers that belong to them. A constant table holds the words of each page, and both drawing
 * and answer lookup find their row by page name, so print and key come from one place. The drawing
 * takes its gap positions from the same function that other code can call. The upper part has
 * fixed positions; further sections depend on the size of the image. Nothing is remembered between
 * calls.
 */
#include "unitonepages.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <iterator>

#include "samplepage.h"
#include "samplepalette.h"
#include "sampleunits.h"

namespace tamsel::sample {
namespace {

// One sentence of the exercise, cut at its gap. The text before the gap must start with its number
// and a blank, as in "2  Maria opens the doors at", because the drawing splits it at the first
// blank. The part after the gap may be just a full stop.
struct Gap {
    const char* before;  // printed left of the box, ending at its left edge
    const char* after;
    const char* key;  // answers joined by "/"
};

// One row of the page table. A null moreHeading means that the page has no second section,
// whatever the size of its image. Questions left out of a row are null, so an empty list gives no
// question box.
struct UnitOnePage {
    const char* name;
    const char* title;
    const char* section;
    Scene scene;
    const char* heading;
    const char* text;
    // The number three is repeated in the drawing loop and in the range check of unitOneKey; all
    // of them have to change together.
    Gap gaps[3];
    const char* moreHeading;  // a tall or wide page's second section
    const char* more;
    const char* questions[3];  // talk about it (null after the last)
};

using S = Scene;

// The order of the rows does not matter, but names should be unique, since the first match wins. A
// name starts with its book's code, from which the accent colour is found. The first answer of
// each key is also printed on the page, so it should be the form worth learning.
constexpr UnitOnePage kPages[] = {
    {"J5U01L01",
     "Unit 1  At work",
     "Lesson 1",
     S::Shop,
     "Maria's bookshop",
     "Maria Lopez runs a small bookshop next to the railway station. She opens the doors at eight o'clock, "
     "when the first commuters hurry past. Most customers want something light for the train, but a few "
     "order books that are hard to find. On Saturdays, the busiest day, her brother helps at the till.",
     {{"1  The shop is next to the", "station.", "railway/railway station"},
      {"2  Maria opens the doors at", "o'clock.", "eight/8"},
      {"3  On Saturdays her", "helps her.", "brother"}},
     "Routines and now",
     "We use the present simple for routines and facts: She opens the shop at eight. We use the present "
     "continuous for what is happening now or around now: This month she is working on Sundays too.",
     {"What time do you start work or school?", "What is the best part of your day?",
      "What would you change about it?"}},
    {"J5U01L02",
     "Unit 1  Jobs around the world",
     "Lesson 1",
     S::Sea,
     "Three working days",
     "Ade is a nurse in Lagos. His shift starts at seven in the evening and ends at seven in the morning. "
     "Ingrid fishes off the coast of Norway; in winter she is at sea long before sunrise. Ravi tests "
     "software in Bangalore and works from home three days a week.",
     {{"1  Ade works as a", "in Lagos.", "nurse"},
      {"2  In winter Ingrid is at", "before sunrise.", "sea"},
      {"3  Ravi works from", "three days a week.", "home"}},
     "Did you know?",
     "More than half of the world's workers now live in towns and cities. Fifty years ago most people "
     "worked on the land, and many of them never travelled further than the nearest market.",
     {}},
    {"J5U01R01",
     "Unit 1  Review",
     "Review",
     S::Office,
     "Words for work",
     "A shift is the time you work in one day or night. A commuter travels to work and back every day. "
     "A customer buys things in a shop, and a colleague is someone you work with.",
     {{"1  People who buy are", ".", "customers/customer"},
      {"2  Someone you work with is a", ".", "colleague"},
      {"3  Nurses often work a night", ".", "shift"}},
     "Grammar check",
     "Choose the right form. Maria (opens / is opening) the shop at eight every day. Look, she (talks / is "
     "talking) to a customer. Her brother usually (helps / is helping) on Saturdays.",
     {}},
    {"J5U01W01",
     "Unit 1  Workbook",
     "Work Book",
     S::City,
     "A job I would like",
     "Tom writes: I would like to be a tour guide. I love meeting people and I speak three languages. "
     "The hours are long in summer, but in winter there is time to travel myself.",
     {{"1  Tom wants to be a tour", ".", "guide"},
      {"2  He speaks three", ".", "languages"},
      {"3  In summer the hours are", ".", "long"}},
     "Write",
     "Write five sentences about a job you would like. Say what you would do, where you would work, and "
     "why the job would suit you.",
     {}},
    {"J5U01W02",
     "Unit 1  Workbook",
     "Work Book",
     S::Books,
     "Notes on the bookshop",
     "Read the text about Maria's bookshop again. Then close your book and complete the notes from memory. "
     "Check them with a partner.",
     {{"1  The shop opens at", "in the morning.", "eight/8/eight o'clock"},
      {"2  The busiest day is", ".", "Saturday"},
      {"3  Maria's brother", "at the till.", "helps"}},
     "Your turn",
     "Make notes like these about a shop or a cafe you know: where it is, when it opens and who works there.",
     {}},
    {"J5U02L01",
     "Unit 2  Travel",
     "Lesson 1",
     S::Road,
     "Night trains are back",
     "For years night trains seemed old-fashioned. Now they are full again. Travellers like going to "
     "sleep in one city and waking up in another, and many of them want to fly less.",
     {{"1  Night trains are full", ".", "again"},
      {"2  You sleep in one", "and wake in another.", "city"},
      {"3  Many people want to fly", ".", "less"}},
     "Planning a trip",
     "Where would you go by night train? Plan a journey of two nights and say what you would see on the way.",
     {"Have you ever slept on a train?", "Which city would you like to wake up in?", nullptr}},
    {"J6U01L01",
     "Unit 1  Changing places",
     "Lesson 1",
     S::Road,
     "Why people move",
     "People leave home for a better job, a place at university, a partner, or simply curiosity. "
     "Researchers who follow newcomers find the same pattern: the first months are exciting, the next "
     "ones are hard, and after about a year most people stop comparing the new place with the old.",
     {{"1  Some move for a better", ".", "job"},
      {"2  The first months are", ".", "exciting"},
      {"3  After a year they stop", "the two places.", "comparing"}},
     "Culture shock in four stages",
     "The honeymoon: everything is new and wonderful. Frustration: small problems feel enormous. "
     "Adjustment: routines return. Acceptance: the new place starts to feel like home.",
     {"Have you ever lived somewhere new?", "Which stage do you think is the hardest?",
      "What helps people through it?"}},
    {"J6U01L02",
     "Unit 1  Word focus",
     "Lesson 1",
     S::Home,
     "Words about moving",
     "To emigrate is to leave your country to live in another. To settle in is to begin to feel at ease "
     "in a new place. If you are homesick, you miss your home and family. Abroad means in or to "
     "another country.",
     {{"1  She felt very", "in her first winter.", "homesick"},
      {"2  It took weeks to settle", ".", "in"},
      {"3  They went", "to study.", "abroad"}},
     nullptr,
     nullptr,
     {}},
    {"J6U01R01",
     "Unit 1  Review",
     "Review",
     S::Nature,
     "Looking back",
     "Think about a time when you started something new: a school, a job or a home. What helped you most "
     "in the first weeks, and what would you do differently now?",
     {{"1  To leave your country is to", ".", "emigrate"},
      {"2  Missing home, you feel", ".", "homesick"},
      {"3  The first stage is the", ".", "honeymoon"}},
     "Speaking",
     "Tell a partner about a move you made or would like to make. Use three words from this unit.",
     {}},
    {"J6U01W01",
     "Unit 1  Workbook",
     "Work Book",
     S::City,
     "A letter home",
     "Dear Mum, the flat is small but bright, and my colleagues took me out for dinner on Friday. I still "
     "get lost on the underground, and I miss your cooking. Love, David",
     {{"1  David's flat is small but", ".", "bright"},
      {"2  He gets lost on the", ".", "underground"},
      {"3  He misses his mother's", ".", "cooking"}},
     "Write",
     "Write a reply from David's mother in about eighty words. Ask him three questions about his new life.",
     {}},
    {"J8U01L01",
     "Unit 1  On camera",
     "Lesson 1",
     S::Camera,
     "Before you watch",
     "A film crew is the team behind the camera. The director tells the actors what to do, the camera "
     "operator films each scene, and the sound recordist makes sure every word can be heard. An "
     "assistant helps everyone and learns a little of every job.",
     {{"1  The director tells the", "what to do.", "actors"},
      {"2  The operator films each", ".", "scene"},
      {"3  An assistant helps", ".", "everyone/everybody"}},
     "While you watch",
     "Watch the first episode. Who does Kate meet first? What does she carry to the van, and what does "
     "the director let her do in the afternoon?",
     {"Would you like to work in film?", "Which job on the crew would suit you?", nullptr}},
    {"J8U01L02",
     "Unit 1  Behind the scenes",
     "Lesson 1",
     S::Art,
     "A long day on set",
     "Filming often starts before six in the morning. Most of the day is spent waiting while lights are "
     "moved and cables are checked. A single minute of the finished film can take a whole day to shoot.",
     {{"1  Filming starts before", "in the morning.", "six/6"},
      {"2  Most of the day is spent", ".", "waiting"},
      {"3  One minute can take a whole", "to shoot.", "day"}},
     nullptr,
     nullptr,
     {}},
    {"J8U01W01",
     "Unit 1  Workbook",
     "Work Book",
     S::Camera,
     "Kate's diary",
     "Monday. My first day with the crew! I carried cables all morning and made about thirty cups of tea. "
     "Then Leo let me hold the camera for one shot. I want to do this for the rest of my life.",
     {{"1  Kate carried", "all morning.", "cables"},
      {"2  She made thirty cups of", ".", "tea"},
      {"3  Leo let her hold the", ".", "camera"}},
     "Write",
     "Write Kate's diary for Tuesday. What happens on her second day?",
     {}},
};

// Compares the whole name, with regard to case. The result points into the constant table and so
// stays valid for the whole run.
const UnitOnePage* pageFor(const QString& name) {
    for (const UnitOnePage& p : kPages)
        if (name == QLatin1String(p.name)) return &p;
    // Null tells the callers that the page is not one of these; both check for it before using the
    // row.
    return nullptr;
}

// Takes the colour of the first book whose code begins the page name and varies it by seed. The
// factor is 100, 114 or 128 for the remainders 0, 1 and 2, so seed 4 gives 114, a slightly lighter
// shade, and seed 3 the plain colour. A name that matches no book gets teal.
QColor accentFor(const QString& name, int seed) {
    for (const SampleBook& b : sampleBooks())
        if (name.startsWith(QLatin1String(b.code)))
            return QColor::fromRgb(b.accent).lighter(100 + (seed % 3) * 14);
    return kTeal;
}

// Text wrapped into a column from y down; returns the y below it.
int paragraph(QPainter& p, const QString& text, int x, int y, int width, int px = 16, int lineHeight = 23) {
    // One font serves for both wrapping and drawing. With two different ones the lines could come
    // out wider than the column they were measured for.
    const QFont f = sampleFont(px, false, true);
    p.setFont(f);
    p.setPen(kInk);
    for (const QString& line : wrapText(text, f, width)) {
        // drawText wants the baseline while y is the top of the line. At the usual height of 23
        // the baseline lies 17 below the top, which leaves 6 pixels for descenders.
        p.drawText(x, y + lineHeight - 6, line);
        y += lineHeight;
    }
    // Callers that stack something beneath the text go on from this value; an empty text returns y
    // unchanged if it wraps to no lines.
    return y;
}

// Here y is the baseline, unlike in paragraph, where it is the top. That is why a paragraph can
// start only 8 to 12 pixels below its heading's y.
void heading(QPainter& p, const QColor& accent, int x, int y, const QString& text, int px = 21) {
    p.setPen(accent.darker(140));
    p.setFont(sampleFont(px, true, true));
    p.drawText(x, y, text);
}

// A tinted box of the section's words or questions.
void noteBox(QPainter& p, const QRect& box, const QColor& accent, const QString& title,
             const QStringList& lines) {
    p.setPen(QPen(accent, 2));
    p.setBrush(tint(accent, 0.12));
    p.drawRoundedRect(box, 10, 10);
    p.setPen(accent.darker(150));
    p.setFont(sampleFont(15, true));
    p.drawText(box.adjusted(18, 8, -18, 0), Qt::AlignTop | Qt::AlignLeft, title);
    p.setPen(kInk);
    p.setFont(sampleFont(16, false, true));
    // The lines are joined into one text so that Qt can wrap a long one and push the following
    // ones down.
    p.drawText(box.adjusted(18, 34, -18, -8), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
               lines.join(QLatin1Char('\n')));
}

}  // namespace

// The boxes stand 30 pixels apart, at 330, 360 and 390, and the last one ends at 412, above the
// words box at 428. The index is not checked; a fourth row would start at 420 and run into that
// box.
QRect unitOneGap(int i) {
    return {270, 330 + i * 30, 150, 22};
}

// Returns the whole key with its alternatives: page "J5U01L01" and index 0 give "railway/railway
// station". An unknown page or an index outside 0 to 2 gives an empty string.
QString unitOneKey(const QString& page, int i) {
    const UnitOnePage* s = pageFor(page);
    // The range is tested before the array is touched, since an index outside it would read past
    // the three gaps.
    if (!s || i < 0 || i > 2) return {};
    return QString::fromUtf8(s->gaps[i].key);
}

// Paints the page from top to bottom into the caller's image, whose size decides which optional
// sections appear. The parts down to y 506 have fixed places that reach to x 880, so the image
// should be at least that large.
bool drawUnitOnePage(QImage& img, const QString& name, int seed) {
    const UnitOnePage* s = pageFor(name);
    // This comes before the painter is opened, so for an unknown name the image is left as it was
    // and the caller can draw something else.
    if (!s) return false;
    const QColor accent = accentFor(name, seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPageFrame(p, img.size(), QString::fromUtf8(s->title), QString::fromUtf8(s->section), accent, name);
    // (the page's loudspeaker stands at 28, 60)
    p.setPen(kInk);
    p.setFont(sampleFont(14, false, true));
    p.drawText(64, 78, "Read the text. Then complete the sentences below.");
    heading(p, accent, 40, 112, QString::fromUtf8(s->heading));
    // The text ends at x 550, clear of the picture at 580. The returned y is not used because the
    // exercise has a fixed place: eight lines of 23 pixels end at 304, and a ninth would run into
    // the heading whose baseline is at 318.
    paragraph(p, QString::fromUtf8(s->text), 40, 120, 510, 16, 23);
    drawScene(p, QRect(580, 84, 300, 220), s->scene, accent);

    // The exercise: each gap where its answer box is.
    heading(p, accent, 40, 318, "Exercise 1  Complete the sentences.", 17);
    // The words before the gap are placed by their measured width, so the metrics must come from
    // the font that draws them.
    const QFont text = sampleFont(16, false, true);
    const QFontMetrics fm(text);
    QStringList words;
    for (int i = 0; i < 3; ++i) {
        const Gap& g = s->gaps[i];
        const QRect box = unitOneGap(i);
        const QString before = QString::fromUtf8(g.before), after = QString::fromUtf8(g.after);
        p.setFont(text);
        p.setPen(kInk);
        // the number in the margin, the words up to the gap
        const QString number = before.section(QLatin1Char(' '), 0, 0);
        // "1  The shop is next to the" splits into "1" and "The shop is next to the"; trimming
        // removes the two blanks between them.
        const QString upToGap = before.mid(number.size()).trimmed();
        p.drawText(40, box.top() + 17, number);
        // These words are set flush right and end 8 pixels before the box, at x 262, however long
        // they are. The number stays at 40, so a phrase much wider than 200 pixels would reach it.
        p.drawText(box.left() - 8 - fm.horizontalAdvance(upToGap), box.top() + 17, upToGap);
        p.setPen(QPen(QColor(150, 150, 160), 1, Qt::DotLine));
        // The box itself is not outlined; only this dotted line, two pixels beneath it, marks the
        // gap on the page.
        p.drawLine(box.bottomLeft() + QPoint(0, 2), box.bottomRight() + QPoint(0, 2));
        p.setPen(kInk);
        p.drawText(box.right() + 8, box.top() + 17, after);
        // The words box shows the first alternative only: "eight/8" contributes "eight". It
        // therefore prints the answers in the order of the gaps.
        words << QString::fromUtf8(g.key).section(QLatin1Char('/'), 0, 0);
    }
    noteBox(p, QRect(40, 428, 828, 78), accent, "Words to learn",
            {words.join(QStringLiteral("   \u00b7   "))});

    // A wide page: a second column.
    if (img.width() >= 1300 && s->moreHeading) {
        // The column leaves a margin of 40 at the right: it starts at 930 and is 970 narrower than
        // the image. The smallest image that gets one, 1300 wide, has a column of 330.
        const QRect column(930, 76, img.width() - 970, img.height() - 120);
        p.setPen(QPen(accent, 2));
        p.setBrush(tint(accent, 0.08));
        p.drawRoundedRect(column, 12, 12);
        heading(p, accent, column.left() + 20, column.top() + 36, QString::fromUtf8(s->moreHeading));
        // The column's text can have any number of lines, so the place and height of the picture
        // under it follow from where the text ends.
        const int below = paragraph(p, QString::fromUtf8(s->more), column.left() + 20, column.top() + 48,
                                    column.width() - 40);
        // The picture is at most 200 high. Where less room is left it shrinks, so that it still
        // ends 24 pixels above the foot of the column.
        drawScene(p,
                  QRect(column.left() + 40, below + 16, column.width() - 80,
                        std::min(200, column.bottom() - below - 40)),
                  Scene::City, accent);
    }
    // A tall page: the second section, then the questions and a picture.
    int y = 540;
    if (img.height() >= 700 && s->moreHeading) {
        heading(p, accent, 40, y + 24, QString::fromUtf8(s->moreHeading));
        // The next part starts 16 pixels below this text. On a page without a second section y
        // stays at 540, and the questions or picture move up into its place.
        y = paragraph(p, QString::fromUtf8(s->more), 40, y + 34, 828) + 16;
    }
    QStringList questions;
    // Skips the null entries of a short list, so two questions give a box for two.
    for (const char* q : s->questions)
        if (q) questions << QStringLiteral("\u2022  ") + QString::fromUtf8(q);
    // The height allows 26 pixels for each question, one line apiece: three make 40 + 78 = 118,
    // which fits within the 150 tested for here. If there is too little room, the questions are
    // left out and y does not move.
    if (!questions.isEmpty() && y + 150 < img.height() - 40) {
        noteBox(p, QRect(40, y, 520, 40 + 26 * int(questions.size())), accent, "Talk about it", questions);
        // This is 20 more than the height of the box, which leaves a gap before the picture.
        y += 60 + 26 * int(questions.size());
    }
    // The picture fills what is left above a margin of 60, but only if that is at least 200 high.
    // With y at 700 in an image 1000 high, 240 remain, giving a picture of 320 by 240 centred
    // across the page.
    if (img.height() - 60 - y >= 200) {
        const int h = std::min(320, img.height() - 60 - y);
        drawScene(p, QRect((img.width() - h * 4 / 3) / 2, y, h * 4 / 3, h), Scene::Nature, accent);
    }
    // True means that the page was found and drawn, even if its size left out the optional parts.
    return true;
}

}  // namespace tamsel::sample
