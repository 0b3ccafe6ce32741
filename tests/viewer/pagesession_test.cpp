// The page session model driven alone, without a window, on book J5's widths.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/courseplace.h"
#include "core/globals.h"
#include "viewer/pagesession.h"

namespace tamsel {
namespace {

class PageSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        edition().gEditionCode = "J5";
        CourseState& c = course();
        c.gEditionCodeWidth = 2;
        c.gUnitLetterWidth = 1;
        c.gUnitNumberWidth = 2;
        c.gPartLetterWidth = 1;
        c.gPageNumberWidth = 2;
        c.gBookCode.clear();
        c.gUnitCount = 15;
        c.gFirstUnit = "01";
        c.gLessonParts = {{"Start", "q", "Start", 0, 0},
                          {"Lesson", "L", "Lesson1", 0, 0},
                          {"Review", "R", "Review", 0, 0},
                          {"Web", "H", "Web", 0, 1},
                          {"Work", "W", "Work Book", 0, 0}};
        // units 01, 02 and 15 have pages; 03 to 14 have none
        m_session.setPagePictureIndex({"J5UAAq01.jpg", "J5U01L01.jpg", "J5U01L02.jpg", "J5U01L03.jpg",
                                       "J5U01R01.jpg", "J5U01W01.jpg", "J5U01W02.jpg", "J5U01H01.jpg",
                                       "J5U02L01.jpg", "J5U15L01.jpg", "J5U15W01.jpg"});
    }
    QStringList captions() const {
        QStringList c;
        for (const PageSession::OpenPart& p : m_session.openParts()) c << p.caption;
        return c;
    }
    PageSession m_session;
};

TEST_F(PageSessionTest, UnitPartAndPageFollowTheLearnerAndSignalTheViews) {
    QSignalSpy leaving(&m_session, &PageSession::pageLeaving);
    QSignalSpy changing(&m_session, &PageSession::pageChanging);
    QSignalSpy parts(&m_session, &PageSession::partsChanged);
    QSignalSpy pages(&m_session, &PageSession::pagesChanged);
    QSignalSpy page(&m_session, &PageSession::pageChanged);
    QSignalSpy place(&m_session, &PageSession::placeChanged);
    // The page is left while the place is still the old one; the page
    // changes with the new unit in place.
    QString unitWhenLeaving, unitWhenChanging;
    QObject::connect(&m_session, &PageSession::pageLeaving, [&] { unitWhenLeaving = m_session.unitCode(); });
    QObject::connect(&m_session, &PageSession::pageChanging, [&] { unitWhenChanging = m_session.unitCode(); });

    for (LessonPart& p : course().gLessonParts) p.Hidden = 0;
    m_session.goTo("J5U01W2", 5, 7, true);
    EXPECT_EQ(unitWhenLeaving, "") << "a fresh session is nowhere yet";
    EXPECT_EQ(unitWhenChanging, "U01");
    EXPECT_EQ(leaving.count(), 1);
    ASSERT_EQ(changing.count(), 1);
    EXPECT_EQ(changing[0][0].toString(), "J5U01W02") << "the picture that comes next";
    EXPECT_EQ(parts.count(), 1);
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(page.count(), 1);
    EXPECT_EQ(place.count(), 1);
    EXPECT_EQ(m_session.scrollToRestore(), QPoint(5, 7));
    EXPECT_EQ(m_session.place(), (CoursePlace{"U01", 3, 1}));
    EXPECT_EQ(captions(), (QStringList{"Lesson1", "Review", "Web", "Work Book"}));
    EXPECT_EQ(m_session.currentPart(), 3) << "the part the tag names";
    // the open parts are the session's own: the course's part table is left alone
    for (const LessonPart& p : course().gLessonParts) EXPECT_EQ(p.Hidden, 0) << p.Letter.toStdString();
    EXPECT_EQ(m_session.pages(), (QStringList{"J5U01W01.jpg", "J5U01W02.jpg"}));
    EXPECT_EQ(m_session.currentPageName(), "J5U01W02");
    EXPECT_TRUE(m_session.hasPage(1));
    EXPECT_FALSE(m_session.hasPage(2));
    EXPECT_EQ(m_session.pageKind(), PageSession::PageKind::Picture);

    // a tab: its first page, no new parts, no scroll to restore
    m_session.goToPart(2);  // Web: an HTML part
    EXPECT_EQ(leaving.count(), 2);
    EXPECT_EQ(changing[1][0].toString(), "") << "an HTML page is no picture";
    EXPECT_EQ(parts.count(), 1);
    EXPECT_EQ(pages.count(), 2);
    EXPECT_EQ(page.count(), 2);
    EXPECT_EQ(place.count(), 1);
    EXPECT_EQ(m_session.scrollToRestore(), QPoint(0, 0));
    EXPECT_EQ(m_session.pageKind(), PageSession::PageKind::Html);
    EXPECT_EQ(m_session.place(), (CoursePlace{"U01", 2, 0}));

    // a page button past the part's pages: nothing to decode
    m_session.goToPage(4);
    EXPECT_EQ(leaving.count(), 3);
    EXPECT_EQ(changing[2][0].toString(), "");
    EXPECT_EQ(pages.count(), 2);
    EXPECT_EQ(page.count(), 3);

    // a tag naming no open part opens the unit's first part
    m_session.goTo("J5U02R1");
    EXPECT_EQ(captions(), QStringList{"Lesson1"});
    EXPECT_EQ(m_session.currentPart(), 0);
    EXPECT_EQ(m_session.partLetter(), "L");
    EXPECT_EQ(changing.last()[0].toString(), "J5U02L01");
    // a unit without pages has no parts and no pages
    m_session.goTo("J5U07L1");
    EXPECT_EQ(changing.last()[0].toString(), "");
    EXPECT_TRUE(m_session.openParts().isEmpty());
    EXPECT_TRUE(m_session.pages().isEmpty());
    EXPECT_FALSE(m_session.hasPage(0));
}

