// Users end to end through the users windows under offscreen Qt: the
// classic window of edition 21 (add, choose, delete), the new-skin window and
// its new-account dialog (passwords hashed, wrong and legacy passwords), and
// the names that must never reach the disk.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "core/contentpaths.h"
#include "core/options.h"
#include "core/appcontext.h"
#include "controls/picturebutton.h"
#include "platform/registry.h"
#include "platform/winpath.h"
#include "progress/formuser.h"
#include "progress/formuseradd.h"
#include "progress/userstore.h"
#include "progressfixture.h"

using namespace tamsel;

namespace {

class Users : public test::ProgressFixture {
protected:
    void typeName(FormUser& form, const QString& name) {
        form.TextUser()->setText(name);
        QTest::keyClick(form.TextUser(), Qt::Key_Return);
    }
    void select(FormUser& form, const QString& name) {
        const auto items = form.ListUsers()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        form.ListUsers()->setCurrentItem(items.first());
    }
    QString usersFile() const { return test::readAll(res() + "/Users.inf"); }
    QString storedPass(const QString& user) const {
        return appContext().registry().read(Hive::CurrentUser,
                                            ProgramPropertiesKey(startup().gEditionId) + user, "Pass");
    }
};

TEST_F(Users, ClassicWindowAddsChoosesAndDeletes) {
    FormUser form(appContext().registry());
    form.load();
    EXPECT_FALSE(form.isNewSkin());
    EXPECT_EQ(form.users(), QStringList{"default"});

    typeName(form, "  Ali Reza ");
    typeName(form, "Maryam");
    EXPECT_EQ(form.users(), (QStringList{"default", "Ali Reza", "Maryam"}));
    EXPECT_TRUE(QFileInfo(userFolder("Ali Reza")).isDir());
    EXPECT_EQ(usersFile(), "Ali Reza\r\nMaryam\r\n");  // written at once, before OK
    EXPECT_TRUE(form.TextUser()->text().isEmpty());

    select(form, "Ali Reza");
    form.MyButtons_Click(0);  // OK
    EXPECT_EQ(startup().gUserName, "Ali Reza");
    // The learner's files now go to that user's folder.
    EXPECT_EQ(winpath::toNative(ResolveFilePath("J5U01L01.var", false)),
              userFolder("Ali Reza") + "/J5U01L01.var");

    FormUser again(appContext().registry());
    again.load();
    ASSERT_NE(again.ListUsers()->currentItem(), nullptr);
    EXPECT_EQ(again.ListUsers()->currentItem()->text(), "Ali Reza");
    m_program.write("Res/Ali Reza/J5U01L01.var", "answers");

    m_messageAnswer = 1;  // Cancel keeps the user
    again.MyButtons_Click(1);
    EXPECT_TRUE(QFileInfo(userFolder("Ali Reza")).isDir());
    m_messageAnswer = 0;
    again.MyButtons_Click(1);
    EXPECT_FALSE(QFileInfo(userFolder("Ali Reza")).exists());
    EXPECT_EQ(usersFile(), "Maryam\r\n");
    EXPECT_EQ(startup().gUserName, "default");  // the current user was deleted
    EXPECT_EQ(m_messages, (QStringList{"Delete this user?", "Delete this user?"}));

    m_messages.clear();
    select(again, "default");
    again.MyButtons_Click(1);
    EXPECT_EQ(m_messages, QStringList{"You can't delete default user!"});
    EXPECT_TRUE(QFileInfo(userFolder("default")).isDir());
}

TEST_F(Users, UnsafeNamesAreRefusedAndNothingOnDiskChanges) {
    FormUser setup(appContext().registry());
    setup.load();
    typeName(setup, "bob");
    m_program.write("Res/bob/J5U01L01.var", "bob's answers");
    m_program.write("Res/default/J5U01L01.var", "default's answers");
    ASSERT_TRUE(WriteUserPassword(appContext().registry(), 21, "bob", "pw"));
    const auto before = snapshot(m_program.path());
    const QString bobPass = storedPass("bob");

    struct Case {
        QString name;
        const char* message;
    } cases[] = {
        {"", "Please enter a user name to add"},
        {"    ", "Please enter a user name to add"},
        {"default", "This user name exist!"},
        {"DEFAULT", "This user name exist!"},
        {" bob", "This user name exist!"},
        {"BOB", "This user name exist!"},
        {"..", "A user name can't"},
        {".", "A user name can't"},
        {"..\\..\\x", "A user name can't"},
        {"a/b", "A user name can't"},
        {"C:x", "A user name can't"},
        {"a*b?", "A user name can't"},
        {"tab\there", "A user name can't"},
        {"nul\x01", "A user name can't"},
        {QString(65, 'n'), "A user name can't be longer than 64"},
        // the program's own temporary names: the start would take the folder for a leftover
        {".tamsel-stage-abc", "A user name can't begin with \".tamsel-\""},
        {".tamsel-aside-Maryam", "A user name can't begin with \".tamsel-\""},
        {" .Tamsel-save-1", "A user name can't begin with \".tamsel-\""},
        // the program's own folders beside the users': removing such a user would delete them
        {"dll", "A user name can't be the name of one of the program's folders"},
        {"XML", "A user name can't be the name of one of the program's folders"},
        {" uni ", "A user name can't be the name of one of the program's folders"},
        {"Far", "A user name can't be the name of one of the program's folders"},
    };
    for (const bool newSkin : {false, true}) {
        useEdition(newSkin ? 22 : 21);
        FormUser form(appContext().registry());
        form.load();
        for (const Case& c : cases) {
            if (!newSkin && c.name.size() > 25) continue;  // the classic box takes no more
            m_messages.clear();
            if (newSkin) {
                FormUserAdd add(&form, appContext().registry());
                add.load();
                add.TextName()->setText(c.name);
                EXPECT_FALSE(add.MyButtons_Click(0)) << c.name.toStdString();
            } else {
                typeName(form, c.name);
            }
            ASSERT_EQ(m_messages.size(), 1) << c.name.toStdString();
            const QString expected = newSkin && QString(c.message) == "This user name exist!"
                                         ? "Please choose another Username and try again"
                                         : c.message;
            EXPECT_TRUE(m_messages.first().startsWith(expected))
                << c.name.toStdString() << ": " << m_messages.first().toStdString();
            EXPECT_EQ(snapshot(m_program.path()), before) << c.name.toStdString();
        }
    }
    useEdition(21);
    EXPECT_EQ(storedPass("bob"), bobPass);
}

TEST_F(Users, DamagedListFileSkipsBlankAndUnsafeLinesAndDeleteStaysInside) {
    m_program.write("Res/Users.inf", "Maryam\r\n\r\n..\r\n   \r\nSara\r\n");
    m_program.write("Res/Maryam/a.var", "x");
    EXPECT_EQ(LoadUserList(), (QStringList{"default", "Maryam", "Sara"}));

    // A folder reached through a link that leaves the users' folder is never emptied.
    test::TempDir outside;
    outside.write("precious.txt", "keep");
    ASSERT_TRUE(QFile::link(outside.path(), userFolder("Linked")));
    EXPECT_FALSE(DeleteUserFolder("Linked"));
    EXPECT_EQ(test::readAll(outside.file("precious.txt")), "keep");
    EXPECT_FALSE(DeleteUserFolder("default"));
    EXPECT_TRUE(DeleteUserFolder(" maryam "));  // trimmed, found whatever its letter case
    EXPECT_FALSE(QFileInfo(userFolder("Maryam")).exists());
}

TEST_F(Users, NewSkinAccountsLogInOnlyWithTheirPassword) {
    useEdition(22);
    FormUser form(appContext().registry());
    form.load();
    ASSERT_TRUE(form.isNewSkin());
    EXPECT_EQ(form.TextUser()->maxLength(), 25);

    FormUserAdd add(&form, appContext().registry());
    add.load();
    EXPECT_EQ(add.TextPass1()->maxLength(), 25);  // never longer than the login box takes
    add.TextName()->setText("Sara");
    add.TextPass1()->setText("s3cret");
    add.TextPass2()->setText("s3creT");
    EXPECT_FALSE(add.MyButtons_Click(0));
    EXPECT_EQ(m_messages.last(), "Password and Confirmation must be equal.");
    add.TextPass2()->setText("s3cret");
    EXPECT_TRUE(add.MyButtons_Click(0));
    EXPECT_EQ(form.users(), (QStringList{"default", "Sara"}));
    EXPECT_EQ(usersFile(), "Sara\r\n");
    EXPECT_TRUE(QFileInfo(userFolder("Sara")).isDir());
    EXPECT_EQ(startup().gUserName, "default");  // not current without a login
    const QString stored = storedPass("Sara");
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("s3cret"));

