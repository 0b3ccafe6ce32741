#pragma once
// The small interfaces through which the audio bar and the script lines reach
// what is not theirs: the bar's controls, the page they highlight on, the
// recording window while it is open, the progress store, the windows the
// script popup menu opens, and where sound files come from. The page window
// (or a test) hands implementations in at construction; none of them is
// process-wide.
#include <QImage>
#include <QString>
#include <QVector>

#include "core/speakingrequest.h"
#include "viewer/pageobject.h"

namespace tamsel {

// The audio bar's controls: Play, Pause, Stop (option buttons 0..2), the two
// hold-to-seek buttons, the position bar (whole seconds), the author's
// position label and the volume level picture.
class AudioBarView {
public:
    virtual ~AudioBarView() = default;
    virtual void setAudioButtonDown(int index, bool down) = 0;
    virtual void setAudioButtonsVisible(bool visible) = 0;
    virtual void setSeekButtonsVisible(bool visible) = 0;
    virtual void setPositionBarVisible(bool visible) = 0;
    virtual void setPositionBarEnabled(bool enabled) = 0;
    virtual void setPositionBarRange(int minimum, int maximum) = 0;
    virtual void setPositionBarValue(int seconds) = 0;
    virtual int positionBarValue() const = 0;
    virtual void setPositionLabel(const QString& text) = 0;
    // A picture of the edition's library by name ("MainForm_Volume_Colorize_07").
    virtual void setVolumePicture(const QString& pictureName) = 0;
};

// The page the script lines sit on: its objects, the viewport the highlight
// is drawn on, the scroll values and the copies from the page buffer.
class AudioBarPage {
public:
    virtual ~AudioBarPage() = default;
    virtual const QVector<PageObject>& objects() const = 0;
    virtual QImage& viewport() = 0;
    virtual void viewportChanged() = 0;  // show what was drawn on it
    virtual int horizontalScroll() const = 0;
    virtual int verticalScroll() const = 0;
    virtual void setVerticalScroll(int value) = 0;
    virtual int viewportHeight() const = 0;
    virtual int horizontalBarHeight() const = 0;
    // The whole viewport again from the page buffer (drops every mark).
    virtual void refreshFromBuffer() = 0;
    // Only the rectangles of these script lines.
    virtual void refreshParts(const QVector<int>& objectIndexes) = 0;
};

// The recording window's bar, time label and button handler, while it is open.
class RecordingWindowLink {
public:
    virtual ~RecordingWindowLink() = default;
    virtual void setBarValue(int seconds) = 0;
    virtual void setBarMax(int seconds) = 0;
    virtual void setBarEnabled(bool enabled) = 0;
    virtual void setTimeLabel(const QString& text) = 0;
    virtual void audioButtonsClick(int index) = 0;
};

// The windows the script popup menu opens, on the line's sentence. Wired as
// those windows are built; a missing one is logged.
class ScriptLineWindows {
public:
    virtual ~ScriptLineWindows() = default;
    virtual void showSpeaking(const SpeakingRequest& sentence) = 0;       // the say-the-sentence window
    virtual void showPronunciation(const SpeakingRequest& sentence) = 0;  // the pronunciation graph window
    virtual void showDictionary(const QString& word) = 0;  // the dictionary, looking the word up
    // The dictionary's sound of a word, extracted ("" when not found); played
    // at once when play is true.
    virtual QString PronounceWord(const QString& word, bool play) = 0;
};

// Where the course's sounds come from: a member of the course media archive
// into a fixed temporary file, or the author's loose file. Returns native
// paths, "" when there is no such sound. (The learner's recordings of lines
// are found by core/learnerrecording.h.)
class SoundFiles {
public:
    virtual ~SoundFiles() = default;
    virtual QString extractMediaClip(const QString& memberName, const QString& tempName) = 0;
    virtual QString authorSound(const QString& fileName) = 0;
};

}  // namespace tamsel
