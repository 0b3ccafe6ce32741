// Every archive of the sample course is packed by the packing library from
// the files under OUT/sources/, and every member extracts to those bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::readAll;
using tamsel::test::TempDir;

TEST(SampleArchives, EveryMemberExtractsToItsSourceFile) {
    const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
    if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
    TempDir dir;
    const QString out = dir.file("sample");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(builder, {out, "--quick"});
    ASSERT_TRUE(p.waitForFinished(240000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();

    int archives = 0, members = 0;
    const QDir sources(out + "/sources");
    QDirIterator folders(sources.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        if (files.isEmpty()) continue;
        const QDir target(out + "/" + sources.relativeFilePath(folder));
        const QStringList indexes =
            target.entryList({"index.idx", "index.cox"}, QDir::Files);  // matched without case
        ASSERT_EQ(indexes.size(), 1) << target.path().toStdString();
        const bool objects = indexes[0].endsWith(".cox", Qt::CaseInsensitive);
        const QString data = target.entryList({objects ? "joined.cod" : "joined.dlx"}, QDir::Files).value(0);
        ASSERT_FALSE(data.isEmpty());
        const QString indexPath = target.filePath(indexes[0]), dataPath = target.filePath(data);
        const bool longForm = QFileInfo(indexPath).size() % 20 != 0;
        ++archives;
        // The archive's inversion is whichever gives the first member back.
        int inverted = -1;
        for (const QString& f : files) {
            if (QFileInfo(folder + "/" + f).size() == 0) continue;
            const QString name = JoinedArchiveWriter::memberNameForFile(f, objects);
            QByteArray source = readAll(folder + "/" + f);
            bool matched = false;
            for (int inv = 0; inv < 2; ++inv) {
                if (inverted >= 0 && inv != inverted) continue;
                const JoinedArchive archive(indexPath, dataPath,
                                            longForm ? JoinedRecordForm::Long : JoinedRecordForm::Short, true,
                                            inv == 1);
                QByteArray got;
                if (!archive.read(name, &got, 1 << 30)) continue;
                if (f.endsWith(".tit", Qt::CaseInsensitive)) got = UnscrambleLines(got);
                if (got == source) {
                    inverted = inv;
                    matched = true;
                    break;
                }
            }
            ASSERT_TRUE(matched) << "member " << f.toStdString() << " of " << indexPath.toStdString();
            ++members;
        }
    }
    EXPECT_GE(archives, 4);
    EXPECT_GT(members, 20);
}