    form.ComboUser()->setCurrentIndex(1);
    form.newSkinChoose(1);
    EXPECT_TRUE(form.TextUser()->isEnabled());
    m_messages.clear();
    QTest::keyClicks(form.TextUser(), "S3cret");
    form.MyButtons_Click(0);
    EXPECT_EQ(m_messages, QStringList{"invalid password, Try again!"});
    EXPECT_EQ(startup().gUserName, "default");
    EXPECT_FALSE(course().gUserLoggedIn);

    form.TextUser()->setText("s3cret");
    form.MyButtons_Click(0);
    EXPECT_EQ(startup().gUserName, "Sara");
    EXPECT_TRUE(course().gUserLoggedIn);
}

TEST_F(Users, LegacyClearPasswordLogsInOnceAndIsRehashed) {
    useEdition(22);
    m_program.write("Res/Users.inf", "Reza\r\n");
    appContext().registry().write(Hive::CurrentUser, ProgramPropertiesKey(22) + "Reza", "Pass", "oldpass");

    EXPECT_FALSE(CheckUserPassword(appContext().registry(), 22, "Reza", "OLDPASS"));
    EXPECT_EQ(storedPass("Reza"), "oldpass");  // a wrong try changes nothing
    FormUser form(appContext().registry());
    form.load();
    form.ComboUser()->setCurrentIndex(1);
    form.newSkinChoose(1);
    form.TextUser()->setText("oldpass");
    form.MyButtons_Click(0);
    EXPECT_EQ(startup().gUserName, "Reza");
    EXPECT_TRUE(storedPass("Reza").startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(CheckUserPassword(appContext().registry(), 22, "Reza", "oldpass"));
    EXPECT_FALSE(CheckUserPassword(appContext().registry(), 22, "Reza", "other"));

    // "default" logs in whatever the disabled box held.
    FormUser again(appContext().registry());
    again.load();
    again.ComboUser()->setCurrentIndex(0);
    again.newSkinChoose(0);
    EXPECT_FALSE(again.TextUser()->isEnabled());
    again.MyButtons_Click(0);
    EXPECT_EQ(startup().gUserName, "default");
}

// A new account on a disk that fails part-way: nothing of it stays behind.
TEST_F(Users, ANewAccountIsAddedWholeOrNotAtAll) {
    useEdition(22);
    m_program.write("Res/Users.inf", "Reza\r\n");
    const QString hive = appContext().registry().hivePath(Hive::CurrentUser);
    struct Case {
        const char* what;
        QString blocked;  // a folder stands where this file must be written
        const char* message;
    } cases[] = {
        {"the password cannot be stored", hive, "The password could not be stored."},
        {"the user list cannot be written", res() + "/Users.inf", "The list of users could not be saved ("},
    };
    for (const Case& c : cases) {
        FormUser form(appContext().registry());
        form.load();
        const QString& target = c.blocked;
        QFile::remove(target);
        ASSERT_TRUE(QDir().mkpath(target)) << c.what;
        m_messages.clear();
        FormUserAdd add(&form, appContext().registry());
        add.load();
        add.show();
        QTest::keyClicks(add.TextName(), "Sara");
        QTest::keyClicks(add.TextPass1(), "pw");
        QTest::keyClicks(add.TextPass2(), "pw");
        QTest::mouseClick(add.MyButtons()[0], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(m_messages.size(), 1) << c.what;
        EXPECT_TRUE(m_messages[0].startsWith(c.message)) << c.what << ": " << m_messages[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(userFolder("Sara"))) << c.what;
        EXPECT_EQ(form.users(), (QStringList{"default", "Reza"})) << c.what;
        ASSERT_TRUE(QDir().rmdir(target)) << c.what;
        EXPECT_TRUE(storedPass("Sara").isEmpty()) << c.what;
        m_program.write("Res/Users.inf", "Reza\r\n");
    }
}

// A deletion that cannot rewrite the user list keeps the user's folder.
TEST_F(Users, ADeletionThatCannotRewriteTheListKeepsTheFolder) {
    m_program.write("Res/Users.inf", "Maryam\r\n");
    m_program.write("Res/Maryam/J5U01L01.var", "her answers");
    FormUser form(appContext().registry());
    form.load();
    form.show();
    QListWidget* list = form.ListUsers();
    const QRect row = list->visualItemRect(list->findItems("Maryam", Qt::MatchExactly).first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    ASSERT_EQ(list->currentItem()->text(), "Maryam");
    ASSERT_TRUE(QFile::remove(res() + "/Users.inf"));
    ASSERT_TRUE(QDir().mkpath(res() + "/Users.inf"));
    m_messageAnswer = 0;  // OK to "Delete this user?"
    QTest::mouseClick(form.MyButtons()[1], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages[0], "Delete this user?");
    EXPECT_TRUE(m_messages[1].startsWith("The list of users could not be saved ("))
        << m_messages[1].toStdString();
    EXPECT_EQ(test::readAll(userFolder("Maryam") + "/J5U01L01.var"), "her answers");
    EXPECT_EQ(form.users(), (QStringList{"default", "Maryam"}));
}

// A list written by hand (or before names were checked): a name twice, in
// another case or with blanks, shows once and goes whole; a name of one of the
// program's folders shows, but no user works or is removed in that folder.
TEST_F(Users, AListWrittenByHandShowsEachUserOnceAndRemovesExactlyWhatItShows) {
    m_program.write("Res/Users.inf", "dll\r\nMaryam\r\nMARYAM\r\n  Maryam  \r\n.tamsel-x\r\nSara\r\n");
    m_program.write("Res/dll/Halbrek3.dll", "the picture library");
    m_program.write("Res/Maryam/J5U01L01.var", "her notes");
    FormUser form(appContext().registry());
    form.load();
    form.show();
    EXPECT_EQ(form.users(), (QStringList{"default", "dll", "Maryam", ".tamsel-x", "Sara"}));
    QListWidget* list = form.ListUsers();
    auto click = [&](const QString& name, int button) {
        const QRect row = list->visualItemRect(list->findItems(name, Qt::MatchExactly).value(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        ASSERT_EQ(list->currentItem()->text(), name);
        QTest::mouseClick(form.MyButtons()[button], Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    };
    m_messageAnswer = 0;  // OK to "Delete this user?"

    // Chosen: told, and not made current (their work would go into the program's folder).
    click("dll", 0);
    EXPECT_EQ(startup().gUserName, "default");
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith("The user \"dll\" has a name no user's folder can have"));
    // Removed: the entry goes, the program's folder stays.
    click("dll", 1);
    EXPECT_EQ(test::readAll(res() + "/dll/Halbrek3.dll"), "the picture library");
    click(".tamsel-x", 1);
    EXPECT_EQ(form.users(), (QStringList{"default", "Maryam", "Sara"}));
    EXPECT_EQ(usersFile(), "Maryam\r\nSara\r\n");

    // Every line of Maryam's name goes with her folder.
    click("Maryam", 1);
    EXPECT_FALSE(QFileInfo::exists(userFolder("Maryam")));
    EXPECT_EQ(form.users(), (QStringList{"default", "Sara"}));
    EXPECT_EQ(usersFile(), "Sara\r\n");
    EXPECT_EQ(LoadUserList(), (QStringList{"default", "Sara"}));
    EXPECT_EQ(QDir(res()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Users.inf", "default", "dll"}));
    EXPECT_EQ(m_messages.size(), 4);

    // A user named after a program folder by hand saves nothing there either.
    SetCurrentUser("XML");
    EXPECT_TRUE(ResolveFilePath("J5U01L01.var", false).isEmpty());
    EXPECT_TRUE(ResolveFilePath("J5U01L01.wav", false, kWavLearner).isEmpty());
}

// The program's own removal of a user in a child process, killed at points
// spread over its run, then started again: the user is either listed with
// every file of their folder, or gone with the folder, and a new user of
// the name starts empty.
TEST_F(Users, AKilledRemovalLeavesTheUserWholeOrGone) {
    const QString tool = QString(TAMSEL_BINARY_DIR) + "/bin/tamsel-dev";
    if (!QFile::exists(tool)) GTEST_SKIP() << "tamsel-dev not built";
    constexpr int kFiles = 400;
    auto name = [](int i) { return QString("J5U01L%1.var").arg(i, 3, 10, QLatin1Char('0')); };
    auto writeUser = [&] {
        QDir(userFolder("Kill")).removeRecursively();
        for (int i = 0; i < kFiles; ++i)
            m_program.write("Res/Kill/" + name(i), "notes " + QByteArray(4000, 'n'));
        m_program.write("Res/Users.inf", "Sara\r\nKill\r\n");
    };
    auto run = [&](QProcess& p, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAMSEL_LOG_FILE", "");
        p.setProcessEnvironment(env);
        p.start(tool, args);
        EXPECT_TRUE(p.waitForStarted(10000));
    };
    const QStringList removal{"remove-user", "--program", m_program.path(), "Kill"};
    // The next start (the tool clears as the program's start does), then what it finds.
    auto restartAndLook = [&] {
        // The start tells its own leftovers by time, to the second.
        QThread::msleep(1100);
        QProcess start;
        run(start, {"users", "--program", m_program.path()});
        EXPECT_TRUE(start.waitForFinished(60000));
        int files = 0;
        for (int i = 0; i < kFiles; ++i)
            files += test::readAll(userFolder("Kill") + "/" + name(i)).startsWith("notes ");
        const bool listed = LoadUserList().contains("Kill");
        return std::make_pair(listed, files);
    };

    writeUser();
    QElapsedTimer clock;
    clock.start();
    {
        QProcess whole;
        run(whole, removal);
        ASSERT_TRUE(whole.waitForFinished(60000));
        ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
    }
    const qint64 runMs = std::max<qint64>(clock.elapsed(), 20);
    EXPECT_EQ(restartAndLook(), std::make_pair(false, 0));

    constexpr int kKills = 12;
    int killedWhileRunning = 0;
    for (int k = 1; k <= kKills; ++k) {
        writeUser();
        QProcess p;
        run(p, removal);
        QThread::msleep(runMs * k / (kKills + 1));
        const bool running = p.state() == QProcess::Running;
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(10000);
        killedWhileRunning += running;
        const auto [listed, files] = restartAndLook();
        EXPECT_TRUE((listed && files == kFiles) ||
                    (!listed && files == 0 && !QFileInfo::exists(userFolder("Kill"))))
            << "kill " << k << ": listed " << listed << " with " << files << " files";
        EXPECT_EQ(
            QDir(res()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            listed ? (QStringList{"Kill", "Users.inf", "default"}) : (QStringList{"Users.inf", "default"}))
            << "kill " << k;
        EXPECT_TRUE(LoadUserList().contains("Sara")) << "kill " << k;
    }
    EXPECT_GT(killedWhileRunning, 0) << "every kill came after the end of a " << runMs << " ms removal";
}

TEST_F(Users, NewUserGetsTheProgressTemplate) {
    useEdition(10, 7);
    m_program.write("Res/xml/Book1.xml", sample::progressTemplate("MorrowgateBook1XmlFileVer1.0"));
    ASSERT_TRUE(CreateUserFolder("Nima"));
    EXPECT_EQ(test::readAll(userFolder("Nima") + "/Book1.xml"),
              sample::progressTemplate("MorrowgateBook1XmlFileVer1.0"));
}

}  // namespace
