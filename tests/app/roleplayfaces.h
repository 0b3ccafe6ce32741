#pragma once
// The speaking windows' faces in the page window's picture library, so that
// their buttons stand where a person clicks them.
#include <gtest/gtest.h>

#include <QMap>
#include <QPointer>
#include <QTest>

#include "../viewer/formmainfixture.h"
#include "app/wiring.h"
#include "viewer/formmainprobe.h"
#include "viewer/pageaudiodevices.h"
#include "testsupport.h"

namespace tamsel::test {

// A press and release as a person gives them: at a point of the window, to
// whichever child stands there.
inline void clickAt(QWidget* window, QPoint inWindow, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {}) {
    QPointer<QWidget> target = window->childAt(inWindow);
    if (!target) target = window;
    const QPoint at = target->mapFrom(window, inWindow);
    QTest::mousePress(target, button, modifiers, at);
    // What the press opened may have taken the window away.
    if (target) QTest::mouseRelease(target, button, modifiers, at);
}

inline void clickOn(QWidget* w) {
    clickAt(w->window(), w->mapTo(w->window(), w->rect().center()));
}

inline void installRolePlayFaces(const QString& program) {
    QMap<QString, QImage> pictures = pageWindowPictures();
    pictures["RolePlaybackground"] = solidImage(310, 370, QColor(30, 60, 110));
    for (const char* b : {"Start", "Exit", "Delete"})
        for (const char* state : {"Up", "Move", "Down", "Disable"})
            pictures[QString("RolePlay%1%2").arg(b, state)] = solidImage(90, 40);
    for (const char* b : {"Play", "Record"})
        for (const char* state : {"Up", "Down"})
            pictures[QString("RolePlay%1%2").arg(b, state)] = solidImage(60, 40);
    for (const char* n : {"SrexitUp", "SRexitdown", "SRexitMove"}) pictures[n] = solidImage(50, 40);
    FreePictureLibrary();
    ASSERT_TRUE(tools::writePictureLibraryFile(program + "Res/dll/Halbrek3.dll", pictures));
    ASSERT_TRUE(LoadPictureLibrary(program + "Res/dll/Halbrek3.dll"));
}

// A role-play icon at `left` (24 x 24 from the page's top) for Anna and Ben
// on `wave`; `extra` 1 makes it the test of the role play.
inline PageObject rolePlayIcon(const char* wave, int left, int extra = 0) {
    PageObject role;
    role.FileType = PFCon;
    role.Type = OTRolePlay;
    role.Left = left, role.Top = 10, role.Right = left + 24, role.bottom = 34;
    role.PicID = "Sound_Icon";
    role.Text = QString(wave) + ":Anna,Ben,";
    role.BackColor = 1;
    role.Extra = extra;
    return role;
}

// A script line numbered `number` spoken by `speaker` (1 Anna, 2 Ben) over
// `place`, sounding `wave` from `from` to `to` ms.
inline PageObject scriptLine(const char* wave, QRect place, int from, int to, int number, int speaker,
                             const QString& text) {
    PageObject o;
    o.FileType = PFCon;
    o.Type = OTSoundHyperlink;
    o.Associate = OTScript;
    o.Left = place.left(), o.Top = place.top(), o.Right = place.left() + place.width(),
    o.bottom = place.top() + place.height();
    o.PicID = wave;
    o.PicDown = QString::number(from);
    o.PicMove = QString::number(to);
    o.Picmask = QString::number(number);
    o.Color = speaker;
    o.Text = QStringLiteral("fa//") + text;
    return o;
}

// The program's windows wired with fake devices and the given recognizers,
// messages recorded and answered, and the page window opened on a role-play
// page by book J5's steps through the window directory.
class RolePlayPageFixture : public FormMainFixture {
protected:
    // realSound: the page window's players on the sound system, as the program makes them.
    void openRolePlayPage(RecognizerSource* recognizers, const char* page, int objects,
                          bool realSound = false) {
        installRolePlayFaces(m_program);
        if (HasFatalFailure()) return;
        WiringDoubles doubles;
        doubles.audioDevices = [realSound] {
            return realSound ? PageAudioDevices::real() : PageAudioDevices::fake();
        };
        doubles.recognizers = recognizers;
        wireWindows(appContext(), std::move(doubles));
        scripted::messageBox().show = [this](const MessageRequest& r) {
            m_messages << r.text;
            MessageButtonPressed(0, false, r.optionName);
        };
        ASSERT_TRUE(openBookJ5ThroughDirectory());
        probeOf(m_form).setTransitionDelay(0);
        probeOf(m_form).SetCurrentUnitLessonPartAndPage(page, 0, 0, true);
        ASSERT_EQ(probeOf(m_form).pageObjects().size(), objects);
    }
};

}  // namespace tamsel::test
