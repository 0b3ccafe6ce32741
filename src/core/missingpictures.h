#pragma once
// A watcher of the pictures the program asks a picture library for and does
// not find: the developer tool's edition walk reports each one. It may be
// called from any thread.
#include <QString>

#include <functional>

namespace tamsel {

void setMissingPictureWatcher(std::function<void(const QString& name)> watcher);

}  // namespace tamsel
