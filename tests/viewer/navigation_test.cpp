/*
 * Checks how page names are built and split, which units, parts and pages can be reached, how the
 * visit history moves, and how a page is scrolled and composed. The name and unit tests read the
 * shared edition() and course() state, so each calls setUpBook() first. The history, scrolling and
 * canvas tests work on objects of their own and need no book.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "viewer/pagecanvas.h"
#include "viewer/pagenavigation.h"

namespace tamsel {
namespace {

// Book J5 of edition 21: widths 2, 1, 2, 1, 2; units 01 to 15 and the start unit UAA.
void setUpBook() {
    // With these widths a page name such as J5U05W03 falls into J5, U, 05, W and 03.
    edition().gEditionCode = "J5";
    CourseState& c = course();
    c.gEditionCodeWidth = 2;
    c.gUnitLetterWidth = 1;
    c.gUnitNumberWidth = 2;
    c.gPartLetterWidth = 1;
    c.gPageNumberWidth = 2;
    c.gBookCode.clear();  // edition 21 books have no book code: start unit "UAA"
    c.gUnitCount = 15;
    c.gFirstUnit = "01";
    // Assigning the whole list also removes a part that an earlier test appended and resets its
    // Hidden marks, as the state outlives each test.
    c.gLessonParts = {
        {"Lesson", "L", "Lesson", 0, 0}, {"Review", "R", "Review", 0, 0}, {"Work", "W", "Workbook", 0, 0}};
    c.gLessonPartCount = 3;
}

TEST(PageNames, TagsAndNames) {
    setUpBook();
    const PageTagParts p = PageNavigation::splitTag("J5U05W3");
    EXPECT_EQ(p.unitCode, "U05");
    EXPECT_EQ(p.partLetter, "W");
    EXPECT_EQ(p.pageNumber, "3");
    // pageName trims the part letter and pads the page to two digits, 3 to 03; historyTag leaves
    // the number unpadded.
    EXPECT_EQ(PageNavigation::pageName("U05", "W ", 3), "J5U05W03");
    EXPECT_EQ(PageNavigation::historyTag("U05", "W", 3), "J5U05W3");
    EXPECT_EQ(PageNavigation::bookStartUnit(), "UAA");
    EXPECT_TRUE(PageNavigation::isStartUnit("UAA"));
    EXPECT_FALSE(PageNavigation::isStartUnit("U01"));
}

TEST(UnitNavigation, NextAndPreviousStopAtTheEnds) {
    setUpBook();
    // Results lack the unit letter. Past either end the unit stays where it is: U15 gives 15, U01
    // gives 01 and does not go back to the start unit.
    const struct {
        const char* unit;
        const char* next;
        const char* prev;
    } cases[] = {{"UAA", "01", "AA"}, {"U01", "02", "01"}, {"U07", "08", "06"}, {"U15", "15", "14"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PageNavigation::nextUnit(c.unit), c.next) << c.unit;
        EXPECT_EQ(PageNavigation::prevUnit(c.unit), c.prev) << c.unit;
    }
}

TEST(UnitNavigation, PartsAndPageButtonsComeFromTheIndex) {
    setUpBook();
    PageNavigation nav;
    // Page 3 of U01 is absent, so pagesOfPart must list 1, 2 and 4 and not count upwards. The last
    // name does not begin with J5U01, and Review (index 1) is missing from the open parts. The
    // lower-case q must still match part letter Q.
    nav.setPagePictureIndex({"J5U01L01.jpg", "J5U01L02.jpg", "J5U01L04.jpg", "J5U01W01.jpg", "J5U02L01.jpg",
                             "J5UAAq01.jpg", "1J5U01R1.jpg"});
    course().gLessonParts.append({"Start", "Q", "Start", 0, 0});
    course().gLessonParts[1].Hidden = 7;
    EXPECT_EQ(nav.openPartsOfUnit("J5U01L1"), (QVector<int>{0, 2}));
    EXPECT_EQ(course().gLessonParts[1].Hidden, 7) << "a const look-up leaves the course state alone";
    EXPECT_EQ(nav.openPartsOfUnit("J5UAAq1"), (QVector<int>{3}));
    EXPECT_EQ(nav.pagesOfPart("U01", "L"), (QStringList{"J5U01L01.jpg", "J5U01L02.jpg", "J5U01L04.jpg"}));
    EXPECT_EQ(nav.GetTotalofPageNumbersByLessonLetter("w", "u01"), 1);
    EXPECT_EQ(PageNavigation::GetCaption("w"), "Workbook");
    EXPECT_EQ(PageNavigation::GetCaption("x"), "");
}

TEST(History, BackForwardAndCut) {
    PageHistory h;
    EXPECT_EQ(h.back(), "");
    for (const char* t : {"A1", "A2", "A3"}) h.record(t);
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.back(), "A2");
    EXPECT_EQ(h.back(), "A1");
    EXPECT_EQ(h.back(), "");
    EXPECT_EQ(h.position(), 0);
    EXPECT_EQ(h.forward(), "A2");
    // The position is on A2 here, so the new visit replaces A3.
    h.record("B1");
    EXPECT_EQ(h.tags(), (QStringList{"A1", "A2", "B1"}));
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.forward(), "");
}

TEST(History, KeepsTheLatestVisitsOnly) {
    PageHistory h;
    const int visits = PageHistory::kMaxEntries + 250;
    for (int i = 1; i <= visits; ++i) h.record(QStringLiteral("J5U01L%1").arg(i));
    ASSERT_EQ(h.tags().size(), PageHistory::kMaxEntries);
    // With 250 visits too many, the first 250 are dropped and the oldest kept is number 251.
    EXPECT_EQ(h.tags().front(), QStringLiteral("J5U01L%1").arg(visits - PageHistory::kMaxEntries + 1));
    EXPECT_EQ(h.tags().back(), QStringLiteral("J5U01L%1").arg(visits));
    EXPECT_FALSE(h.canGoForward());
    // Back all the way ends on the oldest visit kept, and forward comes back.
    QString oldest;
    // back() returns an empty string once at the oldest entry, which ends the loop.
    for (QString t = h.back(); !t.isEmpty(); t = h.back()) oldest = t;
    EXPECT_EQ(oldest, h.tags().front());
    EXPECT_EQ(h.position(), 0);
    EXPECT_EQ(h.forward(), h.tags().at(1));
    // A visit after going back cuts the forward entries as before.
    h.record("B1");
    // forward() left the position on the second entry, so two entries and B1 remain.
    EXPECT_EQ(h.tags().size(), 3);
    EXPECT_EQ(h.tags().back(), "B1");
}

TEST(PageScrolling, ShortPageDisablesTheBarAndWheelStaysInRange) {
    const ScrollRange shortPage = pageScrollRange(400, 562);
    EXPECT_EQ(shortPage.maximum, 0);
    EXPECT_FALSE(shortPage.enabled);
    const ScrollRange tall = pageScrollRange(1400, 562);
    EXPECT_EQ(tall.maximum, 838);
    EXPECT_TRUE(tall.enabled);
    // Distance 1 scrolls back and 0 or 2 forward, by 50 here. Results are held between 0 and the
    // maximum: 820 + 50 would be 870 and gives 838.
    const struct {
        int value, distance, maximum, expected;
    } wheel[] = {{0, 1, 838, 0},    {0, 0, 838, 50},    {0, 2, 838, 50},
                 {100, 1, 838, 50}, {820, 0, 838, 838}, {0, 0, 0, 0}};
    for (const auto& w : wheel)
        EXPECT_EQ(wheelScrollValue(w.value, w.distance, 10, w.maximum), w.expected)
            << w.value << " " << w.distance;
}

TEST(PageCanvasTest, ComposesLiveObjectsAndCopiesAtTheOffsets) {
    QImage page(300, 200, QImage::Format_RGB32);
    // Each pixel encodes its place and has no blue, so the painter's blue dot cannot be mistaken
    // for the page.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) page.setPixel(x, y, qRgb(x % 256, y, 0));
    PageCanvas canvas;
    canvas.setPagePicture(page);
    QStringList drawn;
    canvas.setObjectPainter([&](QImage& buffer, PageObject& o) {
        drawn << trimmed(o.PicID);
        buffer.setPixel(o.Left, o.Top, qRgb(0, 0, 255));
    });
    QVector<PageObject> objects(3);
    objects[0].PicID = "a";
    objects[1].PicID = "b";
    objects[1].Lock = -1;
    objects[2].PicID = "c";
    objects[2].Left = 50;
    objects[2].Top = 60;
    canvas.PrintObjects2PictureBox(objects);
    EXPECT_EQ(drawn, (QStringList{"a", "c"}));
    EXPECT_EQ(canvas.pagePicture().pixel(50, 60), page.pixel(50, 60));  // the bare picture stays bare

    QImage viewport(100, 80, QImage::Format_RGB32);
    canvas.BitbltPicture(viewport, 40, 30);
    // The object at (50, 60) less the offsets (40, 30) lands at (10, 30).
    EXPECT_EQ(viewport.pixel(10, 30), qRgb(0, 0, 255));
    EXPECT_EQ(viewport.pixel(0, 0), page.pixel(40, 30));
    canvas.BitbltPicture(viewport, 250, 150);  // past the edge: paper white, not stale pixels
    EXPECT_EQ(viewport.pixel(60, 60), qRgb(255, 255, 255));
}

TEST(PageCanvasTest, PartialRefreshCopiesScriptLinesOnly) {
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::green);
    PageCanvas canvas;
    canvas.setPagePicture(page);
    QVector<PageObject> objects(2);
    for (PageObject& o : objects) {
        o.Type = OTSoundHyperlink;
        o.Left = 10;
        o.Top = 10;
        o.Right = 30;
        o.bottom = 20;
    }
    objects[0].Associate = OTScript;
    objects[1].Left = 50;
    objects[1].Right = 70;
    QImage viewport(200, 100, QImage::Format_RGB32);
    viewport.fill(Qt::red);
    // Index 7 is past the two objects and must be skipped. Object 1 has the same type but is not a
    // script line, so its area stays red.
    canvas.BitbltPictureSomeParts(viewport, objects, {0, 1, 7}, 0, 0);
    EXPECT_EQ(viewport.pixel(15, 15), QColor(Qt::green).rgb());
    EXPECT_EQ(viewport.pixel(55, 15), QColor(Qt::red).rgb());
}

}  // namespace
}  // namespace tamsel
