/*
 * Holds one replaceable launcher callback and opens a plain window while it is empty.
 */
#include "core/windowhooks.h"

#include <QPointer>
#include <QWidget>

#include "core/editionconstants.h"

namespace tamsel {
namespace {
// A function-local static is built at first use, so installation order cannot matter.
std::function<void()>& launcher() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void setShowLauncher(std::function<void()> show) {
    launcher() = std::move(show);
}

void showLauncherWindow() {
    if (launcher()) {
        launcher()();
        return;
    }
    // Closing deletes the window and nulls this pointer; the next call builds another.
    static QPointer<QWidget> plain;
    if (!plain) {
        plain = new QWidget;
        plain->setAttribute(Qt::WA_DeleteOnClose);
        plain->resize(800, 600);
        plain->setWindowTitle(EditionCaption());
    }
    plain->show();
}

}  // namespace tamsel
