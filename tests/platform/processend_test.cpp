// How a process of ours ends (the test runners end as the program does):
// with the status it returned, its buffered output written, its private
// temporary folder removed, and no abort in a library's static teardown
// after the sound server was used for playing and recording.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

#include "media/qtwaveaudioengine.h"
#include "platform/tempfolder.h"
#include "testsupport.h"

using namespace tamsel;

namespace {

constexpr const char* kChildFolder = "TAMSEL_TEST_PROCESS_END";
constexpr int kUnflushedBytes = 3000;

// The private temporary folders ("tamsel-<pid>-XXXXXX") anywhere under the folder.
QStringList privateFoldersUnder(const QString& folder) {
    static const QRegularExpression name(QStringLiteral("^tamsel-[0-9]+-"));
    QStringList found;
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (name.match(it.fileName()).hasMatch()) found << it.filePath();
    }
    return found;
}

TEST(ProcessEnd, EndsWithItsStatusItsOutputWrittenAndItsTemporaryFolderRemoved) {
    // Several processes in turn: the sound server's teardown used to abort
    // now and then, after the last test had passed.
    for (int run = 0; run < 6; ++run) {
        test::TempDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFolder), dir.path());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ProcessEndChild.*"});
        ASSERT_TRUE(child.waitForFinished(60000)) << "run " << run;
        const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "run " << run << "\n" << output;
        EXPECT_EQ(child.exitCode(), 0) << "run " << run << "\n" << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        QFile written(dir.file("unflushed.txt"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "run " << run;
        EXPECT_EQ(written.size(), kUnflushedBytes) << "the buffered output was written, run " << run;
        EXPECT_TRUE(QFile::exists(dir.file("made.txt"))) << "the child made its private folder, run " << run;
        EXPECT_EQ(privateFoldersUnder(dir.path()), QStringList{}) << "run " << run;
    }
}

TEST(ProcessEndChild, PlaysRecordsAndLeavesOutputInItsBuffer) {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "runs in the child processes of ProcessEnd";
    // The private folder in the parent's folder, where the parent looks for it.
    qputenv("TMPDIR", QFile::encodeName(folder));
    const QString own = privateTempFolder();
    ASSERT_TRUE(own.startsWith(folder)) << own.toStdString();
    QFile made(folder + QStringLiteral("/made.txt"));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    QFile inside(own + QStringLiteral("MyVoice.wav"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("RIFF");
    inside.close();

    // A recording and its playing back, through the sound server when there is one.
    {
        QtWaveAudioEngine engine;
        if (engine.record(0)) {
            QTest::qWait(400);
            engine.halt();
            QString error;
            ASSERT_TRUE(engine.save(own + QStringLiteral("MyVoice.wav"), &error)) << error.toStdString();
            ASSERT_TRUE(engine.load(own + QStringLiteral("MyVoice.wav"), &error)) << error.toStdString();
            engine.play(0, 300);
            QTest::qWaitFor([&] { return !engine.isPlaying(); }, 3000);
        }
    }

    // Left in the stream's buffer: written only if the process's end flushes it.
    std::FILE* out = std::fopen(QFile::encodeName(folder + QStringLiteral("/unflushed.txt")).constData(), "w");
    ASSERT_NE(out, nullptr);
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    for (int i = 0; i < kUnflushedBytes; ++i) std::fputc('x', out);
}

}  // namespace
