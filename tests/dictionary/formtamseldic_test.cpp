// The full dictionary window on the sample dictionary, with a fake player.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <algorithm>

#include "controls/scrollbar.h"
#include "dictionary/formtamseldic.h"
#include "dictionary/meaninglabel.h"
#include "dictionaryfixture.h"
#include "fakes/fakewordsoundplayer.h"
#include "platform/browserview.h"

namespace tamsel::test {
namespace {

// The Persian a meaning label draws, back in logical order.
QString logicalPersian(const MeaningLabel* label) {
    // NFKC maps presentation forms to their base letters, and the reversal undoes the
    // right-to-left drawing order. A lam-alef ligature would break this, since it unfolds to two
    // letters already in reading order and the reversal would swap them; expected words should
    // avoid it.
    QString s = label->drawnText().normalized(QString::NormalizationForm_KC);
    std::reverse(s.begin(), s.end());
    return s;
}

// Opens the window on the sample with a player that only records. The player outlives each form,
// so its counts add up over a whole test.
class FullDictionary : public DictionaryFixture {
protected:
    // No word and an empty word are different: std::nullopt opens the start page, while an empty
    // string is a lookup that finds nothing.
    std::unique_ptr<FormTamselDic> openOn(std::optional<QString> word) {
        auto form = std::make_unique<FormTamselDic>(
            std::make_shared<Dictionary>(DictionaryFiles::fromGlobals()), m_player);
        form->open(word);
        return form;
    }
    QString page(FormTamselDic& form) const { return form.browser()->toPlainText(); }
    // Keys go to the list, not to the search box, which handles Enter and typing by itself.
    void key(FormTamselDic& form, int k) { QTest::keyClick(form.list(), Qt::Key(k)); }

