// The program beside a module of its windows that is missing, cut short or
// damaged: it says so in a message box and ends, with no crash and no
// launcher left waiting for clicks it cannot answer; an intact module loads.
// The real executable runs on the sample course, copied beside each module.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <functional>

#include "testsupport.h"

using namespace tamsel;

namespace {

struct ModuleCase {
    const char* name;
    // Writes the module beside the copied executable (nothing: it is missing).
    std::function<void(const QByteArray& intact, const QString& target)> place;
    const char* reason;  // in the message; empty: the module loads
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(WindowsModule, AMissingCutShortOrDamagedModuleIsToldAndTheProgramEnds) {
    const QString bin = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/";
    if (!QFileInfo::exists(bin + "libtamsel-windows.so"))
        GTEST_SKIP() << "the windows are linked into the program in this build";
    QString error;
    const QString sample = test::sharedSample(&error);
    ASSERT_FALSE(sample.isEmpty()) << error.toStdString();
    const QByteArray intact = test::readAll(bin + "libtamsel-windows.so");
    ASSERT_GT(intact.size(), 4096);

    const ModuleCase cases[] = {
        {"missing", [](const QByteArray&, const QString&) {}, "libtamsel-windows.so is missing"},
        {"cut short", [](const QByteArray& m, const QString& t) { writeFile(t, m.left(m.size() / 2)); },
         "cut short"},
        {"cut inside its headers", [](const QByteArray& m, const QString& t) { writeFile(t, m.left(40)); },
         "is damaged"},
        {"garbage", [](const QByteArray& m, const QString& t) {
             QByteArray noise(m.size(), '\0');
             QRandomGenerator rng(45);
             for (char& c : noise) c = char(rng.bounded(256));
             writeFile(t, noise);
         },
         "is damaged"},
        {"intact", [](const QByteArray& m, const QString& t) { writeFile(t, m); }, ""},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.file("bin")));
        ASSERT_TRUE(QFile::copy(bin + "tamsel", dir.file("bin/tamsel")));
        c.place(intact, dir.file("bin/libtamsel-windows.so"));
        // The registry is written by a start: each run has its own copy.
        ASSERT_EQ(QProcess::execute("cp", {"-a", sample + "/registry", dir.file("registry")}), 0);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAMSEL_LOCK_DIR", dir.file("locks"));
        env.insert("TAMSEL_APPDATA_DIR", dir.file("appdata"));
        env.insert("TAMSEL_LOG_FILE", "");
        env.insert("TAMSEL_VERBOSE", "1");  // the boxes' texts reach stderr
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.setReadChannel(QProcess::StandardError);
        program.start(dir.file("bin/tamsel"),
                      {"--program-folder", sample + "/program/", "--registry", dir.file("registry")});
        ASSERT_TRUE(program.waitForStarted());
        QByteArray log;
        if (*c.reason) {
            const bool ended = program.waitForFinished(60000);
            log = program.readAllStandardError();
            if (!ended) program.kill();
            ASSERT_TRUE(ended) << "still running:\n" << log.toStdString();
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << log.toStdString();
            EXPECT_TRUE(log.contains("message: The program's windows could not be loaded: ")) << log.toStdString();
            EXPECT_TRUE(log.contains(c.reason)) << log.toStdString();
        } else {
            while (!log.contains("the program's windows are loaded") && program.waitForReadyRead(60000))
                log += program.readAllStandardError();
            EXPECT_EQ(program.state(), QProcess::Running) << log.toStdString();
            EXPECT_FALSE(log.contains("could not be loaded")) << log.toStdString();
            EXPECT_TRUE(log.contains("the program's windows are loaded")) << log.toStdString();
            program.kill();
            program.waitForFinished();
        }
    }
}
