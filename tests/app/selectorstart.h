#pragma once
// The program as a developer starts an edition from the program selector on
// the sample course (a copy of its registry, its discs presented): the
// launcher shows, its first book opens on the page window. A splash is
// clicked away and a users window closed, as a person would; every box is
// answered with Esc and remembered.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/wiring.h"
#include "controls/picturebutton.h"
#include "core/appcontext.h"
#include "core/editionstart.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/plainmessage.h"
#include "launcher/bookactions.h"
#include "launcher/formselectbook.h"
#include "launcher/formsplash.h"
#include "packing/formselectprogram.h"
#include "platform/registry.h"
#include "viewer/formmainprobe.h"
#include "testsupport.h"

namespace tamsel::test {

template <typename T>
inline T* visibleTopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// The launcher's first book button that opens a book with a code.
inline PictureButton* firstBookButton(const FormSelectBook& launcher) {
    const BookTable* table = bookTableFor(edition(), startup().gEditionId);
    if (!table) return nullptr;
    for (const BookEntry& b : table->books)
        if (b.code && *b.code && b.index < launcher.buttonCount() && launcher.button(b.index) &&
            launcher.button(b.index)->isVisible())
            return launcher.button(b.index);
    return nullptr;
}

// Set while a test looks at the users window itself.
inline bool keepUsersWindow = false;

// A splash is clicked away and a users window closed, as a person would.
inline void answerWhatComesFirst() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (qobject_cast<FormSplash*>(w) && !w->property("clicked").toBool()) {
            w->setProperty("clicked", true);
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        } else if (!keepUsersWindow && w->isModal() &&
                   w->objectName().contains(QLatin1String("User"), Qt::CaseInsensitive))
            w->close();
    }
}

class SelectorStartTest : public ::testing::Test {
public:
    void SetUp() override {
        const QString builder = QStringLiteral(TAMSEL_BINARY_DIR) + "/bin/tamsel-sample";
        if (!QFileInfo::exists(builder)) GTEST_SKIP() << "tamsel-sample is not built";
        QString error;
        m_sample = sharedSample(&error);
        ASSERT_FALSE(m_sample.isEmpty()) << error.toStdString();
        // The switches are written: a copy of the sample's registry.
        QDir().mkpath(m_registry.path());
        for (const QFileInfo& f : QDir(m_sample + "/registry").entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), m_registry.path() + "/" + f.fileName()));
        // An instance lock of its own: another test process starting an
        // edition at the same time holds the machine's.
        qputenv("TAMSEL_LOCK_DIR", m_registry.path().toUtf8());
        QFile volumes(m_sample + "/volumes.txt");
        if (volumes.open(QIODevice::ReadOnly)) qputenv("TAMSEL_DEV_VOLUMES", volumes.readAll().trimmed());
        AppContext& context = appContext();
        context.applicationPath = QDir(m_sample + "/program").absolutePath();
        context.registry().setRoot(m_registry.path());
        scripted::desktop().exit = [](int) {};
        // A box is answered from the keyboard as a person would: Esc (No, Cancel).
        scripted::modality().boxShown = [this](QWidget* box) {
            m_messages << box->windowTitle();
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Escape); });
        };
        // The fitted window: the skin is the window, whatever the screen's size.
        WriteBoolOption("OptionBlackBack", true);
        scripted::plainMessages().answer = [this](const PlainMessage& m) {
            m_messages << m.text;
            return 1;
        };
        wireWindows(context);
        // From the event loop's timers, so that a window running a loop of
        // its own (the users window) is answered too.
        QObject::connect(&m_driver, &QTimer::timeout, [] { answerWhatComesFirst(); });
        m_driver.start(50);
    }

    void TearDown() override {
        qunsetenv("TAMSEL_DEV_VOLUMES");
        qunsetenv("TAMSEL_LOCK_DIR");
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }

    // Starts the edition from the program selector, in author mode or not;
    // its launcher once shown, or null.
    FormSelectBook* startEdition(int16_t editionId, bool author) {
        writeDeveloperSwitch(appContext().registry(), editionId, QStringLiteral("Design"), author);
        writeDeveloperSwitch(appContext().registry(), editionId, QStringLiteral("Compile"),
                             EditionNeedsItsDisc(editionId, author));
        startFromSelector(appContext().registry(), editionId);
        FormSelectBook* launcher = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                launcher = visibleTopLevel<FormSelectBook>();
                return launcher && !launcher->isUnloading();
            },
            20000);
        return shown ? launcher : nullptr;
    }

    // Starts the edition and opens its first book; the page window on its
    // first page, or null.
    FormMain* openFirstBook(int16_t editionId, bool wide, bool author = true) {
        FormSelectBook* launcher = startEdition(editionId, author);
        if (!launcher) return nullptr;
        // The screen's width chooses the layout; the book reads it when it opens.
        edition().gWideScreen = wide ? 1 : 0;
        PictureButton* book = firstBookButton(*launcher);
        if (!book) return nullptr;
        QTest::mouseClick(book, Qt::LeftButton, Qt::NoModifier, book->rect().center());
        FormMain* page = nullptr;
        const bool open = QTest::qWaitFor(
            [&] {
                page = visibleTopLevel<FormMain>();
                return page && !probeOf(page).currentPageName().isEmpty();
            },
            20000);
        return open ? page : nullptr;  // a window that never showed its page is no open book
    }

    // The page window closes; the launcher is unloaded as a book's opening
    // unloads it (its own close would ask whether to end the program).
    void closeAll() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FormMain*>(w)) w->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* launcher = qobject_cast<FormSelectBook*>(w)) launcher->unloadLater();
        QApplication::processEvents();
        m_messages.clear();
    }

    QString m_sample;
    QTimer m_driver;
    QTemporaryDir m_registry;
    QStringList m_messages;
};

}  // namespace tamsel::test
