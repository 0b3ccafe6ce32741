#pragma once
// The context's services as a test, a benchmark or the developer tool
// scripts them: a callback it sets answers in place of the real behaviour;
// one it leaves empty (or sets back to empty) gives the default. Each accessor installs its fake in the
// test's context on the first call (a service the program installed meanwhile, such as the skinned message
// box, is replaced by it).
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

#include "core/desktop.h"
#include "core/messagebox.h"
#include "core/modality.h"
#include "core/plainmessage.h"
#include "platform/volumes.h"

class QWidget;

namespace tamsel::scripted {

// The skinned box of ShowMessage: with show set it sees every box and counts
// as a window a learner sees.
class ScriptedMessagePresenter : public MessagePresenter {
public:
    std::function<void(const MessageRequest&)> show;

    void present(const MessageRequest& request) override;
    bool showsWindow() const override;
};
ScriptedMessagePresenter& messageBox();

// The plain box: answer returns what the learner pressed (kPlainOk, ...).
class ScriptedPlainMessages : public PlainMessagePresenter {
public:
    std::function<int(const PlainMessage&)> answer;

    int present(const PlainMessage& message) override;
    bool reachesLearner() const override;
};
ScriptedPlainMessages& plainMessages();

// The modal waits: runner sees a modal window instead of the wait (it may
// close it or leave it open); boxShown sees a skinned box once it is shown.
class ScriptedModality : public Modality {
public:
    std::function<void(QWidget* window)> runner;
    std::function<void(QWidget* box)> boxShown;

    void waitUntilClosed(QWidget* window) override;
    void messageBoxShown(QWidget* box) override;
};
ScriptedModality& modality();

// The machine: browser is handed the URL the browser would get.
class ScriptedDesktop : public Desktop {
public:
    std::function<QPoint()> pointer;
    std::function<bool(const QString& url)> browser;
    std::function<QList<VolumeInfo>()> mounted;
    std::function<bool(const QString& nativeFolder)> folderProbe;
    std::function<void(int status)> exit;

    QPoint pointerPosition() override;
    bool openAddress(const QString& address) override;
    QList<VolumeInfo> volumes() override;
    bool canMakeFolder(const QString& nativeFolder) override;
    void endProcess(int status) override;
};
ScriptedDesktop& desktop();

}  // namespace tamsel::scripted
