// MPEG-1 movies (".mpg", as the course format and the packing patterns name
// them): one made here with ffmpeg plays on the real media back-end; where
// the MPEG demuxer is missing, the component check names it with the types
// it serves and the movie window says the movie cannot be played and why,
// never that the file is not there. Skips the playing without ffmpeg.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QVideoFrame>
#include <QSet>
#include <QVideoSink>

#include <vector>

#include "core/globals.h"
#include "core/messagebox.h"
#include "movie/formhelpmovie.h"
#include "movie/formplaymoviewmp.h"
#include "moviewriter.h"
#include "platform/fakemediaplayerengine.h"
#include "platform/mediacomponents.h"
#include "platform/mediaplayercontrol.h"
#include "moviecourse.h"
#include "testsupport.h"

using namespace tamsel;
using test::runUntil;

namespace {

QString writeMpeg(const QString& path, QString* why) {
    const bool ok = tools::writeMovie(
        path, {160, 120}, 3, tools::mpegCodecs(),
        [](int ms) {
            QImage img(160, 120, QImage::Format_RGB32);
            img.fill(ms < 1500 ? Qt::darkGreen : Qt::darkMagenta);
            QPainter(&img).drawText(10, 60, QString::number(ms));
            return img;
        },
        why);
    return ok ? path : QString();
}

// GStreamer's plugin folders as the component check reads them, for one test.
class PluginFolders {
public:
    explicit PluginFolders(const QString& folder) {
        for (const char* name : kNames) m_saved.push_back(qgetenv(name));
        for (const char* name : kNames) qunsetenv(name);
        qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", QFile::encodeName(folder));
    }
    ~PluginFolders() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i].isNull())
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], m_saved[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH",
                                             "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH"};
    std::vector<QByteArray> m_saved;
};

}  // namespace

TEST(MpegMovie, AnMpeg1ProgramStreamPlaysWithPictureAndLength) {
    if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    test::startMovieCourse(dir);
    QString why;
    const QString movie = writeMpeg(dir.file("cd1/123.tzh/MPG/J8/J8MP.mpg"), &why);
    ASSERT_FALSE(movie.isEmpty()) << qPrintable(why);
    dir.write("program/Res/UNI/J8MP.TiT", "1000/2000/The middle/\r\n");
    QStringList messages;
    test::collectMessages(messages);
    MoviePlayerSettings s;
    s.authorMode = true;
    FormPlayMovieWMP f(MovieRequest{movie, "J8MP.mpg", {}, {}}, s);
    QVideoSink sink;
    int frames = 0;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& frame) {
        if (frame.isValid()) ++frames;
    });
    f.player().setVideoOutput(&sink);
    ASSERT_TRUE(f.load()) << qPrintable(messages.join('\n'));
    EXPECT_NEAR(f.player().duration(), 3.0, 0.4);
    ASSERT_TRUE(runUntil([&] { return f.player().currentPosition() > 1.0; }, 10000));
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
    f.close();
}

namespace {

// Each second of the movie in a colour of its own, far apart from the others
// after compression.
const QColor kSecondColours[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200),
                                 QColor(200, 200, 200)};

