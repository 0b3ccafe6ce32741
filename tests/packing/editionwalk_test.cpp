// Every edition of the program selector starts on the sample course, shows
// its launcher, opens a book on its first page and ends from the launcher's
// Exit, in learner and author mode, with no error box and no missing picture,
// font or table in the log: the developer tool's walk, run as a developer
// runs it, on a fresh sample. The editions that read their content from
// their labelled disc only find the sample's discs (its "volumes.txt").
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "core/editionstart.h"
#include "packing/formselectprogram.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::TempDir;

TEST(EditionWalk, EveryEditionStartsOpensItsFirstPageAndExits) {
    const QString bin = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/";
    if (!QFileInfo::exists(bin + "tamsel-sample") || !QFileInfo::exists(bin + "tamsel-dev"))
        GTEST_SKIP() << "tamsel-sample or tamsel-dev is not built";
    TempDir dir;
    const QString out = dir.file("sample");
    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start(bin + "tamsel-sample", {out, "--quick"});
    ASSERT_TRUE(build.waitForFinished(240000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAll().toStdString();

    QProcess walk;
    walk.setProcessChannelMode(QProcess::SeparateChannels);
    walk.start(bin + "tamsel-dev", {"walk-editions", "--program", out + "/program", "--registry",
                                    out + "/registry", "--author", "--discs", out + "/volumes.txt"});
    ASSERT_TRUE(walk.waitForFinished(280000));
    const QString report = QString::fromUtf8(walk.readAllStandardOutput());

    int discs = 0;
    for (const SelectorRow& row : selectorRows()) {
        for (const bool author : {false, true}) {
            const QString name = QStringLiteral("edition %1 %2%3")
                                     .arg(row.edition)
                                     .arg(QString::fromLatin1(row.caption))
                                     .arg(author ? " (author)" : "");
            const QRegularExpression line("^" + QRegularExpression::escape(name) + ": (pass|FAIL)(.*)$",
                                          QRegularExpression::MultilineOption);
            const auto match = line.match(report);
            ASSERT_TRUE(match.hasMatch()) << name.toStdString() << " not walked:\n" << report.toStdString();
            EXPECT_EQ(match.captured(1), "pass") << report.toStdString();
            // A walk from a disc says so, and an edition without an author root says that too.
            const bool fromDisc = EditionNeedsItsDisc(row.edition, author);
            discs += fromDisc;
            EXPECT_EQ(match.captured(2).contains("content from its disc"), fromDisc) << name.toStdString();
            EXPECT_EQ(match.captured(2).contains("no author root"),
                      author && EditionHasNoAuthorRoot(row.edition))
                << name.toStdString();
        }
    }
    EXPECT_EQ(discs, 4);  // editions 3, 4 and 15, and edition 4 in author mode
    EXPECT_TRUE(report.contains(QStringLiteral("%1 passed, 0 failed").arg(2 * selectorRows().size())))
        << report.toStdString();
}
