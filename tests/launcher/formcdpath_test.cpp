// The media path dialog with a fake folder chooser: which folders count as CD
// copies, what Ok stores, and that a bad folder stores nothing.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/picturebutton.h"
#include "core/options.h"
#include "launcher/formcdpath.h"
#include "launcherfixture.h"

namespace tamsel::test {
namespace {

// Runs the real dialog on folders made in the fixture's directory, and checks the text boxes, the
// messages, the properties stored under 21 and the gRunFromCd flag. The chooser notes the text it
// is handed and answers from m_chosen, so a test sets m_chosen before it clicks a CD button. The
// dialog deletes itself on close: after flushDeletes(), a null m_dialog means closed and a
// non-null one means still open.
class MediaPath : public LauncherFixture {
protected:
    // The dialog, loaded, with a chooser that answers from m_chosen.
    FormCDPath& open() {
        // The lambda captures the fixture, not a value, so one open dialog can get a different
        // answer at each click.
        m_dialog = new FormCDPath([this](const QString& current) {
            m_chooserSaw << current;
            return m_chosen;
        });
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->load();
        m_dialog->show();
        m_modals << m_dialog.data();
        return *m_dialog;
    }
    // A property that was never stored reads as empty text, which several tests compare against.
    QString property(const char* name) { return ReadProgramPropertyText(21, name); }
    // A CD copy holding just one marker file.
    QString copyWith(const QString& folder, const QString& marker) {
        m_dir.write(folder + "/" + marker, "x");
        return m_dir.file(folder);
    }
    // The form in which the dialog shows and stores a folder: backslashes, with one at the end.
    // For example /tmp/c0 becomes \tmp\c0\.
    static QString programForm(const QString& native) { return QString(native).replace('/', '\\') + '\\'; }

