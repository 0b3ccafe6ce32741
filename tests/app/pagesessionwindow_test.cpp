// The page window as the program opens it, following where the learner is:
// the page session alone is driven (no button of the window is pressed), and
// what the window shows — the page's picture in the viewport, the unit's
// caption, the tabs and page buttons and which of them is down, the scroll
// position, the Show Answer button — follows the session's moves.
#include <QApplication>
#include <QLabel>

#include "../viewer/formmainfixture.h"
#include "app/wiring.h"
#include "controls/scrollbar.h"
#include "viewer/pagesession.h"
#include "viewer/pageview.h"

namespace tamsel::test {
namespace {

class PageSessionWindowTest : public FormMainFixture {
protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        wireWindows(appContext());
    }

    // The book's page window as the launcher's book button opens it.
    void openWindow() {
        ASSERT_TRUE(openBookJ5ThroughDirectory());
        ASSERT_TRUE(m_form->isVisible());
        probeOf(m_form).setTransitionDelay(0);
    }

    // The page and the row the viewport's top-left pixel shows.
    QString shownPage() const {
        const QRgb px = probeOf(m_form).pictureMain()->viewport().pixel(0, 0);
        for (const FixturePage& p : kFixturePages)
            if (qBlue(px) == p.blue) return QString::fromLatin1(p.name);
        return {};
    }
    int shownRow() const {
        const QRgb px = probeOf(m_form).pictureMain()->viewport().pixel(0, 0);
        return qRed(px) + 256 * qGreen(px);
    }
    // The caption of the one button of a row that is down ("" when none is).
    static QString pressed(const QVector<PictureButton*>& row) {
        QStringList down;
        for (PictureButton* b : row)
            if (b && !b->isHidden() && b->value() == 1) down << b->caption();
        return down.join('|');
    }
    void expectShown(const char* step, const QString& page, const QString& unitCaption,
                     const QStringList& tabs, const QString& tabDown, const QStringList& pageButtons,
                     const QString& pageDown) {
        SCOPED_TRACE(step);
        EXPECT_EQ(shownPage(), page);
        EXPECT_EQ(probeOf(m_form).currentPageName(), page);
        EXPECT_EQ(probeOf(m_form).unitCaption()->text(), unitCaption);
        EXPECT_EQ(visibleCaptions(probeOf(m_form).tabs()), tabs);
        EXPECT_EQ(pressed(probeOf(m_form).tabs()), tabDown);
        EXPECT_EQ(visibleCaptions(probeOf(m_form).pageButtons()), pageButtons);
        EXPECT_EQ(pressed(probeOf(m_form).pageButtons()), pageDown);
    }
};

TEST_F(PageSessionWindowTest, TheWindowShowsWhereTheSessionGoes) {
    openWindow();
    PageSession& session = m_form->session();
    const QStringList unit01Tabs{"Lesson1", "Review", "Work Book"};
    expectShown("opened", "J5UAAq01", "Unit Page", {"Start"}, "Start", {"1"}, "1");
    EXPECT_TRUE(probeOf(m_form).showAnswerButton()->isHidden()) << "the start page has no answer key";

    // a tag with a scroll position to restore
    session.goTo("J5U01L1", 0, 300, true);
    expectShown("tag", "J5U01L01", "Unit 01", unit01Tabs, "Lesson1", {"1", "2", "3"}, "1");
    EXPECT_EQ(probeOf(m_form).vScroll()->Value(), 300);
    EXPECT_EQ(shownRow(), 300);
    EXPECT_FALSE(probeOf(m_form).showAnswerButton()->isHidden()) << "the lesson pages have their keys";

    session.goToPage(2);
    expectShown("page", "J5U01L03", "Unit 01", unit01Tabs, "Lesson1", {"1", "2", "3"}, "3");
    EXPECT_EQ(shownRow(), 0) << "another page of the part starts at its top";

    session.goToPart(2);
    expectShown("part", "J5U01W01", "Unit 01", unit01Tabs, "Work Book", {"1", "2"}, "1");
    EXPECT_TRUE(probeOf(m_form).showAnswerButton()->isHidden());

    ASSERT_TRUE(session.goBack());
    expectShown("back", "J5U01L03", "Unit 01", unit01Tabs, "Lesson1", {"1", "2", "3"}, "3");
    EXPECT_EQ(session.pageNumber(), 2);

    ASSERT_TRUE(session.goToNeighbourUnit(true));
    expectShown("next unit", "J5U02L01", "Unit 02", {"Lesson1"}, "Lesson1", {"1"}, "1");

    session.goToBookStart();
    expectShown("book start", "J5UAAq01", "Unit Page", {"Start"}, "Start", {"1"}, "1");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();
}

}  // namespace
}  // namespace tamsel::test
