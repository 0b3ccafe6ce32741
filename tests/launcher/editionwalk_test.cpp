// The sample's stand-in editions as a developer checks them, on a fresh
// quick sample: every picture an edition's tables name is in its library
// (`tamsel-dev edition-pictures`), and the edition walk opens every window
// of a set of editions (launcher, every book's first page, Help, About,
// products, users, settings, the exit question), finds no missing picture,
// no error box or log line, no face overlapping another or blank, no window
// off the screen, no control covering another and no caption below 3:1.
// The whole walk of all 26 editions is the command itself (docs/development.md).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "launcher/editionvariants.h"
#include "testsupport.h"

using namespace tamsel;
using tamsel::test::TempDir;

namespace {

struct Sample {
    QString bin = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/";
    TempDir dir;
    QString out = dir.file("sample");
};

bool buildSample(Sample& s, std::string* log) {
    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start(s.bin + "tamsel-sample", {s.out, "--quick"});
    if (!build.waitForFinished(240000)) return false;
    *log = build.readAll().toStdString();
    return build.exitCode() == 0;
}

}  // namespace

TEST(EditionWalk, EveryPictureTheTablesNameIsInItsEditionsLibraryAndTheWalkPasses) {
    Sample s;
    if (!QFileInfo::exists(s.bin + "tamsel-sample") || !QFileInfo::exists(s.bin + "tamsel-dev"))
        GTEST_SKIP() << "tamsel-sample or tamsel-dev is not built";
    std::string log;
    ASSERT_TRUE(buildSample(s, &log)) << log;

    QProcess pictures;
    pictures.start(s.bin + "tamsel-dev", {"edition-pictures", "--program", s.out + "/program"});
    ASSERT_TRUE(pictures.waitForFinished(60000));
    const QString listed = QString::fromUtf8(pictures.readAllStandardOutput());
    EXPECT_EQ(pictures.exitCode(), 0) << listed.toStdString();
    // One line per build the launcher tells apart, each whole.
    for (const EditionVariant& v : launcherVariants()) {
        const QRegularExpression line(
            QStringLiteral("^edition %1 pack %2 \\S+: \\d+ pictures, all present$").arg(v.editionId).arg(v.pack),
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(listed).hasMatch()) << v.editionId << " " << v.pack << "\n" << listed.toStdString();
    }

    // Editions of each generation and kind: classic skins (one with a
    // logo, one with three books), edition 10's first pack, the disc-only
    // edition 3, a firm's build and the sample's own edition in its three
    // packs, each book's first page.
    QProcess walk;
    walk.setProcessChannelMode(QProcess::SeparateChannels);
    walk.start(s.bin + "tamsel-dev", {"walk-editions", "--program", s.out + "/program", "--registry",
                                      s.out + "/registry", "--discs", s.out + "/volumes.txt", "--edition",
                                      "1,3,11,19,20,21", "--jobs", "4"});
    ASSERT_TRUE(walk.waitForFinished(170000));
    const QString report = QString::fromUtf8(walk.readAllStandardOutput());
    const QStringList expected = {"edition 1 Morrowgate",  "edition 3 Brisklane",
                                  "edition 11 Pendlewick", "edition 19 Ashcombe",
                                  "edition 20 Osterling",  "edition 21 Fenwhistle pack 1",
                                  "edition 21 Fenwhistle pack 2", "edition 21 Fenwhistle pack 3"};
    for (const QString& name : expected) {
        const QRegularExpression line("^" + QRegularExpression::escape(name) + ": (pass|FAIL)(.*)$",
                                      QRegularExpression::MultilineOption);
        const auto match = line.match(report);
        ASSERT_TRUE(match.hasMatch()) << name.toStdString() << " not walked:\n" << report.toStdString();
        EXPECT_EQ(match.captured(1), "pass") << report.toStdString();
        // On the walk's own 1,024 x 768 screen at one pixel per pixel: no
        // factor of the walking process (fitted to its screen) reaches them.
        EXPECT_FALSE(match.captured(2).contains("DPI warning")) << match.captured(0).toStdString();
    }
    // Edition 3 reads its content from its disc: the walk says so.
    EXPECT_TRUE(report.contains("edition 3 Brisklane: pass (") && report.contains("content from its disc"))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("%1 passed, 0 failed").arg(expected.size())))
        << report.toStdString();
}

// Every window the walk opens (launcher, first page, Help, About, products,
// users, settings, the exit question) lies whole in the screen's available
// area, its close control with it, on the common laptop and desktop screens
// at the common scale factors: the start draws the windows at the largest
// factor up to the asked one at which the 1,024 x 768 skins fit, and a
// display not at one pixel per pixel gets the 96-DPI warning, once.
TEST(EditionWalk, EveryWindowFitsEachScreenAtEachScaleFactor) {
    Sample s;
    if (!QFileInfo::exists(s.bin + "tamsel-sample") || !QFileInfo::exists(s.bin + "tamsel-dev"))
        GTEST_SKIP() << "tamsel-sample or tamsel-dev is not built";
    std::string log;
    ASSERT_TRUE(buildSample(s, &log)) << log;
    // Edition 22: the wide new-style page window, splash, team About.
    QProcess walk;
    walk.start(s.bin + "tamsel-dev",
               {"walk-editions", "--program", s.out + "/program", "--registry", s.out + "/registry",
                "--edition", "22", "--quick", "--screen", "1024x768,1366x768,1920x1080", "--scale",
                "1,1.25,1.5,2", "--jobs", "4"});
    ASSERT_TRUE(walk.waitForFinished(230000));
    const QString report = QString::fromUtf8(walk.readAllStandardOutput());
    struct Cell {
        const char* screen;
        const char* asked;
        const char* drawn;
    };
    const Cell cells[] = {
        {"1024x768", "1", "1"},        {"1024x768", "1.25", "1"},    {"1024x768", "1.5", "1"},
        {"1024x768", "2", "1"},        {"1366x768", "1", "1"},       {"1366x768", "1.25", "1"},
        {"1366x768", "1.5", "1"},      {"1366x768", "2", "1"},       {"1920x1080", "1", "1"},
        {"1920x1080", "1.25", "1.25"}, {"1920x1080", "1.5", "1.25"}, {"1920x1080", "2", "1.25"},
    };
    for (const Cell& c : cells) {
        const QString name = QStringLiteral("edition 22 Bellhollow on %1 at %2").arg(c.screen, c.asked);
        const QRegularExpression line("^" + QRegularExpression::escape(name) + ": (pass|FAIL)(.*)$",
                                      QRegularExpression::MultilineOption);
        const auto match = line.match(report);
        ASSERT_TRUE(match.hasMatch()) << name.toStdString() << " not walked:\n" << report.toStdString();
        EXPECT_EQ(match.captured(1), "pass") << report.toStdString();
        const QRegularExpression drawn("drawn at " + QRegularExpression::escape(c.drawn) + "[,)]");
        EXPECT_TRUE(match.captured(2).contains(drawn))
            << name.toStdString() << ": " << match.captured(2).toStdString();
        const bool warned = match.captured(2).contains("DPI warning shown 1 time(s)");
        EXPECT_EQ(warned, QString(c.drawn) != "1")
            << name.toStdString() << ": " << match.captured(2).toStdString();
    }
}
