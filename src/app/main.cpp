// The program's executable: command-line switches, then the start-up of core.
//   --program-folder DIR  the program folder (default: the executable's folder)
//   --registry DIR        the folder of the registry hives (like TAMSEL_REGISTRY_DIR)
//   --select-program [N]  the developer program selector instead of edition 21
//                         (with N: its button for edition N is pressed at once)
#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "app/wiring.h"
#include "packing/formselectprogram.h"
#include "core/appcontext.h"
#include "core/startup.h"
#include "platform/pagememory.h"
#include "platform/registry.h"

namespace {

// Reads our switches; Qt's own were taken by QApplication already.
// 0: the fixed edition; -1: the selector alone; N: the selector starting edition N.
int gSelectorStart = 0;

bool applySwitches(tamsel::AppContext& context, const QStringList& args) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--program-folder") && hasValue) {
            context.applicationPath = args[++i];
        } else if (a == QLatin1String("--registry") && hasValue) {
            context.registry().setRoot(args[++i]);
        } else if (a == QLatin1String("--select-program")) {
            gSelectorStart = -1;
            if (hasValue && args[i + 1].toInt() > 0) gSelectorStart = args[++i].toInt();
        } else if (a == QLatin1String("--help")) {
            std::puts("usage: tamsel [--program-folder DIR] [--registry DIR] [--select-program [EDITION]]");
            return false;
        } else {
            std::fprintf(stderr, "tamsel: ignoring unknown switch %s\n", a.toLocal8Bit().constData());
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tamsel::keepPageMemory();
    // Skins are pixel-exact: one window pixel is one screen pixel.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Windows are placed and dragged by the program, which Wayland does not allow.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamsel"));
    tamsel::AppContext context;
    tamsel::installAppContext(&context);
    if (!applySwitches(context, app.arguments())) return 0;
    tamsel::wireWindows(context);
    std::unique_ptr<tamsel::FormSelectProgram> selector;
    if (gSelectorStart) {
        selector = std::make_unique<tamsel::FormSelectProgram>();
        selector->show();
        if (gSelectorStart > 0) tamsel::startFromSelector(int16_t(gSelectorStart));
    } else {
        tamsel::Main();
    }
    const int status = app.exec();
    tamsel::installAppContext(nullptr);
    return status;
}
