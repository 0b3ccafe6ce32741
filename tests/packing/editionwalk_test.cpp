// Every edition of the program selector starts on the sample course, shows
// its launcher, opens a book on its first page and ends from the launcher's
// Exit, in learner and author mode, with no error box and no missing picture,
// font or table in the log: the developer tool's walk, run as a developer
// runs it, on a fresh sample.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "core/editionstart_table.h"
#include "core/editiontable.h"
#include "packing/formselectprogram.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::TempDir;

namespace {

// Editions whose start takes the content from a labelled disc only (no
// hard-disk path; edition 4 not even in author mode): the sample, a folder
// on the hard disk, cannot serve them.
bool needsItsDisc(int16_t editionId, bool author) {
    const EditionRow* row = editionRow(editionId);
    const editionstart::StartHooks* hooks = editionstart::startHooks(editionId);
    if (!row || !hooks) return true;
    if (author) return hooks->noAuthorModeStep && row->location == ContentLocation::LabelLoop;
    return row->location == ContentLocation::LabelLoop && row->hardPathDisc == 0;
}

}  // namespace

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
    walk.start(bin + "tamsel-dev",
               {"walk-editions", "--program", out + "/program", "--registry", out + "/registry", "--author"});
    ASSERT_TRUE(walk.waitForFinished(280000));
    const QString report = QString::fromUtf8(walk.readAllStandardOutput());

    int checked = 0;
    for (const SelectorRow& row : selectorRows()) {
        for (const bool author : {false, true}) {
            const QString name = QStringLiteral("edition %1 %2%3")
                                     .arg(row.edition)
                                     .arg(QString::fromLatin1(row.caption))
                                     .arg(author ? " (author)" : "");
            const QRegularExpression line("^" + QRegularExpression::escape(name) + ": (pass|FAIL)",
                                          QRegularExpression::MultilineOption);
            const auto match = line.match(report);
            ASSERT_TRUE(match.hasMatch()) << name.toStdString() << " not walked:\n" << report.toStdString();
            if (needsItsDisc(row.edition, author)) continue;
            ++checked;
            EXPECT_EQ(match.captured(1), "pass") << report.toStdString();
        }
    }
    EXPECT_GE(checked, 48);
}