TEST_F(PageSessionTest, HistoryRecordsVisitsAndCutsTheForwardEntries) {
    m_session.goTo("J5U01L1");
    m_session.goToPage(1, true);
    m_session.goToPage(2, false);  // not recorded
    EXPECT_EQ(m_session.history().tags(), (QStringList{"J5U01L1", "J5U01L2"}));
    EXPECT_TRUE(m_session.goBack());
    EXPECT_EQ(m_session.currentPageName(), "J5U01L01");
    EXPECT_FALSE(m_session.goBack());
    m_session.goToPage(2, true);
    EXPECT_EQ(m_session.history().tags(), (QStringList{"J5U01L1", "J5U01L3"}));
    EXPECT_FALSE(m_session.goForward());
    EXPECT_TRUE(m_session.goBack());
    EXPECT_TRUE(m_session.goForward());
    EXPECT_EQ(m_session.currentPageName(), "J5U01L03");
    m_session.clearHistory();
    EXPECT_TRUE(m_session.history().tags().isEmpty());
}

TEST_F(PageSessionTest, UnitButtonsPassOverUnitsWithoutPages) {
    const struct {
        const char* from;
        bool forward;
        const char* to;
    } cases[] = {
        {"U01", true, "02"},  {"U02", true, "15"},  {"U15", true, "15"},  // the end: stays
        {"U15", false, "02"}, {"U01", false, "01"}, {"UAA", true, "01"},
    };
    for (const auto& c : cases) {
        m_session.goTo(QStringLiteral("J5") + c.from + QStringLiteral("L1"));
        EXPECT_EQ(m_session.neighbourUnitWithPages(c.forward), c.to)
            << c.from << (c.forward ? " next" : " prev");
    }
    EXPECT_TRUE(m_session.unitHasPages("U15"));
    EXPECT_FALSE(m_session.unitHasPages("U07"));
    // the unit buttons go there, and stay at the book's end
    m_session.goTo("J5U02L1");
    EXPECT_TRUE(m_session.goToNeighbourUnit(true));
    EXPECT_EQ(m_session.currentPageName(), "J5U15L01");
    EXPECT_FALSE(m_session.goToNeighbourUnit(true));
    EXPECT_EQ(m_session.currentPageName(), "J5U15L01");
    m_session.goToBookStart();
    EXPECT_EQ(m_session.currentPageName(), "J5UAAq01");
}

}  // namespace
}  // namespace tamsel
