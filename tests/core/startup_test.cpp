// Start-up and exit: Main's order, the user-folder choice with its write
// tests, the start-up error boxes, the resolution warning, the exit procedure
// and the single-instance lock.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/plainmessage.h"
#include "core/programproperties.h"
#include "core/singleinstance.h"
#include "core/startup.h"
#include "platform/atomicsave.h"
#include "platform/registry.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// Answers every box, records what was shown and how often the program "ended".
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAppDataFolder(m_appData.path());
        scripted::plainMessages().answer = [this](const PlainMessage& m) {
            m_plain << m.text;
            return m_plainAnswer;
        };
        scripted::messageBox().show = [this](const MessageRequest& r) { m_skinned << r.text; };
        scripted::desktop().exit = [this](int) { ++m_exits; };
        scripted::desktop().folderProbe = {};
        applyEditionConstants(21);
        m_program.write("Res/dll/Halbrek3.dll", "x");
        edition().gProgramFolder = toWindowsPath(m_program.path()) + "\\";
    }
    void TearDown() override {
        RunIdleWorkNow();  // nothing a test left waiting runs in the next one
        setAppDataFolder({});
        scripted::plainMessages().answer = {};
        scripted::messageBox().show = {};
        scripted::desktop().exit = {};
        scripted::desktop().folderProbe = {};
        test::startSteps().edition = {};
        test::setShowLauncher({});
        test::startSteps().meaningTexts = {};
        test::startSteps().shapingTables = {};
    }
    QString limited() {
        return appContext().registry().read(Hive::CurrentUser, ProgramPropertiesKey(21), "Limited");
    }
    QString appDataUser() const { return m_appData.path() + "/21300/Res/default"; }
    // Refuses the write test inside the program folder only (root ignores permission bits).
    void programFolderReadOnly() {
        const QString prog = QDir(m_program.path()).absolutePath();
        scripted::desktop().folderProbe = [prog](const QString& native) {
            if (native.startsWith(prog)) return false;
            return QDir().mkdir(native) && QDir().rmdir(native);
        };
    }

    test::TempDir m_appData;
    test::TempDir m_program;
    QStringList m_plain;
    QStringList m_skinned;
    int m_plainAnswer = kPlainOk;
    int m_exits = 0;
};

}  // namespace

TEST_F(StartupTest, WritableProgramFolderKeepsTheUserFoldersThere) {
    SetUserFolderOption();
    EXPECT_EQ(limited(), "False");
    EXPECT_TRUE(QDir(m_appData.path()).isEmpty()) << "nothing created outside the program folder";
    EXPECT_FALSE(QFileInfo::exists(m_program.file("Res/test1234")));
    EXPECT_EQ(m_exits, 0);
    // A test folder left behind counts as writable without a test.
    programFolderReadOnly();
    QDir().mkpath(m_program.file("Res/TEST1234"));
    SetUserFolderOption();
    EXPECT_EQ(limited(), "False");
}

// The edition's key is there without "Limited": it reads "False" already, so
// its save waits for an idle second (the first click does not wait for the
// disc), and lands then or before the program ends, unless a value was stored
// meanwhile. Where it would create the key, it is saved at once (above).
TEST_F(StartupTest, AnUnstoredLimitedIsSavedOnceIdleOrAtTheEnd) {
    Registry& registry = appContext().registry();
    const QString hive = registry.root() + "/HKEY_CURRENT_USER.ini";
    for (const QString& meanwhile : {QString(), QString("True")}) {
        for (const bool exit : {false, true}) {
            const std::string what = "meanwhile '" + meanwhile.toStdString() + (exit ? "', exit" : "', idle");
            registry.removeValue(Hive::CurrentUser, ProgramPropertiesKey(21), "Limited");
            ASSERT_TRUE(registry.write(Hive::CurrentUser, ProgramPropertiesKey(21), "RunFromHard", "True"));
            QFile before(hive);
            ASSERT_TRUE(before.open(QIODevice::ReadOnly));
            const QByteArray saved = before.readAll();

            SetUserFolderOption();
            QFile after(hive);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), saved) << what << ": nothing saved before the program is idle";
            EXPECT_FALSE(ProgramProperties(21).limited()) << what;

            if (!meanwhile.isEmpty())
                registry.write(Hive::CurrentUser, ProgramPropertiesKey(21), "Limited", meanwhile);
            const int exits = m_exits;
            if (exit)
                ExitProgram();
            else
                RunIdleWorkNow();
            EXPECT_EQ(m_exits, exits + (exit ? 1 : 0)) << what;
            EXPECT_EQ(limited(), meanwhile.isEmpty() ? "False" : meanwhile) << what;
        }
    }
}

