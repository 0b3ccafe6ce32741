#pragma once
// What the movie tests share: edition 21 with book J8's movies under a test
// folder's "cd1" and its subtitle files under "program", the program's
// messages collected and answered with their first button, and the event
// loop run until something has happened.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include "core/globals.h"
#include "core/messagebox.h"
#include "testsupport.h"

namespace tamsel::test {

inline void startMovieCourse(const TempDir& dir) {
    startup().gEditionId = 21;
    edition().gEditionCode = "J8";
    edition().gProgramFolder = dir.path() + "/program/";
    edition().gContentRoot = dir.path() + "/cd1/";
}

// Every message's text goes to `into`; its first button is pressed.
inline void collectMessages(QStringList& into) {
    scripted::messageBox().show = [&into](const MessageRequest& r) {
        into << r.text;
        MessageButtonPressed(0, false, r.optionName);
    };
}

// Events are handled until done() holds or boundMs have passed; done()'s
// last answer.
template <class Done>
bool runUntil(Done done, int boundMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < boundMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

inline void runFor(int ms) {
    runUntil([] { return false; }, ms);
}

}  // namespace tamsel::test
