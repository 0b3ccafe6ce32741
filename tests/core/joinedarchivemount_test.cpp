// A joined archive on a mount whose times tell nothing (an SFTP-style FUSE
// mount, where the change time is the modification time): rewritten in
// place, as long as before and with its modification time put back, the
// next read gives what the files hold now, the kept members and the kept
// index notwithstanding.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "testfsmount.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

// Packs members (with the same cuts whatever their bytes) into folder.
void pack(const QString& folder, const QList<QPair<QString, QByteArray>>& members) {
    JoinedWriterOptions options;
    options.seed = 7;
    JoinedArchiveWriter writer(options);
    for (const auto& m : members) writer.addMember(m.first, m.second);
    QDir().mkpath(folder);
    QString error;
    ASSERT_TRUE(writer.write(folder + "/Index.idx", folder + "/joined.dlx", &error)) << error.toStdString();
}

// Writes from's bytes over the file at path in place (as long as before) and
// puts its modification time back to `when`.
void overwriteInPlace(const QString& path, const QString& from, const timespec& when) {
    const QByteArray bytes = test::readAll(from);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.size(), bytes.size());
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(JoinedArchiveOnMount, RewrittenInPlaceWithItsTimesPutBackIsReadAnew) {
    test::TempDir dir;
    QDir().mkpath(dir.file("mnt"));
    test::TestFsMount mount(dir.file("server"), dir.file("mnt"), "sftp");
    if (!mount.mounted()) GTEST_SKIP() << mount.reason().toStdString();
    timespec back{};
    clock_gettime(CLOCK_REALTIME, &back);
    back.tv_sec -= 60;
    const QString served = mount.source();
    auto rewrite = [&](const QList<QPair<QString, QByteArray>>& members) {
        pack(dir.file("next"), members);
        overwriteInPlace(served + "/Index.idx", dir.file("next/Index.idx"), back);
        overwriteInPlace(served + "/joined.dlx", dir.file("next/joined.dlx"), back);
    };
    pack(served, {{"ONE.bmp", QByteArray(5000, 'a')}, {"TWO.bmp", QByteArray(3000, 'b')}});
    rewrite({{"ONE.bmp", QByteArray(5000, 'a')}, {"TWO.bmp", QByteArray(3000, 'b')}});  // times back

    const JoinedArchive archive(dir.file("mnt/Index.idx"), dir.file("mnt/joined.dlx"));
    QByteArray got;
    for (int i = 0; i < 2; ++i) {  // read, then taken again
        ASSERT_TRUE(archive.read("ONE.bmp", &got, 1 << 20));
        EXPECT_EQ(got, QByteArray(5000, 'a'));
    }

    // The members' bytes change, the index stays the same byte for byte.
    rewrite({{"ONE.bmp", QByteArray(5000, 'c')}, {"TWO.bmp", QByteArray(3000, 'd')}});
    ASSERT_TRUE(archive.read("ONE.bmp", &got, 1 << 20));
    EXPECT_EQ(got, QByteArray(5000, 'c'));

    // The index changes too, as long as before: a member of another name.
    rewrite({{"UNO.bmp", QByteArray(5000, 'e')}, {"TWO.bmp", QByteArray(3000, 'f')}});
    ASSERT_TRUE(archive.read("UNO.bmp", &got, 1 << 20));
    EXPECT_EQ(got, QByteArray(5000, 'e'));
    EXPECT_FALSE(archive.read("ONE.bmp", &got, 1 << 20));
}

}  // namespace
