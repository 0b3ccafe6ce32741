#pragma once
// What the media back-end needs installed to play the course's sounds and
// movies, and what of it is missing. Qt Multimedia plays through GStreamer,
// whose decoders and demuxers are plugin libraries in the GStreamer plugin
// folders; each plugin comes from one Debian package, so a missing plugin
// names the package to install. Nothing is ever installed by the program.
#include <QString>
#include <QStringList>

namespace tamsel {

struct MediaComponent {
    const char* plugin;   // file name of the GStreamer plugin library
    const char* purpose;  // what the course loses without it
    const char* package;  // the Debian package that holds it
};

struct MediaComponentReport {
    QString version;      // the media back-end's version (Qt Multimedia's)
    QStringList missing;  // "<package> (<purpose>)", one per missing plugin
    bool complete() const { return missing.isEmpty(); }
};

// The plugins the course's sounds (WAV, MP3) and movies (MP4, WMV) need.
const QList<MediaComponent>& requiredMediaComponents();

// The folders GStreamer loads system plugins from: GST_PLUGIN_SYSTEM_PATH_1_0
// or GST_PLUGIN_SYSTEM_PATH when set, else the distribution's folders.
QStringList gstreamerPluginFolders();

// Looks for every required plugin in the folders (empty: the system's).
MediaComponentReport CheckMediaComponents(const QStringList& pluginFolders = {});

}  // namespace tamsel
