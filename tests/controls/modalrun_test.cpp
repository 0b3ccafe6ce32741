// The modal wait: a handed-over window is shown application-modal and the
// call returns once it is gone, however it goes (its own button closing it,
// deleted by its owner, its parent going); a window the caller owns ends the
// wait when it is hidden or closed; the context's modal runner sees a window
// instead of the wait.
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "scriptedservices.h"

using namespace tamsel;

namespace {

// A window with a close button whose click handler closes the window.
QWidget* windowWithCloseButton(QWidget* parent = nullptr) {
    auto* window = new QWidget(parent, Qt::Window);
    window->resize(120, 60);
    auto* button = new QPushButton(QStringLiteral("Close"), window);
    button->setObjectName(QStringLiteral("close"));
    button->setGeometry(10, 10, 80, 30);
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::close);
    return window;
}

void clickClose(QWidget* window) {
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
}

}  // namespace

TEST(ModalRun, ReturnsOnceTheHandedOverWindowIsGoneHoweverItGoes) {
    struct Case {
        const char* name;
        std::function<void(QWidget* window, QWidget* owner)> end;
    };
    const Case cases[] = {
        {"its own button closes it", [](QWidget* w, QWidget*) { clickClose(w); }},
        {"the window manager closes it", [](QWidget* w, QWidget*) { w->close(); }},
        {"its owner deletes it", [](QWidget* w, QWidget*) { w->deleteLater(); }},
        {"its parent goes", [](QWidget*, QWidget* owner) { owner->deleteLater(); }},
    };
    for (const Case& c : cases) {
        QPointer<QWidget> owner = new QWidget;
        QPointer<QWidget> window = windowWithCloseButton(owner);
        bool modalWhileShown = false;
        QTimer::singleShot(0, [&] {
            modalWhileShown = window && window->isModal() && window->isVisible();
            if (window) c.end(window, owner);
        });
        runModal(window);
        EXPECT_TRUE(modalWhileShown) << c.name;
        EXPECT_TRUE(window.isNull()) << c.name;  // deleted, and only after its handler returned
        delete owner.data();
    }
}

TEST(ModalRun, TheContextsModalRunnerSeesTheWindowInsteadOfTheWait) {
    QPointer<QWidget> seen;
    scripted::modality().runner = [&](QWidget* w) { seen = w; };
    QPointer<QWidget> window = windowWithCloseButton();
    runModal(window);  // returns without any event loop turn
    scripted::modality().runner = {};
    ASSERT_EQ(seen.data(), window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    clickClose(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());  // deleted when it closed
}

TEST(ModalRun, WaitWhileShownEndsWhenTheOwnedWindowIsHiddenClosedOrDeleted) {
    struct Case {
        const char* name;
        std::function<void(QWidget* window)> end;
        bool stillThere;
    };
    const Case cases[] = {
        {"its own button closes it", [](QWidget* w) { clickClose(w); }, true},
        {"it is hidden", [](QWidget* w) { w->hide(); }, true},
        {"it is deleted", [](QWidget* w) { w->deleteLater(); }, false},
    };
    for (const Case& c : cases) {
        QPointer<QWidget> window = windowWithCloseButton();
        window->show();
        bool waited = false;
        QTimer::singleShot(0, [&] {
            waited = true;
            if (window) c.end(window);
        });
        waitWhileShown(window);
        EXPECT_TRUE(waited) << c.name;
        EXPECT_EQ(!window.isNull(), c.stillThere) << c.name;  // the wait never deletes the caller's window
        delete window.data();
    }
    // A window that is not shown is not waited on.
    auto hidden = std::unique_ptr<QWidget>(windowWithCloseButton());
    waitWhileShown(hidden.get());
    waitWhileShown(nullptr);
}
