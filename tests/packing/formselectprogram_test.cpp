// The developer program selector: its switches in the program properties,
// the pack options, and a button that runs Main as the edition.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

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
    appContext().editionStart = [&](int16_t id) { started << id; };
    appContext().shapingTablesLoader = [] {};
    form.programButton(24)->click();
    EXPECT_EQ(started, QList<int16_t>({24}));
    EXPECT_EQ(edition().gSelectedEdition, 24);
    EXPECT_EQ(startup().gEditionId, 24);
    EXPECT_EQ(selectorRows().size(), 26u);
}

// The selector opens within its screen (1024 x 768 in the test runs, less a
// title bar) with any font set: when one block of 26 rows is too high for
// it, the rows go into two blocks side by side. Every control lies inside
// the window and no button's caption is cut.
TEST(FormSelectProgram, FitsItsScreenWithAnyFont) {
    FormSelectProgram form(appContext().registry());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize screen(available.width(), available.height() - 30);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_LE(form.width(), screen.width());
    EXPECT_LE(form.height(), screen.height()) << "in " << form.blocks() << " block(s)";
    for (QWidget* c : form.findChildren<QWidget*>()) {
        if (!c->isVisible() || c->isWindow()) continue;
        const QRect r(c->mapTo(&form, QPoint(0, 0)), c->size());
        EXPECT_TRUE(form.rect().contains(r)) << c->objectName().toStdString() << " at " << r.x() << ","
                                             << r.y() << " " << r.width() << "x" << r.height();
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 6)
                << b->text().toStdString() << " is cut";
    }
    for (const SelectorRow& row : selectorRows()) {
        ASSERT_TRUE(form.programButton(row.edition));
        EXPECT_TRUE(form.programButton(row.edition)->isVisible()) << row.caption;
    }
}
