// tamsel-icon OUTDIR: writes the program's icon as the hicolor theme's PNG
// files, OUTDIR/<n>x<n>/apps/org.tamsel.Tamsel.png, from the painting the
// windows show. Run by the build for the install.
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "core/programicon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tamsel-icon OUTDIR\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : tamsel::kProgramIconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        const QString file = folder + QStringLiteral("/org.tamsel.Tamsel.png");
        if (!QDir().mkpath(folder) || !tamsel::paintProgramIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "tamsel-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
