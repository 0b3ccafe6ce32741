// The movie player on the real media back-end: a short WMV made with ffmpeg
// plays to its end; mid-play a video frame has arrived and the strip shows
// the cue of that moment. Skips without ffmpeg. Frames are taken from a video
// sink (widgets show no video offscreen).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QVideoFrame>
#include <QPointer>
#include <QSet>
#include <QVideoSink>
#include <QWidget>
#include <QWindow>

#include "controls/scrollbar.h"
#include "core/globals.h"
#include "core/messagebox.h"
#include "movie/formplaymoviewmp.h"
#include "moviewriter.h"
#include "platform/mediaplayercontrol.h"
#include "moviecourse.h"
#include "testsupport.h"

using namespace tamsel;
using test::runFor;
using test::runUntil;

namespace {

TEST(RealMovie, PlaysToItsEndWithTheSubtitleOfTheMoment) {
    if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    test::startMovieCourse(dir);
    const QString movie = dir.file("cd1/123.tzh/MPG/J8/J8U01.wmv");
    QString why;
    ASSERT_TRUE(tools::writeMovie(
        movie, {160, 120}, 3, tools::wmvCodecs(),
        [](int ms) {
            QImage img(160, 120, QImage::Format_RGB32);
            img.fill(ms < 1500 ? Qt::darkBlue : Qt::darkRed);
            QPainter(&img).drawText(10, 60, QString::number(ms));
            return img;
        },
        &why))
        << qPrintable(why);
    dir.write("program/Res/UNI/J8U01.TiT", "1000/2000/The middle/\r\n");
    QStringList messages;
    test::collectMessages(messages);
    MoviePlayerSettings s;
    s.authorMode = true;
    FormPlayMovieWMP f(MovieRequest{movie, "J8U01.tit", {}, {}}, s);
    QVideoSink sink;
    int frames = 0;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [&](const QVideoFrame& frame) {
        if (frame.isValid()) ++frames;
    });
    f.player().setVideoOutput(&sink);
    ASSERT_TRUE(f.load()) << qPrintable(messages.join('\n'));
    EXPECT_NEAR(f.player().duration(), 3.0, 0.3);
    bool started = false, ended = false;
    QObject::connect(&f.player(), &MediaPlayerControl::PlayStateChange, [&](int state) {
        if (state == MediaPlayerControl::Playing) started = true;
        if (state == MediaPlayerControl::MediaEnded) ended = true;
    });
    started = f.player().playState() == MediaPlayerControl::Playing;
    ASSERT_TRUE(runUntil([&] { return f.player().currentPosition() > 1.3; }, 10000));
    f.timerTick();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(f.subtitleText(), "The middle");
    EXPECT_TRUE(runUntil([&] { return ended; }, 15000));
    EXPECT_TRUE(started);
    EXPECT_EQ(f.player().playState(), MediaPlayerControl::Stopped);
    EXPECT_TRUE(messages.isEmpty());
}

// The windows that have a native window of their own.
QSet<QWindow*> nativeWindows() {
    QSet<QWindow*> windows;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) windows.insert(w);
    return windows;
}

// The seek bar follows the play; closing mid-play hands the back-end's
// wind-down away from the window: the video widget leaves the window at once,
// without a native window made for it while the learner waits, and, once the
// pipeline that draws into it is gone, serves the next window.
TEST(RealMovie, ClosingMidPlayWindsTheBackEndDownAfterTheWindowWent) {
    if (!tools::movieWriterAvailable()) GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    test::startMovieCourse(dir);
    const QString movie = dir.file("cd1/123.tzh/MPG/J8/J8U01.wmv");
    QString why;
    ASSERT_TRUE(tools::writeMovie(
        movie, {160, 120}, 3, tools::wmvCodecs(),
        [](int) {
            QImage img(160, 120, QImage::Format_RGB32);
            img.fill(Qt::darkBlue);
            return img;
        },
        &why))
        << qPrintable(why);
    scripted::messageBox().show = [](const MessageRequest& r) {
        MessageButtonPressed(0, false, r.optionName);
    };
    MoviePlayerSettings s;
    s.authorMode = true;
    FormPlayMovieWMP f(MovieRequest{movie, QString(), {}, {}}, s);
    ASSERT_TRUE(f.load());
    f.show();
    QPointer<QWidget> video;
    for (QWidget* w : f.findChildren<QWidget*>())
        if (w->inherits("QVideoWidget")) video = w;
    ASSERT_TRUE(video);
    // While it plays, the window's timer moves the seek bar (whole seconds; the volume bar comes second).
    SkinScrollBar* seek = f.findChildren<NewHScrollBar*>().value(0);
    ASSERT_TRUE(seek);
    ASSERT_TRUE(runUntil([&] { return f.player().currentPosition() > 1.6; }, 10000));
    EXPECT_TRUE(runUntil([&] { return seek->Value() >= 2; }, 500));
    const QSet<QWindow*> before = nativeWindows();
    f.close();
    EXPECT_TRUE(before.contains(nativeWindows())) << "a native window was made during the close";
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.player().playState(), MediaPlayerControl::Undefined);
    ASSERT_TRUE(video) << "kept until the back-end has wound down";
    EXPECT_NE(video->window(), &f) << "the widget left the window";
    EXPECT_FALSE(video->isVisible());
    // Once the back-end has wound down, the next player's window takes the
    // widget (its video window ready); until then a window makes its own.
    runFor(1500);
    ASSERT_TRUE(video) << "kept for the next window";
    FormPlayMovieWMP next(MovieRequest{movie, QString(), {}, {}}, s);
    ASSERT_TRUE(next.load());
    next.show();
    QWidget* nextVideo = nullptr;
    for (QWidget* w : next.findChildren<QWidget*>())
        if (w->inherits("QVideoWidget")) nextVideo = w;
    EXPECT_EQ(nextVideo, video.data());
    EXPECT_TRUE(video->isVisible());
    EXPECT_TRUE(runUntil([&] { return next.player().currentPosition() > 0.3; }, 10000));
    next.close();
    scripted::messageBox().show = {};
}

}  // namespace