    std::shared_ptr<FakeWordSoundPlayer> m_player = std::make_shared<FakeWordSoundPlayer>();
};

TEST_F(FullDictionary, OpenedOnAHeadwordShowsEveryHomographAndItsMeaning) {
    auto form = openOn(QStringLiteral("bow"));
    EXPECT_EQ(form->listCount(), 26);
    ASSERT_EQ(form->listLines().size(), 12);
    EXPECT_EQ(form->listLines().first(), "bow");
    // The scroll value counts the entries above the top line: "bow" is entry 7 of 26, so six are
    // scrolled away and the list shows entries 7 to 18.
    EXPECT_EQ(form->scrollBar()->Value(), 6);
    EXPECT_TRUE(page(*form).contains("To bend the head"));
    EXPECT_TRUE(page(*form).contains("A weapon for shooting arrows"));
    EXPECT_TRUE(page(*form).indexOf("To bend") < page(*form).indexOf("A weapon"));
    EXPECT_EQ(logicalPersian(form->meaningLabel()), QString::fromUtf8("خم شدن"));
}

TEST_F(FullDictionary, OpeningWithoutAWordOrWithAMissShowsTheStartPageOrNoPage) {
    auto start = openOn(std::nullopt);
    EXPECT_EQ(start->searchBox()->text(), "A");
    EXPECT_EQ(start->searchBox()->selectedText(), "A");
    EXPECT_EQ(start->listLines().first(), "a");
    EXPECT_TRUE(start->browser()->currentFile().endsWith("a.htm"));
    EXPECT_EQ(logicalPersian(start->meaningLabel()), QString::fromUtf8("یک"));

    auto miss = openOn(QStringLiteral("bowling"));
    // A miss still scrolls the list to the nearest entry before the word, but shows no page.
    EXPECT_EQ(miss->listLines().first(), "bowl");
    EXPECT_TRUE(miss->browser()->currentFile().isEmpty());
    EXPECT_EQ(miss->meaningLabel()->glyphText(), startup().gMeaningNotFoundGlyphs);

    auto empty = openOn(QString());
    EXPECT_EQ(empty->listLines().first(), "a");
    EXPECT_TRUE(empty->browser()->currentFile().isEmpty());
}

TEST_F(FullDictionary, TypingScrollsTheListAndTheMeaningButNotThePage) {
    auto form = openOn(std::nullopt);
    const QString startPage = form->browser()->currentFile();
    form->searchBox()->clear();
    QTest::keyClicks(form->searchBox(), "bo");
    // "BO" sorts between APPLE, entry 5, and BOOK, entry 6, so the list starts at 5 and its twelve
    // lines reach past both entries of "bow".
    EXPECT_EQ(form->listLines().first(), "apple") << "the nearest entry before \"BO\"";
    EXPECT_TRUE(form->listLines().contains("bow"));
    QTest::keyClicks(form->searchBox(), "w");
    EXPECT_EQ(form->listLines().first(), "bow");
    EXPECT_EQ(logicalPersian(form->meaningLabel()), QString::fromUtf8("خم شدن"));
    // Typing moves only the list and the meaning; the page waits until a line is chosen.
    EXPECT_EQ(form->browser()->currentFile(), startPage);
    // The last entries stay together on the last page of the list.
    form->searchBox()->setText("water");
    // "water" is entry 25, but the list cannot start beyond 26 - 12 = 14 scrolled entries, so it
    // shows 15 to 26 with "water" on the line before the last.
    EXPECT_EQ(form->listLines().last(), "window");
    EXPECT_EQ(form->listLines().size(), 12);
    form->searchBox()->clear();
    EXPECT_EQ(form->scrollBar()->Value(), 0);
    // Enter looks up the list's top line.
    form->searchBox()->setText("book");
    QTest::keyClick(form->searchBox(), Qt::Key_Return);
    EXPECT_TRUE(page(*form).contains("A set of printed pages"));
}

// The page the window shows is the "Temp.htm" it wrote for the line chosen
// last: a shorter entry after a longer one keeps nothing of the longer.
TEST_F(FullDictionary, EachChosenLineLeavesItsOwnPageWholeInTheFileTheBrowserShows) {
    auto form = openOn(std::nullopt);
    form->show();
    // A second Dictionary, used only to work out the path and the expected page apart from the
    // window's own.
    Dictionary pages(DictionaryFiles::fromGlobals());
    const QString file = pages.files().temp(kEntryPageFile);
    qsizetype previous = 0;
    // The order gives a shorter page after a longer one, a longer after a shorter, and the same
    // page twice running.
    for (const char* word : {"bow", "a", "bow", "bow", "book"}) {
        // keyClicks adds to what is in the box, so the last word has to be cleared first.
        form->searchBox()->clear();
        QTest::keyClicks(form->searchBox(), word);
        // Only entries 1 to 15 can reach the top line of the 26; a word from further down would
        // fail here.
        ASSERT_EQ(form->listLines().first(), word) << "Enter chooses the list's top line";
        QTest::keyClick(form->searchBox(), Qt::Key_Return);
        const QByteArray expected = pages.entryPage(pages.FindaWord(word).references);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << word;
        EXPECT_EQ(written.readAll(), expected) << word;
        EXPECT_EQ(form->browser()->currentFile(), QFileInfo(file).absoluteFilePath()) << word;
        EXPECT_EQ(page(*form).contains("A weapon for shooting arrows"), qstrcmp(word, "bow") == 0) << word;
        if (qstrcmp(word, "a") == 0) {
            EXPECT_LT(expected.size(), previous) << "the case needs a shorter page after a longer";
        }
        previous = expected.size();
    }
}

TEST_F(FullDictionary, SoundLinksPlayInPlaceAndEntryLinksReplaceThePage) {
    auto form = openOn(QStringLiteral("bow"));
    const QString before = page(*form);
    // What the browser reports for href="prons\BOW.wav" and for an entry link.
    emit form->browser()->anchorClicked(QUrl(QStringLiteral("prons\\BOW.wav")));
    ASSERT_EQ(m_player->played.size(), 1);
    EXPECT_TRUE(m_player->played[0].endsWith("Temp1297.wav"));
    EXPECT_EQ(m_player->heads[0], "RIFF");
    // A sound link must not navigate, or the entry would vanish from the browser.
    EXPECT_EQ(page(*form), before);

    emit form->browser()->anchorClicked(QUrl(QStringLiteral("D002.htm@BOWL0001")));
    EXPECT_TRUE(page(*form).contains("A round deep dish"));
    EXPECT_FALSE(page(*form).contains("A weapon"));
    // The link's reference takes the place of the two for "bow" instead of joining them.
    ASSERT_EQ(form->references().size(), 1);
    EXPECT_EQ(form->references()[0].anchor(), "BOWL0001");

    emit form->browser()->anchorClicked(QUrl(QStringLiteral("prons/NOSUCH.wav")));
    EXPECT_EQ(m_player->played.size(), 1) << "a missing sound plays nothing";
}

TEST_F(FullDictionary, ListKeysScrollAtTheEdgesAndChooseLines) {
    auto form = openOn(std::nullopt);
    QListWidget* list = form->list();
    list->setFocus();
    // Row 11 is the last of the twelve visible lines, where the keys begin to scroll instead of
    // moving the selection.
    list->setCurrentRow(11);
    key(*form, Qt::Key_Down);
    EXPECT_EQ(form->scrollBar()->Value(), 1);
    EXPECT_EQ(list->currentRow(), 11);
    EXPECT_EQ(form->listLines().first(), "able");
    // A page is 11 lines, so one line stays in view: from 1 to 12, entry 13 moves from the bottom
    // line to the top. The next page would reach 23 and is held at 14.
    key(*form, Qt::Key_PageDown);
    EXPECT_EQ(form->scrollBar()->Value(), 12);
    key(*form, Qt::Key_PageDown);
    EXPECT_EQ(form->scrollBar()->Value(), 14) << "Max: N - 12";
    key(*form, Qt::Key_Down);
    EXPECT_EQ(form->scrollBar()->Value(), 14);
    EXPECT_EQ(form->listLines().last(), "window");
    // Away from the top row the first PageUp only moves the selection there. The second one
    // scrolls, from 14 to 3, and puts the selection on the bottom row, which again holds the
    // former top line.
    key(*form, Qt::Key_PageUp);
    EXPECT_EQ(list->currentRow(), 0);
    key(*form, Qt::Key_PageUp);
    EXPECT_EQ(form->scrollBar()->Value(), 3);
    EXPECT_EQ(list->currentRow(), 11);
    list->setCurrentRow(0);
    key(*form, Qt::Key_PageUp);
    EXPECT_EQ(form->scrollBar()->Value(), 0) << "below 12 goes to the top";
    EXPECT_EQ(list->currentRow(), 11);
    list->setCurrentRow(0);
    key(*form, Qt::Key_Up);
    EXPECT_EQ(form->scrollBar()->Value(), 0);
    // Enter on a line shows its entry and writes it into the box without scrolling.
    list->setCurrentRow(5);
    key(*form, Qt::Key_Return);
    EXPECT_TRUE(page(*form).contains("A set of printed pages"));
    EXPECT_EQ(form->searchBox()->text(), "book");
    EXPECT_EQ(form->scrollBar()->Value(), 0);
    // The window must be visible first, or the check after Escape would pass without anything
    // having closed.
    form->show();
    ASSERT_TRUE(form->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FullDictionary, HoldingTheMouseBelowTheListScrollsItDown) {
    auto form = openOn(std::nullopt);
    QWidget* viewport = form->list()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 10));
    // A move event has no button of its own, so the held left button is given in the button state
    // instead. The point lies 20 pixels below the list.
    QMouseEvent below(QEvent::MouseMove, QPointF(20, form->list()->height() + 20), QPointF(), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &below);
    // No further mouse events are sent: the scrolling has to go on by itself. How far it gets
    // depends on timing, so only some movement is asked for.
    QTest::qWait(200);
    const int scrolled = form->scrollBar()->Value();
    EXPECT_GT(scrolled, 0);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, 10));
    // Leaves time for a scroll that was not stopped to show itself.
    QTest::qWait(100);
    EXPECT_EQ(form->scrollBar()->Value(), scrolled) << "the release stops it";
}

TEST_F(FullDictionary, AShortListShowsOnlyItsEntries) {
    sample::DictionaryContent content;
    for (const char* w : {"cat", "dog", "eel"})
        content.entries.append({QString::fromLatin1(w), "P001", QString::fromLatin1(w).toUpper(), "body"});
    content.pageHead = "<HTML><BODY>";
    // Replaces the sample with three entries before the window is opened on it.
    build(content);
    auto form = openOn(QStringLiteral("dog"));
    EXPECT_EQ(form->listLines(), QStringList({"cat", "dog", "eel"}));
    // Three entries less twelve lines would be negative, so the maximum has to stop at 0. That is
    // also why "dog" does not move to the top line.
    EXPECT_EQ(form->scrollBar()->Max(), 0);
    form->list()->setCurrentRow(2);
    key(*form, Qt::Key_Down);
    key(*form, Qt::Key_PageDown);
    EXPECT_EQ(form->listLines(), QStringList({"cat", "dog", "eel"}));
    // With nothing to scroll, Down and PageDown on the last entry must neither move the selection
    // into empty lines nor change the list.
    EXPECT_EQ(form->list()->currentRow(), 2);
}

}  // namespace
}  // namespace tamsel::test