TEST_F(StartupTest, ReadOnlyProgramFolderMovesTheUserFoldersToAppData) {
    programFolderReadOnly();
    SetUserFolderOption();
    EXPECT_EQ(limited(), "True");
    EXPECT_TRUE(QFileInfo(appDataUser()).isDir());
    EXPECT_FALSE(QFileInfo::exists(m_appData.file("test123")));
    EXPECT_TRUE(m_plain.isEmpty());

    // A second start with everything in place changes nothing: not even the property.
    scripted::desktop().folderProbe = [](const QString&) -> bool {
        ADD_FAILURE() << "no write test on a second start";
        return false;
    };
    appContext().registry().write(Hive::CurrentUser, ProgramPropertiesKey(21), "Limited", "TRUE");
    SetUserFolderOption();
    EXPECT_EQ(limited(), "TRUE");
}

// A file where the "Res" folder should be: the write test genuinely fails.
TEST_F(StartupTest, ProgramFolderThatCannotHoldTheTestFolder) {
    test::TempDir other;
    other.write("Res", "not a folder");
    edition().gProgramFolder = toWindowsPath(other.path()) + "\\";
    SetUserFolderOption();
    EXPECT_EQ(limited(), "True");
    EXPECT_TRUE(QFileInfo(appDataUser()).isDir());
}

TEST_F(StartupTest, NeitherFolderWritableEndsWithTheAppDataPath) {
    programFolderReadOnly();
    test::TempDir blocked;
    blocked.write("appdata", "a file, not a folder");
    setAppDataFolder(blocked.file("appdata"));
    SetUserFolderOption();
    ASSERT_EQ(m_plain.size(), 1);
    EXPECT_EQ(m_plain[0], "there is no write access to foler " + GetAppDataFolder());
    EXPECT_EQ(m_exits, 1);
    EXPECT_EQ(limited(), "False");
}

TEST_F(StartupTest, RavelinProgressTemplateIsCopiedButNeverOverwritten) {
    resetGlobalState();
    applyEditionConstants(10, 6);
    startup().gEditionId = 10;
    edition().gProgramFolder = toWindowsPath(m_program.path()) + "\\";
    m_program.write("res/xml/Intro.xml", "template");
    programFolderReadOnly();
    SetUserFolderOption();
    const QString copy = m_appData.path() + "/106/Res/default/Intro.xml";
    EXPECT_EQ(test::readAll(copy), "template");
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("learner progress");
    f.close();
    SetUserFolderOption();
    EXPECT_EQ(test::readAll(copy), "learner progress");
    QFile::remove(copy);  // missing again: the folders are checked and the template copied
    SetUserFolderOption();
    EXPECT_EQ(test::readAll(copy), "template");
}

TEST_F(StartupTest, StartupErrorCodes) {
    EXPECT_EQ(ReportStartupError(-1001, "Halbrek3.dll"), 0);
    EXPECT_EQ(ReportStartupError(-1002, "J1U01S01.wav"), 0);
    EXPECT_EQ(ReportStartupError(-1003, ""), 0);
    EXPECT_EQ(ReportStartupError(-1004, "x"), 0);
    EXPECT_EQ(m_plain, QStringList{"File Not Found:Halbrek3.dll"});
    EXPECT_EQ(m_skinned, (QStringList{"File Not Found:J1U01S01.wav", "Can't Load Font Files"}));
}

TEST_F(StartupTest, ResolutionWarningEndsOnlyOnCancel) {
    WarnScreenResolution();
    EXPECT_EQ(m_plain.size(), 2);
    EXPECT_TRUE(m_plain[0].startsWith("For better resolution set your windows reolution to : 1024x768\r\n"));
    EXPECT_EQ(m_plain[1], "Please set your 'Screen resolution' and press Ok to continue.");
    EXPECT_EQ(m_exits, 0);
    m_plainAnswer = kPlainCancel;
    WarnScreenResolution();
    EXPECT_EQ(m_exits, 1);
}

TEST_F(StartupTest, ExitWithoutAPictureLibrary) {
    edition().gContentRoot.clear();
    ExitProgram();
    EXPECT_EQ(m_exits, 1);
    EXPECT_TRUE(m_plain.isEmpty());
    edition().gDebugMode = true;
    ExitProgram();
    EXPECT_EQ(m_plain, QStringList{"Exit Happened Here"});
}

