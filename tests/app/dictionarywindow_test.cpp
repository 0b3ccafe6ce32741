// The full dictionary as the program opens it (the window directory the
// executable installs), on the sample dictionary: a click on an entry link
// inside the shown page brings the box, the list and the meaning to the
// linked word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

#include "../dictionary/dictionaryfixture.h"
#include "app/wiring.h"
#include "core/appcontext.h"
#include "core/editiontable.h"
#include "dictionary/formtamseldic.h"
#include "dictionary/meaninglabel.h"
#include "platform/browserview.h"

namespace tamsel::test {
namespace {

// Where the link whose target contains `target` is drawn, in the view's
// viewport, scrolled into sight first; null when the page has no such link.
QPoint linkPlace(BrowserView* view, const QString& target) {
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || !fragment.charFormat().anchorHref().contains(target))
                continue;
            QTextCursor cursor(view->document());
            cursor.setPosition(fragment.position() + 1);
            QRect at = view->cursorRect(cursor);
            if (!view->viewport()->rect().contains(at)) {
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + at.top() - 20);
                at = view->cursorRect(cursor);
            }
            return QPoint(at.left() + 2, at.center().y());
        }
    }
    return {};
}

QString logicalPersian(const MeaningLabel* label) {
    QString s = label->drawnText().normalized(QString::NormalizationForm_KC);
    std::reverse(s.begin(), s.end());
    return s;
}

class DictionaryWindow : public DictionaryFixture {};

TEST_F(DictionaryWindow, AClickOnAnEntryLinkBringsTheBoxTheListAndTheMeaningToTheLinkedWord) {
    ASSERT_TRUE(applyEditionConstants(21, 300));
    ASSERT_TRUE(edition().gUseFullDictionary);
    wireWindows(appContext());
    bool reached = false;
    // The window runs modally; the click is made once it is on screen.
    QTimer::singleShot(0, [&] {
        FormTamselDic* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FormTamselDic*>(w); f && f->isVisible()) form = f;
        ASSERT_NE(form, nullptr);
        reached = true;
        EXPECT_EQ(form->searchBox()->text().toStdString(), "bow");
        EXPECT_TRUE(form->browser()->toPlainText().contains("A weapon for shooting arrows"));

        // The learner works in the window: it has the keyboard.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // "See also bowl" in the second "bow" entry.
        const QPoint link = linkPlace(form->browser(), "BOWL0001");
        ASSERT_FALSE(link.isNull()) << form->browser()->toHtml().toStdString();
        QTest::mouseClick(form->browser()->viewport(), Qt::LeftButton, {}, link);

        EXPECT_TRUE(form->browser()->toPlainText().contains("A round deep dish"));
        EXPECT_FALSE(form->browser()->toPlainText().contains("A weapon"));
        EXPECT_EQ(form->searchBox()->text().toStdString(), "bowl");
        EXPECT_EQ(logicalPersian(form->meaningLabel()).toStdString(), "کاسه");
        EXPECT_EQ(form->listLines().value(0).toStdString(), "bowl");
        // The learner types the next word straight away: it goes into the box.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), "cup");
        EXPECT_EQ(form->searchBox()->text().toStdString(), "cup");
        QTest::keyClick(form, Qt::Key_Escape);
    });
    appContext().windows().showDictionary(QStringLiteral("bow"), true);
    EXPECT_TRUE(reached);
}

}  // namespace
}  // namespace tamsel::test
