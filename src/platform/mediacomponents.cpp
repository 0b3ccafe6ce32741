/*
 * Looks for GStreamer plugin libraries on disk and words what is absent, either as a full report
 * or as the reason one file cannot play. A single constant table drives both checks: its entries
 * are looked up by file name in a list of folders, which the caller passes or, if that list is
 * empty, is built from the environment and the system library directories. Only the table is kept
 * between calls, so each check looks at the disk again. A plugin counts as installed when its file
 * exists; it is not loaded to find out.
 */
#include "platform/mediacomponents.h"

#include <QDir>
#include <QFileInfo>

namespace tamsel {

namespace {

QString describe(const MediaComponent& c) {
    return QStringLiteral("%1 (%2 %3: %4)")
        .arg(QLatin1String(c.package), QLatin1String(c.role), QLatin1String(c.elements),
             qstrcmp(c.types, "*") == 0 ? QStringLiteral("every sound and movie") : QLatin1String(c.types));
}

bool installed(const MediaComponent& c, const QStringList& folders) {
    for (const QString& folder : folders)
        if (QFileInfo(QDir(folder).filePath(QLatin1String(c.plugin))).isFile()) return true;
    return false;
}

// The whole suffix has to match one entry, dot included and case ignored: ".mp4 .wmv" serves
// ".MP4" but neither ".mp" nor "mp4".
bool serves(const MediaComponent& c, const QString& suffix) {
    if (qstrcmp(c.types, "*") == 0) return true;
    return QString::fromLatin1(c.types).split(QLatin1Char(' ')).contains(suffix, Qt::CaseInsensitive);
}

}  // namespace

const QList<MediaComponent>& requiredMediaComponents() {
    // The order matters: MissingMediaComponentFor names the first missing entry that serves the
    // type, so the "*" entries are reported ahead of a demuxer or decoder.
    static const QList<MediaComponent> list = {
        {"libgstplayback.so", "media player", "playbin, decodebin", "*", "gstreamer1.0-plugins-base"},
        {"libgsttypefindfunctions.so", "type finder", "typefind", "*", "gstreamer1.0-plugins-base"},
        {"libgstwavparse.so", "WAV demuxer", "wavparse", ".wav", "gstreamer1.0-plugins-good"},
        {"libgstisomp4.so", "MP4 demuxer", "qtdemux", ".mp4", "gstreamer1.0-plugins-good"},
        {"libgstasf.so", "ASF demuxer", "asfdemux", ".wmv .wma .asf", "gstreamer1.0-plugins-ugly"},
        {"libgstavi.so", "AVI demuxer", "avidemux", ".avi", "gstreamer1.0-plugins-good"},
        {"libgstmpegpsdemux.so", "MPEG demuxer", "mpegpsdemux", ".mpg .mpeg", "gstreamer1.0-plugins-bad"},
        {"libgstvideoparsersbad.so", "MPEG video parser", "mpegvideoparse", ".mpg .mpeg",
         "gstreamer1.0-plugins-bad"},
        {"libgstaudioparsers.so", "MPEG audio parser", "mpegaudioparse", ".mp3 .mpg .mpeg .avi",
         "gstreamer1.0-plugins-good"},
        {"libgstlibav.so", "video and audio decoder",
         "avdec_mpeg4, avdec_h264, avdec_wmv2, avdec_mpeg2video (MPEG-1), avdec_wmav2, avdec_mp2float, "
         "avdec_mp3",
         ".mp4 .wmv .wma .asf .avi .mpg .mpeg .mp3", "gstreamer1.0-libav"},
    };
    return list;
}

QStringList gstreamerPluginFolders() {
    QStringList folders;
    bool system = false;
    // The first variable with a non-empty value wins; one that is set but empty is passed over
    // like an unset one.
    for (const char* name : {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty()) continue;
        folders = value.split(QDir::listSeparator(), Qt::SkipEmptyParts);
        // Not the same as a non-empty list: a value made of separators only yields no folders, yet
        // still replaces the distribution's.
        system = true;
        break;
    }
    if (!system) {
        for (const QString& lib : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64")}) {
            const QDir dir(lib);
            // Multiarch directories go first, for example /usr/lib/x86_64-linux-gnu/gstreamer-1.0
            // before /usr/lib/gstreamer-1.0. Folders that do not exist do no harm, as installed()
            // simply finds no file there.
            for (const QString& sub : dir.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
                folders << dir.filePath(sub + QStringLiteral("/gstreamer-1.0"));
            folders << dir.filePath(QStringLiteral("gstreamer-1.0"));
        }
    }
    for (const char* name : {"GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty()) continue;
        folders += value.split(QDir::listSeparator(), Qt::SkipEmptyParts);
        break;
    }
    return folders;
}

MediaComponentReport CheckMediaComponents(const QStringList& pluginFolders) {
    const QStringList folders = pluginFolders.isEmpty() ? gstreamerPluginFolders() : pluginFolders;
    MediaComponentReport report;
    report.version = QString::fromLatin1(qVersion());
    for (const MediaComponent& c : requiredMediaComponents())
        (installed(c, folders) ? report.present : report.missing) << describe(c);
    return report;
}

QString MissingMediaComponentFor(const QString& fileName, const QStringList& pluginFolders) {
    const QString suffix = QLatin1Char('.') + QFileInfo(fileName).suffix().toLower();
    // A name without a suffix leaves just ".", one character, and gets no reason.
    if (suffix.size() < 2) return {};
    const QStringList folders = pluginFolders.isEmpty() ? gstreamerPluginFolders() : pluginFolders;
    for (const MediaComponent& c : requiredMediaComponents()) {
        // A suffix the table does not list, such as ".xyz", still needs the "*" entries; once
        // those are found the answer is empty, which does not mean the type can be played.
        if (!serves(c, suffix) || installed(c, folders)) continue;
        return QStringLiteral("cannot play %1: the %2 is not installed (package %3)")
            .arg(suffix, QLatin1String(c.role), QLatin1String(c.package));
    }
    return {};
}

}  // namespace tamsel