TEST_F(StartupTest, MainRunsItsStepsInOrder) {
    resetGlobalState();
    edition().gProgramFolder = toWindowsPath(m_program.path()) + "\\";
    QStringList order;
    test::startSteps().meaningTexts = [&] { order << "texts"; };
    test::startSteps().edition = [&](int16_t id) {
        order << QString("edition %1").arg(id);
        EXPECT_EQ(startup().gUserName, "default");
        EXPECT_FALSE(startup().gTempFolder.isEmpty());
        EXPECT_EQ(startup().gJoinedIndexName, "Index.idx");
        EXPECT_EQ(startup().gJoinedDataName, "joined.dlx");
        EXPECT_TRUE(startup().gReuseLastSoundScript);
        EXPECT_GT(startup().gScreenWidth, 0);
        applyEditionConstants(id);
    };
    test::startSteps().shapingTables = [&] {
        order << "shaping";
        EXPECT_EQ(limited(), "False");  // the user folders were prepared before
    };
    Main();
    EXPECT_EQ(order, (QStringList{"texts", "edition 21", "shaping"}));
    EXPECT_TRUE(startup().gTempFolder.endsWith("\\"));
    EXPECT_TRUE(m_plain.isEmpty()) << "offscreen runs at 96 DPI";
}

// Saves and restores killed before this start left their temporary files and
// staging folders; the start clears exactly those, by the names it gives
// them, in the users' folders and the registry's, and puts a folder left
// aside by a half-done swap back. A learner's or the course's file that only
// looks like a temporary one, and a folder "Users.inf" lists, are not ours.
TEST_F(StartupTest, LeftoversOfKilledSavesAreClearedAtStart) {
    resetGlobalState();
    edition().gProgramFolder = toWindowsPath(m_program.path()) + "\\";
    test::startSteps().edition = [](int16_t id) { applyEditionConstants(id); };
    test::startSteps().shapingTables = [] {};
    test::startSteps().meaningTexts = [] {};
    const QString registry = appContext().registry().root();
    auto old = [&](const QString& path) {
        const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0), 0)
            << path.toStdString();
    };
    const QString res = m_program.file("Res");
    const QStringList leftovers = {
        res + "/.tamsel-save-k2",
        res + "/Maryam/.tamsel-save-abc123",
        res + "/default/.tamsel-save-x",
        registry + "/.tamsel-save-9",
        res + "/.tamsel-stage-k3/J5U01L01.var",  // an unfinished restore
    };
    const QStringList kept = {
        res + "/Users.inf",
        res + "/Maryam/J5U01L01.var",
        res + "/Users.inf.tmp-1x9k2a",            // names that only look like earlier versions' ones
        res + "/Maryam/notes.tmp-1",              //
        res + "/Maryam/J5U01L01.var.tmp-a1b2c3",  //
        res + "/J5U01/J5U01.tit.tmp-1",           // the course's
        res + "/J5U01/.tamsel-save-1",            // not a folder the program saves into
        res + "/Unlisted/.tamsel-save-2",         //
        res + "/Maryam/.tamsel-save-toolong12",
        res + "/Maryam/.tamsel-save-Ab1",         // only digits and small letters follow the prefix
        res + "/Maryam/.tamsel-save-a.1",         //
        res + "/Maryam/.tamsel-save-",            //
        res + "/Maryam/x.tamsel-save-1",          //
        res + "/Maryam/deeper/.tamsel-save-3",    // only the users' folders themselves are looked in
        res + "/.tamsel-stage-abc/J5U01L01.var",  // listed users
        res + "/.tamsel-aside-Leila/J5U01L01.var",
        registry + "/HKEY_CURRENT_USER.ini",
        registry + "/HKEY_CURRENT_USER.ini.tmp-q1",
    };
    for (const QString& path : leftovers + kept) {
        m_program.write(QDir(m_program.path()).relativeFilePath(path), "x");
        old(path);
    }
    m_program.write("Res/Users.inf", "Maryam\r\nSara\r\n.tamsel-stage-abc\r\n.tamsel-aside-Leila\r\n");
    for (const char* folder : {"/.tamsel-stage-k3", "/.tamsel-stage-abc", "/.tamsel-aside-Leila"})
        old(res + folder);
    m_program.write("Res/.tamsel-aside-Sara/J5U01L01.var", "Sara's");      // her folder was moved aside
    m_program.write("Res/.tamsel-aside-Maryam/J5U01L01.var", "replaced");  // hers is in place already
    // A save of another process under way (younger than this process) is left alone.
    m_program.write("Res/Maryam/.tamsel-save-fresh1", "x");

    Main();
    for (const QString& path : leftovers) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(res + "/.tamsel-stage-k3"));
    for (const QString& path : kept) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(res + "/Maryam/.tamsel-save-fresh1"));
    EXPECT_EQ(test::readAll(res + "/Sara/J5U01L01.var"), "Sara's");
    EXPECT_FALSE(QFileInfo::exists(res + "/.tamsel-aside-Sara"));
    EXPECT_FALSE(QFileInfo::exists(res + "/.tamsel-aside-Maryam"));
    EXPECT_FALSE(QFileInfo::exists(res + "/Leila"));
    EXPECT_EQ(test::readAll(res + "/Maryam/J5U01L01.var"), "x");
}

