#pragma once
// What the program asks of the machine it runs on, outside its own windows
// and files: where the pointer is, opening an address in the browser, the
// mounted volumes, whether a folder can be made, and ending the process at
// once. This default is the machine itself; tests install one that answers
// instead (the application context owns it, core/appcontext.h).
#include <QList>
#include <QPoint>
#include <QString>

#include "platform/volumes.h"

namespace tamsel {

class Desktop {
public:
    virtual ~Desktop();
    // The pointer's place on the screen.
    virtual QPoint pointerPosition();
    // Opens a non-empty address (a web address, or a local file or folder)
    // with the desktop's handler; false when none could be started.
    virtual bool openAddress(const QString& address);
    // In the order the system lists them (developer discs after them).
    virtual QList<VolumeInfo> volumes();
    // Whether a folder can be made at the native path (made and removed
    // again); the path does not exist yet.
    virtual bool canMakeFolder(const QString& nativeFolder);
    // Ends the process at once with the status: no window's unload handling
    // runs; the private temporary folder goes with it.
    virtual void endProcess(int status);
};

}  // namespace tamsel
