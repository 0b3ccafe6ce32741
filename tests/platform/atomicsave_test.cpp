// Atomic saves: a save that cannot finish leaves the old file as it was and
// reports the system's reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <clocale>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/atomicsave.h"
#include "testfsmount.h"
#include "testsupport.h"

namespace tamsel {
namespace {

// Files may grow to a few bytes only while it lives: the disk is "full".
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(AtomicSave, ReplacesTheFileAndKeepsItsPermissions) {
    test::TempDir dir;
    const QString path = dir.write("answers.Cav", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(saveFileAtomically(path, "new"));
    EXPECT_EQ(test::readAll(path), "new");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"answers.Cav"});
}

// Small saves used to fail only in the last flush, which was taken for
// success: the old file was replaced by a cut one.
TEST(AtomicSave, AFullDiskKeepsTheOldFileAndSaysWhy) {
    test::TempDir dir;
    const QString path = dir.write("answers.Cav", "the learner's answers");
    for (int size : {5000, 100000}) {
        QString error;
        bool saved = true;
        {
            FileSizeLimit full(1000);
            saved = saveFileAtomically(path, QByteArray(size, 'x'), &error);
        }
        EXPECT_FALSE(saved) << size;
        EXPECT_EQ(error, "File too large") << size;  // English, whatever the locale
        EXPECT_EQ(test::readAll(path), "the learner's answers") << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"answers.Cav"}) << size;
    }
    QString error;
    EXPECT_FALSE(saveFileAtomically(dir.file("missing/x.Cav"), "x", &error));
    EXPECT_EQ(error, "No such file or directory");
}

// The reasons of every kind of failure come from one source, in English,
// whatever language the system speaks (they stand beside English messages).
TEST(AtomicSave, TheReasonsAreEnglishInEveryLocale) {
    const QByteArray old = setlocale(LC_ALL, nullptr);
    for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8", "fa_IR.UTF-8", "C.UTF-8"}) {
        if (!setlocale(LC_ALL, locale)) continue;  // not generated here
        EXPECT_EQ(systemErrorText(ENOSPC), "No space left on device") << locale;
        EXPECT_EQ(systemErrorText(ENOENT), "No such file or directory") << locale;
        EXPECT_EQ(systemErrorText(EACCES), "Permission denied") << locale;
        EXPECT_EQ(systemErrorText(ENOSYS), "Function not implemented") << locale;
    }
    setlocale(LC_ALL, old.constData());
}

// On a file system that keeps no permission bits (FAT served through FUSE,
// where setting them gives "Function not implemented") a file saved before
// saves again; on one that keeps them, they are kept.
TEST(AtomicSave, AFileSystemWithoutPermissionsStillSaves) {
    for (const char* times : {"fat", "real"}) {
        test::TempDir dir;
        QDir().mkpath(dir.file("mnt"));
        test::TestFsMount mount(dir.file("server"), dir.file("mnt"), QString::fromLatin1(times));
        if (!mount.mounted()) GTEST_SKIP() << mount.reason().toStdString();
        const QString path = dir.file("mnt/J5U01L01.Cav");
        for (const QByteArray& data : {QByteArray("first"), QByteArray("second answers")}) {
            QString error;
            EXPECT_TRUE(saveFileAtomically(path, data, &error)) << times << ": " << error.toStdString();
            EXPECT_EQ(test::readAll(mount.source() + "/J5U01L01.Cav"), data) << times;
        }
        if (QByteArray(times) == "real") {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
            ASSERT_TRUE(saveFileAtomically(path, "third"));
            struct stat st;
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
        EXPECT_EQ(QDir(mount.source()).entryList(QDir::Files | QDir::Hidden), QStringList{"J5U01L01.Cav"});
    }
}

// The temporary name used to be the file's name with a suffix: a name of
// 241 bytes or more could not be saved at all.
TEST(AtomicSave, TheLongestFileNameSavesAndReplaces) {
    test::TempDir dir;
    const QString path = dir.file(QString(251, 'n') + ".var");
    ASSERT_EQ(QFile::encodeName(QFileInfo(path).fileName()).size(), 255);
    for (const QByteArray& data : {QByteArray("first"), QByteArray("second")}) {
        QString error;
        EXPECT_TRUE(saveFileAtomically(path, data, &error)) << error.toStdString();
        EXPECT_EQ(test::readAll(path), data);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
}  // namespace tamsel
