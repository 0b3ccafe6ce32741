// Test main for every test target: runs Qt offscreen unless a display is
// asked for, creates the application before any widget, and gives each test
// the zero global state and a registry of its own.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "platform/registry.h"

namespace {

class CleanStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        tamsel::resetGlobalState();
        m_registry = std::make_unique<QTemporaryDir>();
        tamsel::Registry::instance().setRoot(m_registry->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        tamsel::Registry::instance().setRoot(QDir::tempPath() + "/tamsel-test-registry-unused");
        m_registry.reset();
    }
    std::unique_ptr<QTemporaryDir> m_registry;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TAMSEL_LOG_FILE")) qputenv("TAMSEL_LOG_FILE", "");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanStateListener);
    return RUN_ALL_TESTS();
}