// A restore on a file system that cannot swap two folders at once sets the
// old folder aside, puts the new one in its place and removes the old one.
// Stopped before any of those steps, as a kill would, the next start leaves
// the user's folder wholly old or wholly new, in both folder modes: in
// "Limited" mode the start would otherwise make an empty folder first.
TEST_F(StartupTest, ARestoreKilledAtAnyStepOfTheSetAsideSwapLeavesAWholeFolder) {
    for (const bool limitedMode : {false, true}) {
        const QString res = limitedMode ? m_appData.path() + "/21300/Res" : m_program.file("Res");
        int step = 1;
        for (bool finished = false; !finished; ++step) {
            const std::string what =
                (limitedMode ? "Limited, step " : "normal, step ") + std::to_string(step);
            resetGlobalState();
            edition().gProgramFolder = toWindowsPath(m_program.path()) + "\\";
            test::startSteps().edition = [](int16_t id) { applyEditionConstants(id); };
            test::startSteps().shapingTables = [] {};
            test::startSteps().meaningTexts = [] {};
            if (limitedMode) {
                programFolderReadOnly();
                appContext().registry().write(Hive::CurrentUser, ProgramPropertiesKey(21), "Limited", "True");
            }
            for (const QString& name :
                 QDir(res).entryList({"default", ".tamsel-*"}, QDir::Dirs | QDir::Hidden))
                QDir(res + "/" + name).removeRecursively();
            const QString folder = res + "/default";
            auto write = [](const QString& path, const QByteArray& bytes) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
                    << path.toStdString();
            };
            for (const char* name : {"J5U01L01.var", "J5U01L02.var", "notes.txt"})
                write(folder + "/" + name, "old");
            QString why;
            const QString staging = createStagingFolder(folder, &why);
            ASSERT_FALSE(staging.isEmpty()) << why.toStdString();
            for (const char* name : {"J5U01L01.var", "J5U01L02.var", "notes.txt"})
                write(staging + "/" + name, "new");

            bool stopped = false;
            folderSwapSeams().refuseExchange = true;
            folderSwapSeams().beforeStep = [&](int at) {
                stopped = stopped || at == step;
                return !stopped;
            };
            swapInFolder(staging, folder);
            folderSwapSeams() = {};
            finished = !stopped;
            // What the stopped swap left was made by an earlier process.
            for (const QFileInfo& e :
                 QDir(res).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
                const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
                ::utimensat(AT_FDCWD, QFile::encodeName(e.filePath()).constData(), hourAgo, 0);
            }

            Main();
            const QStringList names = QDir(folder).entryList(QDir::Files);
            ASSERT_EQ(names.size(), 3) << what << ": " << names.join('|').toStdString();
            const QByteArray first = test::readAll(folder + "/" + names[0]);
            for (const QString& name : names) EXPECT_EQ(test::readAll(folder + "/" + name), first) << what;
            EXPECT_EQ(first, step <= 2 ? "old" : "new") << what;
            EXPECT_EQ(QDir(res).entryList({".tamsel-*"}, QDir::AllEntries | QDir::Hidden), QStringList{})
                << what;
            if (limitedMode) {
                EXPECT_EQ(limited(), "True") << what;
            }
            scripted::desktop().folderProbe = {};
        }
        EXPECT_GT(step, 5) << "the swap took fewer steps than it should";
    }
}

