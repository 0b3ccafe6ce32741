#include "platform/mediacomponents.h"

#include <QDir>
#include <QFileInfo>

namespace tamsel {

const QList<MediaComponent>& requiredMediaComponents() {
    static const QList<MediaComponent> list = {
        {"libgstplayback.so", "every sound and movie", "gstreamer1.0-plugins-base"},
        {"libgstwavparse.so", "WAV sounds", "gstreamer1.0-plugins-good"},
        {"libgstisomp4.so", "MP4 movies", "gstreamer1.0-plugins-good"},
        {"libgstlibav.so", "MPEG-4 and WMV pictures, MP3 and WMA sounds", "gstreamer1.0-libav"},
        {"libgstasf.so", "WMV movies", "gstreamer1.0-plugins-ugly"},
    };
    return list;
}

QStringList gstreamerPluginFolders() {
    for (const char* name : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) return value.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    }
    QStringList folders;
    for (const QString& lib : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64")}) {
        const QDir dir(lib);
        for (const QString& sub : dir.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
            folders << dir.filePath(sub + QStringLiteral("/gstreamer-1.0"));
        folders << dir.filePath(QStringLiteral("gstreamer-1.0"));
    }
    return folders;
}

MediaComponentReport CheckMediaComponents(const QStringList& pluginFolders) {
    const QStringList folders = pluginFolders.isEmpty() ? gstreamerPluginFolders() : pluginFolders;
    MediaComponentReport report;
    report.version = QString::fromLatin1(qVersion());
    for (const MediaComponent& c : requiredMediaComponents()) {
        bool found = false;
        for (const QString& folder : folders)
            if (QFileInfo(QDir(folder).filePath(QLatin1String(c.plugin))).isFile()) found = true;
        if (!found)
            report.missing << QStringLiteral("%1 (%2)").arg(QLatin1String(c.package),
                                                            QLatin1String(c.purpose));
    }
    return report;
}

}  // namespace tamsel
