// The product list on a library whose list pictures carry their number in
// their colour, so a test reads which list the panel shows.
#include <QLabel>

#include "controls/picturebutton.h"
#include "launcher/formproducts.h"
#include "launcher/launcheractions.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

// Gives the picture of list n a red value of ten times n, so list 18 has red 180, and the tests
// compare one panel pixel with this colour after pressing buttons. The fixture writes these
// pictures to a library, loads it, and opens the product window with no delay between effect
// steps. The tests cover the button grid, the list behind each button, the effect used and how the
// window opens and closes.
QColor listColour(int list) {
    return QColor(list * 10, 100, 200);
}

class ProductList : public LauncherFixture {
protected:
    void SetUp() override {
        LauncherFixture::SetUp();
        // The launcher's own pictures stay in the set, so the same library can serve the launcher
        // and the product list.
        QMap<QString, QImage> pictures = launcherPictures();
        pictures["ProductList_background"] = solidImage(823, 615, QColor(30, 30, 60));
        for (int i = 1; i <= 33; ++i) {
            // Picture names use two digits, so button picture 7 is looked up as P07.
            const QString n = QString::number(i).rightJustified(2, '0');
            pictures["P" + n + "Up"] = solidImage(34, 50, QColor(200, 200, 0));
            pictures["P" + n + "Down"] = solidImage(34, 50, QColor(0, 200, 0));
            pictures["P" + n + "mOVE"] = solidImage(34, 50, QColor(0, 0, 200));
        }
        pictures["ProductExitUp"] = solidImage(23, 21, Qt::red);
        pictures["ProductExitDown"] = solidImage(23, 21, Qt::darkRed);
        // List 20 is left out on purpose: button 23 leads to it and so tests the missing picture.
        for (int list = 1; list <= 20; ++list)
            if (list != 20)
                pictures["List" + QString::number(list).rightJustified(2, '0')] =
                    solidImage(333, 456, listColour(list));
        const QString lib = m_dir.file("Products.dll");
        ASSERT_TRUE(tools::writePictureLibraryFile(lib, pictures));
        ASSERT_TRUE(LoadPictureLibrary(lib));
    }
    FormProducts& open() {
        m_form = new FormProducts;
        // Set before load(), because opening already shows a list with an effect.
        m_form->setStepDelay(0);
        m_form->load();
        m_form->show();
        return *m_form;
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, so it can't outlive what that
        // fixture provides. The pointer is null if the test has closed it.
        if (m_form) delete m_form.data();
        LauncherFixture::TearDown();
    }
    static QRgb panelPixel(FormProducts& f) { return f.panel()->pixmap().toImage().pixel(100, 200); }
    QPointer<FormProducts> m_form;
};

TEST_F(ProductList, OpensOnTheFirstProductWithItsButtonsInPlace) {
    FormProducts& f = open();
    EXPECT_EQ(f.size(), QSize(823, 615));
    // its title bar (editions 10 and 23 show one) names the window
    EXPECT_EQ(f.windowTitle(), "Products");
    EXPECT_EQ(f.pressedProduct(), 0);
    EXPECT_EQ(f.button(0)->value(), 1);
    EXPECT_EQ(f.shownList(), 1);
    // Only the range of the effect is checked here, not which one was picked.
    EXPECT_GE(f.lastEffect(), 1);
    EXPECT_LE(f.lastEffect(), 28);
    EXPECT_EQ(panelPixel(f), listColour(1).rgb());
    EXPECT_EQ(f.button(0)->pos(), QPoint(412, 107));
    // Five buttons to a row, 37 pixels apart across and 56 down: 7 is row 1, column 2, at 486,163,
    // and 32 is row 6, column 2, at 486,443.
    EXPECT_EQ(f.button(7)->pos(), QPoint(412 + 37 * 2, 107 + 56));
    EXPECT_EQ(f.button(32)->pos(), QPoint(412 + 37 * 2, 107 + 56 * 6));
    // QRect::right() is one less than the true edge, hence the 1; a button 23 wide starts at x
    // 777.
    EXPECT_EQ(f.button(33)->geometry().right() + 1, 800);
    EXPECT_EQ(f.button(33)->y(), 0);
}

TEST_F(ProductList, EachButtonShowsItsList) {
    FormProducts& f = open();
    // Every product button against the list table, in order of the lists.
    const std::vector<std::vector<int>> buttonsOfList = {
        {0, 1, 4},    {3},         {15},         {2},      {24}, {21}, {7},  {8},
        {30, 31, 32}, {6, 19},     {16, 17, 18}, {12, 13}, {22}, {14}, {29}, {25, 26, 27, 28},
        {20},         {9, 10, 11}, {5},          {23}};
    int covered = 0;
    for (int list = 1; list <= 20; ++list)
        for (int b : buttonsOfList[list - 1]) {
            EXPECT_EQ(FormProducts::listOfButton(b), list) << "button " << b;
            f.pressButton(b);
            EXPECT_EQ(f.pressedProduct(), b);
            EXPECT_EQ(f.shownList(), list);
            // Exactly one product button stays down. Button 33 is left out because it closes the
            // window.
            for (int other = 0; other < 33; ++other)
                EXPECT_EQ(f.button(other)->value(), other == b ? 1 : 0) << "button " << other;
            // List20 is missing from this library: the panel goes blank.
            EXPECT_EQ(panelPixel(f), list == 20 ? qRgb(255, 255, 255) : listColour(list).rgb()) << b;
            ++covered;
        }
    EXPECT_EQ(covered, 33);
}

TEST_F(ProductList, TheSameListAgainUsesEffectTen) {
    FormProducts& f = open();
    // Buttons 9, 10 and 11 share list 18. The first press changes the list; the later ones keep
    // it, and the second 11 repeats even the button.
    f.pressButton(9);
    EXPECT_EQ(f.shownList(), 18);
    for (int b : {10, 11, 11}) {
        f.pressButton(b);
        EXPECT_EQ(f.lastEffect(), 10);
        EXPECT_EQ(f.pressedProduct(), b);
        EXPECT_EQ(panelPixel(f), listColour(18).rgb());
    }
}

TEST_F(ProductList, CloseButtonUnloads) {
    FormProducts& f = open();
    emit f.button(33)->Click();
    // Deletion is deferred, so the pointer turns null only once the pending deletes have run.
    flushDeletes();
    EXPECT_TRUE(m_form.isNull());
}

TEST_F(ProductList, LauncherOpensItModally) {
    FormSelectBook* launcher = showFreshLauncher();
    ASSERT_NE(launcher, nullptr);
    showProducts(*launcher);
    ASSERT_FALSE(m_modals.isEmpty());
    auto* f = qobject_cast<FormProducts*>(m_modals.last().data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pressedProduct(), 0);
}

}  // namespace
}  // namespace tamsel::test