TEST_F(StartupTest, WithoutAStartProcedureMainShowsTheLauncher) {
    resetGlobalState();
    test::TempDir locks;  // a program running on this machine must not count as a first instance
    qputenv("TAMSEL_LOCK_DIR", locks.path().toLocal8Bit());
    appContext().applicationPath = m_program.path();
    int shown = 0;
    test::setShowLauncher([&] {
        ++shown;
        EXPECT_EQ(edition().gResourceDll, "Halbrek3.dll");
        EXPECT_TRUE(edition().gProgramFolder.endsWith("\\"));
    });
    Main();
    appContext().applicationPath = QString();
    releaseInstanceLock();
    qunsetenv("TAMSEL_LOCK_DIR");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_exits, 0);
    EXPECT_EQ(edition().gProgramFolder, toWindowsPath(QDir(m_program.path()).absolutePath()) + "\\");
}

TEST(SingleInstance, LockIsHeldPerEditionKey) {
    test::TempDir locks;
    qputenv("TAMSEL_LOCK_DIR", locks.path().toLocal8Bit());
    QLockFile other(instanceLockPath("21300"));  // another process's lock, as far as we can tell
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(acquireInstanceLock("21300"));
    EXPECT_TRUE(acquireInstanceLock("106"));
    EXPECT_TRUE(acquireInstanceLock("106"));
    other.unlock();
    EXPECT_TRUE(acquireInstanceLock("21300"));
    releaseInstanceLock();
    qunsetenv("TAMSEL_LOCK_DIR");
}

// A program killed while it runs (or a power cut) leaves its lock file
// behind: the next start takes the lock over instead of ending as a second
// instance for ever.
TEST(SingleInstance, ALockLeftByAKilledProgramIsTakenOver) {
    if (QStandardPaths::findExecutable("flock").isEmpty()) GTEST_SKIP() << "no flock tool";
    test::TempDir locks;
    qputenv("TAMSEL_LOCK_DIR", locks.path().toLocal8Bit());
    const QString path = instanceLockPath("21300");
    // Another program holding the lock file. It says so once it runs: only
    // then is the lock its own alone (flock's child closes its copy of the
    // file before it runs the command, and a kill before that would leave
    // the lock with the child for a moment).
    QProcess holder;
    holder.start("flock", {"--close", path, "sh", "-c", "echo running; exec sleep 10"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_EQ(holder.readAllStandardOutput(), "running\n");
    EXPECT_FALSE(acquireInstanceLock("21300"));
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    ASSERT_TRUE(QFileInfo::exists(path));  // left behind, empty
    EXPECT_TRUE(acquireInstanceLock("21300"));
    releaseInstanceLock();
    qunsetenv("TAMSEL_LOCK_DIR");
}

// A start that waits on the lock while this process lets it go gets the very
// file this process had: a start after that finds it held and never makes a
// second lock file of its own at the same path.
TEST(SingleInstance, AStartWaitingOnTheLockKeepsItOutOfLaterStarts) {
    if (QStandardPaths::findExecutable("flock").isEmpty()) GTEST_SKIP() << "no flock tool";
    test::TempDir locks;
    qputenv("TAMSEL_LOCK_DIR", locks.path().toLocal8Bit());
    const QString path = instanceLockPath("21300");
    ASSERT_TRUE(acquireInstanceLock("21300"));
    QProcess waiting;  // another start, waiting for the lock this process holds
    waiting.start("flock", {path, "sh", "-c", "echo locked; sleep 10"});
    ASSERT_TRUE(waiting.waitForStarted());
    // It has the file open (and waits in flock) before this process lets go.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(waiting.processId());
    const auto hasOpen = [&] {
        for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::Files | QDir::System))
            if (fd.symLinkTarget() == QFileInfo(path).absoluteFilePath()) return true;
        return false;
    };
    for (int i = 0; i < 1000 && !hasOpen(); ++i) QThread::msleep(5);
    ASSERT_TRUE(hasOpen());
    releaseInstanceLock();
    ASSERT_TRUE(waiting.waitForReadyRead(10000));
    EXPECT_EQ(waiting.readAllStandardOutput(), "locked\n");
    EXPECT_FALSE(acquireInstanceLock("21300"));
    waiting.kill();
    waiting.waitForFinished();
    releaseInstanceLock();
    qunsetenv("TAMSEL_LOCK_DIR");
}

