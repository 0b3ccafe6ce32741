#pragma once
// What the media back-end needs installed to play the course's sounds and
// movies, and what of it is missing. Qt Multimedia plays through GStreamer,
// whose demuxers, parsers and decoders are plugin libraries in the GStreamer
// plugin folders; each plugin comes from one Debian package, so a missing
// plugin names the package to install and the file types it serves. Nothing
// is ever installed by the program.
#include <QString>
#include <QStringList>

namespace tamsel {

struct MediaComponent {
    const char* plugin;    // file name of the GStreamer plugin library
    const char* role;      // what it is to the learner: "MPEG demuxer"
    const char* elements;  // the GStreamer elements the course uses from it
    const char* types;     // the file types it serves, "*" for every one
    const char* package;   // the Debian package that holds it
};

struct MediaComponentReport {
    QString version;      // the media back-end's version (Qt Multimedia's)
    QStringList missing;  // "<package> (<role> <elements>: <types>)", one per missing plugin
    QStringList present;  // the same for each plugin found
    bool complete() const { return missing.isEmpty(); }
};

// The plugins the course's sounds (WAV, MP3) and movies (WMV, MP4, AVI,
// MPEG-1) need, each with the types it serves.
const QList<MediaComponent>& requiredMediaComponents();

// The folders GStreamer loads system plugins from: GST_PLUGIN_SYSTEM_PATH_1_0
// or GST_PLUGIN_SYSTEM_PATH when set, else the distribution's folders; then
// GST_PLUGIN_PATH_1_0 or GST_PLUGIN_PATH, which GStreamer reads as well.
QStringList gstreamerPluginFolders();

// Looks for every required plugin in the folders (empty: the system's).
MediaComponentReport CheckMediaComponents(const QStringList& pluginFolders = {});

// Why a media file of this name cannot be played: "cannot play .mpg: the MPEG
// demuxer is not installed (package gstreamer1.0-plugins-bad)" for the first
// missing component its type needs; empty when nothing it needs is missing.
QString MissingMediaComponentFor(const QString& fileName, const QStringList& pluginFolders = {});

}  // namespace tamsel
