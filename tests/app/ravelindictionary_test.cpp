// The new-style page window's dictionary (editions 22 to 26 and the pack
// series), as a learner reaches it on the sample course: the word box below
// the page takes a typed word and Enter opens the full dictionary on it, in
// its own skin (a 640 x 440 window whose list, scroll bar, entry page and
// Persian meaning all lie inside it), and the page shows no horizontal bar
// when there is nothing to scroll.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "controls/scrollbar.h"
#include "dictionary/formtamseldic.h"
#include "dictionary/meaninglabel.h"
#include "selectorstart.h"
#include "walkchecks.h"

namespace tamsel::test {
namespace {

class RavelinDictionary : public SelectorStartTest {};

TEST_F(RavelinDictionary, TheWordBoxOpensTheFullDictionaryInItsOwnSkinWithTheMeaning) {
    for (const int16_t editionId : {int16_t(22), int16_t(26)}) {
        SCOPED_TRACE(editionId);
        FormMain* page = openFirstBook(editionId, true, false);
        ASSERT_TRUE(page) << "no page window; messages: " << m_messages.join(" | ").toStdString();
        auto* bar = page->findChild<SkinScrollBar*>(QStringLiteral("HScroll1"));
        ASSERT_TRUE(bar);
        EXPECT_FALSE(bar->isVisible()) << "a horizontal bar with nothing to scroll";
        auto* box = page->findChild<QComboBox*>(QStringLiteral("TextwordSearch"));
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->isVisible());
        // Below the page, where the skin stands in the window (centred on the
        // black background, so it may be off the window's corner).
        auto* skin = page->findChild<QWidget*>(QStringLiteral("PictureBackground"));
        ASSERT_TRUE(skin);
        EXPECT_EQ(box->pos() - skin->pos(), QPoint(50, 730));

        bool looked = false;
        // The dictionary runs modally: looked at once it is on screen.
        QTimer::singleShot(300, [&] {
            FormTamselDic* form = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<FormTamselDic*>(w); f && f->isVisible()) form = f;
            ASSERT_TRUE(form);
            looked = true;
            EXPECT_EQ(form->size(), QSize(640, 440));
            const QStringList faults = dev::checkWindow(form, "the dictionary");
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            EXPECT_FALSE(form->scrollBar()->picture().isNull()) << "the list's scroll bar has no track";
            EXPECT_EQ(form->searchBox()->text().toStdString(), "bowl");
            EXPECT_TRUE(form->meaningLabel()->isVisible());
            EXPECT_TRUE(form->rect().contains(form->meaningLabel()->geometry()));
            const QString meaning = form->meaningLabel()->drawnText();
            EXPECT_FALSE(meaning.trimmed().isEmpty());
            EXPECT_NE(meaning, startup().gMeaningNotFoundGlyphs);
            form->close();
        });
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("bowl"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QTest::qWait(50);
        EXPECT_TRUE(looked) << "Enter in the word box opened no dictionary";
        closeAll();
    }
}

}  // namespace
}  // namespace tamsel::test
