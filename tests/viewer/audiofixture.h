/*
 * Lets tests drive a real AudioBar and ScriptLines without sound hardware or a window.
 * AudioFixture connects the two to fake devices and to recorders that take the place of the bar's
 * controls, the page, the sound files, the progress store and the windows. A test fills page.list,
 * calls the bar or the lines, moves the fake engines' clocks by hand and then reads what the
 * recorders kept. The fixture also writes the shared options and edition state, so changes a test
 * makes to these belong after its construction.
 */
#pragma once
// A page with script lines and the audio bar on fake devices: the bar's
// controls, the page and the sound files are recorders the tests read.
#include <QImage>
#include <algorithm>
#include <QMap>
#include <QStringList>

#include "core/appcontext.h"
#include "core/courseoptions.h"
#include "core/globals.h"
#include "core/options.h"
#include "platform/fakemediaplayerengine.h"
#include "platform/fakewaveaudioengine.h"
#include "viewer/audiobar.h"
#include "viewer/scriptlines.h"

namespace tamsel::test {

// The setters only store what the bar asked for. barValue works both ways: a test sets it to act
// as the user dragging the bar, and the bar reads it back through positionBarValue.
struct FakeBarView : AudioBarView {
    bool down[3] = {false, false, false};
    bool buttonsVisible = false, seekVisible = false, barVisible = false, barEnabled = false;
    int barMin = 0, barMax = 0, barValue = 0;
    QString label, volumePicture;
    double furthest = 0;  // the furthest position the label showed
    void setAudioButtonDown(int i, bool d) override { down[i] = d; }
    void setAudioButtonsVisible(bool v) override { buttonsVisible = v; }
    void setSeekButtonsVisible(bool v) override { seekVisible = v; }
    void setPositionBarVisible(bool v) override { barVisible = v; }
    void setPositionBarEnabled(bool e) override { barEnabled = e; }
    void setPositionBarRange(int mn, int mx) override { barMin = mn, barMax = mx; }
    void setPositionBarValue(int s) override { barValue = s; }
    int positionBarValue() const override { return barValue; }
    void setPositionLabel(const QString& t) override {
        label = t;
        // Only ever grows, so a jump past the expected end still shows after the label went back.
        // A label that is not a number converts to 0 and changes nothing.
        furthest = std::max(furthest, t.toDouble());
    }
    void setVolumePicture(const QString& n) override { volumePicture = n; }
    // Gives the lowest button that is down, or -1 for none; with buttons 1 and 2 both down it
    // would say 1.
    int pressed() const {
        for (int i = 0; i < 3; ++i)
            if (down[i]) return i;
        return -1;
    }
};

struct FakePage : AudioBarPage {
    QVector<PageObject> list;
    QImage image{400, 300, QImage::Format_RGB32};
    int h = 0, v = 0, refreshes = 0;
    // A new QImage has undefined pixels, so the page is painted white before a test compares
    // colours.
    FakePage() { image.fill(Qt::white); }
    const QVector<PageObject>& objects() const override { return list; }
    QImage& viewport() override { return image; }
    void viewportChanged() override {}
    int horizontalScroll() const override { return h; }
    int verticalScroll() const override { return v; }
    void setVerticalScroll(int value) override { v = value; }
    // Has to agree with the height of the image above.
    int viewportHeight() const override { return 300; }
    int horizontalBarHeight() const override { return 16; }
    // White stands for the page without highlights, so a refresh wipes what the bar drew. The
    // count lets a test see that one took place.
    void refreshFromBuffer() override {
        ++refreshes;
        image.fill(Qt::white);
    }
    void refreshParts(const QVector<int>&) override {}
};

// Copies no file: it notes the member asked for and returns a path under folder. The fixture gives
// the engines a sound length for such a path, so the two must agree.
struct FakeSounds : SoundFiles {
    QString folder = "/course";
    QStringList extracted;
    QString extractMediaClip(const QString& member, const QString& temp) override {
        extracted << member;
        return folder + "/" + temp;
    }
    QString authorSound(const QString& f) override { return folder + "/author/" + f; }
};

// Keeps clicks and listened times in call order, the times in milliseconds; exercise results are
// dropped.
struct FakeProgress : ProgressRecorder {
    QStringList clicked;
    QList<QPair<QString, int64_t>> listened;
    void SaveExerciseResults(const QVector<ExerciseResult>&) override {}
    void ResetExerciseResults(const QStringList&) override {}
    void SaveSoundClicked(const QString& s) override { clicked << s; }
    void AddListenedTime(const QString& s, int32_t ms) override { listened.append({s, ms}); }
};

struct FakeWindows : ScriptLineWindows {
    QStringList shown;
    SpeakingRequest sentence;  // the last one a speaking window was opened on
    void showSpeaking(const SpeakingRequest& s) override {
        shown << "speaking";
        sentence = s;
    }
    void showPronunciation(const SpeakingRequest& s) override {
        shown << "pronunciation";
        sentence = s;
    }
    void showDictionary(const QString& word) override { shown << "dictionary " + word; }
    // Logs the play flag as 1 or 0 and returns a made-up path, with no file behind it.
    QString PronounceWord(const QString& w, bool play) override {
        shown << QString("pronounce %1 %2").arg(w).arg(play);
        return "/dict/" + w + ".wav";
    }
};

// The span's start and end in milliseconds are stored as decimal text in PicDown and PicMove.
inline PageObject scriptLine(const QString& sound, int from, int to, QRect r,
                             const QString& text = "salam//Hello there") {
    PageObject o;
    o.Type = OTSoundHyperlink;
    o.Associate = OTScript;
    o.PicID = sound;
    o.PicDown = QString::number(from);
    o.PicMove = QString::number(to);
    // QRect::right() is left + width - 1, hence the + 1: a rectangle at 10 with width 100 gives
    // Right 110.
    o.Left = r.left(), o.Top = r.top(), o.Right = r.right() + 1, o.bottom = r.bottom() + 1;
    o.Text = text;
    return o;
}

// Unlike a script line, it names its file in Text and holds its start time in BackColor. It has no
// end, so a start of 1200 plays on to the end of the file.
inline PageObject soundObject(const QString& file, int start) {
    PageObject o;
    o.Type = OTSound;
    o.Text = file;
    o.BackColor = start;
    o.Left = 300, o.Top = 10, o.Right = 320, o.bottom = 30;
    return o;
}

struct AudioFixture {
    explicit AudioFixture(bool mci = true) : devices(PageAudioDevices::fake()) {
        // Set before the bar is built, so that the bar starts on the wanted back-end.
        appContext().options().setUseMediaPlayer(!mci);
        startup().gEditionId = 21;
        edition().gReleaseVersion = 2;
        bar = std::make_unique<AudioBar>(devices, view, page, appContext().options());
        bar->setProgress(&progress);
        lines = std::make_unique<ScriptLines>(*bar, page, sounds);
        lines->setProgress(&progress);
        lines->setWindows(&windows);
        // The dialogue: one file of 5 s in the media archive.
        mciEngine()->setFileLength("/course/Temp134~2.wav", 5000);
        // The same path and length go to both engines, so a test can switch back-ends and find the
        // same sound.
        playerEngine()->setDuration("/course/Temp134~2.wav", 5000);
    }
    FakeWaveAudioEngine* mciEngine() { return devices.fakeMci(); }
    FakeMediaPlayerEngine* playerEngine() { return devices.fakePlayer(); }
    WaveAudioDevice& mci() { return *devices.MMControl1; }

    PageAudioDevices devices;
    FakeBarView view;
    FakePage page;
    FakeSounds sounds;
    FakeProgress progress;
    FakeWindows windows;
    // Declared after the devices and recorders they use, so these two are destroyed first, the
    // lines before the bar.
    std::unique_ptr<AudioBar> bar;
    std::unique_ptr<ScriptLines> lines;
};

}  // namespace tamsel::test