namespace {
// Starts the program as a second instance on an empty program folder, as a
// user other than root when this test runs as root (root may write anywhere);
// the process ends, or is killed after ten seconds.
void runSecondProgram(QProcess& second, const QString& base, const QProcessEnvironment& extra) {
    const QString binary = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAMSEL_APPDATA_DIR", base + "/appdata");
    env.insert("TAMSEL_LOG_FILE", "");
    env.insert("TAMSEL_VERBOSE", "1");  // every box it shows reaches stderr
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", base + "/tmp");
    QDir().mkpath(base + "/tmp");
    ::chmod(QFile::encodeName(base + "/tmp").constData(), 01777);
    env.insert(extra);
    second.setProcessEnvironment(env);
    const QStringList args{"--program-folder", base + "/program", "--registry", base + "/registry"};
    if (::geteuid() == 0)
        second.start("setpriv",
                     QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", binary} + args);
    else
        second.start(binary, args);
    if (!second.waitForFinished(10000)) {
        second.kill();
        second.waitForFinished();
    }
}
}  // namespace

// A lock folder the program may not write (and a lock file it may only
// read) still keeps a second start out, and a folder where no lock file can
// be made at all sends the start to a lock in the temporary folder.
TEST(SingleInstance, ReadOnlyOrMissingLockFolderStillKeepsASecondProgramOut) {
    if (!QFileInfo::exists(QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel")) GTEST_SKIP() << "not built";
    if (::geteuid() == 0 && QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "no setpriv";
    // Outside the run's own temporary folder, which only root may enter.
    QTemporaryDir base(QStringLiteral("/tmp/tamsel-lock-test-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    struct {
        QString path() const { return p; }
        QString write(const QString& relative, const QByteArray& data) const {
            QFile f(p + "/" + relative);
            if (f.open(QIODevice::WriteOnly)) f.write(data);
            return f.fileName();
        }
        QString p;
    } dir{base.path()};
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString locks = dir.path() + "/locks";
    ASSERT_TRUE(QDir().mkpath(locks));
    {
        QProcessEnvironment env;
        env.insert("TAMSEL_LOCK_DIR", locks);
        qputenv("TAMSEL_LOCK_DIR", locks.toLocal8Bit());
        const QByteArray lockFile = QFile::encodeName(instanceLockPath("21300"));
        ::close(::open(lockFile.constData(), O_CREAT | O_WRONLY, 0444));
        ASSERT_EQ(::chmod(lockFile.constData(), 0444), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(locks).constData(), 0555), 0);
        ASSERT_TRUE(acquireInstanceLock("21300"));
        QProcess second;
        runSecondProgram(second, dir.path(), env);
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        const QByteArray log = second.readAllStandardError();
        EXPECT_EQ(second.exitCode(), 0) << log.toStdString();
        // A second instance ends before it shows anything (a first one, on
        // an empty program folder, shows its start-up boxes).
        EXPECT_FALSE(log.contains("message:")) << log.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/appdata")) << "ran as a second instance";
        releaseInstanceLock();
        ::chmod(QFile::encodeName(locks).constData(), 0755);
    }
    {
        // Under a plain file no folder can be made, by root either.
        const QString blocked = dir.write("plain-file", "x") + "/locks";
        const QString temp = dir.path() + "/tmp";
        ASSERT_TRUE(QDir().mkpath(temp));
        qputenv("TAMSEL_LOCK_DIR", blocked.toLocal8Bit());
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.toLocal8Bit());
        ASSERT_TRUE(acquireInstanceLock("21300"));
        const auto heldElsewhere = [] {
            return QProcess::execute("flock", {"-n", "-E", "7", fallbackInstanceLockPath("21300"), "true"});
        };
        EXPECT_EQ(heldElsewhere(), 7);
        releaseInstanceLock();
        EXPECT_EQ(heldElsewhere(), 0);
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    }
    qunsetenv("TAMSEL_LOCK_DIR");
}

// A second start of the program ends at once with status 0 and shows nothing.
TEST(SingleInstance, SecondProgramExitsAtOnce) {
    const QString binary = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel";
    if (!QFileInfo::exists(binary)) GTEST_SKIP() << "the program is not built";
    test::TempDir dir;
    QLockFile first(dir.path() + "/tamsel-21300.lock");
    ASSERT_TRUE(first.tryLock(0));
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAMSEL_LOCK_DIR", dir.path());
    env.insert("TAMSEL_APPDATA_DIR", dir.path() + "/appdata");
    env.insert("TAMSEL_LOG_FILE", "");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(binary, {"--program-folder", dir.path(), "--registry", dir.path() + "/registry"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/appdata")) << "ended before preparing user folders";
}
