// Every archive of the sample course is packed by the packing library from
// the files under OUT/sources/, and every member extracts to those bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "core/joinedarchive.h"
#include "core/joinedarchivewriter.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::readAll;

// Walks the folders under sources, pairs the index and data files found at the same relative path
// in the output, and looks for each source file's bytes in those archives.
TEST(SampleArchives, EveryMemberExtractsToItsSourceFile) {
    const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
    if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
    QString error;
    const QString out = test::sharedSample(&error);
    ASSERT_FALSE(out.isEmpty()) << error.toStdString();

    int archives = 0, members = 0;
    const QDir sources(out + "/sources");
    QDirIterator folders(sources.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        // Folders that hold only other folders are passed over, so they need no archive.
        if (files.isEmpty()) continue;
        const QDir target(out + "/" + sources.relativeFilePath(folder));
        // "index.idx" with "joined.dlx", and the pairs some books name
        // ("Index1.idx" with "joined1.dlx"): each source file is a member of
        // one of the folder's archives.
        struct Packed {
            QString index, data;
            bool objects, longForm;
            int inverted = -1;  // whichever gives the first member back
        };
        QList<Packed> packed;
        for (const QString& index : target.entryList({"index*.idx", "index.cox"}, QDir::Files)) {
            const bool objects = index.endsWith(".cox", Qt::CaseInsensitive);
            // Cuts off the 5 letters of "index" and the 4 characters of ".idx": "Index1.idx" has
            // 10, so mid(5, 1) gives "1", while "index.idx" gives an empty suffix. The name
            // filters ignore case, so "joined1.dlx" also finds "Joined1.DLX".
            const QString suffix = objects ? QString() : index.mid(5, index.size() - 9);
            const QString data =
                target.entryList({objects ? "joined.cod" : "joined" + suffix + ".dlx"}, QDir::Files).value(0);
            // An index without its data file leaves the name empty.
            ASSERT_FALSE(data.isEmpty()) << target.filePath(index).toStdString();
            // Short records take 20 bytes, so an index size that 20 does not divide marks the long
            // form. The inversion is not given here and stays at -1, unknown.
            packed.append({target.filePath(index), target.filePath(data), objects,
                           QFileInfo(target.filePath(index)).size() % 20 != 0});
        }
        ASSERT_FALSE(packed.isEmpty()) << target.path().toStdString();
        archives += int(packed.size());
        for (const QString& f : files) {
            // Empty files are left out of a join, so there is no member to find.
            if (QFileInfo(folder + "/" + f).size() == 0) continue;
            QByteArray source = readAll(folder + "/" + f);
            bool matched = false;
            for (Packed& a : packed) {
                const QString name = JoinedArchiveWriter::memberNameForFile(f, a.objects);
                for (int inv = 0; inv < 2 && !matched; ++inv) {
                    // Once one member has settled the archive's inversion, the others must come
                    // back with that same setting.
                    if (a.inverted >= 0 && inv != a.inverted) continue;
                    const JoinedArchive archive(a.index, a.data,
                                                a.longForm ? JoinedRecordForm::Long : JoinedRecordForm::Short,
                                                true, inv == 1);
                    QByteArray got;
                    // A miss is no failure yet: the file may be in another archive of the folder.
                    if (!archive.read(name, &got, 1 << 30)) continue;
                    // Subtitles are packed scrambled, while their source is plain text.
                    if (f.endsWith(".tit", Qt::CaseInsensitive)) got = UnscrambleLines(got);
                    if (got == source) {
                        a.inverted = inv;
                        matched = true;
                    }
                }
                if (matched) break;
            }
            ASSERT_TRUE(matched) << "member " << f.toStdString() << " of " << target.path().toStdString();
            ++members;
        }
    }
    // Lower bounds, so that a walk that finds nothing cannot pass.
    EXPECT_GE(archives, 4);
    EXPECT_GT(members, 20);
}