    QPointer<FormCDPath> m_dialog;
    QString m_chosen;
    QStringList m_chooserSaw;
};

// One marker is enough, but its place counts: setup.exe is accepted inside 123.tzh and refused at
// the top of the folder.
TEST_F(MediaPath, AnyOneMarkerMakesACdCopyInAnyLetterCase) {
    struct Case {
        const char* marker;
        bool accepted;
    } cases[] = {
        {"123.tzh/wav/STU0L0R000.wav", true}, {"123.TZH/WAV/stu0l0r000.WAV", true},
        {"123.tzh/setup.exe", true},          {"AUTORUN.EXE", true},
        {"123.tzh/wav/other.wav", false},     {"setup.exe", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new folder for each case (c0, c1 and so on), so that a marker left by an earlier case
        // can't make a later one pass.
        const QString folder = copyWith(QString("c%1").arg(n++), c.marker);
        EXPECT_EQ(FormCDPath::holdsCdCopy(folder), c.accepted) << c.marker;
        // The stored form has to be recognised as well as the native path.
        EXPECT_EQ(FormCDPath::holdsCdCopy(programForm(folder)), c.accepted) << c.marker;
    }
    EXPECT_FALSE(FormCDPath::holdsCdCopy(""));
    EXPECT_FALSE(FormCDPath::holdsCdCopy(m_dir.file("missing")));
}

TEST_F(MediaPath, ChoosingFillsTheBoxOrReportsTheFolder) {
    FormCDPath& d = open();
    EXPECT_FALSE(d.frame()->isVisibleTo(&d));
    QTest::mouseClick(d.runFromHard(), Qt::LeftButton);
    ASSERT_TRUE(d.frame()->isVisibleTo(&d));
    EXPECT_TRUE(d.cdButton(2)->isVisibleTo(&d));  // edition 21 has two CDs

    const QString good = copyWith("good", "123.tzh/wav/STU0L0R000.wav");
    for (int cd : {1, 2}) {
        d.path(cd)->setText("before");
        m_chosen = good;
        d.cdButton(cd)->click();
        EXPECT_EQ(d.path(cd)->text(), programForm(good));
        // The chooser is handed what the box held before the click.
        EXPECT_EQ(m_chooserSaw.last(), "before");

        m_chosen.clear();  // cancelled: nothing changes, no message
        d.cdButton(cd)->click();
        EXPECT_EQ(d.path(cd)->text(), programForm(good));
        EXPECT_TRUE(m_messages.isEmpty());

        // The folder exists and isn't empty, but holds no marker, so it is refused and the box
        // keeps the good path.
        m_dir.write("empty/readme.txt", "x");
        m_chosen = m_dir.file("empty");
        d.cdButton(cd)->click();
        EXPECT_EQ(d.path(cd)->text(), programForm(good));
        ASSERT_FALSE(m_messages.isEmpty());
        // Taking the message out leaves the list empty for the second CD's cancel check. This
        // wording differs from the one Ok gives, which has "of" in it.
        EXPECT_EQ(m_messages.takeLast(), cd == 1 ? "Invalid Path CD1" : "Invalid Path CD2");
    }
}

TEST_F(MediaPath, OkStoresBothFoldersAndSwitchesToTheHardDisk) {
    // Starts on the CD, so that the false checked at the end can only come from Ok.
    edition().gRunFromCd = true;
    FormCDPath& d = open();
    d.runFromHard()->click();
    const QString cd1 = copyWith("cd1", "autorun.exe");
    const QString cd2 = copyWith("cd2", "123.tzh/setup.exe");
    d.path(1)->setText(cd1);  // typed without the separator
    // The blanks around the path must be gone from what is stored.
    d.path(2)->setText("  " + cd2 + "  ");
    d.pressOk();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(property("RunFromHard"), "True");
    EXPECT_EQ(property("HardPath1"), programForm(cd1));
    EXPECT_EQ(property("HardPath2"), programForm(cd2));
    EXPECT_FALSE(edition().gRunFromCd);
    flushDeletes();
    EXPECT_TRUE(m_dialog.isNull());

    // Opened again, it shows what it stored.
    FormCDPath& again = open();
    EXPECT_TRUE(again.runFromHard()->isChecked());
    EXPECT_TRUE(again.frame()->isVisibleTo(&again));
    EXPECT_EQ(again.path(1)->text(), programForm(cd1));
    EXPECT_EQ(again.path(2)->text(), programForm(cd2));
}

TEST_F(MediaPath, ABadFolderStoresNothing) {
    const QString old1 = copyWith("old1", "autorun.exe");
    // Known values stored beforehand show whether a refused Ok has written anything.
    ASSERT_TRUE(WriteProgramProperty(21, "HardPath1", programForm(old1)));
    ASSERT_TRUE(WriteProgramProperty(21, "RunFromHard", "False"));
    struct Case {
        bool cd1Good, cd2Good;
        const char* message;
    } cases[] = {{true, false, "Invalid Path of CD2"}, {false, true, "Invalid Path of CD1"}};
    // One folder is good and the other bad in each turn. With only CD2 bad, HardPath1 must still
    // be old1 and not new1, so both folders have to be checked before either is stored.
    for (const Case& c : cases) {
        FormCDPath& d = open();
        d.runFromHard()->click();
        d.path(1)->setText(c.cd1Good ? copyWith("new1", "autorun.exe") : m_dir.file("nothing1"));
        d.path(2)->setText(c.cd2Good ? copyWith("new2", "autorun.exe") : m_dir.file("nothing2"));
        d.pressOk();
        EXPECT_EQ(m_messages, QStringList{c.message});
        m_messages.clear();
        EXPECT_EQ(property("HardPath1"), programForm(old1));
        EXPECT_EQ(property("HardPath2"), "");
        EXPECT_EQ(property("RunFromHard"), "False");
        // Carries out a pending deletion first; without it a dialog that had closed would still
        // look open below.
        flushDeletes();
        ASSERT_FALSE(m_dialog.isNull());  // stays open
        EXPECT_TRUE(m_dialog->isVisible());
        // Closes the dialog before the next turn opens another over the same pointer.
        m_dialog->pressCancel();
        flushDeletes();
    }
}

TEST_F(MediaPath, UntickedOkGoesBackToTheCdAndKeepsTheFolders) {
    const QString cd1 = copyWith("cd1", "autorun.exe");
    ASSERT_TRUE(WriteProgramProperty(21, "RunFromHard", "True"));
    ASSERT_TRUE(WriteProgramProperty(21, "HardPath1", programForm(cd1)));
    edition().gRunFromCd = false;
    FormCDPath& d = open();
    ASSERT_TRUE(d.runFromHard()->isChecked());
    // The box starts ticked from the stored property, so this click unticks it.
    d.runFromHard()->click();
    EXPECT_FALSE(d.frame()->isVisibleTo(&d));
    d.pressOk();
    // Ok goes through although no second folder was ever stored: the paths don't hold it up while
    // the box is unticked.
    EXPECT_EQ(property("RunFromHard"), "False");
    EXPECT_EQ(property("HardPath1"), programForm(cd1));
    EXPECT_TRUE(edition().gRunFromCd);
}

TEST_F(MediaPath, EscapeClosesWithoutStoring) {
    FormCDPath& d = open();
    // Leaves a change in the dialog that Escape has to drop; RunFromHard must still read as never
    // stored.
    d.runFromHard()->click();
    QTest::keyClick(&d, Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(m_dialog.isNull());
    EXPECT_EQ(property("RunFromHard"), "");
}

TEST_F(MediaPath, TheLauncherButtonOpensTheDialog) {
    FormSelectBook* launcher = showFreshLauncher();
    ASSERT_NE(launcher, nullptr);
    emit launcher->cmdEnglish()->Click();
    ASSERT_FALSE(m_modals.isEmpty());
    // The cast gives null for any other kind of window, so this checks which dialog opened and not
    // just that one did.
    EXPECT_NE(qobject_cast<FormCDPath*>(m_modals.last().data()), nullptr);
}

}  // namespace
}  // namespace tamsel::test