int secondShown(const QVideoFrame& frame) {
    const QImage image = frame.toImage();
    if (image.isNull()) return -1;
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    int best = -1, bestDistance = 1 << 30;
    for (int i = 0; i < int(std::size(kSecondColours)); ++i) {
        const QColor& k = kSecondColours[i];
        const int d = (c.red() - k.red()) * (c.red() - k.red()) +
                      (c.green() - k.green()) * (c.green() - k.green()) +
                      (c.blue() - k.blue()) * (c.blue() - k.blue());
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

}  // namespace

// An MPEG program stream's clock starts where its multiplexer put it (here
// 0.53 s in): each subtitle is timed against the picture, so it shows over
// the second it was written for, never half a second before it. Checked at
// each picture the player shows, through the movie window's own timer.
TEST(MpegMovie, SubtitlesFollowThePictureOfAStreamThatStartsLate) {
    if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    test::startMovieCourse(dir);
    QString why;
    const QString movie = dir.file("cd1/123.tzh/MPG/J8/J8MP.mpg");
    ASSERT_TRUE(tools::writeMovie(
        movie, {160, 120}, 4,
        tools::mpegCodecs() << "-muxdelay"
                            << "0.53",
        [](int ms) {
            QImage img(160, 120, QImage::Format_RGB32);
            img.fill(kSecondColours[ms / 1000]);
            return img;
        },
        &why))
        << qPrintable(why);
    const QStringList texts = {"zero", "one", "two", "three"};
    QByteArray cues;
    for (int i = 0; i < 4; ++i)
        cues += QString("%1/%2/%3/\r\n").arg(i * 1000 + 200).arg(i * 1000 + 800).arg(texts[i]).toLatin1();
    dir.write("program/Res/UNI/J8MP.TiT", cues);
    QStringList messages;
    test::collectMessages(messages);
    MoviePlayerSettings s;
    s.authorMode = true;
    FormPlayMovieWMP f(MovieRequest{movie, "J8MP.mpg", {}, {}}, s);
    QVideoSink sink;
    int shown = 0, apart = 0;
    QSet<int> seen;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &f, [&](const QVideoFrame& frame) {
        const int second = secondShown(frame);
        f.timerTick();
        const int cue = int(texts.indexOf(f.subtitleText()));
        if (second < 0 || cue < 0) return;
        ++shown;
        seen.insert(cue);
        if (cue != second) ++apart;
    });
    f.player().setVideoOutput(&sink);
    ASSERT_TRUE(f.load()) << qPrintable(messages.join('\n'));
    bool ended = false;
    QObject::connect(&f.player(), &MediaPlayerControl::PlayStateChange, [&](int state) {
        if (state == MediaPlayerControl::MediaEnded) ended = true;
    });
    ASSERT_TRUE(runUntil([&] { return ended; }, 20000));
    EXPECT_EQ(seen.size(), 4);
    EXPECT_GE(shown, 40);  // 15 pictures a cue at 25 a second
    EXPECT_LE(apart, shown / 10) << apart << " of " << shown << " pictures under another second's subtitle";
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
}

// The check lists each component with the types it serves; without the MPEG
// demuxer an existing ".mpg" gets the reason, a missing one "File Not Found:".
TEST(MpegMovie, AMissingDemuxerIsNamedNotTakenForAMissingFile) {
    test::TempDir plugins;
    for (const MediaComponent& c : requiredMediaComponents())
        if (QLatin1String(c.plugin) != QLatin1String("libgstmpegpsdemux.so")) plugins.write(c.plugin, "elf");
    const MediaComponentReport report = CheckMediaComponents({plugins.path()});
    EXPECT_EQ(report.missing, QStringList{"gstreamer1.0-plugins-bad (MPEG demuxer mpegpsdemux: .mpg .mpeg)"});
    EXPECT_EQ(MissingMediaComponentFor("J8MP.mpg", {plugins.path()}),
              "cannot play .mpg: the MPEG demuxer is not installed (package gstreamer1.0-plugins-bad)");
    EXPECT_EQ(MissingMediaComponentFor("J8U01.wmv", {plugins.path()}), "");

    test::TempDir dir;
    const QString movie = dir.write("cd1/123.tzh/AVI/J8MP.mpg", "an MPEG program stream");
    QStringList messages;
    test::collectMessages(messages);
    PluginFolders only(plugins.path());
    {
        FormHelpMovie f(movie, std::make_unique<FakeMediaPlayerEngine>(), nullptr, 200);
        EXPECT_FALSE(f.load());
    }
    {
        FormHelpMovie f(dir.file("cd1/123.tzh/AVI/J9MP.mpg"), std::make_unique<FakeMediaPlayerEngine>(),
                        nullptr, 200);
        EXPECT_FALSE(f.load());
    }
    EXPECT_EQ(messages, (QStringList{"cannot play .mpg: the MPEG demuxer is not installed (package "
                                     "gstreamer1.0-plugins-bad)",
                                     "File Not Found:J9MP.mpg"}));
}
