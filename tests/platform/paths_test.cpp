/*
 * Checks the platform layer that lets Windows-style paths, registry keys and temporary files work
 * on a case-sensitive file system. The path and file tests build real files in a scratch folder
 * and compare results with what is on disk, while the registry test writes through the
 * application's shared registry and reads back from it. The temporary folder tests depend on the
 * process id in each folder's name, which tells a live owner from an ended one.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "core/appcontext.h"
#include "platform/atomicsave.h"
#include "platform/registry.h"
#include "platform/tempfolder.h"
#include "platform/winpath.h"
#include "testsupport.h"

using namespace tamsel;

TEST(WinPath, ResolvesEachComponentWithoutRegardToCase) {
    test::TempDir dir;
    dir.write("123.tzh/J5/J5UAAq01.JPG", "x");
    const QString root = dir.path();
    // Each component is matched against the disk, so j5 comes back as J5 and j5uaaq01.jpg as
    // J5UAAq01.JPG, while backslashes become slashes.
    EXPECT_EQ(winpath::toNative(root + "\\123.TZH\\j5\\j5uaaq01.jpg"), root + "/123.tzh/J5/J5UAAq01.JPG");
    // A missing tail keeps the case it was given.
    EXPECT_EQ(winpath::toNative(root + "\\123.TZH\\New\\File.Con"), root + "/123.tzh/New/File.Con");
    // A trailing separator must survive the conversion.
    EXPECT_EQ(winpath::toNative(root + "\\123.tzh\\"), root + "/123.tzh/");
}

TEST(WinPath, UnsafeNamesAreRefused) {
    // A component is a single name, while a relative path may hold several: a\b fails the first
    // test and passes the second.
    struct Case {
        const char* name;
        bool component;
        bool relative;
    } cases[] = {
        {"default", true, true},       {"..", false, false},
        {"a\\b", false, true},         {"a/../b", false, false},
        {"/etc/passwd", false, false}, {"c:x", false, false},
        {"tab\there", false, false},   {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(winpath::isSafeComponent(c.name), c.component) << c.name;
        EXPECT_EQ(winpath::isSafeRelative(c.name), c.relative) << c.name;
    }
}

TEST(Registry, KeysAndNamesMatchWithoutRegardToCaseAndPersist) {
    auto& reg = appContext().registry();
    ASSERT_TRUE(reg.write(Hive::CurrentUser, "SoftWare\\TamselLanguageProps\\21300", "RunFromHard", "True"));
    EXPECT_EQ(reg.read(Hive::CurrentUser, "software\\tamsellanguageprops\\21300", "RUNFROMHARD"), "True");
    // This parent key was never written itself; it exists because a key below it does.
    EXPECT_TRUE(reg.keyExists(Hive::CurrentUser, "SOFTWARE\\TamselLanguageProps"));
    // Hives are separate: the same path under another root is not found.
    EXPECT_FALSE(reg.keyExists(Hive::ClassesRoot, "SOFTWARE\\TamselLanguageProps"));
    EXPECT_EQ(reg.subKeys(Hive::CurrentUser, "Software\\TamselLanguageProps"), QStringList{"21300"});
    // A fresh reader of the same root sees the value (written at once).
    const QString root = reg.root();
    reg.setRoot(root);
    EXPECT_EQ(reg.read(Hive::CurrentUser, "SoftWare\\TamselLanguageProps\\21300", "RunFromHard"), "True");
    QString missing;
    EXPECT_FALSE(reg.read(Hive::CurrentUser, "x", "y", &missing));
}

TEST(PlatformFiles, PrivateTempFolderIsOwnerOnlyAndAtomicSaveReplaces) {
    const QString tmp = privateTempFolder();
    ASSERT_TRUE(tmp.endsWith('/'));
    EXPECT_EQ(QFile::permissions(tmp) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther), 0);
    test::TempDir dir;
    const QString f = dir.write("a.Cav", "old");
    ASSERT_TRUE(saveFileAtomically(f, "new bytes"));
    EXPECT_EQ(test::readAll(f), "new bytes");
    // The parent folder does not exist, so the save must report failure.
    EXPECT_FALSE(saveFileAtomically(dir.path() + "/missing/a.Cav", "x"));
    EXPECT_EQ(test::readAll(f), "new bytes");
}

// A killed program never removes its temporary folder: the next start does,
// and keeps the folders of programs still running and anything else.
TEST(PlatformFiles, LeftoverTempFoldersOfEndedProcessesAreRemoved) {
    test::TempDir dir;
    // The loop moves past any id listed in /proc, so the chosen one belongs to no running process.
    qint64 deadPid = 4'000'000;  // above the kernel's largest pid
    while (QFileInfo::exists(QString("/proc/%1").arg(deadPid))) ++deadPid;
    const QString alive = QString("tamsel-%1-aBc123").arg(QCoreApplication::applicationPid());
    const QString dead = QString("tamsel-%1-XyZ789").arg(deadPid);
    // Only the second name has both the tamsel prefix and an ended process id, hence the count of
    // 1 below. Each folder holds a file, so removal has to cope with folders that are not empty.
    for (const QString& name : {alive, dead, QString("tamsel-notapid-1"), QString("other-%1-x").arg(deadPid)})
        dir.write(name + "/Temp134~2.tmp", "x");
    EXPECT_EQ(removeLeftoverTempFolders(dir.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.file(dead)));
    for (const QString& kept : {alive, QString("tamsel-notapid-1"), QString("other-%1-x").arg(deadPid)})
        EXPECT_TRUE(QFileInfo::exists(dir.file(kept + "/Temp134~2.tmp"))) << kept.toStdString();
    EXPECT_TRUE(QFileInfo(privateTempFolder()).fileName().isEmpty());  // ends with "/"
    EXPECT_TRUE(privateTempFolder().contains(QString("/tamsel-%1-").arg(QCoreApplication::applicationPid())));
}
