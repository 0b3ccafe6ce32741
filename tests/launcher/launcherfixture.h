#pragma once
// A loaded edition-21 launcher on a small picture library written for the
// test, with every outside window replaced by a recorder: message boxes are
// answered from a queue, modal windows are kept (not waited for), the page
// window and the program's end are recorded.
#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>

#include "controls/modalrun.h"
#include "core/appcontext.h"
#include "core/editiontable.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "core/skin.h"
#include "launcher/formselectbook.h"
#include "launcher/launcherwindow.h"
#include "pewriter.h"
#include "platform/volumes.h"
#include "testsupport.h"

namespace tamsel::test {

// The launcher's pictures at their sample sizes.
inline QMap<QString, QImage> launcherPictures() {
    QMap<QString, QImage> p;
    p["FirstPage_Background"] = solidImage(800, 600, QColor(20, 50, 90));
    const char* body[] = {"Button_1",  "Button_2",  "Button_3",  "Button_10", "Button_12",
                          "Button_13", "Button_14", "Button_15", "Button_8"};
    for (const char* b : body)
        for (const char* s : {"_Up", "_Move", "_Down"}) p[QString(b) + s] = solidImage(220, 48);
    for (const char* b : {"FirstPage_About", "FirstPage_Help", "FirstPage_WWW", "FirstPage_EXIT"})
        for (const char* s : {"_up", "_Move", "_Down"}) p[QString(b) + s] = solidImage(220, 48);
    for (const char* n : {"FirstPage_min_button_Up", "FirstPage_min_button_Down", "FirstPage_Exit_button_Up",
                          "FirstPage_Exit_button_Down"})
        p[n] = solidImage(20, 20);
    for (const char* s : {"_up", "_Move", "_Down"})
        p[QString("FirstPage_selectuser") + s] = solidImage(90, 20);
    p["about_background"] = solidImage(520, 360);
    p["Help_BackGround"] = solidImage(800, 600);
    p["Help_Exit_Up"] = solidImage(27, 22);
    p["Help_Exit_Down"] = solidImage(27, 22);
    p["Help_Scroll_background"] = solidImage(21, 568);
    for (const char* n :
         {"Help_scroll_prev_Up", "Help_scroll_Prev_Down", "Help_scroll_Next_Up", "Help_scroll_Next_Down"})
        p[n] = solidImage(21, 21);
    p["Help_scroll_thumb"] = solidImage(21, 40);
    // Each row of the help picture carries its own number in red, so a test
    // can read which row the viewport shows at its top.
    QImage doc(673, 1400, QImage::Format_RGB32);
    for (int y = 0; y < doc.height(); ++y)
        for (int x = 0; x < doc.width(); ++x) doc.setPixel(x, y, qRgb(y % 256, y / 256, 0));
    p["Documnet"] = doc;
    p["Products"] = solidImage(673, 900);
    return p;
}

// The launcher's windows with the page window and the program's end recorded.
class RecordingLauncherWindows : public LauncherWindows {
public:
    RecordingLauncherWindows(AppContext& context, int& pageWindowOpened, int& quitStatus)
        : LauncherWindows(context), m_pageWindowOpened(pageWindowOpened), m_quitStatus(quitStatus) {}
    // A test may look at the state the page window would open on.
    std::function<void()> onPageWindow;
    CoursePlace openedAt;  // the start place the launcher handed over
    void openPageWindow(const CoursePlace& start) override {
        openedAt = start;
        if (onPageWindow)
            onPageWindow();
        else
            ++m_pageWindowOpened;
    }
    void quit(int status) override { m_quitStatus = status; }
    // The users window, counted instead of shown (closed at once, no login).
    void showUsers() override { ++usersShown; }
    int usersShown = 0;

private:
    int& m_pageWindowOpened;
    int& m_quitStatus;
};

class LauncherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(applyEditionConstants(21, 300));
        startup().gEditionId = 21;
        edition().gPack21 = 300;
        const QString lib = m_dir.file("Halbrek3.dll");
        ASSERT_TRUE(tools::writePictureLibraryFile(lib, launcherPictures()));
        ASSERT_TRUE(LoadPictureLibrary(lib));
        scripted::messageBox().show = [this](const MessageRequest& r) {
            m_messages << r.text;
            const int16_t wanted = m_answers.empty() ? kResultOk : m_answers.front();
            if (!m_answers.empty()) m_answers.pop_front();
            for (int i = 0; i < 4; ++i)
                if (MessageResultForIndex(i) == wanted) {
                    MessageButtonPressed(i, false, r.optionName);
                    break;
                }
        };
        scripted::plainMessages().answer = [this](const PlainMessage& m) {
            m_plain << m.text;
            return kPlainOk;
        };
        scripted::modality().runner = [this](QWidget* w) { m_modals << w; };
        auto windows =
            std::make_unique<RecordingLauncherWindows>(appContext(), m_pageWindowOpened, m_quitStatus);
        m_windows = windows.get();
        appContext().setWindows(std::move(windows));
        // A CD drive with the disc of the pack-300 books.
        test::setFakeVolumes({VolumeInfo{m_dir.path() + "/cd/", "Fenwhistle5", "/dev/sr0", true, true}});
    }

    void TearDown() override {
        for (const QPointer<QWidget>& w : m_modals)
            if (w) delete w.data();
        if (FormSelectBook* f = currentLauncher()) f->unloadLater();
        flushDeletes();
        scripted::messageBox().show = {};
        scripted::plainMessages().answer = {};
        scripted::modality().runner = {};
        scripted::desktop().mounted = {};
        FreePictureLibrary();
    }

    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    FormSelectBook* showFreshLauncher() { return m_windows->showFreshLauncher(); }
    FormSelectBook* currentLauncher() const { return m_windows->currentLauncher(); }

    RecordingLauncherWindows* m_windows = nullptr;
    TempDir m_dir;
    QStringList m_messages;
    QStringList m_plain;
    std::deque<int16_t> m_answers;
    QList<QPointer<QWidget>> m_modals;
    int m_quitStatus = -1;
    int m_pageWindowOpened = 0;
};

}  // namespace tamsel::test
