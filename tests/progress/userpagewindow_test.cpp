// The users window and the page window together: after the learner chooses
// the second user, the page window reads and saves the learner's files in
// that user's folder and leaves "default"'s alone.
#include <QFile>
#include <QListWidget>

#include "../viewer/formmainfixture.h"
#include "progress/formuser.h"

namespace tamsel::test {
namespace {

class UsersAndPageWindow : public FormMainFixture {};

TEST_F(UsersAndPageWindow, SecondUserGetsTheLearnerFiles) {
    m_dir.write("program/Res/Users.inf", "Maryam\r\nAli Reza\r\n");
    PageObject note;
    note.FileType = PFVar;
    note.Type = OTText;
    note.Left = 40, note.Top = 40, note.Right = 200, note.bottom = 60;
    note.Text = "Ali's note";
    const QByteArray alis = serializePageObjects({note});
    m_dir.write("program/Res/Ali Reza/J5U01L01.var", alis);
    m_dir.write("program/Res/default/J5U01L01.var", QByteArray());

    FormUser users(appContext().registry());
    users.load();
    ASSERT_EQ(users.users(), (QStringList{"default", "Maryam", "Ali Reza"}));
    users.ListUsers()->setCurrentRow(2);
    users.MyButtons_Click(0);  // OK
    ASSERT_EQ(startup().gUserName, "Ali Reza");

    openBookJ5();
    probeOf(m_form).SetCurrentUnitLessonPartAndPage("J5U01L1", 0, 0, true);
    ASSERT_EQ(probeOf(m_form).pageObjects().size(), 1);
    EXPECT_EQ(trimmed(probeOf(m_form).pageObjects()[0].Text), "Ali's note");
    QFile::remove(m_program + "Res/Ali Reza/J5U01L01.var");
    probeOf(m_form).SaveObjects2File();
    // Drawing sizes a text to its measured text, so the note comes back as
    // the window holds it.
    EXPECT_EQ(readAll(m_program + "Res/Ali Reza/J5U01L01.var"), serializePageObjects(probeOf(m_form).pageObjects()));
    EXPECT_EQ(trimmed(parsePageObjects(readAll(m_program + "Res/Ali Reza/J5U01L01.var")).value(0).Text),
              "Ali's note");
    EXPECT_EQ(readAll(userFile("J5U01L01.var")), QByteArray());  // default's file untouched
}

}  // namespace
}  // namespace tamsel::test
