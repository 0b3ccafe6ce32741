// Test main for every test target: runs Qt offscreen unless a display is
// asked for, creates the application before any widget, and gives each test
// the zero global state and a fresh application context with a registry of
// its own. Temporary files of the tests and of the programs they start go
// into one folder of the run (TMPDIR), removed when the run ends, so a test
// that stops early leaves nothing behind in the system's folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/appcontext.h"
#include "core/globals.h"
#include "platform/processend.h"
#include "platform/registry.h"

namespace {

class CleanStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        tamsel::resetGlobalState();
        m_registry = std::make_unique<QTemporaryDir>();
        m_context = std::make_unique<tamsel::AppContext>();
        m_context->registry().setRoot(m_registry->path());
        tamsel::installAppContext(m_context.get());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Windows a test left behind go before the context they may use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tamsel::installAppContext(nullptr);
        m_context.reset();
        m_registry.reset();
    }
    std::unique_ptr<QTemporaryDir> m_registry;
    std::unique_ptr<tamsel::AppContext> m_context;
};

int runTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    // Outlives the application, so it goes after every window and file.
    QTemporaryDir runTemp(QDir::tempPath() + QStringLiteral("/tamsel-tests-XXXXXX"));
    if (runTemp.isValid()) qputenv("TMPDIR", QFile::encodeName(runTemp.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStateListener);
    int status = RUN_ALL_TESTS();
    // A window no test deleted is a leak the leak checker does not see (Qt
    // keeps pointers to it past the application's end): with
    // TAMSEL_TEST_LEFT_WINDOWS set (scripts/sanitize.sh) each one fails the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (qEnvironmentVariableIsSet("TAMSEL_TEST_LEFT_WINDOWS")) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel")) continue;  // Qt's own tool tip, kept for the process
            if (w->property("keptForTheProcess").toBool()) continue;  // ours, deleted as the application goes
            std::fprintf(stderr, "ERROR: window left undeleted after the tests: %s \"%s\"\n",
                         w->metaObject()->className(), qPrintable(w->windowTitle()));
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The application and the run's folder are gone when runTests returns;
    // the process then ends as the program's does.
    tamsel::endProcess(runTests(argc, argv));
}
