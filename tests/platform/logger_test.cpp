// The logger: every level of every library's category lands in the log file
// with its category, Qt's own warnings land there too, and the file is
// opened once.
#include <QFile>
#include <QObject>
#include <gtest/gtest.h>

#include "platform/atomicsave.h"
#include "platform/logger.h"
#include "testsupport.h"

namespace tamsel {
namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = logFilePath();
        setLogFilePath(m_dir.file("logs/tamsel.log"));
    }
    void TearDown() override { setLogFilePath(m_previous); }
    QStringList lines(const QString& name = "logs/tamsel.log") const {
        return QString::fromUtf8(test::readAll(m_dir.file(name))).split('\n', Qt::SkipEmptyParts);
    }
    test::TempDir m_dir;
    QString m_previous;
};

TEST_F(LoggerTest, EachLevelOfEachLibraryLandsWithItsCategory) {
    struct Library {
        const QLoggingCategory& (*category)();
        const char* name;
    };
    const Library libraries[] = {
        {lcPlatform, "tamsel.platform"}, {lcCore, "tamsel.core"},         {lcControls, "tamsel.controls"},
        {lcViewer, "tamsel.viewer"},     {lcLauncher, "tamsel.launcher"}, {lcSpeech, "tamsel.speech"},
        {lcProgress, "tamsel.progress"}, {lcDictionary, "tamsel.dictionary"}, {lcEditing, "tamsel.editing"},
        {lcPacking, "tamsel.packing"},   {lcMovie, "tamsel.movie"},
    };
    const struct {
        LogLevel level;
        const char* word;
    } levels[] = {{LogLevel::Info, "info"}, {LogLevel::Warning, "warning"}, {LogLevel::Error, "error"}};
    for (const Library& library : libraries)
        for (const auto& level : levels)
            logMessage(library.category(), level.level, QStringLiteral("%1 at %2").arg(library.name, level.word));

    const QStringList written = lines();
    ASSERT_EQ(written.size(), std::size(libraries) * std::size(levels));
    int i = 0;
    for (const Library& library : libraries)
        for (const auto& level : levels) {
            const QString expected = QStringLiteral(" %1 %2: %2 at %1").arg(level.word, library.name);
            EXPECT_TRUE(written[i].endsWith(expected)) << written[i].toStdString();
            ++i;
        }
}

TEST_F(LoggerTest, LibraryCallsLogUnderTheLibrarysOwnCategory) {
    // A save into a missing folder fails inside the platform library.
    EXPECT_FALSE(saveFileAtomically(m_dir.file("missing/folder/file.txt"), "x"));
    // Code outside the libraries logs under the program's name.
    logWarning(QStringLiteral("from the test"));
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[0].contains(" error tamsel.platform: could not save ")) << written[0].toStdString();
    EXPECT_TRUE(written[1].endsWith(" warning tamsel: from the test")) << written[1].toStdString();
}

TEST_F(LoggerTest, QtsOwnWarningsLandInTheFile) {
    QObject object;
    EXPECT_FALSE(QObject::connect(&object, "2noSuchSignal()", &object, "1deleteLater()"));
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].contains(" warning qt.core.qobject.connect: QObject::connect: No such signal"))
        << written[0].toStdString();
}

TEST_F(LoggerTest, FileIsOpenedOnceAndKeptOpen) {
    logInfo(QStringLiteral("first"));
    // Moved aside while the program runs (as a log rotation does): the
    // messages follow the open file instead of starting a new one.
    ASSERT_TRUE(QFile::rename(m_dir.file("logs/tamsel.log"), m_dir.file("logs/tamsel.log.1")));
    logInfo(QStringLiteral("second"));
    EXPECT_FALSE(QFile::exists(m_dir.file("logs/tamsel.log")));
    const QStringList written = lines("logs/tamsel.log.1");
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[1].endsWith(": second"));
}

TEST_F(LoggerTest, EmptyPathKeepsTheLogOnStderrOnly) {
    setLogFilePath(QString());
    logError(QStringLiteral("nowhere"));
    EXPECT_FALSE(QFile::exists(m_dir.file("logs/tamsel.log")));
}

}  // namespace
}  // namespace tamsel
