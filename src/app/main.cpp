// The program's executable: command-line switches, then the start-up of core.
//   --program-folder DIR  the program folder (default: the executable's folder)
//   --registry DIR        the folder of the registry hives (like TAMSEL_REGISTRY_DIR)
#include <QApplication>
#include <QStringList>

#include <cstdio>

#include "app/wiring.h"
#include "core/appcontext.h"
#include "core/startup.h"
#include "platform/registry.h"

namespace {

// Reads our switches; Qt's own were taken by QApplication already.
bool applySwitches(tamsel::AppContext& context, const QStringList& args) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--program-folder") && hasValue) {
            context.applicationPath = args[++i];
        } else if (a == QLatin1String("--registry") && hasValue) {
            context.registry().setRoot(args[++i]);
        } else if (a == QLatin1String("--help")) {
            std::puts("usage: tamsel [--program-folder DIR] [--registry DIR]");
            return false;
        } else {
            std::fprintf(stderr, "tamsel: ignoring unknown switch %s\n", a.toLocal8Bit().constData());
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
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
    tamsel::Main();
    const int status = app.exec();
    tamsel::installAppContext(nullptr);
    return status;
}
