// The developer program selector: its switches in the program properties,
// the pack options, and a button that runs Main as the edition.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "core/appcontext.h"
#include "core/globals.h"
#include "core/options.h"
#include "packing/formselectprogram.h"
#include "platform/registry.h"
#include "testsupport.h"

using namespace tamsel;

TEST(FormSelectProgram, SwitchesLiveUnderTheEditionKeyAndButtonsStartTheEdition) {
    WriteProgramProperty(707, "Pack", "5");  // outside the Plumbrook group: no option set
    WriteProgramProperty(2100, "Pack", "2");
    writeDeveloperSwitch(appContext().registry(), 24, "Compile", true);
    FormSelectProgram form(appContext().registry());
    EXPECT_TRUE(startup().gSelectorMode);
    EXPECT_EQ(edition().gPack21, 2);
    EXPECT_EQ(edition().gPack7, 5);
    EXPECT_TRUE(form.compileBox(24)->isChecked());
    EXPECT_FALSE(form.designBox(24)->isChecked());
    int checked = 0;
    for (QRadioButton* r : form.findChildren<QRadioButton*>()) checked += r->isChecked();
    EXPECT_EQ(checked, 1);  // Fenwhistle's pack 2 only

    form.designBox(21)->click();
    EXPECT_EQ(appContext().registry().read(Hive::CurrentUser, ProgramPropertiesKeyFor("21300"), "Design"),
              "True");
    EXPECT_TRUE(readDeveloperSwitch(appContext().registry(), 21, "Design"));

    QList<int16_t> started;
    test::startSteps().edition = [&](int16_t id) { started << id; };
    test::startSteps().shapingTables = [] {};
    form.programButton(24)->click();
    EXPECT_EQ(started, QList<int16_t>({24}));
    EXPECT_EQ(edition().gSelectedEdition, 24);
    EXPECT_EQ(startup().gEditionId, 24);
    EXPECT_EQ(selectorRows().size(), 26u);
}

// The selector opens within its screen (less a title bar) with any font set:
// when one block of 26 rows is too high for it, the rows go into two blocks
// side by side, and when two are too wide, one block scrolls. Every control
// lies inside the window (a scrolled row inside the scroll area's width), no
// button's caption is cut, and every row can be reached.
static void expectFits(FormSelectProgram& form, const QSize& room) {
    EXPECT_LE(form.width(), room.width());
    EXPECT_LE(form.height(), room.height()) << "in " << form.blocks() << " block(s)";
    auto* scroll = form.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    for (QWidget* c : form.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&form) || c->isWindow()) continue;
        const bool scrolled = scroll->viewport()->isAncestorOf(c);
        QWidget* frame = scrolled ? scroll->viewport() : &form;
        const QRect r(c->mapTo(frame, QPoint(0, 0)), c->size());
        const QRect inside = scrolled ? QRect(0, r.y(), frame->width(), r.height()) : frame->rect();
        EXPECT_TRUE(inside.contains(r)) << c->objectName().toStdString() << " at " << r.x() << "," << r.y()
                                        << " " << r.width() << "x" << r.height();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 6)
                << b->text().toStdString() << " is cut";
        }
    }
    for (const SelectorRow& row : selectorRows()) {
        ASSERT_TRUE(form.programButton(row.edition));
        EXPECT_TRUE(form.programButton(row.edition)->isVisibleTo(&form)) << row.caption;
    }
    // A scrolled-to last row is in view.
    QPushButton* last = form.programButton(selectorRows().back().edition);
    scroll->ensureWidgetVisible(last);
    const QRect lastAt(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(lastAt));
}

TEST(FormSelectProgram, FitsItsScreenWithAnyFont) {
    FormSelectProgram form(appContext().registry());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Fitted when made, before it is shown: as fitted again once shown.
    const QSize made = form.size();
    const int madeBlocks = form.blocks();
    form.show();
    QCoreApplication::processEvents();
    form.fitTo(available);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.size(), made);
    EXPECT_EQ(form.blocks(), madeBlocks);
    {
        SCOPED_TRACE("the screen it opens on");
        expectFits(form, QSize(available.width(), available.height() - 30));
    }
    // Smaller screens than the test's own: the same window fitted again.
    const struct {
        QSize screen;
    } screens[] = {{{800, 600}}, {{1920, 1080}}, {{1024, 768}}, {{800, 600}}};
    for (const auto& c : screens) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        form.fitTo(QRect(QPoint(0, 0), c.screen));
        QCoreApplication::processEvents();
        expectFits(form, QSize(c.screen.width(), c.screen.height() - 30));
    }
}
