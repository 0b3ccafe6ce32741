// The author's message dialogs and spell check in the page window: in author
// mode a right click on a Message object opens its dialog with the object's
// picture name handed to "Text1", and OK writes the page's content file; F7
// runs the spell check of the page's texts on the en_US dictionary and the
// corrected text shows on the page. Outside author mode neither opens.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "core/plainmessage.h"
#include "../viewer/formmainfixture.h"
#include "platform/spellchecker.h"
#include "editing/authorfilebox.h"
#include "editing/formmainediting.h"
#include "editing/formmsg.h"
#include "editing/frmspellit.h"
#include "viewer/objectpainter.h"
#include "viewer/pagefiles.h"
#include "viewer/pageview.h"
#include "scriptedservices.h"

namespace tamsel::test {
namespace {

class AuthorMessagesTest : public FormMainFixture {
protected:
    void SetUp() override {
        FormMainFixture::SetUp();
        PageObject message;
        message.FileType = PFCon;
        message.Type = OTMessage;
        message.Left = 300, message.Top = 200, message.Right = 332, message.bottom = 232;
        message.Text = "J5MSG01.jpg";
        message.PicID = "Message";
        PageObject text;
        text.FileType = PFCon;
        text.Type = OTText;
        text.Left = 60, text.Top = 300, text.Right = 400, text.bottom = 322;
        text.Text = "My freind is here";
        text.Font.FontName = "Arial";
        text.Font.FontSize = 12;
        // Author mode reads the page's files loose from the program's content folder.
        m_dir.write("program/Res/UNI/J5U02L01.Con", serializePageObjects({message, text}));
        m_dir.write("cd1/123.tzh/J5/J5MSG01.jpg", "picture");
        openBookJ5(withPageEditing(appContext().dialogs()));
        edition().gDesignMode = true;
        probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U02L01", 0, 0, true);
        ASSERT_EQ(probeOf(m_form).currentPageName(), "J5U02L01");
        ASSERT_EQ(probeOf(m_form).pageObjects().size(), 2);
    }
    void TearDown() override {
        edition().gDesignMode = false;
        FormMainFixture::TearDown();
    }
    void rightClick(QPoint at) {
        QWidget* canvas = probeOf(m_form).pictureMain();
        for (auto [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::RightButton},
                                     std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::RightButton,
                          Qt::MouseButtons(buttons), Qt::NoModifier);
            QApplication::sendEvent(canvas, &e);
        }
    }
    QVector<PageObject> contentFile() {
        return parsePageObjects(readAll(m_program + "Res/UNI/J5U02L01.Con"));
    }
};

TEST_F(AuthorMessagesTest, ARightClickOpensTheMessageDialogAndOkWritesTheContentFile) {
    bool opened = false;
    QTimer::singleShot(0, m_form, [&] {
        auto* d = qobject_cast<FormMsg*>(pageEditing(probeOf(m_form).editing()).dialogs().current());
        ASSERT_NE(d, nullptr);
        opened = true;
        EXPECT_EQ(rememberedFileName(m_form), "J5MSG01.jpg");
        EXPECT_EQ(d->nameBox()->text(), "J5MSG01.jpg");
        d->selectIcon(7);
        d->okButton()->click();
    });
    rightClick({310, 210});
    ASSERT_TRUE(opened);
    const QVector<PageObject> saved = contentFile();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(trimmed(saved[0].PicID), "Grammar1");
    EXPECT_EQ(trimmed(saved[0].PicDown), "Grammar1Down");
    EXPECT_EQ(trimmed(saved[0].Text), "J5MSG01.jpg");

    // The learner never opens it.
    edition().gDesignMode = false;
    opened = false;
    QTimer::singleShot(0, m_form, [&] {
        if (pageEditing(probeOf(m_form).editing()).dialogs().current()) opened = true;
    });
    rightClick({310, 210});
    EXPECT_FALSE(opened);
}

TEST_F(AuthorMessagesTest, F7SpellChecksThePageAndTheChangeShowsOnIt) {
    if (HunspellSpellChecker::findDictionary("en_US").isEmpty()) GTEST_SKIP() << "no en_US dictionary";
    QString questioned;
    QTimer::singleShot(0, m_form, [&] {
        auto* d = m_form->findChild<FrmSpellIt*>();
        ASSERT_NE(d, nullptr);
        d->start();
        questioned = d->wordLabel()->text();
        d->changeTo()->setText("friend");
        d->change();  // the last word: "Finished" closes the dialog
    });
    QStringList plain;
    scripted::plainMessages().answer = [&](const PlainMessage& m) {
        plain << m.text;
        return kPlainOk;
    };
    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    ASSERT_TRUE(pageEditing(probeOf(m_form).editing()).keyPress(&f7));
    scripted::plainMessages().answer = {};
    EXPECT_EQ(plain, QStringList({"Finished"}));
    EXPECT_EQ(questioned, "freind");
    EXPECT_EQ(fieldText(probeOf(m_form).pageObjects()[1].Text), "My friend is here");
    // Not saved until the author saves.
    EXPECT_EQ(fieldText(contentFile()[1].Text), "My freind is here");

    edition().gDesignMode = false;
    EXPECT_FALSE(pageEditing(probeOf(m_form).editing()).keyPress(&f7));
}

}  // namespace
}  // namespace tamsel::test
